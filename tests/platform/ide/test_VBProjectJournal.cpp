// A project's save journal and lock as the open meets them: a journal made by hand or received with a
// folder reaches no file beyond the project, projects that share a module folder keep each other's
// kept copies and wait for each other's saves, and an open reads the project as one save left it.
#include "IdeTestSupport.h"
#include "platform/ide/ProjectLocks.h"
#include "platform/ide/VBIDE.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FolderEntries.h"
#include "tests/support/KillAtCall.h"
#include "tests/support/SyscallTrap.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <linux/openat2.h>
#include <mutex>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace VBIDE;
using idetest::readBytes;
using idetest::writeBytes;

const QString kJournal = QStringLiteral(".P.vbp.vbide-journal");

QByteArray classText(const char* name, const char* comment) {
    return QByteArray(
               "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"") +
           name + "\"\r\n' " + comment + "\r\n";
}

// Every entry below the folder, one a line, links not followed, but for the journal and what it was
// set aside as.
std::string tree(const QString& root) {
    std::string lines;
    for (const auto& [path, entry] : folderentries::EntriesBelow(root))
        if (!QFileInfo(path).fileName().startsWith(kJournal))
            lines += path.toStdString() + ": " + entry.toPercentEncoding(" '\"").toStdString() + '\n';
    return lines;
}

QString firstCodeLine(const std::shared_ptr<VBProject>& project, const char* name) {
    return project->VBComponents()->Item(QLatin1String(name))->CodeModule()->Lines(1, 1);
}

// proj/P.vbp names A.cls, B.cls and ..\proj2\N.cls; proj/sub leads to victim, which holds a file and
// files of the writer's naming; proj holds a link of that naming that leads into victim.
struct Sandbox {
    QTemporaryDir root;
    QString proj = root.filePath(QStringLiteral("proj"));
    QString victim = root.filePath(QStringLiteral("victim"));

    Sandbox() {
        writeBytes(
            proj + QStringLiteral("/P.vbp"),
            "Type=Exe\r\nClass=A; A.cls\r\nClass=B; B.cls\r\nClass=N; ..\\proj2\\N.cls\r\nName=\"P\"\r\n");
        writeBytes(proj + QStringLiteral("/A.cls"), classText("A", "A"));
        writeBytes(proj + QStringLiteral("/B.cls"), classText("B", "B"));
        writeBytes(root.filePath(QStringLiteral("proj2/N.cls")), classText("N", "N"));
        writeBytes(victim + QStringLiteral("/x.txt"), "someone else's file");
        writeBytes(victim + QStringLiteral("/.x.txt.vbide-00000000.tmp"), "what x.txt is not to become");
        writeBytes(victim + QStringLiteral("/.A.cls.vbide-0000000a.tmp"), "someone else's too");
        writeBytes(proj + QStringLiteral("/.a"), "a file whose name a broken name begins with");
        // The project file as a save made by hand was writing it: it names the journal and the lock.
        writeBytes(proj + QStringLiteral("/.P.vbp.vbide-0000000c.tmp"),
                   "Type=Exe\r\nClass=J; .P.vbp.vbide-journal\r\nClass=L; .P.vbp.vbide-lock\r\nClass=F; "
                   ".vbide-folder-lock\r\nName=\"P\"\r\n");
        QFile::link(victim, proj + QStringLiteral("/sub"));
        QFile::link(victim + QStringLiteral("/x.txt"), proj + QStringLiteral("/.A.cls.vbide-0000000b.tmp"));
    }
};

// "<size>\t<SHA-256>" of the file's bytes, as a journal of the third form records a temporary file's.
QByteArray writtenField(const QString& path) {
    const QByteArray bytes = readBytes(path);
    return QByteArray::number(bytes.size()) + '\t' +
           QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// What an open said of a journal: its messages on the project file, as the journal's own come first.
QStringList journalMessages(const std::shared_ptr<VBProject>& project) {
    QStringList said;
    for (const LoadProblem& problem : project->LoadProblems())
        if (problem.file == project->FileName() && problem.line == 0)
            said.append(problem.message);
    return said;
}

// Each journal reaches for a file beyond the project, takes a file for a kept copy or temporary file
// that is none, names a file of the project as no save does, or names a user's file the project file
// names as no component of its kind is named (".bashrc" as a module, a class that is a link to a text
// file, a file a kept copy of the project file names); or it is of an earlier form, which cannot tell
// its save's files from files written since. The open touches nothing, names what it left (as not the
// project's, as named as no save names it, or as set aside with the journal of an earlier version), and
// is done with the journal.
TEST(VBProjectJournal, AJournalReachesNoFileBeyondTheProject) {
    enum class Said { Projects, NotProjects, Earlier, Nothing };
    const struct Case {
        const char* what;
        const char* journal; // {proj} and {victim} stand for those folders, {name} for the size and digest
                             // of that file's bytes, {made-up} for a size and digest of no file there
        Said said;
        int messages = 1;
        const char* kept = nullptr; // the kept copy a journal of an earlier form names
    } cases[] = {
        {"a relative path out of the folder",
         "vbide save journal 3\nreplacing\n../victim/x.txt\t\t\t{x.txt}\n", Said::NotProjects},
        {"a full path", "vbide save journal 3\nreplacing\n{victim}/x.txt\t\t\t{x.txt}\n", Said::NotProjects},
        {"a path through a link", "vbide save journal 3\nreplacing\nsub/x.txt\t\t\t{made-up}\n",
         Said::NotProjects},
        {"a temporary file beside a file reached through a linked folder, before the first rename",
         "vbide save journal 3\nwriting\nsub/x.txt\t\t.x.txt.vbide-00000000.tmp\n", Said::NotProjects},
        {"the first form through a link",
         "vbide save journal 1\n{proj}/sub/x.txt\t{proj}/sub/.x.txt.vbide-00000000.tmp\n", Said::Earlier, 1,
         "../victim/.x.txt.vbide-00000000.tmp"},
        {"the first form with a kept copy through a link",
         "vbide save journal 1\n{proj}/A.cls\t{proj}/sub/.A.cls.vbide-0000000a.tmp\n", Said::Earlier},
        {"a file the project names in a folder whose name begins like its own",
         "vbide save journal 3\nreplacing\n../proj2/N.cls\t\t\t{made-up}\n", Said::Projects},
        {"another module for a kept copy", "vbide save journal 3\nreplacing\nA.cls\tB.cls\t\t{A.cls}\n",
         Said::Projects},
        {"another module for a temporary file", "vbide save journal 3\nwriting\nA.cls\t\tB.cls\n",
         Said::Projects},
        {"a link for a kept copy, the module holding the bytes the journal gives",
         "vbide save journal 3\nreplacing\nA.cls\t.A.cls.vbide-0000000b.tmp\t\t{A.cls}\n", Said::Projects},
        {"the project file as made by the save", "vbide save journal 3\nreplacing\nP.vbp\t\t\t{made-up}\n",
         Said::Projects},
        {"the project file as made by the save, with the bytes it holds",
         "vbide save journal 3\nreplacing\nP.vbp\t\t.P.vbp.vbide-0000000c.tmp\t{P.vbp}\n", Said::Projects},
        {"the journal itself, which the project file being written names",
         "vbide save journal "
         "3\nreplacing\nP.vbp\t\t.P.vbp.vbide-0000000c.tmp\t{made-up}\n.P.vbp.vbide-journal\t\t\t{"
         "made-up}\n",
         Said::Projects},
        {"the project's lock, which the project file being written names",
         "vbide save journal "
         "3\nreplacing\nP.vbp\t\t.P.vbp.vbide-0000000c.tmp\t{made-up}\n.P.vbp.vbide-lock\t\t\t{"
         "made-up}\n",
         Said::Projects},
        {"the folder's lock, which the project file being written names",
         "vbide save journal "
         "3\nreplacing\nP.vbp\t\t.P.vbp.vbide-0000000c.tmp\t{made-up}\n.vbide-folder-lock\t\t\t{"
         "made-up}\n",
         Said::Projects},
        {"a name holding a NUL, with a temporary file whose name is cut there to .a",
         "vbide save journal 3\nwriting\na%00b\t\t.a%00b.vbide-0000000a.tmp\n", Said::Projects},
        {"a name holding a line break", "vbide save journal 3\nreplacing\n.a%0Ab\t\t\t{made-up}\n",
         Said::Projects},
        {"a user's file named as a module, in the second form with a kept copy shipped beside it",
         "vbide save journal 2\nreplacing\n.bashrc\t..bashrc.vbide-00000000.tmp\t\n", Said::Earlier, 1,
         "..bashrc.vbide-00000000.tmp"},
        {"the same in the third form with the file's own digest",
         "vbide save journal 3\nreplacing\n.bashrc\t..bashrc.vbide-00000000.tmp\t\t{.bashrc}\n",
         Said::NotProjects},
        {"a user's file named like a kept copy, before the first rename",
         "vbide save journal 3\nwriting\n.bashrc\t..bashrc.vbide-0000000d.tmp\t\n", Said::NotProjects},
        {"a user's file named like a kept copy, once the save was whole",
         "vbide save journal 3\ndone\n.bashrc\t..bashrc.vbide-0000000d.tmp\t\t{made-up}\n", Said::Nothing, 0},
        {"a class that is a link to a user's file, a kept copy shipped beside that file, its own digest",
         "vbide save journal 3\nreplacing\n../victim/x.txt\t.x.txt.vbide-00000000.tmp\t\t{x.txt}\n",
         Said::NotProjects},
        {"a new class outside the project's folder, with files of the writer's naming beside it, before "
         "the first rename",
         "vbide save journal 3\nwriting\n../victim/z.cls\t.z.cls.vbide-0000000e.tmp\t"
         ".z.cls.vbide-00000000.tmp\n",
         Said::NotProjects},
        {"the same through a linked folder",
         "vbide save journal 3\nwriting\nsub/z.cls\t.z.cls.vbide-0000000e.tmp\t.z.cls.vbide-00000000.tmp\n",
         Said::NotProjects},
        {"a class that is a link to a file with a file of the writer's naming beside it, before the first "
         "rename",
         "vbide save journal 3\nwriting\n../victim/x.txt\t\t.x.txt.vbide-00000000.tmp\n", Said::NotProjects},
        {"a file outside that a kept copy of the project file shipped with it names, its own digest",
         "vbide save journal 3\nreplacing\nP.vbp\t.P.vbp.vbide-0000000f.tmp\t\t{made-up}\n../victim/"
         "y.txt\t.y.txt.vbide-00000000.tmp\t\t{y.txt}\n",
         Said::NotProjects, 2},
    };
    const auto digestOf = [](const QString& path) {
        const QByteArray bytes = readBytes(path);
        return QByteArray::number(bytes.size()) + '\t' +
               QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Sandbox box;
        writeBytes(box.proj + QStringLiteral("/P.vbp"),
                   "Type=Exe\r\nClass=A; A.cls\r\nClass=B; B.cls\r\nClass=N; ..\\proj2\\N.cls\r\nModule=Rc; "
                   ".bashrc\r\nClass=L; L.cls\r\nName=\"P\"\r\n");
        writeBytes(box.proj + QStringLiteral("/.bashrc"), "the user's own settings");
        writeBytes(box.proj + QStringLiteral("/..bashrc.vbide-00000000.tmp"),
                   "what .bashrc is not to become");
        writeBytes(box.proj + QStringLiteral("/..bashrc.vbide-0000000d.tmp"), "a user's file");
        QFile::link(box.victim + QStringLiteral("/x.txt"), box.proj + QStringLiteral("/L.cls"));
        writeBytes(box.proj + QStringLiteral("/.P.vbp.vbide-0000000f.tmp"),
                   "Type=Exe\r\nClass=Y; ..\\victim\\y.txt\r\nName=\"P\"\r\n");
        writeBytes(box.victim + QStringLiteral("/y.txt"), "someone else's file too");
        writeBytes(box.victim + QStringLiteral("/.y.txt.vbide-00000000.tmp"), "what y.txt is not to become");
        for (const char* name : {"/.z.cls.vbide-0000000e.tmp", "/.z.cls.vbide-00000000.tmp"})
            writeBytes(box.victim + QLatin1String(name), "someone else's class");
        QByteArray journal = QByteArray(test.journal)
                                 .replace("{proj}", QFile::encodeName(box.proj))
                                 .replace("{victim}", QFile::encodeName(box.victim))
                                 .replace("{made-up}", "5\t" + QByteArray(64, 'e'));
        for (const QString& file :
             {QStringLiteral("P.vbp"), QStringLiteral("A.cls"), QStringLiteral(".bashrc"),
              QStringLiteral("../victim/x.txt"), QStringLiteral("../victim/y.txt")})
            journal.replace('{' + QFileInfo(file).fileName().toUtf8() + '}',
                            digestOf(box.proj + QLatin1Char('/') + file));
        writeBytes(box.proj + QLatin1Char('/') + kJournal, journal);
        const auto before = tree(box.root.path());
        QString error;
        const auto project = VBProject::Open(box.proj + QStringLiteral("/P.vbp"), &error);
        EXPECT_EQ(tree(box.root.path()), before);
        if (!project) {
            ADD_FAILURE() << error.toStdString();
            continue;
        }
        EXPECT_FALSE(QFileInfo::exists(box.proj + QLatin1Char('/') + kJournal));
        const QStringList said = journalMessages(project);
        EXPECT_EQ(said.size(), test.messages) << said.join(QLatin1Char('\n')).toStdString();
        if (test.said == Said::Nothing || said.isEmpty())
            continue;
        const QString expected =
            test.said == Said::Projects
                ? QStringLiteral("the last save was cut short, and its journal names these files of "
                                 "the project as no save of it does, so nothing was done to them: ")
            : test.said == Said::NotProjects
                ? QStringLiteral("the last save was cut short, and the files its journal names that "
                                 "are not this project's were left as they are: ")
                : QStringLiteral(
                      "the last save may not have finished, and its journal, of an earlier version, "
                      "cannot tell that save's files from files written since, so nothing was put "
                      "back; the journal names the files ");
        EXPECT_TRUE(said.last().startsWith(expected)) << said.last().toStdString();
        // A kept copy a journal of an earlier form names holds the text the user takes back.
        if (test.kept) {
            EXPECT_TRUE(said.last().endsWith(
                QStringLiteral("; the text from before that save is in the files it kept, which are left as "
                               "they are while the journal set aside is there: ") +
                QLatin1String(test.kept)))
                << said.last().toStdString();
        }
    }
}

// What an entry is, links not followed: a link, a named pipe, or a file with its bytes.
QByteArray entryKind(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return "nothing";
    if (S_ISLNK(status.st_mode))
        return "a link";
    if (S_ISFIFO(status.st_mode))
        return "a named pipe";
    return "a file: " + readBytes(path);
}

// A journal that cannot be read is set aside as it is (a link or a pipe only renamed, never followed
// or read), and the project opens at once, saying what the journal names; the folder is as it was.
// Each open runs in a child that is ended if it hangs or reads without end.
TEST(VBProjectJournal, AJournalThatCannotBeReadIsSetAsideAndTheProjectOpens) {
    const QByteArray unknownForm = "vbide save journal 4\nreplacing\nA.cls\t\t\n";
    const QByteArray twice = "vbide save journal 3\nwriting\nA.cls\t\t\nA.cls\t\t\n";
    // A save writes one line for each file it may touch: no more than the project file, its copies and
    // its folder can need, and here than the floor of 4096 lines.
    const QByteArray madeUp = "\t\t\t5\t" + QByteArray(64, 'e') + '\n';
    QByteArray tooLong = "vbide save journal 3\nreplacing\n";
    for (int i = 0; i <= 4096; ++i)
        tooLong += 'f' + QByteArray::number(i) + ".cls" + madeUp;
    // A copy of the project file that names one class on more lines than the journal has: a save names
    // that file once.
    QByteArray repeating = "Type=Exe\r\n";
    for (int i = 0; i <= 5000; ++i)
        repeating += "Class=A; A.cls\r\n";
    repeating += "Name=\"P\"\r\n";
    const char* const tooLongReason =
        "%1 is no save journal: it has more lines than the project has files (4096)";
    const char* const tooLongNames =
        "the files f0.cls, f1.cls, f2.cls, f3.cls, f4.cls, f5.cls, f6.cls, f7.cls, "
        "f8.cls, f9.cls and 4086 more (4096 in all)";
    const struct Case {
        const char* what;
        std::function<bool(const QString& journal)> make;
        const char* reason; // %1 stands for the journal
        const char* names;
        QByteArray aside;
        // A journal that cannot be read at all keeps every file of the writer's naming beside the
        // project's files (here the project file a save was writing) from the next save's sweep.
        bool keepsAll = true;
    } cases[] = {
        {"a journal of a form not known",
         [&](const QString& journal) {
             writeBytes(journal, unknownForm);
             return true;
         },
         "%1 is no save journal", "the files A.cls", "a file: " + unknownForm, false},
        {"a journal naming a file twice",
         [&](const QString& journal) {
             writeBytes(journal, twice);
             return true;
         },
         "%1 is no save journal: it names {proj}/A.cls twice", "the files A.cls, A.cls", "a file: " + twice,
         false},
        {"a journal of more lines than the project has files",
         [&](const QString& journal) {
             writeBytes(journal, tooLong);
             return true;
         },
         tooLongReason, tooLongNames, "a file: " + tooLong, false},
        {"the same beside a copy of the project file naming one class on more lines",
         [&](const QString& journal) {
             writeBytes(QFileInfo(journal).dir().filePath(QStringLiteral(".P.vbp.vbide-0000001a.tmp")),
                        repeating);
             writeBytes(journal, tooLong);
             return true;
         },
         tooLongReason, tooLongNames, "a file: " + tooLong, false},
        {"a link that leads nowhere",
         [](const QString& journal) { return QFile::link(journal + QStringLiteral(".none"), journal); },
         "cannot read %1: it is a symbolic link", "no file", "a link"},
        {"a link to a device that never ends",
         [](const QString& journal) { return QFile::link(QStringLiteral("/dev/zero"), journal); },
         "cannot read %1: it is a symbolic link", "no file", "a link"},
        {"a named pipe",
         [](const QString& journal) { return ::mkfifo(QFile::encodeName(journal).constData(), 0600) == 0; },
         "cannot read %1: it is a named pipe, not a file", "no file", "a named pipe"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Sandbox box;
        const QString journal = box.proj + QLatin1Char('/') + kJournal;
        ASSERT_TRUE(test.make(journal));
        writeBytes(journal + QStringLiteral(".damaged"), "set aside before");
        const auto before = tree(box.root.path());
        const auto report = childprocess::RunWithin(10, [&] {
            QString error;
            const auto project = VBProject::Open(box.proj + QStringLiteral("/P.vbp"), &error);
            if (!project)
                return "not opened: " + error.toUtf8();
            QByteArray said;
            for (const LoadProblem& problem : project->LoadProblems())
                said += problem.message.toUtf8() + '\n';
            return QByteArray::number(project->VBComponents()->Count()) + " modules\n" + said +
                   "journal: " + entryKind(journal) +
                   "\nset aside: " + entryKind(journal + QStringLiteral(".damaged2")) + "\nfolder " +
                   (tree(box.root.path()) == before ? "as it was" : "changed");
        });
        if (!report) // the child hung or read without end, and was ended
            continue;
        const QString said =
            QStringLiteral("the last save may not have finished, and its journal could not be read (%1), so "
                           "nothing was put back; the journal names %2, and it was set aside as "
                           ".P.vbp.vbide-journal.damaged2")
                .arg(
                    QString::fromLatin1(test.reason).replace(QStringLiteral("{proj}"), box.proj).arg(journal),
                    QLatin1String(test.names)) +
            (test.keepsAll
                 ? QStringLiteral("; the files a save keeps beside the project's files are left as they "
                                  "are while the journal set aside is there, as they may hold the "
                                  "text from before that save: .P.vbp.vbide-0000000c.tmp")
                 : QString());
        EXPECT_EQ(report->toStdString(), ("3 modules\n" + said.toUtf8() + "\njournal: nothing\nset aside: " +
                                          test.aside + "\nfolder as it was")
                                             .toStdString());
    }
}

// A save of four modules under umask 077, killed between its renames in a folder every user saves in,
// its project file readable by all. Another user's open reads its journal and puts every module back;
// where the journal is one this user may not read (as an earlier version left it), that open leaves
// it where it is and says so, naming it and the reason, and the owner's open puts every module back.
// The journal of each phase, and a class the save adds, are as readable as the project file: killed
// while it wrote its files, another user's open removes them; once it was whole, that open finds it so.
TEST(VBProjectJournal, AnotherUsersOpenPutsBackASaveCutShortUnderAStrictUmaskOrLeavesItsJournal) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "no other user to open the project as";
    using killatcall::Call;
    const QByteArray allPutBack =
        "' old, ' old, ' old, ' old, \nthe last save was cut short, so the files it had begun to replace "
        "were put back as they were before it: A.cls, B.cls, C.cls, D.cls\njournal: gone";
    const struct Case {
        const char* what;
        Call call; // the journal's two renames come first, then the modules'; its kept copies go last
        int n;
        bool addsClass;  // the save adds the class E
        bool unreadable; // the journal is made 0600 after the kill
        QByteArray byAnother;
    } cases[] = {
        {"the journal as the save left it", Call::Rename, 5, false, false, allPutBack},
        {"a journal this user may not read", Call::Rename, 5, false, true, {}},
        {"the journal of a save that adds a class, killed while it wrote its files", Call::Rename, 2, true,
         false,
         "' old, ' old, ' old, ' old, \nthe last save was cut short before it replaced any file, so the "
         "files are as they were before it\njournal: gone"},
        {"the journal of a whole save that adds a class", Call::Unlink, 1, true, false,
         "' new, ' new, ' new, ' new, ' E, \njournal: gone"},
    };
    const char* names[] = {"A", "B", "C", "D"};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("p"));
        const QString file = folder + QStringLiteral("/P.vbp");
        const QString journal = folder + QLatin1Char('/') + kJournal;
        QByteArray project = "Type=Exe\r\n";
        for (const char* name : names) {
            project += QByteArray("Class=") + name + "; " + name + ".cls\r\n";
            writeBytes(folder + QStringLiteral("/%1.cls").arg(QLatin1String(name)), classText(name, "old"));
        }
        writeBytes(file, project + "Name=\"P\"\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
        for (const QString& path : {root.path(), folder})
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0777), 0);
        const auto killed = childprocess::Run([&] {
            ::umask(077);
            QString error;
            const auto opened = VBProject::Open(file, &error);
            if (!opened)
                return error.toUtf8();
            for (const char* name : names)
                opened->VBComponents()->Item(QLatin1String(name))->CodeModule()->InsertLines(1, "' new");
            if (test.addsClass) {
                const auto added = opened->VBComponents()->Add(ComponentType::ClassModule);
                added->setName(QStringLiteral("E"));
                added->CodeModule()->AddFromString(QStringLiteral("' E"));
            }
            if (!killatcall::KillAt(test.call, test.n))
                return QByteArray("skip");
            return QByteArray(opened->Save(&error) ? "saved" : "not saved: " + error.toUtf8());
        });
        ASSERT_TRUE(killed);
        if (*killed == "skip")
            GTEST_SKIP() << "a kill at a rename cannot be made here";
        ASSERT_EQ(killed->toStdString(), "");
        // What the save made: the journal, and the new class or, before the renames, its temporary file.
        const auto modes = [&] {
            QStringList made = {kJournal};
            if (test.addsClass)
                made +=
                    QDir(folder).entryList({QStringLiteral("E.cls"), QStringLiteral(".E.cls.vbide-*.tmp")},
                                           QDir::Files | QDir::Hidden);
            QStringList said;
            for (const QString& name : made) {
                struct stat status {};
                ::stat(QFile::encodeName(folder + QLatin1Char('/') + name).constData(), &status);
                said.append(QString::number(status.st_mode & 0777, 8));
            }
            return said.join(QLatin1Char(' ')).toStdString();
        };
        EXPECT_EQ(modes(), test.addsClass ? "644 644" : "644");
        if (test.unreadable) {
            ASSERT_EQ(::chmod(QFile::encodeName(journal).constData(), 0600), 0);
        }
        const auto opened = [&] {
            QString error;
            const auto project = VBProject::Open(file, &error);
            if (!project)
                return "not opened: " + error.toUtf8();
            QByteArray said;
            for (const char* name : names)
                said += firstCodeLine(project, name).toUtf8() + ", ";
            if (project->VBComponents()->Count() > 4)
                said += firstCodeLine(project, "E").toUtf8() + ", ";
            for (const QString& message : journalMessages(project))
                said += '\n' + message.toUtf8();
            return said + "\njournal: " + (QFileInfo::exists(journal) ? "stays" : "gone");
        };
        const auto byAnother = childprocess::Run([&] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                return QByteArray("no other user");
            return opened();
        });
        ASSERT_TRUE(byAnother);
        if (!test.unreadable) {
            EXPECT_EQ(byAnother->toStdString(), test.byAnother.toStdString());
            continue;
        }
        EXPECT_EQ(byAnother->toStdString(),
                  ("' new, ' new, ' old, ' old, \nthe last save was cut short, and its files could not be "
                   "put back as they were: cannot read " +
                   journal.toUtf8() +
                   ": Permission denied; its journal stays, and the project cannot be saved until they "
                   "are\njournal: stays")
                      .toStdString());
        EXPECT_EQ(opened().toStdString(), allPutBack.toStdString());
    }
}

