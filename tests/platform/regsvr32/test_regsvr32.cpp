// The registration utility run as the registration tool runs it: a child process with an argument
// vector and nothing in its environment but the machine folder.
#include "platform/com/RegistryFile.h"
#include "tests/support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets its own empty machine folder, because the QTemporaryDir is made with the fixture
// and removed with it. So no registry, log or leftover file passes from one test to the next.
class Regsvr32 : public ::testing::Test {
protected:
    // Setting VX_MACHINE in this process as well lets RegistryFile::Find, called by the tests
    // themselves, read the same registry the child wrote.
    void SetUp() override { qputenv("VX_MACHINE", machine_.path().toLocal8Bit()); }
    void TearDown() override { qunsetenv("VX_MACHINE"); }

    // A file-size limit stands for a full disk: the utility's writes beyond it fail.
    int run(const QStringList& arguments, rlim_t fileSizeLimit = RLIM_INFINITY) {
        QProcess process;
        // The modifier runs in the child after the fork and before the utility starts, so the
        // file-size limit binds only the utility, never the test.
        process.setChildProcessModifier([fileSizeLimit] {
            // With no limit given nothing is changed, and the child keeps the limits it inherits.
            if (fileSizeLimit != RLIM_INFINITY)
                childprocess::LimitFileSize(fileSizeLimit);
        });
        // A default QProcessEnvironment is empty, so the child sees VX_MACHINE and no other
        // variable of the test's environment.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("VX_MACHINE"), machine_.path());
        process.setProcessEnvironment(environment);
        // Input comes from the null device, so a read of standard input ends at once instead of
        // reaching the test's own input.
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(QStringLiteral(VX_REGSVR32), arguments);
        // A hang fails the case after 60 seconds. EXPECT rather than ASSERT still lets the exit
        // code be returned.
        EXPECT_TRUE(process.waitForFinished(60000));
        // A run ended by a signal fails here, so a crash is never compared as though it were an
        // exit code.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return process.exitCode();
    }

    // The boxes the utility showed, oldest first.
    std::vector<QJsonObject> boxes() const {
        std::vector<QJsonObject> shown;
        // Every box the utility showed is one JSON line in MsgBox.log in the machine folder. No
        // log means no box, and the result is then empty.
        QFile log(path(QStringLiteral("MsgBox.log")));
        if (!log.open(QIODevice::ReadOnly))
            return shown;
        // Splitting at each newline leaves an empty piece after the last one, and that piece is
        // skipped.
        for (const QByteArray& line : log.readAll().split('\n'))
            if (!line.isEmpty())
                shown.push_back(QJsonDocument::fromJson(line).object());
        return shown;
    }

    QString path(const QString& relative) const { return machine_.filePath(relative); }

    QTemporaryDir machine_;
};

const QString kGood = QStringLiteral(VX_FIXTURE_GOOD_LIBRARY);

TEST_F(Regsvr32, ExitCodes) {
    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
    };
    // The expected codes: 1 for bad arguments, 3 for a file that cannot be loaded, 4 for a missing
    // entry point and 0 for success, whether registering or unregistering.
    const Case cases[] = {
        {"no arguments", {}, 1},
        {"only a switch", {"/s"}, 1},
        {"an unknown switch", {"/s", "/x", kGood}, 1},
        {"two files", {"/s", kGood, kGood}, 1},
        {"a missing file", {"/s", path("missing.so")}, 3},
        {"a library without the function", {"/s", QStringLiteral(VX_FIXTURE_NOENTRY_LIBRARY)}, 4},
        {"unregistering a library without the function",
         {"/u", "/s", QStringLiteral(VX_FIXTURE_NOENTRY_LIBRARY)},
         4},
        {"switches in either case and order", {kGood, "/S"}, 0},
        {"unregistering", {"/U", "/s", kGood}, 0},
    };
    for (const Case& c : cases) {
        // The trace puts the case's name on any failure inside the loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.arguments), c.exitCode);
    }
    // All cases share one machine folder, so the log gathers the boxes of every run. Only the
    // first case lacks /s.
    EXPECT_EQ(boxes().size(), 1u) << "only the run without /s (no arguments) shows a box";
}

