#pragma once
// The library side of an in-process server: the table of classes one library serves and the four
// functions it exports. A library defines its table as a Server object at namespace scope and
// exports the functions with VX_COM_SERVER_EXPORTS:
//
//   namespace {
//   vb::com::Server server({{"Glyphtags.Glyphtag", "{...}", "Label control", [] { return ...; }}});
//   }
//   VX_COM_SERVER_EXPORTS(server)
#include "platform/com/ComTypes.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace vb::com {

struct ServerClass {
    QString ProgID;
    QString ClassID; // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"
    QString Description;
    std::function<std::shared_ptr<vb::Object>()> Create; // may throw; the server catches
};

class Server {
public:
    explicit Server(std::vector<ServerClass> classes);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // The server object lives in the library it serves: its own address tells which library file
    // that is, and that file's path is what registering writes and unregistering looks for.
    HRESULT RegisterServer() const noexcept;
    HRESULT UnregisterServer() const noexcept;
    HRESULT GetClassObject(const char* rclsid, IClassFactory** ppv) noexcept;
    // A library's objects may outlive anything a host can count, and hosts keep every library
    // loaded until the process ends: never ready to unload.
    HRESULT CanUnloadNow() const noexcept { return S_FALSE; }

    // The canonical path of the library this server lives in; empty when it cannot be told.
    QString LibraryPath() const;

private:
    class Factory;
    bool validTable() const;

    std::vector<ServerClass> classes_;
    std::vector<std::unique_ptr<Factory>> factories_;
};

} // namespace vb::com

#define VX_COM_SERVER_EXPORTS(server)                                                                        \
    extern "C" __attribute__((visibility("default"))) vb::com::HRESULT DllRegisterServer() {                 \
        return (server).RegisterServer();                                                                    \
    }                                                                                                        \
    extern "C" __attribute__((visibility("default"))) vb::com::HRESULT DllUnregisterServer() {               \
        return (server).UnregisterServer();                                                                  \
    }                                                                                                        \
    extern "C" __attribute__((visibility("default"))) vb::com::HRESULT DllGetClassObject(                    \
        const char* rclsid, vb::com::IClassFactory** ppv) {                                                  \
        return (server).GetClassObject(rclsid, ppv);                                                         \
    }                                                                                                        \
    extern "C" __attribute__((visibility("default"))) vb::com::HRESULT DllCanUnloadNow() {                   \
        return (server).CanUnloadNow();                                                                      \
    }
