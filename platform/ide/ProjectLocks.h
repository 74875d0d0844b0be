#pragma once
// The locks an open or a save of a project holds, so that projects sharing a folder read and write it
// one at a time.
#include "platform/runtime/FileLock.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

namespace VBIDE {

// The folder as the system names it once every link on the way is followed; as written where it does
// not exist.
QString RealFolder(const QString& folder);

// The lock of a folder (".vbide-folder-lock"), which every open and save of a project that reads or
// writes a file there takes, whichever project it is.
QString FolderLockIn(const QString& folder);

// The project's own lock (the one earlier versions take alone) and the lock of the project's folder
// and of the real folder of each file the open reads or the save writes. They are taken in the order
// of the lock files' real paths, each once however many paths lead to it, so that two programs never
// wait for each other in a circle, an earlier version that holds the project's lock included.
class ProjectLocks {
public:
    ProjectLocks(const QString& projectFile, const QStringList& files);

    // Takes every lock, each waiting up to kSaveLockWait for another program. A lock that cannot be
    // made (a read-only folder, no permission) is left out where the folder is only read, and fails a
    // save, which writes into every folder it locks. False, with the reason naming the lock, when a
    // lock is not free in time, is refused, or cannot be made for a save; none is held then.
    bool Take(bool writing, QString* error);
    // Whether the project's own lock is held; the reason it could not be made otherwise.
    bool HoldsProjectLock() const { return projectLockHeld_; }
    const QString& ProjectLockProblem() const { return projectLockProblem_; }
    // Whether the folders of `files` are among those locked (or whose lock could not be made).
    bool Covers(const QStringList& files) const;

private:
    QString projectLock_;
    // By real path, the order they are taken in: the path the lock is taken by, which is the one
    // told while waiting for it.
    std::map<QString, QString> lockFiles_;
    std::vector<std::unique_ptr<vb::FileLock>> held_;
    bool projectLockHeld_ = false;
    QString projectLockProblem_;
};

} // namespace VBIDE
