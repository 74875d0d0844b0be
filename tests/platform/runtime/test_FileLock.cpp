// The lock every program takes before it changes files that several programs write: a second taker
// waits, says so while it waits, and gives up at its time with the reason.
#include "platform/runtime/FileLock.h"
#include "tests/support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

// The holder is another program, or another lock of this one (a wait on itself is never told as
// another program's).
TEST(FileLock, ASecondTakerWaitsItsTimeSaysSoAndGetsTheLockOnceItIsFree) {
    for (const bool here : {false, true}) {
        SCOPED_TRACE(here ? "held by this program" : "held by another program");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral(".P.vbp.vbide-lock"));
        std::vector<std::tuple<QString, int, bool, bool>> heard;
        vb::SetLockWaitListener(
            [&heard](const QString& lockFile, int milliseconds, bool waiting, bool ownLock) {
                heard.emplace_back(lockFile, milliseconds, waiting, ownLock);
            });
        {
            int held[2];
            int go[2];
            ASSERT_EQ(::pipe(held), 0);
            ASSERT_EQ(::pipe(go), 0);
            std::optional<childprocess::Started> other;
            std::optional<vb::FileLock> holder;
            if (here) {
                holder.emplace(file);
                ASSERT_TRUE(holder->Take(0));
            } else {
                other = childprocess::Start([&] {
                    vb::FileLock lock(file);
                    char byte = lock.Take(0) ? 'h' : 'n';
                    (void)!::write(held[1], &byte, 1);
                    (void)!::read(go[0], &byte, 1);
                    return QByteArray();
                });
                ASSERT_TRUE(other);
                char byte = 0;
                ASSERT_EQ(::read(held[0], &byte, 1), 1);
                ASSERT_EQ(byte, 'h');
            }
            vb::FileLock second(file);
            QString error;
            EXPECT_FALSE(second.Take(50, &error));
            EXPECT_FALSE(second.CouldNotMake());
            EXPECT_EQ(error, QStringLiteral("%1 the lock %2 and did not let it go within 0.05 seconds")
                                 .arg(here ? QStringLiteral("this program itself holds")
                                           : QStringLiteral("another program holds"),
                                      file));
            EXPECT_EQ(heard, (std::vector<std::tuple<QString, int, bool, bool>>{{file, 50, true, here},
                                                                                {file, 50, false, here}}));
            (void)!::write(go[1], "g", 1);
            if (other)
                childprocess::Finish(*other);
            for (const int end : {held[0], held[1], go[0], go[1]})
                ::close(end);
        }
        heard.clear();
        vb::FileLock later(file);
        EXPECT_TRUE(later.Take(50)) << "the holder let it go";
        EXPECT_TRUE(heard.empty()) << "a lock that is free is taken without a wait";
        vb::SetLockWaitListener(nullptr);
    }
}

// A lock made by a user whose umask keeps it from others, and left behind when that program was
// killed, can still be opened by every other user saving in the folder. One that an earlier version
// left so (mode 0600) is told as a lock this user may not open, not as one that cannot be made.
TEST(FileLock, ALockIsMadeForEveryUserAndOneThisUserMayNotOpenIsToldSo) {
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString file = dir.filePath(QStringLiteral(".vbide-folder-lock"));
    const auto made = childprocess::Run([&] {
        ::umask(077);
        auto* lock = new vb::FileLock(file); // never let go, as by a program killed
        if (!lock->Take(0))
            return QByteArray("not taken");
        struct stat status {};
        ::stat(QFile::encodeName(file).constData(), &status);
        return QByteArray::number(status.st_mode & 0777, 8);
    });
    ASSERT_TRUE(made);
    EXPECT_EQ(made->toStdString(), "666");

    // A lock name that is another name of a user's file (a hard link) is not made readable by all, be
    // the file empty as a lock is.
    for (const QByteArray& bytes : {QByteArray("private\n"), QByteArray()}) {
        SCOPED_TRACE(bytes.isEmpty() ? "an empty file" : "a file with bytes");
        const QString own = dir.filePath(QStringLiteral("own.txt"));
        const QString linked = dir.filePath(QStringLiteral(".P.vbp.vbide-lock"));
        QFile::remove(own);
        QFile::remove(linked);
        {
            QFile file(own);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0600), 0);
        ASSERT_EQ(::link(QFile::encodeName(own).constData(), QFile::encodeName(linked).constData()), 0);
        vb::FileLock lock(linked);
        ASSERT_TRUE(lock.Take(0));
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(own).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
    }

    if (::geteuid() != 0)
        GTEST_SKIP() << "no other user to take the lock as";
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0600), 0);
    const auto taken = childprocess::Run([&] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            return QByteArray("no other user");
        vb::FileLock lock(file);
        QString error;
        const bool held = lock.Take(0, &error);
        return QByteArray(held                  ? "held: "
                          : lock.CouldNotMake() ? "could not make: "
                                                : "refused: ") +
               error.toUtf8();
    });
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->toStdString(),
              QStringLiteral("could not make: cannot open the lock %1: it is there, and this user may not "
                             "open it (Permission denied)")
                  .arg(file)
                  .toStdString());
}

// A lock file that cannot be made is told apart, so that a project on a read-only medium is read
// without it; whatever else stands in the lock's place is refused by name, never followed, opened for
// long or created through. Each case runs in a child that a hang would outlast its alarm in.
TEST(FileLock, ALockFileThatCannotBeMadeIsToldApartAndNoOtherEntryIsUsedAsOne) {
    const struct Case {
        const char* what;
        const char* lock; // in the project's folder
        std::function<void(const QString& lock, const QString& outside)> make;
        const char* report; // {lock} stands for the lock file
    } cases[] = {
        {"a folder that does not exist", "no such folder/.P.vbp.vbide-lock",
         [](const QString&, const QString&) {},
         "could not make: cannot make the lock {lock}: No such file or directory"},
        {"a link that leads nowhere yet", ".P.vbp.vbide-lock",
         [](const QString& lock, const QString& outside) { QFile::link(outside, lock); },
         "refused: cannot lock {lock}: it is a symbolic link, not a file"},
        {"a link to an endless device", ".P.vbp.vbide-lock",
         [](const QString& lock, const QString&) { QFile::link(QStringLiteral("/dev/zero"), lock); },
         "refused: cannot lock {lock}: it is a symbolic link, not a file"},
        {"a FIFO", ".P.vbp.vbide-lock",
         [](const QString& lock, const QString&) { ::mkfifo(QFile::encodeName(lock).constData(), 0644); },
         "refused: cannot lock {lock}: it is not a regular file"},
        {"a folder", ".P.vbp.vbide-lock", [](const QString& lock, const QString&) { QDir().mkpath(lock); },
         "refused: cannot lock {lock}: it is not a regular file"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath(QStringLiteral("proj")));
        const QString lock = dir.filePath(QStringLiteral("proj/") + QLatin1String(test.lock));
        const QString outside = dir.filePath(QStringLiteral("outside"));
        test.make(lock, outside);
        const auto report = childprocess::Run([&] {
            ::alarm(5);
            vb::FileLock taken(lock);
            QString error;
            const bool held = taken.Take(50, &error);
            return QByteArray(held                   ? "held: "
                              : taken.CouldNotMake() ? "could not make: "
                                                     : "refused: ") +
                   error.toUtf8();
        });
        ASSERT_TRUE(report);
        EXPECT_EQ(report->toStdString(),
                  QString::fromUtf8(test.report).replace(QStringLiteral("{lock}"), lock).toStdString());
        EXPECT_FALSE(QFileInfo::exists(outside)) << "no file is made where a link leads";
    }
}

} // namespace
