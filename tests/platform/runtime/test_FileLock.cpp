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
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

TEST(FileLock, ASecondTakerWaitsItsTimeSaysSoAndGetsTheLockOnceItIsFree) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral(".P.vbp.vbide-lock"));
    std::vector<std::tuple<QString, int, bool>> heard;
    vb::SetLockWaitListener([&heard](const QString& lockFile, int milliseconds, bool waiting) {
        heard.emplace_back(lockFile, milliseconds, waiting);
    });
    {
        vb::FileLock holder(file);
        ASSERT_TRUE(holder.Take(0));
        vb::FileLock second(file);
        QString error;
        EXPECT_FALSE(second.Take(50, &error));
        EXPECT_FALSE(second.CouldNotMake());
        EXPECT_EQ(error, QStringLiteral("another program holds the lock %1 and did not let it go within 0.05 "
                                        "seconds")
                             .arg(file));
        EXPECT_EQ(heard, (std::vector<std::tuple<QString, int, bool>>{{file, 50, true}, {file, 50, false}}));
    }
    heard.clear();
    vb::FileLock later(file);
    EXPECT_TRUE(later.Take(50)) << "the holder let it go";
    EXPECT_TRUE(heard.empty()) << "a lock that is free is taken without a wait";
    vb::SetLockWaitListener(nullptr);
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