TEST_F(Regsvr32, AFailingCallExitsWithFive) {
    // A plain empty file named Registry stands where the registry folder goes, so the register
    // call fails with either switch.
    QFile blocker(path("Registry"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(run({"/s", kGood}), 5);
    EXPECT_EQ(run({kGood}), 5);
    // The size is checked with ASSERT so that [0] is never taken of an empty list.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]["prompt"].toString(),
              QStringLiteral("DllRegisterServer in \"%1\" failed with the code 0x80040201.").arg(kGood));
}

// 30 classes of another library, about 3 600 bytes: registering two more cannot be written whole
// under a 2 048-byte limit. The call fails, and the registry keeps every class it had.
TEST_F(Regsvr32, ARegistryThatCannotBeWrittenWholeExitsWithFiveAndKeepsTheOldFile) {
    QByteArray registry;
    // The counter is padded to 12 digits, so i = 7 gives a CLSID ending in 000000000007.
    for (int i = 1; i <= 30; ++i)
        registry += QStringLiteral("[Other.Class%1]\r\nCLSID={00000000-0000-0000-0000-%2}\r\n"
                                   "Description=Other class %1\r\nLibrary=/opt/other/libother.so\r\n")
                        .arg(i)
                        .arg(i, 12, 10, QLatin1Char('0'))
                        .toUtf8();
    // This makes sure the old file is already larger than the 2 048-byte limit below, so no
    // rewrite of it can fit.
    ASSERT_GT(registry.size(), 3000);
    QDir().mkpath(path("Registry"));
    QFile file(path("Registry/classes.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(registry);
    file.close();

    // The empty string means no /u, so the first pass registers. The second prepends /u and
    // unregisters.
    for (const char* unregister : {"", "/u"}) {
        SCOPED_TRACE(unregister);
        QStringList arguments{QStringLiteral("/s"), kGood};
        if (*unregister)
            arguments.prepend(QLatin1String(unregister));
        EXPECT_EQ(run(arguments, 2048), 5);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), registry);
        file.close();
    }
    // Find reads the registry through the VX_MACHINE set in SetUp.
    EXPECT_FALSE(vb::com::RegistryFile::Find(QStringLiteral("Fixture.Good")));
    // Hidden entries are listed too, so a temporary file left beside classes.ini would fail this
    // check.
    EXPECT_EQ(QDir(path("Registry")).entryList(QDir::Files | QDir::Hidden), QStringList{"classes.ini"});
}

TEST_F(Regsvr32, RegistersThenUnregistersAndReportsUnattended) {
    // A path a shell would split and expand: the utility takes it as one argument.
    const QString library = path("a folder; $(echo x) 'quoted'/lib good.so");
    // The folder has to exist before the copy, since QFile::copy makes no folders.
    QDir().mkpath(QFileInfo(library).absolutePath());
    ASSERT_TRUE(QFile::copy(kGood, library));

    EXPECT_EQ(run({"/s", library}), 0);
    const auto registered = vb::com::RegistryFile::Find(QStringLiteral("Fixture.Good"));
    ASSERT_TRUE(registered);
    // The registry records the library by its canonical path.
    EXPECT_EQ(registered->Library, QFileInfo(library).canonicalFilePath());
    // A run with /s shows no box, even on success.
    EXPECT_TRUE(boxes().empty());

    EXPECT_EQ(run({"/u", library}), 0);
    EXPECT_FALSE(vb::com::RegistryFile::Find(QStringLiteral("Fixture.Good")));
    // Only the unregistering run is without /s, so exactly one box is logged.
    ASSERT_EQ(boxes().size(), 1u);
    const QJsonObject box = boxes()[0];
    EXPECT_EQ(box["title"].toString(), QStringLiteral("RegSvr32"));
    EXPECT_EQ(box["prompt"].toString(),
              QStringLiteral("DllUnregisterServer in \"%1\" succeeded.").arg(library));
    EXPECT_EQ(box["buttons"].toInt(), 64);
    EXPECT_EQ(box["answer"].toInt(), 1);
}

TEST_F(Regsvr32, ReportsWhatWentWrong) {
    EXPECT_EQ(run({path("missing.so")}), 3);
    EXPECT_EQ(run({"/u", QStringLiteral(VX_FIXTURE_NOENTRY_LIBRARY)}), 4);
    EXPECT_EQ(run({"/q"}), 1);
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 3u);
    // Only the opening is fixed, because text follows the blank line.
    EXPECT_TRUE(shown[0]["prompt"].toString().startsWith(
        QStringLiteral("The library \"%1\" could not be loaded.\n\n").arg(path("missing.so"))));
    EXPECT_EQ(shown[1]["prompt"].toString(),
              QStringLiteral("The library \"%1\" was loaded, but it has no entry point DllUnregisterServer.")
                  .arg(QStringLiteral(VX_FIXTURE_NOENTRY_LIBRARY)));
    EXPECT_TRUE(shown[2]["prompt"].toString().startsWith(QStringLiteral("Usage: regsvr32 [/s] [/u] file")));
    // Each of the three failure boxes carries the same buttons value, which differs from the 64 of
    // the success box.
    for (const auto& box : shown)
        EXPECT_EQ(box["buttons"].toInt(), 16);
}

} // namespace
