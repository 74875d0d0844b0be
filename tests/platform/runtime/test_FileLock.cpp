// The lock every program takes before it changes files that several programs write: a second taker
// waits, says so while it waits, and gives up at its time with the reason.
#include "platform/runtime/FileLock.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>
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

TEST(FileLock, ALockFileThatCannotBeMadeIsToldApart) {
    QTemporaryDir dir;
    vb::FileLock lock(dir.filePath(QStringLiteral("no such folder/.P.vbp.vbide-lock")));
    QString error;
    EXPECT_FALSE(lock.Take(50, &error));
    EXPECT_TRUE(lock.CouldNotMake());
    EXPECT_TRUE(error.startsWith(QStringLiteral("cannot make the lock "))) << error.toStdString();
}

} // namespace
