#pragma once
// The locks an open or a save of a project holds, so that projects sharing a folder read and write it
// one at a time.
#include "platform/runtime/FileLock.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include <sys/types.h>

namespace VBIDE {

// The folder as the system names it once every link on the way is followed; as written where it does
// not exist.
QString RealFolder(const QString& folder);

// The lock of a folder (".vbide-folder-lock"), which every open and save of a project that reads or
// writes a file there takes, whichever project it is.
QString FolderLockIn(const QString& folder);

// The project's own lock (the one earlier versions take alone) and the lock of the project's folder
// and of the real folder of each file the open reads or the save writes. A folder is known by its
// identity (its device and inode), so that one reached by two paths no link joins (a bind mount, two
// spellings on a medium that ignores case) is locked once; the locks are taken in the order of their
// folders' identities, so that two programs never wait for each other in a circle, an earlier version
// that holds the project's lock included. Each folder is opened when the locks are chosen, and its
// lock is made in the folder so held: a folder on the way swapped for a link meanwhile does not lead
// the lock where the link leads.
class ProjectLocks {
public:
    ProjectLocks(const QString& projectFile, const QStringList& files);
    ~ProjectLocks();
    ProjectLocks(const ProjectLocks&) = delete;
    ProjectLocks& operator=(const ProjectLocks&) = delete;

    // Takes every lock, each waiting up to kSaveLockWait for another program. A lock that cannot be
    // made (a read-only folder, no permission) is left out where the folder is only read, and fails a
    // save, which writes into every folder it locks. False, with the reason naming the lock, when a
    // lock is not free in time, is refused, or cannot be made for a save; none is held then.
    bool Take(bool writing, QString* error);
    // Whether every folder locked is still where its path leads (its device and inode), once the locks
    // are taken: one renamed away and made again while they were waited for (by a sync tool, an
    // unpack) is another folder, whose lock is not held; the caller lets them go and takes them again.
    // A folder on the way swapped for a link leads elsewhere, and is not taken for one made again: its
    // lock stays in the folder held.
    bool HoldTheirFolders() const;
    // Whether the project's own lock is held; the reason it could not be made otherwise.
    bool HoldsProjectLock() const { return projectLockHeld_; }
    const QString& ProjectLockProblem() const { return projectLockProblem_; }
    // Whether the folders of `files` are among those locked (or whose lock could not be made).
    bool Covers(const QStringList& files) const;

private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        auto operator<=>(const Identity&) const = default;
    };
    // A folder as held when the locks were chosen: a descriptor of it, or the reason it could not be
    // opened, and the real path its lock is told by.
    struct Folder {
        int fd = -1;
        int problem = 0;
        QString real;
    };
    struct Lock {
        Identity folder;
        QString name; // the lock file's, in the folder
        bool operator<(const Lock& other) const {
            return folder != other.folder ? folder < other.folder : name < other.name;
        }
        bool operator==(const Lock&) const = default;
    };

    const Folder& folderOf(const QString& path);
    void addFolderLock(const QString& path);

    // The folders by the path they were named by, then by their identity.
    std::map<QString, Identity> named_;
    std::map<Identity, Folder> folders_;
    // In the order they are taken; what each is told by.
    std::map<Lock, QString> locks_;
    Lock projectLock_;
    std::vector<std::unique_ptr<vb::FileLock>> held_;
    bool projectLockHeld_ = false;
    QString projectLockProblem_;
};

} // namespace VBIDE
