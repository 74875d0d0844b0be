#include "platform/ide/ProjectLocks.h"

#include "platform/ide/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace VBIDE {

namespace {

// The real folders of files, each folder resolved once: a project's modules mostly share a few
// folders, and resolving every module's whole path again would cost the open a walk of system calls
// per module.
class RealFolders {
public:
    // Where a link leads, since that is where its bytes are written; a file that is no link lies in
    // the real folder of the folder it is named in.
    QString of(const QString& file) {
        struct stat status {};
        if (::lstat(QFile::encodeName(file).constData(), &status) == 0 && S_ISLNK(status.st_mode)) {
            const QString real = QFileInfo(file).canonicalFilePath();
            if (!real.isEmpty())
                return RealFolder(QFileInfo(real).path());
        }
        const QString folder = QFileInfo(file).absolutePath();
        auto found = known_.find(folder);
        if (found == known_.end())
            found = known_.emplace(folder, RealFolder(folder)).first;
        return found->second;
    }

private:
    std::map<QString, QString> known_;
};

} // namespace

QString RealFolder(const QString& folder) {
    const QString real = QFileInfo(folder).canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : real;
}

QString FolderLockIn(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral(".vbide-folder-lock"));
}

ProjectLocks::ProjectLocks(const QString& projectFile, const QStringList& files) {
    // The project's own files (its journal, its lock) lie beside the project file as named.
    const QString folder = RealFolder(QFileInfo(projectFile).absolutePath());
    projectLock_ = QDir(folder).filePath(QFileInfo(SaveLockFor(projectFile)).fileName());
    lockFiles_.emplace(projectLock_, SaveLockFor(projectFile));
    lockFiles_.emplace(FolderLockIn(folder), FolderLockIn(folder));
    RealFolders real;
    for (const QString& file : files) {
        const QString lock = FolderLockIn(real.of(file));
        lockFiles_.emplace(lock, lock);
    }
}

bool ProjectLocks::Take(bool writing, QString* error) {
    held_.clear();
    projectLockHeld_ = false;
    projectLockProblem_.clear();
    for (const auto& [file, named] : lockFiles_) {
        auto lock = std::make_unique<vb::FileLock>(named);
        QString problem;
        if (lock->Take(kSaveLockWait, &problem)) {
            projectLockHeld_ = projectLockHeld_ || file == projectLock_;
            held_.push_back(std::move(lock));
            continue;
        }
        if (lock->CouldNotMake() && !writing) {
            if (file == projectLock_)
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

bool ProjectLocks::Covers(const QStringList& files) const {
    RealFolders real;
    for (const QString& file : files)
        if (!lockFiles_.count(FolderLockIn(real.of(file))))
            return false;
    return true;
}

} // namespace VBIDE
