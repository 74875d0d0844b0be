/*
 * Checks the add-in list kept in VBADDIN.INI in the machine folder: how Entries reads the
 * [Add-Ins32] section, how SetEntry changes one value and leaves the rest of the file's bytes as
 * they were, that the file is replaced in one step and kept whole when a write cannot finish, and
 * that two processes setting entries at once lose none. Each test makes its own MachineFolder
 * first, so VX_MACHINE names an empty folder before FileName, Entries or SetEntry is called, and
 * that folder is removed when the test ends.
 */
#include "ComTestSupport.h"
#include "platform/com/AddInList.h"

#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// "ProgID=loads" for each entry, joined by "|".
QString listed() {
    QStringList parts;
    // Entries is read afresh on each call, so the text shows the file as it is now; the expected
    // strings take the entries to come in the order the file lists them.
    for (const auto& e : vb::com::AddInList::Entries())
        parts.append(e.ProgID + (e.Loads() ? QStringLiteral("=yes") : QStringLiteral("=no")));
    return parts.join(QLatin1Char('|'));
}

TEST(AddInList, OnlyAOneLoadsAndKeysIgnoreCase) {
    struct Case {
        const char* name;
        QByteArray text;
        const char* listed;
    };
    // In the second case only C.C loads: " 1 " is trimmed to 1, while 01, true and an empty value
    // are not the text 1. In the fourth case only one entry is listed, so the second spelling of
    // the key adds nothing.
    const Case cases[] = {
        {"enabled and disabled", "[Add-Ins32]\r\nVexlane.Connect=1\r\nOther.Connect=0\r\n",
         "Vexlane.Connect=yes|Other.Connect=no"},
        {"only \"1\" loads", "[Add-Ins32]\r\nA.C=01\r\nB.C=true\r\nC.C= 1 \r\nD.C=\r\n",
         "A.C=no|B.C=no|C.C=yes|D.C=no"},
        {"section name ignores case", "[add-ins32]\r\nA.C=1\r\n", "A.C=yes"},
        {"a key twice in other case: the first counts",
         "[Add-Ins32]\r\nvexlane.connect=0\r\nVexlane.Connect=1\r\n", "vexlane.connect=no"},
        {"other sections are not the list", "[Add-Ins16]\r\nA.C=1\r\n[Add-Ins32]\r\nB.C=1\r\n", "B.C=yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so one case's file never reaches the next.
        comtest::MachineFolder folder;
        comtest::writeBytes(folder.path(QStringLiteral("VBADDIN.INI")), c.text);
        EXPECT_EQ(listed(), QString::fromUtf8(c.listed));
    }
}

// The file as the development environment keeps it, before and after one entry is set.
TEST(AddInList, SetEntryChangesOneValueAndKeepsEveryOtherByte) {
    struct Case {
        const char* name;
        std::optional<QByteArray> before; // nothing: no file
        const char* value;
        QByteArray after;
    };
    // Where the section is missing, it is added at the end after a blank CR LF line; where it is
    // there without the key, the key goes after its last entry and before the blank line that ends
    // it. A found key keeps its own spelling and its blanks around "=".
    const Case cases[] = {
        {"no file", std::nullopt, "1", "[Add-Ins32]\r\nVexlane.Connect=1\r\n"},
        {"an empty file", QByteArray(""), "0", "[Add-Ins32]\r\nVexlane.Connect=0\r\n"},
        {"another section only", "[Add-Ins16]\r\nOld.Connect=1\r\n", "1",
         "[Add-Ins16]\r\nOld.Connect=1\r\n\r\n[Add-Ins32]\r\nVexlane.Connect=1\r\n"},
        {"the key and the section in other case", "[add-ins32]\r\nVEXLANE.connect=1\r\n", "0",
         "[add-ins32]\r\nVEXLANE.connect=0\r\n"},
        {"the section without the key, another section after it",
         "[Add-Ins32]\r\nOther.Connect=0\r\n\r\n[Next]\r\nx=2\r\n", "1",
         "[Add-Ins32]\r\nOther.Connect=0\r\nVexlane.Connect=1\r\n\r\n[Next]\r\nx=2\r\n"},
        {"a last line without CR LF, the key before it",
         "[Add-Ins32]\r\nVexlane.Connect=0\r\nOther.Connect=1", "1",
         "[Add-Ins32]\r\nVexlane.Connect=1\r\nOther.Connect=1"},
        {"a last line without CR LF, the key added after it", "[Add-Ins32]\r\nOther.Connect=1", "1",
         "[Add-Ins32]\r\nOther.Connect=1\r\nVexlane.Connect=1\r\n"},
        {"comments, blank lines, blanks around \"=\", LF lines and ANSI bytes elsewhere untouched",
         "; add-ins\xA0list\r\n\r\n[Add-Ins16]\r\nOld=0\n\r\n[Add-Ins32]\r\n; r\xE9sum\xE9\r\n"
         "Vexlane.Connect = 0\r\n\r\nOther.Connect=1\n",
         "1",
         "; add-ins\xA0list\r\n\r\n[Add-Ins16]\r\nOld=0\n\r\n[Add-Ins32]\r\n; r\xE9sum\xE9\r\n"
         "Vexlane.Connect = 1\r\n\r\nOther.Connect=1\n"},
        {"the first of two copies of the key and of the section",
         "[Add-Ins32]\r\nvexlane.connect=0\r\nVexlane.Connect=0\r\n[ADD-INS32]\r\nVexlane.Connect=0\r\n", "1",
         "[Add-Ins32]\r\nvexlane.connect=1\r\nVexlane.Connect=0\r\n[ADD-INS32]\r\nVexlane.Connect=0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        comtest::MachineFolder folder;
        const QString file = folder.path(QStringLiteral("VBADDIN.INI"));
        // With no bytes given no file is written, so SetEntry has to make the file itself.
        if (c.before)
            comtest::writeBytes(file, *c.before);
        QString error;
        // The error text is printed only if the call fails.
        ASSERT_TRUE(vb::com::AddInList::SetEntry(QStringLiteral("Vexlane.Connect"),
                                                 QString::fromUtf8(c.value), &error))
            << error.toStdString();
        EXPECT_EQ(comtest::readBytes(file), c.after);
        // The environment's reader finds what was written.
        const auto entries = vb::com::AddInList::Entries();
        // Searched ignoring case, since an existing key such as VEXLANE.connect keeps the spelling
        // it had.
        const auto found = std::find_if(entries.begin(), entries.end(), [](const auto& e) {
            return e.ProgID.compare(QStringLiteral("Vexlane.Connect"), Qt::CaseInsensitive) == 0;
        });
        ASSERT_NE(found, entries.end());
        // Only the value 1 makes Loads true, as the first test shows.
        EXPECT_EQ(found->Loads(), QByteArray(c.value) == "1");
    }
}

TEST(AddInList, SetEntryReplacesTheFileInOneStepOrNotAtAll) {
    comtest::MachineFolder folder;
    const QString file = folder.path(QStringLiteral("VBADDIN.INI"));
    comtest::writeBytes(file, "[Add-Ins32]\r\nVexlane.Connect=0\r\n");
    // A second name for the old file: written in place, it would change too.
    const QString before = folder.path(QStringLiteral("before.ini"));
    // A hard link: had SetEntry rewritten the bytes in place, before.ini would show the new value
    // too; it keeps the old one only if a new file was put under the name.
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(before).constData()), 0);
    ASSERT_TRUE(vb::com::AddInList::SetEntry(QStringLiteral("Vexlane.Connect"), QStringLiteral("1")));
    EXPECT_EQ(comtest::readBytes(file), QByteArray("[Add-Ins32]\r\nVexlane.Connect=1\r\n"));
    EXPECT_EQ(comtest::readBytes(before), QByteArray("[Add-Ins32]\r\nVexlane.Connect=0\r\n"));

    // A file that cannot be read is left alone.
    QFile::remove(file);
    // A folder under the file's name cannot be read as a file, so SetEntry must fail, give its
    // reason and leave the folder where it was.
    QDir().mkpath(file);
    QString error;
    EXPECT_FALSE(
        vb::com::AddInList::SetEntry(QStringLiteral("Vexlane.Connect"), QStringLiteral("1"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(file).isDir());
}

// Under a file-size limit (a full disk) the list cannot be written whole: the call fails and the
// file keeps every entry it had, where a short file would lose the add-ins after the cut.
TEST(AddInList, AListThatCannotBeWrittenWholeKeepsEveryEntry) {
    comtest::MachineFolder folder;
    const QString file = folder.path(QStringLiteral("VBADDIN.INI"));
    // The header is 13 bytes and the entries 18, 19 or 20 bytes each, 1905 bytes in all, well over
    // the 1024-byte limit, so the rewritten list cannot fit.
    QByteArray list = "[Add-Ins32]\r\n";
    for (int i = 1; i <= 100; ++i)
        list += "Other" + QByteArray::number(i) + ".Connect=0\r\n";
    comtest::writeBytes(file, list);
    // The limit holds only in the child process; its returned bytes are the report, 1 or 0 for the
    // result and then the error text, while the parent checks the file.
    const auto report = childprocess::RunWithFileSizeLimit(1024, [] {
        QString error;
        const bool set =
            vb::com::AddInList::SetEntry(QStringLiteral("Vexlane.Connect"), QStringLiteral("1"), &error);
        return QByteArray(set ? "1" : "0") + error.toUtf8();
    });
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->startsWith('0')) << report->toStdString();
    // The error text the system gives for a write that passes the file-size limit.
    EXPECT_TRUE(report->contains("File too large")) << report->toStdString();
    EXPECT_EQ(comtest::readBytes(file), list);
}

// Two programs setting different entries at the same time: each change is made under the file's
// lock, so every entry of both is there at the end.
TEST(AddInList, TwoProcessesSettingEntriesKeepEveryEntry) {
    comtest::MachineFolder folder;
    constexpr int kEach = 100;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        // Each child sets 100 keys of its own, W0.Key0 to W1.Key99, and exits with 1 if any call
        // failed; _exit ends the forked copy without running the exit handlers it inherited.
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            bool all = true;
            for (int i = 0; i < kEach; ++i)
                all = vb::com::AddInList::SetEntry(QStringLiteral("W%1.Key%2").arg(w).arg(i),
                                                   QStringLiteral("1")) &&
                      all;
            ::_exit(all ? 0 : 1);
        }
    }
    for (const pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every call reported success";
    }
    // 200 entries: a change made on a copy read before the other process's last write would have
    // dropped some.
    EXPECT_EQ(vb::com::AddInList::Entries().size(), size_t(2 * kEach));
}

TEST(AddInList, LivesInTheMachineFolderAndMayBeMissing) {
    comtest::MachineFolder folder;
    // The file's name is fixed in the machine folder, and a missing file gives an empty list, not
    // an error.
    EXPECT_EQ(vb::com::AddInList::FileName(), folder.path(QStringLiteral("VBADDIN.INI")));
    EXPECT_TRUE(vb::com::AddInList::Entries().empty());
}

} // namespace