// A sanitizer maps its own memory as the process goes, so that no limit on the address space holds.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceLimitHolds = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSpaceLimitHolds = false;
#else
constexpr bool kAddressSpaceLimitHolds = true;
#endif
#else
constexpr bool kAddressSpaceLimitHolds = true;
#endif

// The address space this process has mapped, in bytes.
rlim_t mappedBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return rlim_t(statm.readAll().split(' ').first().toULongLong()) * rlim_t(::sysconf(_SC_PAGESIZE));
}

// A journal made to cost: up to the 64 MiB a journal may have, of lines each naming another file, or of
// one line. It is no save's, and the open sets it aside at once, in little more memory than it had
// (the child may map 32 MiB more, where no sanitizer maps its own) and in a time far from the minutes
// a journal read whole took; the next save, which leaves the files a journal set aside names, reads it
// at once too.
TEST(VBProjectJournal, AJournalOfAnySizeIsSetAsideAtOnceInLittleMemory) {
    const struct Case {
        const char* what;
        qsizetype size;
        bool lines;
    } cases[] = {{"1 MiB of lines", qsizetype(1) << 20, true},
                 {"64 MiB of lines", qsizetype(64) << 20, true},
                 {"64 MiB in one line", qsizetype(64) << 20, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Sandbox box;
        QByteArray journal = "vbide save journal 3\nwriting\n";
        journal.reserve(test.size);
        for (int i = 0; test.lines && journal.size() < test.size - 32; ++i)
            journal += 'f' + QByteArray::number(i) + ".cls\t\t\n";
        journal.append(test.size - journal.size(), 'f');
        const QString path = box.proj + QLatin1Char('/') + kJournal;
        writeBytes(path, journal);
        journal.clear();
        const auto report = childprocess::RunWithin(60, [&] {
            rlimit limit{};
            ::getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = mappedBytes() + (rlim_t(32) << 20);
            if (kAddressSpaceLimitHolds && ::setrlimit(RLIMIT_AS, &limit) != 0)
                return QByteArray("no limit");
            const auto start = std::chrono::steady_clock::now();
            const auto atOnce = [&start] {
                const auto took = std::chrono::steady_clock::now() - start;
                return std::chrono::duration_cast<std::chrono::seconds>(took).count() < 5
                           ? QByteArray(" at once")
                           : QByteArray(" slowly");
            };
            QString error;
            const auto project = VBProject::Open(box.proj + QStringLiteral("/P.vbp"), &error);
            if (!project)
                return "not opened: " + error.toUtf8();
            QByteArray said =
                (project->LoadProblems().size() == 1 ? "one message," : "not one message,") + atOnce();
            // The save's sweep meets the leftovers beside A.cls and reads the journal set aside.
            project->VBComponents()
                ->Item(QStringLiteral("A"))
                ->CodeModule()
                ->InsertLines(1, QStringLiteral("' A"));
            said += project->Save(&error) ? "; saved" : "; not saved: " + error.toUtf8();
            return said + atOnce();
        });
        ASSERT_TRUE(report);
        EXPECT_EQ(report->toStdString(), "one message, at once; saved at once");
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(QFileInfo(path + QStringLiteral(".damaged")).size(), test.size);
    }
}

// The calls of openat2(2), by which a folder is held without following links, this process may still
// make before one fails for want of descriptors.
int heldFoldersLeft = 0;

// A trapped openat2 is made again with its `how` padded by zeros (which the call allows), so that the
// filter lets the second call through.
void holdOrFail(int, siginfo_t*, void* context) {
#if defined(__x86_64__) && defined(SYS_openat2)
    greg_t* registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    if (--heldFoldersLeft == 0) {
        registers[REG_RAX] = -EMFILE;
        return;
    }
    const int saved = errno;
    struct {
        open_how how;
        __u64 zero = 0;
    } padded{};
    std::memcpy(&padded.how, reinterpret_cast<const void*>(registers[REG_RDX]), sizeof(open_how));
    const long fd = ::syscall(SYS_openat2, registers[REG_RDI], registers[REG_RSI], &padded, sizeof padded);
    registers[REG_RAX] = fd < 0 ? -errno : fd;
    errno = saved;
#else
    (void)context;
#endif
}

// From here on in this process, the `n`th openat2 fails with EMFILE; false where this cannot be made.
bool failNthHeldFolder(int n) {
#if defined(__x86_64__) && defined(SYS_openat2)
    heldFoldersLeft = n;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[3])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, sizeof(open_how), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return syscalltrap::Install(holdOrFail, filter);
#else
    (void)n;
    return false;
#endif
}

