#pragma once
// The lock every program of the machine takes before it changes files that several programs write.
#include <QString>
#include <functional>

namespace vb {

// A lock file that every program of the machine takes before it changes the files the lock covers,
// held from Take until the object goes. The system lets the lock go when its program ends, killed
// or not; the file goes with the last holder that lets it go itself.
class FileLock {
public:
    explicit FileLock(const QString& lockFile);
    // The lock file `name` in the folder open as `folder` (a descriptor this lock keeps a copy of), so
    // that it is made there whatever its path leads to by then; `shown` names it in messages.
    FileLock(int folder, const QString& name, const QString& shown);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits up to `milliseconds` for the lock. False, with the reason, when another program (or
    // another lock of this one) still holds it then, the lock file cannot be made or opened, or its
    // place holds something that is not a file of its own (a symbolic link, a FIFO, a folder), which is
    // never followed, opened for long or read. A lock file made is readable and writable by every
    // user, whatever the maker's umask, as every user saving in the folder opens it; so is one found
    // there that is what every lock file is (one name, no bytes), and no other file.
    bool Take(int milliseconds, QString* error = nullptr);
    // Whether the last Take failed because the lock file cannot be made or opened (a read-only folder
    // or medium, where no program saves, or a lock this user may not open); not when something else
    // stands in its place.
    bool CouldNotMake() const { return couldNotMake_; }

private:
    QString file_;    // as told
    QByteArray name_; // relative to folder_
    int folder_;      // AT_FDCWD, or a descriptor of the lock's own
    int fd_ = -1;
    bool couldNotMake_ = false;
};

// Heard when a program starts to wait for a lock that another program holds (`waiting` true, with
// the lock file and the longest wait) and when that wait is over, so that a window can show what it
// waits for instead of freezing without a sign; `ownLock` when the holder is this program itself
// (another of its locks), so that such a wait is never told as another program's. One listener for
// the process, the program's window.
using LockWaitListener =
    std::function<void(const QString& lockFile, int milliseconds, bool waiting, bool ownLock)>;
void SetLockWaitListener(LockWaitListener listener);

// Runs `change`, a read, change and write of `file`, while holding the lock every program of the
// machine takes for that file ("<file>.lock"), so that two writers never drop each other's changes.
// Every writer of such a file holds its lock, so the temporary files beside it are those of writers
// that were killed: they go first. Makes the file's folder. False, with `error`, when the folder
// cannot be made, the lock is not free within ten seconds, or `change` fails.
bool ChangeFileLocked(const QString& file, const std::function<bool(QString* error)>& change,
                      QString* error = nullptr);

} // namespace vb
