/*
 * Turns a table of classes into the registration and class-object entry points of an in-process
 * server. The constructor builds one Factory per table entry, in the same order, so an entry's
 * position in classes_ is also its factory's position in factories_. Registering finds the
 * library's own file from this object's address, checks the whole table and hands every class,
 * with that path, to RegistryFile. Unregistering removes by ProgID and path without checking the
 * table. GetClassObject hands out the matching factory, whose CreateInstance runs the entry's
 * Create and turns any exception into an error text and E_FAIL.
 */
#include "platform/com/Server.h"

#include "platform/com/RegistryFile.h"
#include "platform/runtime/VBError.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <dlfcn.h>

namespace vb::com {

// Holds a reference into classes_, which stays valid because that vector is filled once in the
// Server constructor and not resized afterwards.
class Server::Factory : public IClassFactory {
public:
    explicit Factory(const ServerClass& entry) : entry_(entry) {}

    // A null result and every kind of exception end the same way: the object is reset, E_FAIL is
    // returned and error says why. For example, a Create that returns null for ProgID "A.B" gives
    // "A.B made no object".
    HRESULT CreateInstance(std::shared_ptr<vb::Object>& object, QString& error) noexcept override {
        try {
            object = entry_.Create();
            if (object)
                return S_OK;
            error = QStringLiteral("%1 made no object").arg(entry_.ProgID);
        } catch (const vb::Error& e) {
            error = e.description();
        } catch (const std::exception& e) {
            error = QString::fromLocal8Bit(e.what());
        } catch (...) {
            error = QStringLiteral("%1 failed to make its object").arg(entry_.ProgID);
        }
        object.reset();
        return E_FAIL;
    }

private:
    const ServerClass& entry_;
};

namespace {

// An identifier of letters, digits, "_" and ".", starting with a letter, so that it can name a section
// of the registry file, and a class identifier in braces.
bool validClass(const ServerClass& entry) {
    // One letter and then at most 38 more, so a ProgID is 1 to 39 characters long. The ClassID
    // must carry its braces and parse to a non-null QUuid, and Create must be set.
    static const QRegularExpression progId(QStringLiteral("^[A-Za-z][A-Za-z0-9_.]{0,38}$"));
    return progId.match(entry.ProgID).hasMatch() && entry.ClassID.startsWith(QLatin1Char('{')) &&
           entry.ClassID.endsWith(QLatin1Char('}')) && !QUuid::fromString(entry.ClassID).isNull() &&
           entry.Create;
}

} // namespace

Server::Server(std::vector<ServerClass> classes) : classes_(std::move(classes)) {
    for (const ServerClass& entry : classes_)
        factories_.push_back(std::make_unique<Factory>(entry));
}

Server::~Server() = default;

QString Server::LibraryPath() const {
    Dl_info info{};
    // dladdr maps this object's address to the loaded file that contains it. A failure or a
    // missing name gives an empty path, which both register functions turn into E_UNEXPECTED.
    if (dladdr(static_cast<const void*>(this), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
}

bool Server::validTable() const {
    return !classes_.empty() && std::all_of(classes_.begin(), classes_.end(), validClass);
}

HRESULT Server::RegisterServer() const noexcept {
    try {
        const QString library = LibraryPath();
        if (library.isEmpty())
            return E_UNEXPECTED;
        // One bad entry fails the whole registration before anything is written.
        if (!validTable())
            return SELFREG_E_CLASS;
        std::vector<RegisteredClass> classes;
        for (const ServerClass& entry : classes_)
            classes.push_back({entry.ProgID, entry.ClassID, entry.Description, library});
        return RegistryFile::Add(classes) ? S_OK : SELFREG_E_CLASS;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT Server::UnregisterServer() const noexcept {
    try {
        const QString library = LibraryPath();
        if (library.isEmpty())
            return E_UNEXPECTED;
        QStringList progIds;
        for (const ServerClass& entry : classes_)
            progIds.append(entry.ProgID);
        return RegistryFile::Remove(progIds, library) ? S_OK : SELFREG_E_CLASS;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

// *ppv is cleared before rclsid is checked, so every failure leaves it null. On success it points
// at a factory the server owns, and the caller takes no ownership. The class ID match ignores
// case.
HRESULT Server::GetClassObject(const char* rclsid, IClassFactory** ppv) noexcept {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (!rclsid)
        return E_POINTER;
    try {
        const QString classId = QString::fromUtf8(rclsid);
        for (std::size_t i = 0; i < classes_.size(); ++i) {
            if (classes_[i].ClassID.compare(classId, Qt::CaseInsensitive) == 0) {
                *ppv = factories_[i].get();
                return S_OK;
            }
        }
        return CLASS_E_CLASSNOTAVAILABLE;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

} // namespace vb::com