// From here on in this process, no more than `n` more files may be open at once.
bool leaveDescriptors(int n) {
    const int next = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(next);
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = rlim_t(next + n);
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

// A save cut short between its renames, A.cls new with its old file kept or made by the save, opened
// short of descriptors: with fewer and fewer left, or where the n-th folder held fails for want of
// them. The open fails, or finishes the restore, but never takes a folder or file it could not open for
// the moment for one not to be put back: a later open finds A.cls as it was before the save.
TEST(VBProjectJournal, ARestoreShortOfDescriptorsKeepsItsJournal) {
    const struct Way {
        const char* what;
        bool (*make)(int n);
    } ways[] = {{"descriptors left", leaveDescriptors}, {"the n-th folder held fails", failNthHeldFolder}};
    const struct Save {
        const char* what;
        bool made; // A.cls is a file the save made, which the restore removes
    } saves[] = {{"A.cls replaced", false}, {"A.cls made by the save", true}};
    for (const Save& save : saves)
        for (const Way& way : ways)
            for (int n = 0; n < 12; ++n) {
                SCOPED_TRACE(std::string(save.what) + ", " + way.what + ": " + std::to_string(n));
                QTemporaryDir dir;
                const auto at = [&dir](const char* name) { return dir.filePath(QLatin1String(name)); };
                writeBytes(at("P.vbp"), "Type=Exe\r\nClass=A; A.cls\r\nName=\"P\"\r\n");
                writeBytes(at("A.cls"), classText("A", "new"));
                if (!save.made)
                    writeBytes(at(".A.cls.vbide-0000000a.tmp"), classText("A", "old"));
                writeBytes(at(".P.vbp.vbide-journal"),
                           "vbide save journal 3\nreplacing\nA.cls\t" +
                               QByteArray(save.made ? "" : ".A.cls.vbide-0000000a.tmp") +
                               "\t.A.cls.vbide-1000000a.tmp\t" + writtenField(at("A.cls")) + '\n');
                const auto report = childprocess::Run([&] {
                    if (!way.make(n))
                        return QByteArray("skip");
                    QString error;
                    return QByteArray(VBProject::Open(at("P.vbp"), &error) ? "opened" : "not opened");
                });
                ASSERT_TRUE(report);
                if (*report == "skip")
                    GTEST_SKIP() << "this fault cannot be made here: " << way.what;
                QString error;
                const auto project = VBProject::Open(at("P.vbp"), &error);
                ASSERT_TRUE(project) << error.toStdString();
                if (save.made)
                    EXPECT_FALSE(QFileInfo::exists(at("A.cls"))) << report->toStdString();
                else
                    EXPECT_EQ(firstCodeLine(project, "A"), QStringLiteral("' old")) << report->toStdString();
            }
}

// p1 and p2 list the modules of a shared folder. p2's save was cut short between its renames: S1.cls
// replaced, S2.cls not yet, both with kept copies. A save of p1 leaves p2's files alone, so p2 opens
// with both modules put back. Where the kept copies were taken all the same, p2 still opens, and
// says which modules were not put back and what they may hold.
TEST(VBProjectJournal, ProjectsSharingAModuleFolderKeepEachOthersKeptCopies) {
    const struct Case {
        const char* what;
        bool copiesTaken;
        const char* message;
        const char* s1; // the comment S1.cls holds at the end
    } cases[] = {
        {"p1 saves while p2's save is cut short", false,
         "the last save was cut short, so the files it had begun to replace were put back as they were "
         "before it: ../shared/S1.cls, ../shared/S2.cls",
         "old"},
        {"p2's kept copies were taken", true,
         "the last save was cut short, and the kept copies of these files were gone, so they were not put "
         "back and hold either that save's text or the text before it: ../shared/S1.cls, ../shared/S2.cls",
         "p2"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QTemporaryDir root;
        const auto at = [&root](const char* path) { return root.filePath(QLatin1String(path)); };
        for (const char* p : {"p1", "p2"})
            writeBytes(root.filePath(QStringLiteral("%1/P.vbp").arg(QLatin1String(p))),
                       QByteArray("Type=Exe\r\nClass=M; M.cls\r\nClass=S1; ..\\shared\\S1.cls\r\nClass=S2; "
                                  "..\\shared\\S2.cls\r\nName=\"") +
                           p + "\"\r\n");
        writeBytes(at("p1/M.cls"), classText("M", "p1"));
        writeBytes(at("p2/M.cls"), classText("M", "p2"));
        writeBytes(at("shared/S1.cls"), classText("S1", "old"));
        writeBytes(at("shared/S2.cls"), classText("S2", "old"));
        for (const char* name : {"S1", "S2"}) {
            const QString module = at("shared/") + QLatin1String(name) + QStringLiteral(".cls");
            const QString kept =
                at("shared/.") + QLatin1String(name) + QStringLiteral(".cls.vbide-0000000a.tmp");
            ASSERT_EQ(::link(QFile::encodeName(module).constData(), QFile::encodeName(kept).constData()), 0);
        }
        writeBytes(at("shared/.S2.cls.vbide-1000000b.tmp"), classText("S2", "p2"));
        QFile::remove(at("shared/S1.cls"));
        writeBytes(at("shared/S1.cls"), classText("S1", "p2"));
        writeBytes(
            at("p2/") + kJournal,
            "vbide save journal 3\nreplacing\n../shared/S1.cls\t.S1.cls.vbide-0000000a.tmp\t.S1.cls.vbide-"
            "1000000a.tmp\t" +
                writtenField(at("shared/S1.cls")) +
                "\n../shared/S2.cls\t.S2.cls.vbide-0000000a.tmp\t.S2.cls.vbide-1000000b.tmp\t" +
                writtenField(at("shared/.S2.cls.vbide-1000000b.tmp")) + '\n');
        if (test.copiesTaken) {
            for (const QString& name :
                 QDir(at("shared")).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden))
                QFile::remove(at("shared/") + name);
        } else {
            QString error;
            const auto p1 = VBProject::Open(at("p1/P.vbp"), &error);
            ASSERT_TRUE(p1) << error.toStdString();
            p1->VBComponents()
                ->Item(QStringLiteral("M"))
                ->CodeModule()
                ->InsertLines(1, QStringLiteral("' p1 again"));
            ASSERT_TRUE(p1->Save(&error)) << error.toStdString();
        }
        QString error;
        const auto p2 = VBProject::Open(at("p2/P.vbp"), &error);
        ASSERT_TRUE(p2) << error.toStdString();
        ASSERT_EQ(p2->LoadProblems().size(), 1u);
        EXPECT_EQ(p2->LoadProblems()[0].message, QLatin1String(test.message));
        EXPECT_EQ(firstCodeLine(p2, "S1"), QStringLiteral("' ") + QLatin1String(test.s1));
        EXPECT_EQ(firstCodeLine(p2, "S2"), QStringLiteral("' old"));
        EXPECT_FALSE(QFileInfo::exists(at("p2/") + kJournal));
        EXPECT_EQ(QDir(at("shared")).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("S1.cls"), QStringLiteral("S2.cls")}));
    }
}

// The files of the writer's naming in a folder, as "name: what it is".
QStringList saveFilesIn(const QString& folder) {
    QStringList found;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (name.endsWith(QLatin1String(".tmp")) && name.contains(QLatin1String(".vbide-")))
            found.append(name + QStringLiteral(": ") +
                         QString::fromUtf8(entryKind(QDir(folder).filePath(name))));
    return found;
}

