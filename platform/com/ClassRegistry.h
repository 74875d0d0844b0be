#pragma once
// The host side of in-process servers: loads a server library and calls its registration functions,
// and makes objects by programmatic identifier through the class factory of the library the class
// registry names. The registry holds every library it loaded for the rest of the process, so the code
// of an object stays in place for as long as anyone holds the object.
#include "platform/com/ComTypes.h"

#include <QLibrary>
#include <QString>
#include <map>
#include <memory>

namespace vb::com {

enum class RegistrationOutcome {
    Done,
    NotLoaded,    // the file is missing or is not a library that loads
    NoEntryPoint, // the library does not export the function
    Failed,       // the function returned a failure code
};

struct RegistrationResult {
    RegistrationOutcome Outcome = RegistrationOutcome::Done;
    HRESULT Code = S_OK;
    QString Detail; // why the library did not load
};

class ClassRegistry {
public:
    static ClassRegistry& Instance();

    // Calls DllRegisterServer, or DllUnregisterServer with `Unregister`, of the library file.
    RegistrationResult CallRegistration(const QString& Library, bool Unregister);

    // A new object of the registered class; nothing, with the reason in `error`, when the class is not
    // registered, its library does not load or lacks DllGetClassObject, or its factory fails.
    std::shared_ptr<vb::Object> CreateObject(const QString& ProgID, QString* error = nullptr);

private:
    ClassRegistry() = default;
    QLibrary* load(const QString& Library, QString* error);

    std::map<QString, std::unique_ptr<QLibrary>> libraries_; // by canonical path; never unloaded
};

} // namespace vb::com
