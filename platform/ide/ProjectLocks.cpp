#include "platform/ide/ProjectLocks.h"

#include "platform/ide/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace VBIDE {

namespace {

// The folder as the system names it once every link on the way is followed; as written where it
// does not exist.
QString realFolder(const QString& folder) {
    const QString real = QFileInfo(folder).canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : real;
}

// The real folder of the file: where a link leads, since that is where its bytes are written.
QString realFolderOf(const QString& file) {
    const QString real = QFileInfo(file).canonicalFilePath();
    return realFolder(real.isEmpty() ? QFileInfo(file).absolutePath() : QFileInfo(real).path());
}

} // namespace

QString FolderLockIn(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral(".vbide-folder-lock"));
}

ProjectLocks::ProjectLocks(const QString& projectFile, const QStringList& files) {
    // The project's own files (its journal, its lock) lie beside the project file as named.
    const QString folder = realFolder(QFileInfo(projectFile).absolutePath());
    projectLock_ = QDir(folder).filePath(QFileInfo(SaveLockFor(projectFile)).fileName());
    lockFiles_.emplace(projectLock_, SaveLockFor(projectFile));
    lockFiles_.emplace(FolderLockIn(folder), FolderLockIn(folder));
    for (const QString& file : files) {
        const QString lock = FolderLockIn(realFolderOf(file));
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
    for (const QString& file : files)
        if (!lockFiles_.count(FolderLockIn(realFolderOf(file))))
            return false;
    return true;
}

} // namespace VBIDE