// P.vbp and Q.vbp in one folder share A.cls and B.cls; P names sub/C.cls too. A save of P leaves every
// file of the writer's naming beside its files: those P's set-aside journal names, in its folder or
// below, and those a journal it never reads may name: Q's, whose kept copies may hold the only old
// text of a module, and a stray one no journal names (.B.cls.vbide-0000000f.tmp, and beside the project
// file .P.vbp.vbide-0000000f.tmp), which may be the only copy of another program's text that a save
// kept and named. The open that set P's journal aside names the files it leaves; Q's next open still
// puts its save back. So too where P is opened through a linked folder, and its journal names the
// project file's kept copy.
TEST(VBProjectJournal, ASaveLeavesTheFilesAJournalInItsFolderNames) {
    const QByteArray keptA = ".A.cls.vbide-0000000a.tmp";
    const QByteArray newA = ".A.cls.vbide-1000000a.tmp";
    const QByteArray stray = ".B.cls.vbide-0000000f.tmp";
    const QByteArray strayP = ".P.vbp.vbide-0000000f.tmp";
    const QByteArray keptC = "sub/.C.cls.vbide-0000000c.tmp";
    const QByteArray readableAside = "vbide save journal 4\nreplacing\nA.cls\t" + keptA + '\t' + newA +
                                     "\nsub/C.cls\t.C.cls.vbide-0000000c.tmp\t\n";
    const QByteArray keptP = ".P.vbp.vbide-0000000b.tmp";
    const auto pipe = [](const QString& path) {
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    };
    const struct Case {
        const char* what;
        const char* journal; // P's or Q's journal, left by a killed save
        std::function<bool(const QString& journal)> make;
        const char* said;    // by P's open: after "...and it was set aside as .P.vbp.vbide-journal.damaged"
        bool linked = false; // P opened through a link to its folder
    } cases[] = {
        {"P's journal set aside, naming its kept copy", ".P.vbp.vbide-journal",
         [&](const QString& journal) {
             writeBytes(journal, readableAside);
             return true;
         },
         " (%1 is no save journal), so nothing was put back; the journal names the files A.cls, sub/C.cls, "
         "and it was set aside as .P.vbp.vbide-journal.damaged; the files a save keeps beside the project's "
         "files are left as they are while the journal set aside is there, as they may hold the text from "
         "before that save: .A.cls.vbide-0000000a.tmp, sub/.C.cls.vbide-0000000c.tmp"},
        {"P's journal set aside, a named pipe", ".P.vbp.vbide-journal", pipe,
         " (cannot read %1: it is a named pipe, not a file), so nothing was put back; the journal names no "
         "file, and it was set aside as .P.vbp.vbide-journal.damaged; the files a save keeps beside the "
         "project's files are left as they are while the journal set aside is there, as they may hold the "
         "text from before that save: .A.cls.vbide-0000000a.tmp, .A.cls.vbide-1000000a.tmp, "
         ".B.cls.vbide-0000000f.tmp, .P.vbp.vbide-0000000f.tmp, sub/.C.cls.vbide-0000000c.tmp"},
        {"P's journal set aside, naming the project file's kept copy, P opened through a linked folder",
         ".P.vbp.vbide-journal",
         [&](const QString& journal) {
             writeBytes(QFileInfo(journal).dir().filePath(QString::fromUtf8(keptP)), "Type=Exe\r\n");
             writeBytes(journal, "vbide save journal 4\nreplacing\nP.vbp\t" + keptP + "\t\n");
             return true;
         },
         " (%1 is no save journal), so nothing was put back; the journal names the files P.vbp, and it was "
         "set aside as .P.vbp.vbide-journal.damaged; the files a save keeps beside the project's files are "
         "left as they are while the journal set aside is there, as they may hold the text from before that "
         "save: %2.P.vbp.vbide-0000000b.tmp",
         true},
        {"Q's save killed between its renames", ".Q.vbp.vbide-journal", nullptr, nullptr},
        {"Q's journal a named pipe", ".Q.vbp.vbide-journal", pipe, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QTemporaryDir root;
        const auto at = [&root](const QByteArray& name) { return root.filePath(QString::fromUtf8(name)); };
        for (const char* p : {"P", "Q"})
            writeBytes(at(p + QByteArray(".vbp")),
                       "Type=Exe\r\nClass=A; A.cls\r\nClass=B; B.cls\r\nClass=" + QByteArray(p) + "M; " + p +
                           "M.cls\r\n" + (QByteArray(p) == "P" ? "Class=C; sub\\C.cls\r\n" : "") + "Name=\"" +
                           p + "\"\r\n");
        for (const char* name : {"A", "B", "PM", "QM", "sub/C"})
            writeBytes(at(name + QByteArray(".cls")),
                       classText(QFileInfo(QLatin1String(name)).fileName().toLatin1(), "old"));
        // P's files of the writer's naming, in its folder and in the subfolder of C.cls.
        const auto saveFiles = [&root] {
            QStringList found = saveFilesIn(root.path());
            for (const QString& file : saveFilesIn(root.filePath(QStringLiteral("sub"))))
                found.append(QStringLiteral("sub/") + file);
            return found;
        };
        writeBytes(at(stray), "left by a save no journal names");
        writeBytes(at(strayP), "left by a save of P no journal names");
        if (test.make) {
            writeBytes(at(keptA), classText("A", "old"));
            writeBytes(at(newA), classText("A", "new"));
            writeBytes(at(keptC), classText("C", "old"));
            ASSERT_TRUE(test.make(at(test.journal)));
        } else {
            const auto report = childprocess::Run([&] {
                if (!killatcall::KillAt(killatcall::Call::Rename, 4))
                    return QByteArray("skip");
                const auto q = VBProject::Open(at("Q.vbp"));
                for (const char* name : {"A", "B"})
                    q->VBComponents()
                        ->Item(QLatin1String(name))
                        ->CodeModule()
                        ->InsertLines(1, QStringLiteral("' Q"));
                q->Save();
                return QByteArray("not killed");
            });
            ASSERT_TRUE(report);
            if (*report == "skip")
                GTEST_SKIP() << "a kill at a rename cannot be made here";
            ASSERT_EQ(*report, QByteArray()) << "Q's save renames its journal twice, then A.cls and B.cls";
        }
        const QStringList left = saveFiles();

        QTemporaryDir links;
        const QString folder = test.linked ? links.filePath(QStringLiteral("p")) : root.path();
        ASSERT_TRUE(!test.linked || QFile::link(root.path(), folder));
        QString error;
        const auto p = VBProject::Open(QDir(folder).filePath(QStringLiteral("P.vbp")), &error);
        ASSERT_TRUE(p) << error.toStdString();
        QStringList said;
        for (const LoadProblem& problem : p->LoadProblems())
            said.append(problem.message);
        EXPECT_EQ(said.join(QLatin1Char('\n')).toStdString(),
                  test.said
                      ? (QStringLiteral("the last save may not have finished, and its journal could not be "
                                        "read") +
                         QString::fromLatin1(test.said)
                             .arg(QDir(folder).filePath(QLatin1String(test.journal)))
                             .replace(QStringLiteral("%2"),
                                      QDir(folder).relativeFilePath(root.path()) + QLatin1Char('/')))
                            .toStdString()
                      : std::string());
        p->VBComponents()->Item(QStringLiteral("PM"))->CodeModule()->InsertLines(1, QStringLiteral("' P"));
        ASSERT_TRUE(p->Save(&error)) << error.toStdString();
        EXPECT_EQ(saveFiles().join(QLatin1Char('\n')).toStdString(),
                  left.join(QLatin1Char('\n')).toStdString());

        if (!test.make) {
            const auto q = VBProject::Open(at("Q.vbp"), &error);
            ASSERT_TRUE(q) << error.toStdString();
            ASSERT_EQ(q->LoadProblems().size(), 1u);
            EXPECT_TRUE(q->LoadProblems()[0].message.startsWith(QStringLiteral(
                "the last save was cut short, so the files it had begun to replace were put back "
                "as they were before it")))
                << q->LoadProblems()[0].message.toStdString();
            EXPECT_EQ(firstCodeLine(q, "A"), QStringLiteral("' old"));
            EXPECT_EQ(firstCodeLine(q, "B"), QStringLiteral("' old"));
        }
    }
}

// f/P.vbp names MP.bas and the modules S1 and S2, which g/Q.vbp (or f/sub/Q.vbp) names too. Q's save
// of both is under way between their renames, S1 replaced and S2 not yet: held in a child, or killed
// there. A save of P that writes MP.bas alone, in P's folder, leaves every file Q's save needs beside
// S1 and S2, whose journal it never reads: the live save ends whole, the killed one is put back
// whole by Q's next open.
TEST(VBProjectJournal, ASaveLeavesWhatAnotherProjectsSaveUnderWayNeeds) {
    const struct Case {
        const char* what;
        const char* modules; // the folder of S1 and S2 below f, as P names it
        const char* q;       // Q's project file
        const char* named;   // how Q names S1 and S2
        bool killed;
    } cases[] = {
        {"a library folder shared with g/Q.vbp, Q's save live", "lib\\", "g/Q.vbp", "..\\f\\lib\\", false},
        {"a library folder shared with g/Q.vbp, Q's save killed", "lib\\", "g/Q.vbp", "..\\f\\lib\\", true},
        {"f/sub/Q.vbp naming ..\\S1.cls, Q's save killed", "", "f/sub/Q.vbp", "..\\", true},
        {"an application beside the library naming ..\\f\\S1.cls, Q's save killed", "", "g/Q.vbp", "..\\f\\",
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QTemporaryDir root;
        const auto at = [&root](const QString& path) { return root.filePath(path); };
        const QString modules =
            at(QStringLiteral("f/") + QString::fromLatin1(test.modules).replace(u'\\', u'/'));
        writeBytes(at(QStringLiteral("f/P.vbp")), QByteArray("Type=Exe\r\nModule=MP; MP.bas\r\nClass=S1; ") +
                                                      test.modules + "S1.cls\r\nClass=S2; " + test.modules +
                                                      "S2.cls\r\nName=\"P\"\r\n");
        writeBytes(at(QLatin1String(test.q)), QByteArray("Type=Exe\r\nClass=S1; ") + test.named +
                                                  "S1.cls\r\nClass=S2; " + test.named +
                                                  "S2.cls\r\nName=\"Q\"\r\n");
        writeBytes(at(QStringLiteral("f/MP.bas")), "Attribute VB_Name = \"MP\"\r\n' old\r\n");
        writeBytes(modules + QStringLiteral("S1.cls"), classText("S1", "old"));
        writeBytes(modules + QStringLiteral("S2.cls"), classText("S2", "old"));
        // P is open before Q's save takes the lock of the modules' folder, which P's open waits for.
        QString error;
        const auto p = VBProject::Open(at(QStringLiteral("f/P.vbp")), &error);
        ASSERT_TRUE(p) << error.toStdString();

        int held[2];
        int resume[2];
        ASSERT_EQ(::pipe(held), 0);
        ASSERT_EQ(::pipe(resume), 0);
        const auto q = childprocess::Start([&] {
            ::alarm(20);
            QRandomGenerator::global()->discard(1 << 20);
            // The journal's two renames come first, then S1.cls and S2.cls.
            const bool arranged = test.killed
                                      ? killatcall::KillAt(killatcall::Call::Rename, 4)
                                      : killatcall::HoldAt(killatcall::Call::Rename, 4, held[1], resume[0]);
            if (!arranged)
                return QByteArray("skip");
            QString failure;
            const auto opened = VBProject::Open(at(QLatin1String(test.q)), &failure);
            if (!opened)
                return "not opened: " + failure.toUtf8();
            for (const char* name : {"S1", "S2"})
                opened->VBComponents()
                    ->Item(QLatin1String(name))
                    ->CodeModule()
                    ->InsertLines(1, QStringLiteral("' Q"));
            return QByteArray(opened->Save(&failure) ? "saved" : failure.toUtf8());
        });
        ::close(held[1]);
        ::close(resume[0]);
        ASSERT_TRUE(q);
        char byte = 0;
        const bool holding = !test.killed && ::read(held[0], &byte, 1) == 1;
        ::close(held[0]);
        if (test.killed) {
            const auto report = childprocess::Finish(*q);
            ::close(resume[1]);
            ASSERT_TRUE(report);
            if (*report == "skip")
                GTEST_SKIP() << "a kill at a rename cannot be made here";
            ASSERT_EQ(*report, QByteArray()) << "Q's save was killed between S1.cls and S2.cls";
        } else {
            ASSERT_TRUE(holding) << "Q's save was not held between S1.cls and S2.cls";
        }

        p->VBComponents()->Item(QStringLiteral("MP"))->CodeModule()->InsertLines(1, QStringLiteral("' P"));
        const bool pSaved = p->Save(&error);
        if (!test.killed) {
            ASSERT_EQ(::write(resume[1], "r", 1), 1);
            ::close(resume[1]);
            const auto report = childprocess::Finish(*q);
            ASSERT_TRUE(report);
            EXPECT_EQ(report->toStdString(), "saved");
        }
        ASSERT_TRUE(pSaved) << error.toStdString();

        const auto reopened = VBProject::Open(at(QLatin1String(test.q)), &error);
        ASSERT_TRUE(reopened) << error.toStdString();
        QStringList said;
        for (const LoadProblem& problem : reopened->LoadProblems())
            said.append(problem.message);
        EXPECT_EQ(said.join(QLatin1Char('\n')).toStdString(),
                  test.killed
                      ? QStringLiteral("the last save was cut short, so the files it had begun to replace "
                                       "were put back as they were before it: %1S1.cls, %1S2.cls")
                            .arg(QString::fromLatin1(test.named).replace(u'\\', u'/'))
                            .toStdString()
                      : std::string());
        const QString expected = test.killed ? QStringLiteral("' old") : QStringLiteral("' Q");
        EXPECT_EQ(firstCodeLine(reopened, "S1"), expected);
        EXPECT_EQ(firstCodeLine(reopened, "S2"), expected);
        EXPECT_EQ(saveFilesIn(modules).join(QLatin1Char('\n')).toStdString(), "");
    }
}

// p1 and p2 list the modules S1 and S2, which lie in a shared folder or in p2's own. p2's save of both
// is killed at a rename: before its first file, between its files, or after its last; p1 then saves
// both. p2's open finds p1's text in both and leaves it, naming each module with the kept copy that
// holds its text from before p2's save; that copy stays through p2's next save, until the user
// removes it.
TEST(VBProjectJournal, AModuleAnotherProjectSavedSinceAKilledSaveIsLeftAndNamed) {
    const struct Layout {
        const char* folder; // of S1 and S2
        const char* byP1;   // how each project names it
        const char* byP2;
    } layouts[] = {{"shared/", "..\\shared\\", "..\\shared\\"}, {"p2/", "..\\p2\\", ""}};
    // The journal's two renames come first, then S1.cls and S2.cls, then the journal's last.
    for (const Layout& layout : layouts)
        for (const int killedAt : {3, 4, 5}) {
            SCOPED_TRACE(std::string(layout.folder) + ", killed at rename " + std::to_string(killedAt));
            QTemporaryDir root;
            const auto at = [&root](const QString& path) { return root.filePath(path); };
            const QString folder = at(QLatin1String(layout.folder));
            for (const char* p : {"p1", "p2"}) {
                const QByteArray named = QByteArray(p) == "p1" ? layout.byP1 : layout.byP2;
                writeBytes(at(QStringLiteral("%1/P.vbp").arg(QLatin1String(p))),
                           "Type=Exe\r\nClass=S1; " + named + "S1.cls\r\nClass=S2; " + named +
                               "S2.cls\r\nName=\"" + p + "\"\r\n");
            }
            writeBytes(folder + QStringLiteral("S1.cls"), classText("S1", "old"));
            writeBytes(folder + QStringLiteral("S2.cls"), classText("S2", "old"));
            const auto saveBoth = [&at](const std::shared_ptr<VBProject>& opened, const char* line) {
                for (const char* name : {"S1", "S2"})
                    opened->VBComponents()
                        ->Item(QLatin1String(name))
                        ->CodeModule()
                        ->InsertLines(1, QLatin1String(line));
                QString error;
                return QByteArray(opened->Save(&error) ? "saved" : error.toUtf8());
            };
            const auto openAndSaveBoth = [&](const char* project, const char* line) {
                QString error;
                const auto opened = VBProject::Open(at(QLatin1String(project)), &error);
                return opened ? saveBoth(opened, line) : error.toUtf8();
            };
            const auto killed = childprocess::Run([&] {
                // A forked child draws the parent's random numbers: the names of its files would be the
                // very names p1's save draws next.
                QRandomGenerator::global()->discard(1 << 20);
                if (!killatcall::KillAt(killatcall::Call::Rename, killedAt))
                    return QByteArray("skip");
                return openAndSaveBoth("p2/P.vbp", "' p2");
            });
            ASSERT_TRUE(killed);
            if (*killed == "skip")
                GTEST_SKIP() << "a kill at a rename cannot be made here";
            ASSERT_EQ(*killed, QByteArray());
            ASSERT_EQ(openAndSaveBoth("p1/P.vbp", "' p1").toStdString(), "saved");

            QString error;
            const auto p2 = VBProject::Open(at(QStringLiteral("p2/P.vbp")), &error);
            ASSERT_TRUE(p2) << error.toStdString();
            EXPECT_EQ(firstCodeLine(p2, "S1"), QStringLiteral("' p1"));
            EXPECT_EQ(firstCodeLine(p2, "S2"), QStringLiteral("' p1"));
            ASSERT_EQ(p2->LoadProblems().size(), 2u);
            const QString shown =
                QRegularExpression::escape(QString::fromLatin1(layout.byP2).replace(u'\\', u'/'));
            QStringList kept;
            for (int i = 0; i < 2; ++i) {
                const QString module = QStringLiteral("S%1.cls").arg(i + 1);
                const QRegularExpressionMatch said =
                    QRegularExpression(QStringLiteral("^%2%1 was changed since the cut-short save \\(by "
                                                      "another program\\); its text from before that save is "
                                                      "kept in %2(\\.%1\\.vbide-[0-9a-f]{8}\\.tmp)$")
                                           .arg(QRegularExpression::escape(module), shown))
                        .match(p2->LoadProblems()[size_t(i)].message);
                ASSERT_TRUE(said.hasMatch()) << p2->LoadProblems()[size_t(i)].message.toStdString();
                kept.append(folder + said.captured(1));
                EXPECT_EQ(readBytes(kept.last()), classText(module.left(2).toLatin1(), "old"));
            }
            EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("p2/")) + kJournal));
            ASSERT_EQ(saveBoth(p2, "' p2 again").toStdString(), "saved");
            for (const QString& copy : kept)
                EXPECT_TRUE(QFileInfo::exists(copy)) << copy.toStdString();
        }
}

