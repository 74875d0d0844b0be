#pragma once
// What a host and an in-process server pass between them: result codes, and the class factory a
// server hands out for each of its classes.
#include "platform/runtime/Object.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace vb::com {

using HRESULT = int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
inline constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201u);

inline bool Succeeded(HRESULT hr) {
    return hr >= 0;
}

// "0x80004005": result codes as people look them up.
QString ResultText(HRESULT hr);

// Owned by the server that hands it out and valid while its library is loaded.
class IClassFactory {
public:
    // A new object; on failure nothing, with what went wrong in `error`. Never throws.
    virtual HRESULT CreateInstance(std::shared_ptr<vb::Object>& object, QString& error) noexcept = 0;

protected:
    ~IClassFactory() = default;
};

// The four functions every server library exports with C linkage, by these names.
using DllRegisterServerFunction = HRESULT (*)();
using DllUnregisterServerFunction = HRESULT (*)();
// `rclsid` is the class identifier in braces, as UTF-8.
using DllGetClassObjectFunction = HRESULT (*)(const char* rclsid, IClassFactory** ppv);
using DllCanUnloadNowFunction = HRESULT (*)();

} // namespace vb::com
