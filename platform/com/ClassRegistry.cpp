/*
 * Loads in-process server libraries once per canonical path and keeps them for the rest of the
 * process, then uses them in two ways. CallRegistration resolves and runs a library's register or
 * unregister function. CreateObject looks a programmatic identifier up in the class registry file,
 * asks the library's DllGetClassObject for a factory and has that factory make the object. Both
 * paths go through load, so repeated calls on one file, however its path is spelled, reuse one
 * QLibrary. Failures come back as an outcome code or as text in the caller's error.
 */
#include "platform/com/ClassRegistry.h"

#include "platform/com/RegistryFile.h"

#include <QFileInfo>

namespace vb::com {

namespace {

// `error` may be null when the caller does not want the text.
void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

} // namespace

ClassRegistry& ClassRegistry::Instance() {
    // Never destroyed: objects held in other static storage may be released after this registry
    // would be, and their code lives in the libraries it holds.
    static ClassRegistry* registry = new ClassRegistry();
    return *registry;
}

QLibrary* ClassRegistry::load(const QString& Library, QString* error) {
    const QFileInfo file(Library);
    if (!file.isFile()) {
        setError(error, QStringLiteral("%1 does not exist").arg(Library));
        return nullptr;
    }
    // Keying by canonical path resolves relative parts and links, so two spellings of one file
    // share one entry and the library is loaded once.
    const QString path = file.canonicalFilePath();
    if (const auto found = libraries_.find(path); found != libraries_.end())
        return found->second.get();
    auto library = std::make_unique<QLibrary>(path);
    // Every symbol is resolved now, so a library with a missing dependency fails here and not in
    // the middle of a call.
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    // On failure the unique_ptr is dropped without being stored, so a later call tries the load
    // afresh.
    if (!library->load()) {
        setError(error, library->errorString());
        return nullptr;
    }
    // The map keeps ownership and nothing erases from it, so the returned pointer stays valid for
    // the process.
    return libraries_.emplace(path, std::move(library)).first->second.get();
}

RegistrationResult ClassRegistry::CallRegistration(const QString& Library, bool Unregister) {
    RegistrationResult result;
    QLibrary* library = load(Library, &result.Detail);
    if (!library) {
        result.Outcome = RegistrationOutcome::NotLoaded;
        return result;
    }
    // Both functions share one signature, so one function pointer type serves either name.
    const char* name = Unregister ? "DllUnregisterServer" : "DllRegisterServer";
    const auto function = reinterpret_cast<DllRegisterServerFunction>(library->resolve(name));
    if (!function) {
        result.Outcome = RegistrationOutcome::NoEntryPoint;
        return result;
    }
    result.Code = function();
    // Any non-negative code counts as Done, S_FALSE (1) included; Code keeps the exact value for
    // the caller.
    result.Outcome = Succeeded(result.Code) ? RegistrationOutcome::Done : RegistrationOutcome::Failed;
    return result;
}

std::shared_ptr<vb::Object> ClassRegistry::CreateObject(const QString& ProgID, QString* error) {
    // Find also returns nothing when the section lacks a class identifier or a library, so such a
    // class reads as not registered.
    const auto registered = RegistryFile::Find(ProgID);
    if (!registered) {
        setError(error, QStringLiteral("%1 is not registered").arg(ProgID));
        return nullptr;
    }
    QLibrary* library = load(registered->Library, error);
    if (!library)
        return nullptr;
    const auto getClassObject =
        reinterpret_cast<DllGetClassObjectFunction>(library->resolve("DllGetClassObject"));
    if (!getClassObject) {
        setError(error, QStringLiteral("%1 does not export DllGetClassObject").arg(registered->Library));
        return nullptr;
    }
    IClassFactory* factory = nullptr;
    // The class identifier goes over as the UTF-8 bytes of the text stored in the registry file,
    // braces included.
    const HRESULT hr = getClassObject(registered->ClassID.toUtf8().constData(), &factory);
    if (!Succeeded(hr) || !factory) {
        setError(error, QStringLiteral("%1 does not serve the class %2 of %3 (%4)")
                            .arg(registered->Library, registered->ClassID, ProgID, ResultText(hr)));
        return nullptr;
    }
    std::shared_ptr<vb::Object> object;
    QString failure;
    // The new object is held by the shared_ptr the factory filled; the factory itself belongs to
    // the server and is not released here.
    if (!Succeeded(factory->CreateInstance(object, failure)) || !object) {
        setError(error, failure);
        return nullptr;
    }
    return object;
}

} // namespace vb::com
