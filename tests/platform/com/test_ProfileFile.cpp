/*
 * Checks ProfileFile, the INI file reader and writer: Load parses sections and keys as the cases
 * below describe, SetValue and RemoveSection change what was parsed, and Save writes it back with
 * each byte it did not set as it was read. ChangeLocked loads, changes and saves a file under the
 * file's lock; the last two tests run it in child processes to see what it does with a file it may
 * not read and with a temporary file left by a writer that was killed. Each test writes into a
 * MachineFolder of its own.
 */
#include "ComTestSupport.h"
#include "platform/com/ProfileFile.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using vb::com::ProfileFile;

// The folder and its file are removed when this returns; the ProfileFile returned still holds what
// Load parsed.
ProfileFile loaded(const QByteArray& text) {
    comtest::MachineFolder folder;
    const QString file = folder.path(QStringLiteral("p.ini"));
    comtest::writeBytes(file, text);
    ProfileFile profile;
    EXPECT_TRUE(profile.Load(file));
    return profile;
}

QString entriesText(const ProfileFile& profile, const QString& section) {
    QStringList parts;
    for (const auto& e : profile.Section(section))
        parts.append(e.Key + QLatin1Char('=') + e.Value);
    return parts.join(QLatin1Char('|'));
}

TEST(ProfileFile, ReadsSectionsAsTheProfileFunctionsDo) {
    struct Case {
        const char* name;
        QByteArray text;
        const char* entries; // of section "S"
    };
    // In the blanks case x=0 comes before any section and is dropped, " [ S ] " names S, "; a=9"
    // is a comment, "  a  =  1  " gives a=1, and "noise" and "=lost" are dropped. In the quotes
    // case "1" loses its quotes, an unmatched quote stays and "" gives an empty value.
    const Case cases[] = {
        {"plain", "[S]\r\na=1\r\nb=2\r\n", "a=1|b=2"},
        {"LF line ends and no last line end", "[S]\na=1\nb=2", "a=1|b=2"},
        {"section and key names ignore case, first key counts", "[s]\r\nA=1\r\na=2\r\n", "A=1"},
        {"first section of a name counts", "[S]\r\na=1\r\n[T]\r\nb=2\r\n[S]\r\nc=3\r\n", "a=1"},
        {"blanks, comments, lines without '=', keys before any section",
         "x=0\r\n [ S ] \r\n ; a=9\r\n  a  =  1  \r\nnoise\r\n=lost\r\n", "a=1"},
        {"one pair of quotes around a value", "[S]\r\na=\"1\"\r\nb=\"x\r\nc=\"\"\r\n", "a=1|b=\"x|c="},
        {"a byte-order mark", "\xEF\xBB\xBF[S]\r\na=1\r\n", "a=1"},
        {"no such section", "[T]\r\na=1\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entriesText(loaded(c.text), QStringLiteral("S")), QString::fromUtf8(c.entries));
    }
}

TEST(ProfileFile, AMissingFileIsEmptyAndAnUnreadableOneFails) {
    comtest::MachineFolder folder;
    ProfileFile profile;
    // A missing file loads as an empty profile and counts as success.
    EXPECT_TRUE(profile.Load(folder.path(QStringLiteral("none.ini"))));
    EXPECT_TRUE(profile.SectionNames().isEmpty());
    QString error;
    QDir().mkpath(folder.path(QStringLiteral("dir.ini")));
    // A folder cannot be read as a file, so this Load fails with a reason.
    EXPECT_FALSE(profile.Load(folder.path(QStringLiteral("dir.ini")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ProfileFile, ChangesLeaveEveryOtherLineAsItWas) {
    ProfileFile profile = loaded("; machine notes\r\n[S]\r\nA=1\r\n; keep\r\nb=2\r\n\r\n[T]\r\nc=3\r\n");
    // The key is matched ignoring case and keeps its spelling A; only its value changes.
    profile.SetValue(QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("9"));   // in place, as spelt
    // The new key goes after b=2, the section's last entry, and before the blank line that ends
    // the section.
    profile.SetValue(QStringLiteral("S"), QStringLiteral("new"), QStringLiteral("4")); // after b=2
    // A new section goes at the end, after a blank line.
    profile.SetValue(QStringLiteral("U"), QStringLiteral("d"), QStringLiteral("5"));   // a new section
    comtest::MachineFolder folder;
    const QString file = folder.path(QStringLiteral("out.ini"));
    ASSERT_TRUE(profile.Save(file));
    EXPECT_EQ(comtest::readBytes(file),
              QByteArray("; machine notes\r\n[S]\r\nA=9\r\n; keep\r\nb=2\r\nnew=4\r\n"
                         "\r\n[T]\r\nc=3\r\n\r\n[U]\r\nd=5\r\n"));

    // The section's lines run up to the next section header, so [S], its entries, comment and
    // blank line all go.
    profile.RemoveSection(QStringLiteral("s"));
    profile.SetValue(QStringLiteral("T"), QStringLiteral("e"), QStringLiteral("6"));
    ASSERT_TRUE(profile.Save(file));
    EXPECT_EQ(comtest::readBytes(file),
              QByteArray("; machine notes\r\n[T]\r\nc=3\r\ne=6\r\n\r\n[U]\r\nd=5\r\n"));
}

// Bytes the writer did not set come back as they were read: line ends of either kind, a last line
// without one, a byte-order mark, blanks around "=", bytes that are no UTF-8.
TEST(ProfileFile, WritesBackEveryByteItDidNotSet) {
    struct Case {
        const char* name;
        QByteArray before;
        const char* key; // set to "9" in section "S"
        QByteArray after;
    };
    // In the second case key B finds b, its blanks before the value stay and the quotes and
    // trailing blanks go. In the CR case the last line's lone CR gets an LF before the blank line
    // and the new section.
    const Case cases[] = {
        {"nothing set", "; \xE9t\xE9\n[S]\r\na=1\n\n  b  =  2  ", nullptr,
         "; \xE9t\xE9\n[S]\r\na=1\n\n  b  =  2  "},
        {"the blanks before a value stay, the value and what follows it go", "[S]\n  b  =  \"2\"  \n", "B",
         "[S]\n  b  =  9\n"},
        {"a value set on a last line without a line end", "[S]\r\na=1", "a", "[S]\r\na=9"},
        {"a key added after a last line without a line end", "[S]\r\na=1", "c", "[S]\r\na=1\r\nc=9\r\n"},
        {"a section added after a last line ending in CR alone", "[T]\r\na=1\r", "c",
         "[T]\r\na=1\r\n\r\n[S]\r\nc=9\r\n"},
        {"a byte-order mark", "\xEF\xBB\xBF[S]\r\na=1\r\n", "a", "\xEF\xBB\xBF[S]\r\na=9\r\n"},
        {"a key added before the blank lines that end its section", "[S]\r\na=1\r\n\r\n\r\n[T]\r\n", "c",
         "[S]\r\na=1\r\nc=9\r\n\r\n\r\n[T]\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileFile profile = loaded(c.before);
        if (c.key)
            profile.SetValue(QStringLiteral("S"), QString::fromUtf8(c.key), QStringLiteral("9"));
        comtest::MachineFolder folder;
        const QString file = folder.path(QStringLiteral("out.ini"));
        ASSERT_TRUE(profile.Save(file));
        EXPECT_EQ(comtest::readBytes(file), c.after);
    }
}

TEST(ProfileFile, RemovingASectionRemovesEveryCopyOfIt) {
    ProfileFile profile = loaded("[S]\r\na=1\r\n[T]\r\nb=2\r\n[s]\r\nc=3\r\n");
    // Both [S] and [s] go, since section names ignore case and RemoveSection does not stop at the
    // first.
    profile.RemoveSection(QStringLiteral("S"));
    EXPECT_EQ(profile.SectionNames(), QStringList{QStringLiteral("T")});
    EXPECT_FALSE(profile.Value(QStringLiteral("S"), QStringLiteral("c")));
}

// A registry file this program may not read: the locked change fails and leaves the file's bytes,
// where a change that went on after the failed read would write a file of the one new entry. Root
// reads any file, so under root the change runs as the user nobody.
TEST(ProfileFile, ALockedChangeOfAFileThatCannotBeReadKeepsIt) {
    comtest::MachineFolder folder;
    const QString file = folder.path(QStringLiteral("Registry.ini"));
    const QByteArray bytes = "[CLSID]\r\nVexlane.Class=1\r\n";
    comtest::writeBytes(file, bytes);
    // The folder is opened to all so the changed user can still reach the file; mode 0222 lets it
    // write the file but not read it.
    ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0222), 0);
    const auto report = childprocess::Run([&] {
        // User and group 65534 are the user nobody; the child stops if it cannot become that user.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return QByteArray("no other user");
        // Without this check a folder the child cannot reach would also fail the change and pass
        // the test.
        if (!QFileInfo::exists(file))
            return QByteArray("the folder cannot be reached");
        QString error;
        const bool changed = ProfileFile::ChangeLocked(
            file,
            [](ProfileFile& profile) {
                profile.SetValue(QStringLiteral("CLSID"), QStringLiteral("x"), QStringLiteral("2"));
            },
            &error);
        return QByteArray(changed ? "1" : "0") + error.toUtf8();
    });
    ASSERT_TRUE(report);
    // The file's mode is given back first so readBytes can read it.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    EXPECT_TRUE(report->startsWith('0') && report->contains("Permission denied")) << report->toStdString();
    EXPECT_EQ(comtest::readBytes(file), bytes);
}

// The temporary files beside a machine file.
QStringList temporariesBeside(const QString& file) {
    // The temporary names start with a dot, so QDir::Hidden is needed to list them.
    return QFileInfo(file).dir().entryList(
        QStringList{QLatin1Char('.') + QFileInfo(file).fileName() + QStringLiteral(".vbide-*")},
        QDir::Files | QDir::Hidden);
}

// A writer killed part way through a file (here by a file-size limit the file outgrows) leaves its
// temporary file; every writer changes the file under its lock, so the next one removes it.
TEST(ProfileFile, TheNextLockedChangeRemovesWhatAKilledWriterLeft) {
    comtest::MachineFolder folder;
    const QString file = folder.path(QStringLiteral("VBADDIN.INI"));
    comtest::writeBytes(file, "[Add-Ins32]\r\nA.Connect=0\r\n");
    for (int kill = 0; kill < 2; ++kill) {
        SCOPED_TRACE(kill);
        const auto report = childprocess::Run([&] {
            // A killed writer exits with no report, so an empty report tells the test the limit
            // ended the write.
            std::signal(SIGXFSZ, [](int) { ::_exit(0); });
            // The 8192-byte value outgrows the 4096-byte limit, so the write stops part way
            // through.
            rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ProfileFile::ChangeLocked(file, [](ProfileFile& profile) {
                profile.SetValue(QStringLiteral("Add-Ins32"), QStringLiteral("B.Connect"),
                                 QString(8192, u'1'));
            });
            return QByteArray("not killed");
        });
        ASSERT_TRUE(report);
        ASSERT_EQ(*report, QByteArray());
        // One temporary after each kill: the second writer removed the first one's and left its
        // own.
        EXPECT_EQ(temporariesBeside(file).size(), 1) << "the killed writer's own";
    }
    EXPECT_TRUE(ProfileFile::ChangeLocked(file, [](ProfileFile& profile) {
        profile.SetValue(QStringLiteral("Add-Ins32"), QStringLiteral("C.Connect"), QStringLiteral("0"));
    }));
    EXPECT_EQ(temporariesBeside(file), QStringList());
    // The third change removes the last temporary, and B.Connect, whose writes were cut short,
    // never reached the file.
    EXPECT_EQ(comtest::readBytes(file), QByteArray("[Add-Ins32]\r\nA.Connect=0\r\nC.Connect=0\r\n"));
}

} // namespace