// P.vbp names twelve classes, the first as `C1.CLS`, and a module `M.txt`, which VB accepts but no
// journal puts back. A save that changes every class (and M, in one row) and adds the class CNew is
// killed before the project file's rename; the user may then remove the project file's leftovers, and
// the open's restore may be cut short at a rename. The next open puts back every class, as many
// entries as the journal has being no reason to set it aside: CNew goes where a copy of the project
// file still names it, and is left and named where none does; M.txt is left and named.
TEST(VBProjectJournal, ASaveThatAddedAClassIsPutBackAfterItsRestoreWasCutShort) {
    const struct Case {
        const char* what;
        int cutAt;             // the rename the first open's restore is cut short at; 0 for none
        bool leftoversRemoved; // the project file's temporary file and kept copy, before any open
        bool mChanged;
    } cases[] = {
        {"cut short at its 1st rename", 1, false, false},
        {"cut short at its 2nd rename", 2, false, false},
        {"cut short at its 9th rename", 9, false, false},
        {"the project file's leftovers removed, cut short at its 1st rename", 1, true, false},
        {"the project file's leftovers removed, cut short at its 2nd rename", 2, true, false},
        {"the project file's leftovers removed, cut short at its 9th rename", 9, true, false},
        {"M.txt saved too", 0, false, true},
    };
    const QString leftPrefix = QStringLiteral("the last save was cut short, and the files its journal names "
                                              "that are not this project's were left as they are: ");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QTemporaryDir root;
        const auto at = [&root](const QString& name) { return root.filePath(name); };
        QByteArray project = "Type=Exe\r\n";
        QStringList classes;
        for (int i = 1; i <= 12; ++i) {
            classes.append(QStringLiteral("C%1").arg(i));
            const QByteArray name = classes.last().toLatin1();
            const QByteArray file = name + (i == 1 ? ".CLS" : ".cls");
            project += "Class=" + name + "; " + file + "\r\n";
            writeBytes(at(QString::fromLatin1(file)), classText(name, "old"));
        }
        writeBytes(at(QStringLiteral("P.vbp")), project + "Module=M; M.txt\r\nName=\"P\"\r\n");
        writeBytes(at(QStringLiteral("M.txt")), "Attribute VB_Name = \"M\"\r\n' old\r\n");
        const auto saved = childprocess::Run([&] {
            const auto opened = VBProject::Open(at(QStringLiteral("P.vbp")));
            QStringList changed = classes;
            if (test.mChanged)
                changed.append(QStringLiteral("M"));
            for (const QString& name : changed)
                opened->VBComponents()->Item(name)->CodeModule()->InsertLines(1, QStringLiteral("' new"));
            const auto added = opened->VBComponents()->Add(ComponentType::ClassModule);
            added->setName(QStringLiteral("CNew"));
            added->CodeModule()->AddFromString(QStringLiteral("' new"));
            // The journal's two renames, then the modules' and CNew's: the next is the project file's.
            if (!killatcall::KillAt(killatcall::Call::Rename, 2 + int(changed.size()) + 2))
                return QByteArray("skip");
            opened->Save();
            return QByteArray("not killed");
        });
        ASSERT_TRUE(saved);
        if (*saved == "skip")
            GTEST_SKIP() << "a kill at a rename cannot be made here";
        ASSERT_EQ(*saved, QByteArray());
        ASSERT_TRUE(QFileInfo::exists(at(QStringLiteral("CNew.cls"))));
        const QStringList leftovers =
            QDir(root.path()).entryList({QStringLiteral(".P.vbp.vbide-*.tmp")}, QDir::Files | QDir::Hidden);
        for (const QString& name : test.leftoversRemoved ? leftovers : QStringList())
            ASSERT_TRUE(QFile::remove(at(name)));
        if (test.cutAt > 0) {
            const auto cut = childprocess::Run([&] {
                if (!killatcall::KillAt(killatcall::Call::RenameAt, test.cutAt))
                    return QByteArray("skip");
                VBProject::Open(at(QStringLiteral("P.vbp")));
                return QByteArray("not cut short");
            });
            ASSERT_TRUE(cut);
            if (*cut == "skip")
                GTEST_SKIP() << "a kill at a rename cannot be made here";
            ASSERT_EQ(*cut, QByteArray());
        }

        QString error;
        const auto reopened = VBProject::Open(at(QStringLiteral("P.vbp")), &error);
        ASSERT_TRUE(reopened) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(at(kJournal)));
        for (const QString& name : classes)
            EXPECT_EQ(firstCodeLine(reopened, name.toLatin1().constData()).toStdString(), "' old")
                << name.toStdString();
        EXPECT_EQ(firstCodeLine(reopened, "M").toStdString(), test.mChanged ? "' new" : "' old");
        EXPECT_EQ(QFileInfo::exists(at(QStringLiteral("CNew.cls"))), test.leftoversRemoved);
        QStringList left;
        if (test.leftoversRemoved)
            left.append(at(QStringLiteral("CNew.cls")));
        if (test.mChanged)
            left.append(at(QStringLiteral("M.txt")));
        QStringList said;
        for (const QString& message : journalMessages(reopened))
            if (message.startsWith(leftPrefix))
                said.append(message.mid(leftPrefix.size()));
        EXPECT_EQ(said.join(QLatin1Char('\n')).toStdString(), left.join(QStringLiteral(", ")).toStdString())
            << journalMessages(reopened).join(QLatin1Char('\n')).toStdString();
    }
}

// A journal of very many files: each message names the first few and says how many there are. Here
// the kept copies of the twelve modules were taken.
TEST(VBProjectJournal, AMessageNamesTheFirstFewFilesOfAJournalAndHowManyThereAre) {
    QTemporaryDir dir;
    QByteArray project = "Type=Exe\r\n";
    QByteArray journal = "vbide save journal 3\nreplacing\n";
    QStringList first;
    for (int i = 0; i < 12; ++i) {
        const QByteArray name = "C" + QByteArray::number(i);
        project += "Class=" + name + "; " + name + ".cls\r\n";
        writeBytes(dir.filePath(QString::fromLatin1(name + ".cls")), classText(name.constData(), "new"));
        journal += name + ".cls\t." + name + ".cls.vbide-0000000a.tmp\t\t" +
                   writtenField(dir.filePath(QString::fromLatin1(name + ".cls"))) + '\n';
        if (i < 10)
            first.append(QString::fromLatin1(name + ".cls"));
    }
    writeBytes(dir.filePath(QStringLiteral("P.vbp")), project + "Name=\"P\"\r\n");
    writeBytes(dir.filePath(kJournal), journal);
    QString error;
    const auto opened = VBProject::Open(dir.filePath(QStringLiteral("P.vbp")), &error);
    ASSERT_TRUE(opened) << error.toStdString();
    ASSERT_EQ(opened->LoadProblems().size(), 1u);
    EXPECT_EQ(
        opened->LoadProblems()[0].message,
        QStringLiteral("the last save was cut short, and the kept copies of these files were gone, so they "
                       "were not put back and hold either that save's text or the text before it: %1 and 2 "
                       "more (12 in all)")
            .arg(first.join(QStringLiteral(", "))));
}

