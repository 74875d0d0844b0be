#include "platform/ide/ProjectLocks.h"

#include "platform/ide/TextFile.h"
#include "platform/runtime/FileCalls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VBIDE {

namespace {

constexpr char kFolderLockName[] = ".vbide-folder-lock";

bool isLink(const QString& file) {
    struct stat status {};
    return ::lstat(QFile::encodeName(file).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

// The folder a file's bytes are written in: where a link leads, and for a file that is no link the
// folder it is named in.
QString folderOfFile(const QString& file) {
    if (isLink(file)) {
        const QString real = QFileInfo(file).canonicalFilePath();
        if (!real.isEmpty())
            return QFileInfo(real).path();
    }
    const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
    return slash > 0 ? file.left(slash) : slash == 0 ? QStringLiteral("/") : QFileInfo(file).absolutePath();
}

} // namespace

QString RealFolder(const QString& folder) {
    const QString real = QFileInfo(folder).canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : real;
}

QString FolderLockIn(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(kFolderLockName));
}

ProjectLocks::ProjectLocks(const QString& projectFile, const QStringList& files) {
    // The project's own files (its journal, its lock) lie beside the project file as named.
    const QString folder = QFileInfo(projectFile).absolutePath();
    const QString lockName = QFileInfo(SaveLockFor(projectFile)).fileName();
    folderOf(folder);
    projectLock_ = {named_.at(folder), lockName};
    locks_.emplace(projectLock_, SaveLockFor(projectFile));
    addFolderLock(folder);
    // A project's modules mostly share a few folders, each opened once.
    for (const QString& file : files)
        addFolderLock(folderOfFile(file));
}

ProjectLocks::~ProjectLocks() {
    held_.clear();
    for (const auto& [identity, folder] : folders_)
        if (folder.fd >= 0)
            ::close(folder.fd);
}

// The folder as its path leads now, links followed; a folder reached before by another path is the
// same one.
const ProjectLocks::Folder& ProjectLocks::folderOf(const QString& path) {
    const auto known = named_.find(path);
    if (known != named_.end())
        return folders_[known->second];
    Folder folder;
    folder.fd = ::open(QFile::encodeName(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat status {};
    Identity identity;
    if (folder.fd >= 0 && ::fstat(folder.fd, &status) == 0) {
        identity = {status.st_dev, status.st_ino};
    } else {
        // Not there to be locked: told apart by its order among such folders, ahead of all others.
        folder.problem = errno != 0 ? errno : ENOENT;
        if (folder.fd >= 0)
            ::close(folder.fd);
        folder.fd = -1;
        identity = {0, ino_t(named_.size())};
    }
    named_.emplace(path, identity);
    const auto found = folders_.find(identity);
    if (found != folders_.end()) {
        if (folder.fd >= 0)
            ::close(folder.fd);
        return found->second;
    }
    folder.real = RealFolder(path);
    return folders_.emplace(identity, std::move(folder)).first->second;
}

void ProjectLocks::addFolderLock(const QString& path) {
    const Folder& folder = folderOf(path);
    locks_.emplace(Lock{named_.at(path), QString::fromLatin1(kFolderLockName)}, FolderLockIn(folder.real));
}

bool ProjectLocks::Take(bool writing, QString* error) {
    held_.clear();
    projectLockHeld_ = false;
    projectLockProblem_.clear();
    for (const auto& [lockOf, shown] : locks_) {
        const Folder& folder = folders_.at(lockOf.folder);
        auto lock = std::make_unique<vb::FileLock>(folder.fd, lockOf.name, shown);
        QString problem;
        bool couldNotMake = folder.fd < 0;
        if (couldNotMake) {
            problem = QStringLiteral("cannot make the lock %1: %2")
                          .arg(shown, vb::files::systemReason(folder.problem));
        } else if (lock->Take(kSaveLockWait, &problem)) {
            projectLockHeld_ = projectLockHeld_ || lockOf == projectLock_;
            held_.push_back(std::move(lock));
            continue;
        } else {
            couldNotMake = lock->CouldNotMake();
        }
        if (couldNotMake && !writing) {
            if (lockOf == projectLock_)
                projectLockProblem_ = problem;
            continue;
        }
        held_.clear();
        projectLockHeld_ = false;
        if (error)
            *error = problem;
        return false;
    }
    return true;
}

bool ProjectLocks::HoldTheirFolders() const {
    for (const auto& [path, identity] : named_) {
        const Folder& folder = folders_.at(identity);
        if (folder.fd < 0)
            continue;
        struct stat status {};
        const bool same = ::stat(QFile::encodeName(path).constData(), &status) == 0 &&
                          Identity{status.st_dev, status.st_ino} == identity;
        if (!same && RealFolder(path) == folder.real)
            return false;
    }
    return true;
}

// A folder not among those chosen is looked at without being opened.
bool ProjectLocks::Covers(const QStringList& files) const {
    for (const QString& file : files) {
        const QString folder = folderOfFile(file);
        const auto known = named_.find(folder);
        if (known != named_.end())
            continue;
        struct stat status {};
        if (::stat(QFile::encodeName(folder).constData(), &status) != 0 ||
            !folders_.count(Identity{status.st_dev, status.st_ino}))
            return false;
    }
    return true;
}

} // namespace VBIDE
