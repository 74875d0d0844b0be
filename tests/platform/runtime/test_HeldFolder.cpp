// A restore checks a file's folder, then acts in it. Another program may swap the folder between: for
// a link to a folder of someone else's files, or for another folder. The folder is then not held, and
// nothing is done in it; the folder as checked is held whatever its path, and no call goes through a
// link in it.
#include "platform/runtime/HeldFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(HeldFolder, AFolderSwappedAfterItWasCheckedIsNotHeld) {
    struct Case {
        const char* what;
        std::function<void(QDir root)> swap; // "shared" as checked, "victim" someone else's
        bool held;
    } cases[] = {
        {"nothing swapped", [](QDir) {}, true},
        {"a link to someone else's folder in its place",
         [](QDir root) {
             ASSERT_TRUE(root.rename(QStringLiteral("up/shared"), QStringLiteral("moved")));
             ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("victim")),
                                     root.filePath(QStringLiteral("up/shared"))));
         },
         false},
        {"a link in place of a folder above it",
         [](QDir root) {
             ASSERT_TRUE(root.rename(QStringLiteral("up"), QStringLiteral("moved")));
             ASSERT_TRUE(root.mkpath(QStringLiteral("elsewhere/shared")));
             ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("elsewhere")),
                                     root.filePath(QStringLiteral("up"))));
         },
         false},
        {"another folder in its place",
         [](QDir root) {
             ASSERT_TRUE(root.rename(QStringLiteral("up/shared"), QStringLiteral("moved")));
             ASSERT_TRUE(root.mkpath(QStringLiteral("up/shared")));
         },
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QTemporaryDir dir;
        const QDir root(QDir(dir.path()).canonicalPath());
        ASSERT_TRUE(root.mkpath(QStringLiteral("up/shared")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("victim")));
        writeBytes(root.filePath(QStringLiteral("victim/S1.cls")), "someone else's");
        const QString folder = root.filePath(QStringLiteral("up/shared"));
        struct stat checked {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &checked), 0);
        test.swap(root);
        vb::files::HeldFolder held;
        EXPECT_EQ(held.hold(folder, checked), test.held);
        EXPECT_FALSE(held.remove(QStringLiteral("S1.cls")));
        EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("victim/S1.cls"))));
    }
}

} // namespace