// Another program's save holds the project's lock: before it wrote its journal, or between its renames.
// The open waits for it, and reads every module as that save left them, none put back.
TEST(VBProjectJournal, AnOpenReadsTheProjectAsTheSaveUnderWayLeavesIt) {
    const struct Case {
        const char* what;
        bool journaled;
    } cases[] = {{"a save about to write its journal", false}, {"a save between its renames", true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Sandbox box;
        const auto at = [&box](const char* name) {
            return box.proj + QLatin1Char('/') + QLatin1String(name);
        };
        auto saver = std::make_unique<vb::FileLock>(SaveLockFor(at("P.vbp")));
        ASSERT_TRUE(saver->Take(0));
        if (test.journaled) {
            ASSERT_EQ(::link(QFile::encodeName(at("A.cls")).constData(),
                             QFile::encodeName(at(".A.cls.vbide-0000000c.tmp")).constData()),
                      0);
            ASSERT_EQ(::link(QFile::encodeName(at("B.cls")).constData(),
                             QFile::encodeName(at(".B.cls.vbide-0000000c.tmp")).constData()),
                      0);
            writeBytes(at(".B.cls.vbide-1000000c.tmp"), classText("B", "new"));
            QFile::remove(at("A.cls"));
            writeBytes(at("A.cls"), classText("A", "new"));
            writeBytes(at(".P.vbp.vbide-journal"),
                       "vbide save journal 2\nreplacing\nA.cls\t.A.cls.vbide-0000000c.tmp\t.A.cls.vbide-"
                       "1000000c.tmp\nB.cls\t.B.cls.vbide-0000000c.tmp\t.B.cls.vbide-1000000c.tmp\n");
        }
        std::shared_ptr<VBProject> project;
        QString error;
        std::thread open([&] { project = VBProject::Open(at("P.vbp"), &error); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (test.journaled) {
            EXPECT_EQ(std::rename(QFile::encodeName(at(".B.cls.vbide-1000000c.tmp")).constData(),
                                  QFile::encodeName(at("B.cls")).constData()),
                      0);
            for (const char* name :
                 {".A.cls.vbide-0000000c.tmp", ".B.cls.vbide-0000000c.tmp", ".P.vbp.vbide-journal"})
                QFile::remove(at(name));
        } else {
            writeBytes(at("A.cls"), classText("A", "new"));
            writeBytes(at("B.cls"), classText("B", "new"));
        }
        saver.reset();
        open.join();
        ASSERT_TRUE(project) << error.toStdString();
        EXPECT_TRUE(project->LoadProblems().empty());
        EXPECT_EQ(firstCodeLine(project, "A"), QStringLiteral("' new"));
        EXPECT_EQ(firstCodeLine(project, "B"), QStringLiteral("' new"));
    }
}

// A received folder with a link in the lock's place: the open does not make the lock where the link
// leads, nor read the project without a lock as where none can be made; it fails, naming the lock.
TEST(VBProjectJournal, AnOpenRefusesALinkInItsLocksPlace) {
    Sandbox box;
    const QString lock = box.proj + QStringLiteral("/.P.vbp.vbide-lock");
    const QString outside = box.root.filePath(QStringLiteral("made by the open"));
    ASSERT_TRUE(QFile::link(outside, lock));
    QString error;
    EXPECT_FALSE(VBProject::Open(box.proj + QStringLiteral("/P.vbp"), &error));
    EXPECT_EQ(error.toStdString(),
              QStringLiteral("cannot open %1/P.vbp: its lock could not be taken: cannot lock %2: it is a "
                             "symbolic link, not a file")
                  .arg(box.proj, lock)
                  .toStdString());
    EXPECT_FALSE(QFileInfo::exists(outside));
}

// Where no lock file can be made (a read-only medium) the open reads the project without one.
TEST(VBProjectJournal, AProjectOnAReadOnlyMediumOpensWithoutALock) {
    Sandbox box;
    const auto report = childprocess::Run([&] {
        if (!childprocess::MountReadOnly(QFile::encodeName(box.root.path())))
            return QByteArray("skip");
        QString error;
        const auto project = VBProject::Open(box.proj + QStringLiteral("/P.vbp"), &error);
        if (!project)
            return "not opened: " + error.toUtf8();
        return QByteArray::number(project->VBComponents()->Count()) + " modules, " +
               QByteArray::number(qsizetype(project->LoadProblems().size())) + " problems";
    });
    ASSERT_TRUE(report);
    if (*report == "skip")
        GTEST_SKIP() << "no private mount can be made here";
    EXPECT_EQ(report->toStdString(), "3 modules, 0 problems");
}

// A module folder on a read-only medium, where no lock can be made: the open reads it without its
// lock, a save that writes nothing there does not need it, and one that writes a module there fails,
// naming the folder's lock.
TEST(VBProjectJournal, AModuleFolderOnAReadOnlyMediumIsReadWithoutItsLock) {
    Sandbox box;
    const QString proj2 = box.root.filePath(QStringLiteral("proj2"));
    const auto report = childprocess::Run([&] {
        if (!childprocess::MountReadOnly(QFile::encodeName(proj2)))
            return QByteArray("skip");
        QString error;
        const auto project = VBProject::Open(box.proj + QStringLiteral("/P.vbp"), &error);
        if (!project)
            return "not opened: " + error.toUtf8();
        QByteArray report = QByteArray::number(project->VBComponents()->Count()) + " modules, " +
                            QByteArray::number(qsizetype(project->LoadProblems().size())) + " problems";
        for (const char* name : {"A", "N"}) {
            project->VBComponents()
                ->Item(QLatin1String(name))
                ->CodeModule()
                ->InsertLines(1, QStringLiteral("' new"));
            report += QByteArray("; ") + name + (project->Save(&error) ? " saved" : ": " + error.toUtf8());
        }
        return report;
    });
    ASSERT_TRUE(report);
    if (*report == "skip")
        GTEST_SKIP() << "no private mount can be made here";
    EXPECT_EQ(
        report->toStdString(),
        QStringLiteral("3 modules, 0 problems; A saved; N: cannot save the project P (%1/P.vbp): cannot make "
                       "the lock %2/.vbide-folder-lock: Read-only file system")
            .arg(box.proj, QFileInfo(proj2).canonicalFilePath())
            .toStdString());
}

// A folder reached by two paths that no link joins (here a bind mount, in a child's own mount table;
// two spellings on a medium that ignores case are the same): one open or save locks it once, rather
// than waiting for itself and failing as if another program held it.
TEST(VBProjectJournal, AFolderReachedByTwoPathsIsLockedOnce) {
    QTemporaryDir root;
    const QString shared = root.filePath(QStringLiteral("shared"));
    const QString alias = root.filePath(QStringLiteral("alias"));
    writeBytes(root.filePath(QStringLiteral("p/P.vbp")),
               "Type=Exe\r\nClass=S1; ..\\shared\\S1.cls\r\nClass=S2; ..\\alias\\S2.cls\r\nName=\"P\"\r\n");
    writeBytes(shared + QStringLiteral("/S1.cls"), classText("S1", "old"));
    writeBytes(shared + QStringLiteral("/S2.cls"), classText("S2", "old"));
    QDir().mkpath(alias);
    const auto report = childprocess::RunWithin(30, [&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(QFile::encodeName(shared).constData(), QFile::encodeName(alias).constData(), nullptr,
                    MS_BIND, nullptr) != 0)
            return QByteArray("skip");
        QString error;
        const auto project = VBProject::Open(root.filePath(QStringLiteral("p/P.vbp")), &error);
        if (!project)
            return "not opened: " + error.toUtf8();
        for (const char* name : {"S1", "S2"})
            project->VBComponents()
                ->Item(QLatin1String(name))
                ->CodeModule()
                ->InsertLines(1, QStringLiteral("' new"));
        return project->Save(&error) ? QByteArray("opened and saved") : "not saved: " + error.toUtf8();
    });
    ASSERT_TRUE(report);
    if (*report == "skip")
        GTEST_SKIP() << "no private mount can be made here";
    EXPECT_EQ(report->toStdString(), "opened and saved");
}

// A module that is a link is written where it leads, so the open takes the lock of that folder.
TEST(VBProjectJournal, AModuleThatIsALinkIsLockedInTheFolderItLeadsTo) {
    QTemporaryDir root;
    const QString lib = root.filePath(QStringLiteral("lib"));
    writeBytes(root.filePath(QStringLiteral("p/P.vbp")), "Type=Exe\r\nClass=A; A.cls\r\nName=\"P\"\r\n");
    writeBytes(lib + QStringLiteral("/A.cls"), classText("A", "A"));
    ASSERT_TRUE(QFile::link(lib + QStringLiteral("/A.cls"), root.filePath(QStringLiteral("p/A.cls"))));
    QStringList waitedFor;
    std::mutex heardLock;
    vb::SetLockWaitListener([&](const QString& lockFile, int, bool waiting, bool) {
        const std::lock_guard<std::mutex> guard(heardLock);
        if (waiting)
            waitedFor.append(lockFile);
    });
    auto holder = std::make_unique<vb::FileLock>(FolderLockIn(lib));
    ASSERT_TRUE(holder->Take(0));
    std::atomic<bool> done{false};
    std::shared_ptr<VBProject> project;
    QString error;
    std::thread open([&] {
        project = VBProject::Open(root.filePath(QStringLiteral("p/P.vbp")), &error);
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(done) << "the open read the module while its folder's lock was held";
    holder.reset();
    open.join();
    vb::SetLockWaitListener(nullptr);
    ASSERT_TRUE(project) << error.toStdString();
    EXPECT_EQ(waitedFor.join(QLatin1Char('|')).toStdString(),
              FolderLockIn(QFileInfo(lib).canonicalFilePath()).toStdString());
}

// A project subfolder swapped for a link while the open waits for the folder's lock: the lock is made
// in the folder chosen, never where the link leads.
TEST(VBProjectJournal, ALockIsNeverMadeWhereAFolderSwappedForALinkLeads) {
    QTemporaryDir root;
    const QString sub = root.filePath(QStringLiteral("p/sub"));
    const QString victim = root.filePath(QStringLiteral("victim"));
    writeBytes(root.filePath(QStringLiteral("p/P.vbp")), "Type=Exe\r\nClass=S; sub\\S.cls\r\nName=\"P\"\r\n");
    writeBytes(sub + QStringLiteral("/S.cls"), classText("S", "chosen"));
    writeBytes(victim + QStringLiteral("/S.cls"), classText("S", "victim's"));
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(victim).constData(), IN_CREATE), 0);
    auto holder = std::make_unique<vb::FileLock>(FolderLockIn(sub));
    ASSERT_TRUE(holder->Take(0));
    std::shared_ptr<VBProject> project;
    QString error;
    std::thread open([&] { project = VBProject::Open(root.filePath(QStringLiteral("p/P.vbp")), &error); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(QDir().rename(sub, sub + QStringLiteral(".chosen")));
    ASSERT_TRUE(QFile::link(victim, sub));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    holder.reset();
    open.join();
    EXPECT_TRUE(project) << error.toStdString();
    QStringList made;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
        for (char* at = events; at < events + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            made.append(QString::fromUtf8(event->len ? event->name : ""));
            at += sizeof(inotify_event) + event->len;
        }
    ::close(watch);
    EXPECT_EQ(made.join(QLatin1Char('|')).toStdString(), "");
}

// The project file names another folder each time its locks are taken (here each wait for a lock is
// met by another program's rewrite): the open takes them again once, then fails naming the file.
TEST(VBProjectJournal, AnOpenTakesItsLocksAgainOnceThenFailsNamingTheProjectFile) {
    QTemporaryDir root;
    const QString projectFile = root.filePath(QStringLiteral("p/P.vbp"));
    const auto naming = [](int n) {
        return "Type=Exe\r\nClass=X" + QByteArray::number(n) + "; ..\\f" + QByteArray::number(n) + "\\X" +
               QByteArray::number(n) + ".cls\r\nName=\"P\"\r\n";
    };
    for (int n = 1; n <= 3; ++n) {
        const QByteArray name = "X" + QByteArray::number(n);
        writeBytes(root.filePath(QStringLiteral("f%1/X%1.cls").arg(n)), classText(name.constData(), "x"));
    }
    writeBytes(projectFile, naming(1));
    int waits = 0;
    vb::SetLockWaitListener([&](const QString&, int, bool waiting, bool) {
        if (waiting)
            writeBytes(projectFile, naming(++waits + 1));
    });
    auto projectLock = std::make_unique<vb::FileLock>(SaveLockFor(projectFile));
    auto folderLock = std::make_unique<vb::FileLock>(FolderLockIn(root.filePath(QStringLiteral("f2"))));
    ASSERT_TRUE(projectLock->Take(0));
    ASSERT_TRUE(folderLock->Take(0));
    std::shared_ptr<VBProject> project;
    QString error;
    std::thread open([&] { project = VBProject::Open(projectFile, &error); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    projectLock.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    folderLock.reset();
    open.join();
    vb::SetLockWaitListener(nullptr);
    EXPECT_FALSE(project);
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(error.toStdString(), QStringLiteral("cannot open %1: the folders of the files it names changed "
                                                  "while their locks were taken")
                                       .arg(projectFile)
                                       .toStdString());
}

// A save cut short while it added a module of another folder: the project file on disk does not name
// it yet, its temporary file does, and the module was replaced. The open puts the module back only
// once it holds that folder's lock too.
TEST(VBProjectJournal, ARestorePutsBackAFileOnlyUnderItsFoldersLock) {
    QTemporaryDir root;
    const auto at = [&root](const char* name) { return root.filePath(QLatin1String(name)); };
    writeBytes(at("p/P.vbp"), "Type=Exe\r\nClass=A; A.cls\r\nName=\"P\"\r\n");
    writeBytes(at("p/.P.vbp.vbide-0000000b.tmp"), readBytes(at("p/P.vbp")));
    writeBytes(at("p/.P.vbp.vbide-1000000b.tmp"),
               "Type=Exe\r\nClass=A; A.cls\r\nClass=L; ..\\lib\\L.cls\r\nName=\"P\"\r\n");
    writeBytes(at("p/A.cls"), classText("A", "A"));
    writeBytes(at("lib/.L.cls.vbide-0000000a.tmp"), classText("L", "old"));
    writeBytes(at("lib/L.cls"), classText("L", "new"));
    writeBytes(at("p/") + kJournal,
               "vbide save journal 3\nreplacing\n../lib/L.cls\t.L.cls.vbide-0000000a.tmp\t"
               ".L.cls.vbide-1000000a.tmp\t" +
                   writtenField(at("lib/L.cls")) +
                   "\nP.vbp\t.P.vbp.vbide-0000000b.tmp\t.P.vbp.vbide-1000000b.tmp\t" +
                   writtenField(at("p/.P.vbp.vbide-1000000b.tmp")) + "\n");
    auto holder = std::make_unique<vb::FileLock>(FolderLockIn(at("lib")));
    ASSERT_TRUE(holder->Take(0));
    std::atomic<bool> done{false};
    std::shared_ptr<VBProject> project;
    QString error;
    std::thread open([&] {
        project = VBProject::Open(at("p/P.vbp"), &error);
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(done) << "the open put back a file while its folder's lock was held";
    EXPECT_EQ(readBytes(at("lib/L.cls")), classText("L", "new"));
    holder.reset();
    open.join();
    ASSERT_TRUE(project) << error.toStdString();
    EXPECT_EQ(readBytes(at("lib/L.cls")), classText("L", "old"));
}

// A save held part way by a write beyond the file-size limit: the child tells the test through one
// pipe and waits on the other until the test lets it go, its locks held all the while.
int heldSave = -1;
int letGo = -1;

void holdTheSave(int) {
    char byte = 'h';
    if (::write(heldSave, &byte, 1) == 1)
        (void)!::read(letGo, &byte, 1);
}

// Two layouts of projects A and B that share the modules S1 and S2: two project folders sharing a
// module folder, and two project files in one folder. A child saves A with both modules changed and
// is held while it writes them. Meanwhile B's open, or the save of B opened before, waits for the
// shared folder's lock and is not done until A's save is over (here it fails at the limit, leaving
// every file as it was); then B reads every module whole, or saves, and A opens as it was left.
TEST(VBProjectJournal, ProjectsSharingModulesWaitForEachOthersSave) {
    const struct Layout {
        const char* what;
        const char* a; // the project files
        const char* b;
        const char* shared; // the folder of S1 and S2, and how the project files name it
        const char* named;
    } layouts[] = {
        {"two project folders sharing a module folder", "p1/P.vbp", "p2/P.vbp", "shared", "..\\shared\\"},
        {"two project files in one folder", "proj/A.vbp", "proj/B.vbp", "proj", ""}};
    for (const Layout& layout : layouts)
        for (const bool bSaves : {false, true}) {
            SCOPED_TRACE(std::string(layout.what) + (bSaves ? ", B saves" : ", B opens"));
            QTemporaryDir root;
            const auto at = [&root](const QString& path) { return root.filePath(path); };
            const QString shared = at(QLatin1String(layout.shared));
            for (const char* project : {layout.a, layout.b})
                writeBytes(at(QLatin1String(project)),
                           QByteArray("Type=Exe\r\nClass=S1; ") + layout.named + "S1.cls\r\nClass=S2; " +
                               layout.named + "S2.cls\r\nName=\"" +
                               QFileInfo(QLatin1String(project)).baseName().toUtf8() + "\"\r\n");
            writeBytes(shared + QStringLiteral("/S1.cls"), classText("S1", "old"));
            writeBytes(shared + QStringLiteral("/S2.cls"), classText("S2", "old"));
            QString error;
            std::shared_ptr<VBProject> b;
            if (bSaves) {
                b = VBProject::Open(at(QLatin1String(layout.b)), &error);
                ASSERT_TRUE(b) << error.toStdString();
                b->VBComponents()
                    ->Item(QStringLiteral("S1"))
                    ->CodeModule()
                    ->InsertLines(1, QStringLiteral("' B"));
            }

            int held[2];
            int go[2];
            ASSERT_EQ(::pipe(held), 0);
            ASSERT_EQ(::pipe(go), 0);
            heldSave = held[1];
            letGo = go[0];
            const auto saver = childprocess::Start([&] {
                ::alarm(20);
                QString failure;
                const auto a = VBProject::Open(at(QLatin1String(layout.a)), &failure);
                if (!a)
                    return "not opened: " + failure.toUtf8();
                a->VBComponents()
                    ->Item(QStringLiteral("S1"))
                    ->CodeModule()
                    ->InsertLines(1, QStringLiteral("' A"));
                a->VBComponents()
                    ->Item(QStringLiteral("S2"))
                    ->CodeModule()
                    ->AddFromString(QString(64 * 1024, u'\''));
                std::signal(SIGXFSZ, holdTheSave);
                rlimit limit{16 * 1024, RLIM_INFINITY};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                return a->Save(&failure) ? QByteArray("saved") : failure.toUtf8();
            });
            ASSERT_TRUE(saver);
            ::close(held[1]);
            ::close(go[0]);
            char byte = 0;
            const bool wasHeld = ::read(held[0], &byte, 1) == 1;
            ::close(held[0]);

            std::mutex heardLock;
            QStringList waitedFor;
            vb::SetLockWaitListener([&](const QString& lockFile, int, bool waiting, bool) {
                const std::lock_guard<std::mutex> guard(heardLock);
                if (waiting)
                    waitedFor.append(lockFile);
            });
            std::atomic<bool> done{false};
            bool bDone = false;
            std::thread other([&] {
                QString failure;
                if (bSaves) {
                    bDone = b->Save(&failure);
                } else {
                    b = VBProject::Open(at(QLatin1String(layout.b)), &failure);
                    bDone = b != nullptr;
                }
                if (!bDone)
                    ADD_FAILURE() << failure.toStdString();
                done = true;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_TRUE(wasHeld);
            EXPECT_FALSE(done) << "B went on while A's save held the shared folder";
            (void)!::write(go[1], &byte, 1);
            ::close(go[1]);
            const auto report = childprocess::Finish(*saver);
            other.join();
            vb::SetLockWaitListener(nullptr);
            ASSERT_TRUE(report);
            EXPECT_TRUE(report->endsWith("File too large")) << report->toStdString();
            EXPECT_EQ(waitedFor.join(QLatin1Char('|')).toStdString(),
                      FolderLockIn(QFileInfo(shared).canonicalFilePath()).toStdString());
            ASSERT_TRUE(bDone);
            if (!bSaves) {
                EXPECT_TRUE(b->LoadProblems().empty());
                EXPECT_EQ(firstCodeLine(b, "S1"), QStringLiteral("' old"));
                EXPECT_EQ(firstCodeLine(b, "S2"), QStringLiteral("' old"));
            }
            const auto a = VBProject::Open(at(QLatin1String(layout.a)), &error);
            ASSERT_TRUE(a) << error.toStdString();
            EXPECT_TRUE(a->LoadProblems().empty());
            EXPECT_EQ(firstCodeLine(a, "S1"), bSaves ? QStringLiteral("' B") : QStringLiteral("' old"));
            EXPECT_EQ(firstCodeLine(a, "S2"), QStringLiteral("' old"));
            EXPECT_EQ(QDir(shared).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden),
                      QStringList());
        }
}

// Two programs have p1/P1.vbp and p2/P2.vbp open, both naming ..\shared\C_Person.cls, and add a member
// each; p1 saves, then p2. p2's save finds the file another than the one it read: it saves all the
// same, keeps the file's text from before its save (p1's member) beside it and names both; its own
// next save says nothing, and p1, saving again over p2's saves, is told likewise. Where p2's save is
// killed once its journal says it was whole, that journal does not name the copy, so the open that
// finishes it leaves the copy.
TEST(VBProjectJournal, ASaveKeepsTheTextAnotherProgramSavedSinceItReadTheModule) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "p2's save killed after its journal said it was whole" : "p2's save whole");
        QTemporaryDir root;
        const auto at = [&root](const char* path) { return root.filePath(QLatin1String(path)); };
        for (const char* p : {"P1", "P2"})
            writeBytes(
                root.filePath(
                    QStringLiteral("%1/%2.vbp").arg(QString::fromLatin1(p).toLower(), QLatin1String(p))),
                QByteArray("Type=Exe\r\nClass=C_Person; ..\\shared\\C_Person.cls\r\nName=\"") + p + "\"\r\n");
        writeBytes(at("shared/C_Person.cls"), classText("C_Person", "old"));
        QString error;
        const auto p1 = VBProject::Open(at("p1/P1.vbp"), &error);
        const auto p2 = VBProject::Open(at("p2/P2.vbp"), &error);
        ASSERT_TRUE(p1 && p2) << error.toStdString();
        const auto addMember = [](const std::shared_ptr<VBProject>& project, const QString& name) {
            project->VBComponents()
                ->Item(QStringLiteral("C_Person"))
                ->CodeModule()
                ->AddFromString(QStringLiteral("Public Sub %1()\r\nEnd Sub\r\n").arg(name));
        };
        addMember(p1, QStringLiteral("FromP1"));
        addMember(p2, QStringLiteral("FromP2"));
        ASSERT_TRUE(p1->Save(&error)) << error.toStdString();
        EXPECT_EQ(p1->SaveMessages(), QStringList());
        const QByteArray p1Text = readBytes(at("shared/C_Person.cls"));
        const auto keptCopies = [&at] {
            return QDir(at("shared"))
                .entryList({QStringLiteral(".C_Person.cls.vbide-*.tmp")}, QDir::Files | QDir::Hidden);
        };

        if (killed) {
            const auto report = childprocess::Run([&] {
                QRandomGenerator::global()->discard(1 << 20);
                // The kept copy of a file another program wrote stays, so the first unlink is the
                // journal's.
                if (!killatcall::KillAt(killatcall::Call::Unlink, 1))
                    return QByteArray("skip");
                QString failure;
                return QByteArray(p2->Save(&failure) ? "saved" : failure.toUtf8());
            });
            ASSERT_TRUE(report);
            if (*report == "skip")
                GTEST_SKIP() << "a kill at an unlink cannot be made here";
            ASSERT_EQ(*report, QByteArray());
            ASSERT_EQ(readBytes(at("p2/.P2.vbp.vbide-journal")).split('\n').value(1), "done");
            const auto reopened = VBProject::Open(at("p2/P2.vbp"), &error);
            ASSERT_TRUE(reopened) << error.toStdString();
            EXPECT_FALSE(QFileInfo::exists(at("p2/.P2.vbp.vbide-journal")));
            ASSERT_EQ(keptCopies().size(), 1);
            EXPECT_EQ(readBytes(at("shared/") + keptCopies()[0]), p1Text);
            continue;
        }
        ASSERT_TRUE(p2->Save(&error)) << error.toStdString();
        ASSERT_EQ(p2->SaveMessages().size(), 1);
        const QRegularExpression changedModule(
            QStringLiteral("^\\.\\./shared/C_Person\\.cls was changed since this program read "
                           "it \\(by another program\\); its text before this save is kept "
                           "in \\.\\./shared/(\\.C_Person\\.cls\\.vbide-[0-9a-f]{8}\\.tmp)$"));
        const QRegularExpressionMatch said = changedModule.match(p2->SaveMessages()[0]);
        ASSERT_TRUE(said.hasMatch()) << p2->SaveMessages()[0].toStdString();
        EXPECT_EQ(readBytes(at("shared/") + said.captured(1)), p1Text);
        const QByteArray saved = readBytes(at("shared/C_Person.cls"));
        EXPECT_TRUE(saved.contains("FromP2") && !saved.contains("FromP1")) << saved.toStdString();

        addMember(p2, QStringLiteral("AgainP2"));
        ASSERT_TRUE(p2->Save(&error)) << error.toStdString();
        EXPECT_EQ(p2->SaveMessages(), QStringList());
        EXPECT_EQ(keptCopies(), QStringList{said.captured(1)});

        const QByteArray p2Text = readBytes(at("shared/C_Person.cls"));
        addMember(p1, QStringLiteral("AgainP1"));
        ASSERT_TRUE(p1->Save(&error)) << error.toStdString();
        ASSERT_EQ(p1->SaveMessages().size(), 1);
        const QRegularExpressionMatch told = changedModule.match(p1->SaveMessages()[0]);
        ASSERT_TRUE(told.hasMatch()) << p1->SaveMessages()[0].toStdString();
        EXPECT_EQ(readBytes(at("shared/") + told.captured(1)), p2Text);
        EXPECT_EQ(keptCopies().size(), 2);
    }
}

// The calls of open(2) this process may still fail, for want of descriptors, on a kept copy of A.cls
// opened for reading as the writer looks at it.
int keptCopyOpensToFail = 0;

// A trapped openat is made again as openat2 (which the filter lets through), but on a kept copy of
// A.cls while keptCopyOpensToFail lasts.
void failOpenOfKeptCopy(int, siginfo_t*, void* context) {
#if defined(__x86_64__) && defined(SYS_openat2)
    greg_t* registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    const auto path = reinterpret_cast<const char*>(registers[REG_RSI]);
    if (keptCopyOpensToFail > 0 && std::strstr(path, "/.A.cls.vbide-")) {
        --keptCopyOpensToFail;
        registers[REG_RAX] = -EMFILE;
        return;
    }
    const int saved = errno;
    open_how how{};
    how.flags = __u64(registers[REG_RDX]);
    const long fd = ::syscall(SYS_openat2, registers[REG_RDI], path, &how, sizeof how);
    registers[REG_RAX] = fd < 0 ? -errno : fd;
    errno = saved;
#else
    (void)context;
#endif
}

// From here on in this process, the first open of a kept copy of A.cls for reading, as the writer
// reads a file that may come from anyone, fails with EMFILE; false where this cannot be made.
bool failFirstOpenOfKeptCopy() {
#if defined(__x86_64__) && defined(SYS_openat2)
    keptCopyOpensToFail = 1;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return syscalltrap::Install(failOpenOfKeptCopy, filter);
#else
    return false;
#endif
}

bool refuseLinks() {
    return killatcall::KillAt(killatcall::Call::Rename, 1 << 30, true);
}

// The module A.cls, changed in the program (and saved first, where the row says so), is made again or
// touched meanwhile by another program without a byte changed: the save writes it, with no message and
// no kept copy. A change of the same length is still named, its text kept: one in place, and one
// renamed into place with the modification time the program saw (cp -p, rsync -t, an archive
// unpacked), whose kept copy the save may fail to open once. Each runs in a child, where a file system
// without hard links (FAT) is stood for by refusing link(2).
TEST(VBProjectJournal, AModuleWrittenAgainWithTheBytesItHadIsNoChange) {
    const QByteArray text = classText("A", "old");
    const auto at = [](const QString& folder, const char* name) {
        return QDir(folder).filePath(QLatin1String(name));
    };
    const auto setModified = [](const QString& path, timespec when = {1000000000, 0}) {
        const timespec times[2] = {when, when};
        return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
    };
    // Another program writes the bytes to a file of its own beside A.cls and renames it into place,
    // with the modification time A.cls had where `keepTime` says so.
    const auto renamedIntoPlace = [&](const QString& folder, const QByteArray& bytes, bool keepTime) {
        struct stat status {};
        if (::stat(QFile::encodeName(at(folder, "A.cls")).constData(), &status) != 0)
            return false;
        writeBytes(at(folder, ".A.cls.swp"), bytes);
        if (keepTime && !setModified(at(folder, ".A.cls.swp"), status.st_mtim))
            return false;
        return std::rename(QFile::encodeName(at(folder, ".A.cls.swp")).constData(),
                           QFile::encodeName(at(folder, "A.cls")).constData()) == 0;
    };
    const struct Case {
        const char* what;
        bool (*fault)(); // made in the child before the open
        bool savedFirst; // the program saved A.cls before the other program came
        std::function<bool(const QString& folder, VBProject& project)> make;
        const char* keptText; // where the save names A.cls as changed: the text it keeps
    } cases[] = {
        {"touched", nullptr, false,
         [&](const QString& folder, VBProject&) { return setModified(at(folder, "A.cls")); }, nullptr},
        {"saved by the program, then touched", nullptr, true,
         [&](const QString& folder, VBProject&) { return setModified(at(folder, "A.cls")); }, nullptr},
        {"written anew through a rename (an editor, a sync tool)", nullptr, false,
         [&](const QString& folder, VBProject&) { return renamedIntoPlace(folder, text, false); }, nullptr},
        {"saved by the program, then written anew with its bytes through a rename", nullptr, true,
         [&](const QString& folder, VBProject&) {
             return renamedIntoPlace(folder, readBytes(at(folder, "A.cls")), false);
         },
         nullptr},
        {"checked out as another text and back, or stashed and popped (made anew)", nullptr, false,
         [&](const QString& folder, VBProject&) {
             for (const QByteArray& bytes : {classText("A", "other text"), text}) {
                 if (!QFile::remove(at(folder, "A.cls")))
                     return false;
                 writeBytes(at(folder, "A.cls"), bytes);
             }
             return true;
         },
         nullptr},
        {"put back as a copy by a save that failed, links refused", refuseLinks, false,
         [&](const QString& folder, VBProject& project) {
             project.VBComponents()->Add(ComponentType::ClassModule)->setName(QStringLiteral("B"));
             if (!QDir(folder).mkdir(QStringLiteral("B.cls")))
                 return false;
             const bool failed = !project.Save();
             return failed && QDir(folder).rmdir(QStringLiteral("B.cls"));
         },
         nullptr},
        {"changed in place to a text of the same length", nullptr, false,
         [&](const QString& folder, VBProject&) {
             writeBytes(at(folder, "A.cls"), classText("A", "new"));
             return setModified(at(folder, "A.cls"));
         },
         "new"},
        {"replaced through a rename by a text of the same length with the time it had", nullptr, false,
         [&](const QString& folder, VBProject&) {
             return renamedIntoPlace(folder, classText("A", "new"), true);
         },
         "new"},
        {"the same, the kept copy's first open failing for want of descriptors", failFirstOpenOfKeptCopy,
         false,
         [&](const QString& folder, VBProject&) {
             return renamedIntoPlace(folder, classText("A", "new"), true);
         },
         "new"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QTemporaryDir root;
        const QString folder = root.path();
        writeBytes(at(folder, "P.vbp"), "Type=Exe\r\nClass=A; A.cls\r\nName=\"P\"\r\n");
        writeBytes(at(folder, "A.cls"), text);
        const auto report = childprocess::Run([&] {
            if (test.fault && !test.fault())
                return QByteArray("skip");
            QString error;
            const auto project = VBProject::Open(at(folder, "P.vbp"), &error);
            if (!project)
                return "not opened: " + error.toUtf8();
            const auto change = [&project](const QString& line) {
                project->VBComponents()->Item(QStringLiteral("A"))->CodeModule()->InsertLines(1, line);
            };
            change(QStringLiteral("' saved"));
            if (test.savedFirst) {
                if (!project->Save(&error) || !project->SaveMessages().isEmpty())
                    return "not saved first: " + error.toUtf8() + project->SaveMessages().join(' ').toUtf8();
                change(QStringLiteral("' saved again"));
            }
            if (!test.make(folder, *project))
                return QByteArray("not made");
            if (!project->Save(&error))
                return "not saved: " + error.toUtf8();
            if (test.fault == failFirstOpenOfKeptCopy && keptCopyOpensToFail > 0)
                return QByteArray("the kept copy was never opened");
            return project->SaveMessages().join(QLatin1Char('\n')).toUtf8();
        });
        ASSERT_TRUE(report);
        if (*report == "skip")
            GTEST_SKIP() << "this fault cannot be made here";
        const QStringList kept =
            QDir(folder).entryList({QStringLiteral(".A.cls.vbide-*.tmp")}, QDir::Files | QDir::Hidden);
        if (!test.keptText) {
            EXPECT_EQ(report->toStdString(), "");
            EXPECT_EQ(kept, QStringList());
            continue;
        }
        ASSERT_EQ(kept.size(), 1) << report->toStdString();
        EXPECT_EQ(report->toStdString(),
                  ("A.cls was changed since this program read it (by another program); its "
                   "text before this save is kept in " +
                   kept[0])
                      .toStdString());
        EXPECT_EQ(readBytes(QDir(folder).filePath(kept[0])), classText("A", test.keptText));
    }
}

// Two programs have Big.vbp open; one adds the class CA and saves, then the other adds CB and saves.
// The second save finds the project file written since it read it: it keeps that text (CA's line)
// beside it and names it, as it does a module's. The kept copy stays through the saves that follow,
// the one whose text it holds told likewise when it saves again.
TEST(VBProjectJournal, ASaveKeepsTheProjectFileAnotherProgramSavedSinceItWasRead) {
    QTemporaryDir root;
    const QString projectFile = root.filePath(QStringLiteral("p/Big.vbp"));
    writeBytes(projectFile, "Type=Exe\r\nClass=A; A.cls\r\nName=\"Big\"\r\n");
    writeBytes(root.filePath(QStringLiteral("p/A.cls")), classText("A", "old"));
    QString error;
    const auto first = VBProject::Open(projectFile, &error);
    const auto second = VBProject::Open(projectFile, &error);
    ASSERT_TRUE(first && second) << error.toStdString();
    const auto addClass = [&](const std::shared_ptr<VBProject>& project, const char* name) {
        project->VBComponents()->Add(ComponentType::ClassModule)->setName(QLatin1String(name));
        EXPECT_TRUE(project->Save(&error)) << error.toStdString();
    };
    const QRegularExpression changedProjectFile(
        QStringLiteral("^Big\\.vbp was changed since this program read it \\(by another program\\); its "
                       "text before this save is kept in (\\.Big\\.vbp\\.vbide-[0-9a-f]{8}\\.tmp)$"));
    const auto keptBy = [&](const std::shared_ptr<VBProject>& project) {
        EXPECT_EQ(project->SaveMessages().size(), 1);
        const QRegularExpressionMatch said = changedProjectFile.match(project->SaveMessages().value(0));
        EXPECT_TRUE(said.hasMatch()) << project->SaveMessages().value(0).toStdString();
        return said.captured(1);
    };

    addClass(first, "CA");
    EXPECT_EQ(first->SaveMessages(), QStringList());
    const QByteArray firstText = readBytes(projectFile);
    addClass(second, "CB");
    const QString keptFirst = keptBy(second);
    EXPECT_EQ(readBytes(root.filePath(QStringLiteral("p/") + keptFirst)), firstText);
    EXPECT_TRUE(firstText.contains("Class=CA; CA.cls")) << firstText.toStdString();

    const QByteArray secondText = readBytes(projectFile);
    second->VBComponents()->Item(QStringLiteral("A"))->CodeModule()->InsertLines(1, QStringLiteral("' B"));
    ASSERT_TRUE(second->Save(&error)) << error.toStdString();
    EXPECT_EQ(second->SaveMessages(), QStringList());
    addClass(first, "CC");
    const QString keptSecond = keptBy(first);
    EXPECT_EQ(readBytes(root.filePath(QStringLiteral("p/") + keptSecond)), secondText);
    QStringList kept{keptFirst, keptSecond};
    kept.sort();
    EXPECT_EQ(
        QDir(root.filePath(QStringLiteral("p")))
            .entryList({QStringLiteral(".Big.vbp.vbide-*.tmp")}, QDir::Files | QDir::Hidden, QDir::Name),
        kept);
}

// A folder renamed away and made again (by a sync tool, an unpack) while an open or a save waits for
// its lock: the lock it then takes is the old folder's, so it lets its locks go and takes them again,
// the new folder's among them, which it waits for while another program holds it.
TEST(VBProjectJournal, AFolderMadeAgainWhileItsLockIsWaitedForIsLockedAgain) {
    for (const bool saving : {false, true}) {
        SCOPED_TRACE(saving ? "a save" : "an open");
        QTemporaryDir root;
        const QString shared = root.filePath(QStringLiteral("shared"));
        const QString projectFile = root.filePath(QStringLiteral("p/P.vbp"));
        writeBytes(projectFile, "Type=Exe\r\nClass=S; ..\\shared\\S.cls\r\nName=\"P\"\r\n");
        writeBytes(shared + QStringLiteral("/S.cls"), classText("S", "old"));
        QString error;
        std::shared_ptr<VBProject> project;
        if (saving) {
            project = VBProject::Open(projectFile, &error);
            ASSERT_TRUE(project) << error.toStdString();
            project->VBComponents()
                ->Item(QStringLiteral("S"))
                ->CodeModule()
                ->InsertLines(1, QStringLiteral("' P"));
        }
        QStringList waitedFor;
        std::mutex heardLock;
        vb::SetLockWaitListener([&](const QString& lockFile, int, bool waiting, bool) {
            const std::lock_guard<std::mutex> guard(heardLock);
            if (waiting)
                waitedFor.append(lockFile);
        });
        const QString lock = FolderLockIn(QFileInfo(shared).canonicalFilePath());
        // Held in the folder itself, so that letting it go removes nothing from the folder made again.
        const int old = ::open(QFile::encodeName(shared).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(old, 0);
        auto holder = std::make_unique<vb::FileLock>(old, QStringLiteral(".vbide-folder-lock"), lock);
        ::close(old);
        ASSERT_TRUE(holder->Take(0));
        std::atomic<bool> done{false};
        bool succeeded = false;
        std::thread other([&] {
            if (saving)
                succeeded = project->Save(&error);
            else
                succeeded = (project = VBProject::Open(projectFile, &error)) != nullptr;
            done = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(QDir().rename(shared, shared + QStringLiteral(".old")));
        writeBytes(shared + QStringLiteral("/S.cls"), classText("S", "old"));
        auto newHolder = std::make_unique<vb::FileLock>(lock);
        EXPECT_TRUE(newHolder->Take(0));
        holder.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(done) << "the lock of the folder renamed away was taken for the folder made again";
        newHolder.reset();
        other.join();
        vb::SetLockWaitListener(nullptr);
        EXPECT_TRUE(succeeded) << error.toStdString();
        EXPECT_EQ(waitedFor.join(QLatin1Char('|')).toStdString(),
                  (lock + QLatin1Char('|') + lock).toStdString());
    }
}

} // namespace
