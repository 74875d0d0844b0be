// Saves with faults in the folder: each leaves every file as it was, names the file and the system's
// reason, and once the fault is gone the same save writes the same files as a save without it.
#include "IdeTestSupport.h"
#include "platform/ide/ProjectLocks.h"
#include "platform/ide/VBIDE.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FolderEntries.h"
#include "tests/support/KillAtCall.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace VBIDE;
using idetest::FixtureCopy;

using Tree = std::map<QString, QByteArray>;

// Every entry below the folder, links not followed: a file's bytes and permissions, a folder, or
// where a link leads. Temporary files are hidden files, so they show too.
Tree tree(const QString& root) {
    return folderentries::EntriesBelow(root, true);
}

// The paths whose entries differ, so that a failure names the files.
std::string differences(const Tree& actual, const Tree& expected) {
    std::string text;
    auto note = [&text](const char* what, const QString& path) {
        text += std::string(what) + " " + path.toStdString() + "\n";
    };
    for (const auto& [path, entry] : actual) {
        const auto other = expected.find(path);
        if (other == expected.end())
            note("not expected:", path);
        else if (other->second != entry)
            note("different:", path);
    }
    for (const auto& entry : expected)
        if (!actual.count(entry.first))
            note("missing:", entry.first);
    return text;
}

void expectSameTree(const Tree& actual, const Tree& expected) {
    EXPECT_TRUE(actual == expected) << differences(actual, expected);
}

ino_t inodeOf(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

std::shared_ptr<VBProject> openCopy(const FixtureCopy& copy) {
    QString error;
    auto project = VBProject::Open(copy.path("Fixture.vbp"), &error);
    EXPECT_TRUE(project) << error.toStdString();
    return project;
}

// Two modules changed and a class added: the save writes modMain.bas, Classes/Account.cls, CNew.cls
// and the project file, in this order.
void change(const std::shared_ptr<VBProject>& project) {
    const auto components = project->VBComponents();
    components->Item(QStringLiteral("modMain"))->CodeModule()->InsertLines(1, QStringLiteral("' changed"));
    components->Item(QStringLiteral("CAccount"))->CodeModule()->InsertLines(1, QStringLiteral("' changed"));
    const auto added = components->Add(ComponentType::ClassModule);
    added->setName(QStringLiteral("CNew"));
    added->CodeModule()->AddFromString(QStringLiteral("Option Explicit\r\n"));
}

// The folder a save of those changes leaves when nothing goes wrong.
Tree savedWithoutFault() {
    FixtureCopy copy(QStringLiteral("Fixture"));
    auto project = openCopy(copy);
    change(project);
    QString error;
    EXPECT_TRUE(project->Save(&error)) << error.toStdString();
    return tree(copy.root());
}

void putFileBack(const QString& path, const QByteArray& bytes) {
    QFile::remove(path);
    idetest::writeBytes(path, bytes);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// What a failed save must have kept: the folder byte for byte, and a project that still has
// everything to save and no file for its new class.
void expectNothingSaved(const std::shared_ptr<VBProject>& project, const Tree& before, const QString& root) {
    expectSameTree(tree(root), before);
    EXPECT_TRUE(project->IsDirty());
    EXPECT_TRUE(project->VBComponents()->Item(QStringLiteral("CNew"))->FileName().isEmpty());
    EXPECT_TRUE(project->VBComponents()->Item(QStringLiteral("modMain"))->IsDirty());
}

TEST(VBProjectSave, AFaultLeavesTheFolderAndARetryWritesTheSameFiles) {
    const Tree expected = savedWithoutFault();
    struct Fault {
        const char* what;
        const char* file;   // named in the error
        const char* reason; // the system's, in the error
        bool beforeAnyWrite;
        std::function<void(const FixtureCopy&)> make;
        // Where the fault's removal makes a module again, it holds the bytes the project read: the
        // retry finds another file of the same text, which is no change.
        std::function<void(const FixtureCopy&)> remove;
    } faults[] = {
        {"a module file replaced by a folder", "Account.cls", "Is a directory", false,
         [](const FixtureCopy& copy) {
             ASSERT_TRUE(QFile::remove(copy.path("Classes/Account.cls")));
             ASSERT_TRUE(QDir().mkdir(copy.path("Classes/Account.cls")));
         },
         [](const FixtureCopy& copy) {
             QDir().rmdir(copy.path("Classes/Account.cls"));
             putFileBack(copy.path("Classes/Account.cls"),
                         idetest::readBytes(idetest::fixtureFolder("Fixture") + "/Classes/Account.cls"));
         }},
        {"a folder where the new class's file goes", "CNew.cls", "Is a directory", false,
         [](const FixtureCopy& copy) { ASSERT_TRUE(QDir().mkdir(copy.path("CNew.cls"))); },
         [](const FixtureCopy& copy) { QDir().rmdir(copy.path("CNew.cls")); }},
        // The new class's file is in place when the project file's rename fails: it goes again.
        {"a folder where the project file goes", "Fixture.vbp", "Is a directory", false,
         [](const FixtureCopy& copy) {
             ASSERT_TRUE(QFile::remove(copy.path("Fixture.vbp")));
             ASSERT_TRUE(QDir().mkdir(copy.path("Fixture.vbp")));
         },
         [](const FixtureCopy& copy) {
             QDir().rmdir(copy.path("Fixture.vbp"));
             putFileBack(copy.path("Fixture.vbp"),
                         idetest::readBytes(idetest::fixtureFolder("Fixture") + "/Fixture.vbp"));
         }},
        {"a read-only module", "Account.cls", "read-only", true,
         [](const FixtureCopy& copy) {
             QFile::setPermissions(copy.path("Classes/Account.cls"), QFile::ReadOwner);
         },
         [](const FixtureCopy& copy) {
             QFile::setPermissions(copy.path("Classes/Account.cls"), QFile::ReadOwner | QFile::WriteOwner);
         }},
        {"a read-only project file", "Fixture.vbp", "read-only", true,
         [](const FixtureCopy& copy) {
             QFile::setPermissions(copy.path("Fixture.vbp"), QFile::ReadOwner | QFile::ReadGroup);
         },
         [](const FixtureCopy& copy) {
             QFile::setPermissions(copy.path("Fixture.vbp"), QFile::ReadOwner | QFile::WriteOwner);
         }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        FixtureCopy copy(QStringLiteral("Fixture"));
        auto project = openCopy(copy);
        change(project);
        fault.make(copy);
        const Tree before = tree(copy.root());
        const ino_t firstWritten = inodeOf(copy.path("modMain.bas"));

        QString error;
        EXPECT_FALSE(project->Save(&error));
        EXPECT_TRUE(error.contains(QLatin1String(fault.file))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(fault.reason))) << error.toStdString();
        EXPECT_FALSE(error.contains(QLatin1String("could not be put back"))) << error.toStdString();
        expectNothingSaved(project, before, copy.root());
        if (fault.beforeAnyWrite) {
            EXPECT_EQ(inodeOf(copy.path("modMain.bas")), firstWritten) << "a file was replaced and put back";
        }

        fault.remove(copy);
        EXPECT_TRUE(project->Save(&error)) << error.toStdString();
        EXPECT_EQ(project->SaveMessages(), QStringList());
        expectSameTree(tree(copy.root()), expected);
        EXPECT_FALSE(project->IsDirty());
    }
}

// The file-size limit stops the write of a temporary file part way. The limit is set in a child
// process, so that it does not reach the other tests; the child reports the error text and whether
// the folder was kept, then saves again without the limit.
TEST(VBProjectSave, TheFileSizeLimitPartWayThroughASaveLeavesEveryFile) {
    const Tree expected = savedWithoutFault();
    FixtureCopy copy(QStringLiteral("Fixture"));
    auto project = openCopy(copy);
    change(project);
    const Tree before = tree(copy.root());
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(channel[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        // modMain.bas (337 bytes) fits, Classes/Account.cls (over 2 KB) does not.
        limit.rlim_cur = 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        QString error;
        const bool failed = !project->Save(&error);
        const bool kept = tree(copy.root()) == before && project->IsDirty();
        limit.rlim_cur = unlimited;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        QString retryError;
        const bool retried = project->Save(&retryError);
        const QByteArray report = QByteArray(failed ? "1" : "0") + (kept ? "1" : "0") +
                                  (retried ? "1" : "0") + error.toUtf8() + '\n' + retryError.toUtf8();
        [[maybe_unused]] const ssize_t written =
            ::write(channel[1], report.constData(), size_t(report.size()));
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray report;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GE(report.size(), 3);
    EXPECT_EQ(report.left(3), QByteArray("111")) << "failed, kept, retried: " << report.toStdString();
    const QString error = QString::fromUtf8(report.mid(3));
    EXPECT_TRUE(error.contains(QLatin1String("Account.cls"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("File too large"))) << error.toStdString();
    expectSameTree(tree(copy.root()), expected);
}

TEST(VBProjectSave, ANewModuleTakesNoFileThatALineOfTheProjectNames) {
    QTemporaryDir dir;
    const QByteArray vbp = "Type=Exe\r\nClass=Old; classes\\..\\CLASS1.cls\r\nName=\"P\"\r\n";
    idetest::writeBytes(dir.filePath(QStringLiteral("P.vbp")), vbp);
    QString error;
    auto project = VBProject::Open(dir.filePath(QStringLiteral("P.vbp")), &error);
    ASSERT_TRUE(project) << error.toStdString();
    ASSERT_EQ(project->LoadProblems().size(), 1u) << "its file is missing";
    const auto added = project->VBComponents()->Add(ComponentType::ClassModule);
    ASSERT_EQ(added->Name(), QStringLiteral("Class1"));
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(added->FileName()).fileName(), QStringLiteral("Class12.cls"));

    const auto reopened = VBProject::Open(dir.filePath(QStringLiteral("P.vbp")), &error);
    ASSERT_TRUE(reopened) << error.toStdString();
    EXPECT_EQ(reopened->LoadProblems().size(), 1u) << "the old line still names a missing file";
    ASSERT_EQ(reopened->VBComponents()->Count(), 1);
    EXPECT_EQ(reopened->VBComponents()->Item(1)->FileName(), added->FileName());
}

TEST(VBProjectSave, AModuleThatIsASymbolicLinkIsWrittenThroughAndTheLinkStays) {
    const Tree expected = savedWithoutFault();
    FixtureCopy copy(QStringLiteral("Fixture"));
    ASSERT_TRUE(QDir().mkdir(copy.path("Shared")));
    ASSERT_TRUE(QFile::rename(copy.path("Classes/Account.cls"), copy.path("Shared/Account.cls")));
    ASSERT_TRUE(QFile::link(QStringLiteral("../Shared/Account.cls"), copy.path("Classes/Account.cls")));
    auto project = openCopy(copy);
    change(project);
    QString error;
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();

    Tree after = tree(copy.root());
    EXPECT_EQ(after["Classes/Account.cls"], "link to " + QFile::encodeName(copy.path("Shared/Account.cls")));
    EXPECT_EQ(after["Shared/Account.cls"], expected.at(QStringLiteral("Classes/Account.cls")));
    EXPECT_EQ(after["Shared"], "folder");
    after.erase(QStringLiteral("Shared"));
    after.erase(QStringLiteral("Shared/Account.cls"));
    after[QStringLiteral("Classes/Account.cls")] = expected.at(QStringLiteral("Classes/Account.cls"));
    expectSameTree(after, expected);
}

// The folder's own mount made read-only in a child's private mount table: the save reports the
// reason the write itself gets, not a guess from a permission check.
TEST(VBProjectSave, ASaveOnAReadOnlyMountGivesTheReasonOfTheWrite) {
    FixtureCopy copy(QStringLiteral("Fixture"));
    auto project = openCopy(copy);
    change(project);
    const Tree before = tree(copy.root());
    const auto report = childprocess::Run([&] {
        if (!childprocess::MountReadOnly(QFile::encodeName(copy.root())))
            return QByteArray("skip");
        QString error;
        const bool saved = project->Save(&error);
        return QByteArray(saved ? "1" : "0") + error.toUtf8();
    });
    ASSERT_TRUE(report);
    if (*report == "skip")
        GTEST_SKIP() << "no private mount can be made here";
    EXPECT_TRUE(report->startsWith('0')) << report->toStdString();
    EXPECT_TRUE(report->contains("Read-only file system")) << report->toStdString();
    EXPECT_FALSE(report->contains("Permission denied")) << report->toStdString();
    expectSameTree(tree(copy.root()), before);
}

// A save with nothing to write touches nothing in the folder, a journal included.
TEST(VBProjectSave, ASaveWithNothingToWriteWritesNoJournal) {
    FixtureCopy copy(QStringLiteral("Fixture"));
    auto project = openCopy(copy);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(copy.root()).constData(), &status), 0);
    const timespec changed = status.st_mtim;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    QString error;
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();
    ASSERT_EQ(::stat(QFile::encodeName(copy.root()).constData(), &status), 0);
    EXPECT_TRUE(status.st_mtim.tv_sec == changed.tv_sec && status.st_mtim.tv_nsec == changed.tv_nsec)
        << "an entry of the folder was made or removed";
}

// What a save of an earlier version killed between its renames leaves: modMain.bas replaced with its
// old file kept, the new CNew.cls in place, and a journal of the first form naming both. Opening the
// project puts modMain.bas back and says so. The project file names no CNew.cls, on disk or in a kept
// copy, so the journal alone cannot have it removed: it is left, and named.
TEST(VBProjectSave, OpeningAProjectWithAJournalPutsItsFilesBackAndSaysSo) {
    FixtureCopy copy(QStringLiteral("Fixture"));
    const Tree before = tree(copy.root());
    const QString kept = copy.path(".modMain.bas.vbide-0123abcd.tmp");
    ASSERT_EQ(
        ::link(QFile::encodeName(copy.path("modMain.bas")).constData(), QFile::encodeName(kept).constData()),
        0);
    idetest::writeBytes(copy.path(".modMain.bas.vbide-fedcba98.tmp"), "Attribute VB_Name = \"modMain\"\r\n");
    ASSERT_TRUE(QFile::remove(copy.path("modMain.bas")));
    ASSERT_TRUE(QFile::rename(copy.path(".modMain.bas.vbide-fedcba98.tmp"), copy.path("modMain.bas")));
    idetest::writeBytes(copy.path("CNew.cls"), "VERSION 1.0 CLASS\r\n");
    const Tree killed = tree(copy.root());
    const auto written = [](const QByteArray& bytes) {
        return QByteArray::number(bytes.size()) + '\t' +
               QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    };
    idetest::writeBytes(copy.path(".Fixture.vbp.vbide-journal"),
                        "vbide save journal 3\nreplacing\nmodMain.bas\t.modMain.bas.vbide-0123abcd.tmp\t"
                        ".modMain.bas.vbide-fedcba98.tmp\t" +
                            written("Attribute VB_Name = \"modMain\"\r\n") +
                            "\nCNew.cls\t\t.CNew.cls.vbide-00000001.tmp\t" +
                            written("VERSION 1.0 CLASS\r\n") + '\n');

    auto project = openCopy(copy);
    ASSERT_TRUE(project);
    Tree expected = before;
    expected["CNew.cls"] = killed.at("CNew.cls");
    expectSameTree(tree(copy.root()), expected);
    ASSERT_EQ(project->LoadProblems().size(), 2u);
    EXPECT_EQ(
        project->LoadProblems()[0].message,
        QStringLiteral("the last save was cut short, so the files it had begun to replace were put back as "
                       "they were before it: modMain.bas"));
    EXPECT_EQ(project->LoadProblems()[1].message,
              QStringLiteral("the last save was cut short, and the files its journal names that are not this "
                             "project's were left as they are: ") +
                  copy.path("CNew.cls"));
    EXPECT_EQ(project->LoadProblems()[0].file, copy.path("Fixture.vbp"));
}

// A save that adds a class, killed at a rename after the renames of its modules began: before the
// new class's file is in place, after it, or after the project file's. The project file's kept copy
// or temporary file names the new class, so it is the project's: the open removes it with the rest
// put back, says only that, and leaves the folder as it was before the save. So too where a module is
// a link to a file in another folder, which the save wrote through.
TEST(VBProjectSave, ASaveKilledBetweenItsRenamesAfterAddingAModuleIsPutBackWhole) {
    // The journal's two renames come first, then modMain.bas, Classes/Account.cls, CNew.cls and
    // Fixture.vbp, then the journal's last.
    for (const bool linked : {false, true})
        for (const int killedAt : {5, 6, 7}) {
            SCOPED_TRACE(std::to_string(killedAt) + (linked ? ", Classes/Account.cls a link" : ""));
            FixtureCopy copy(QStringLiteral("Fixture"));
            if (linked) {
                ASSERT_TRUE(QDir().mkdir(copy.path("Shared")));
                ASSERT_TRUE(QFile::rename(copy.path("Classes/Account.cls"), copy.path("Shared/Account.cls")));
                ASSERT_TRUE(
                    QFile::link(QStringLiteral("../Shared/Account.cls"), copy.path("Classes/Account.cls")));
            }
            const Tree before = tree(copy.root());
            const auto report = childprocess::Run([&] {
                auto project = openCopy(copy);
                change(project);
                if (!killatcall::KillAt(killatcall::Call::Rename, killedAt))
                    return QByteArray("skip");
                project->Save();
                return QByteArray("not killed");
            });
            ASSERT_TRUE(report);
            if (*report == "skip")
                GTEST_SKIP() << "a kill at a rename cannot be made here";
            ASSERT_EQ(*report, QByteArray());

            auto project = openCopy(copy);
            ASSERT_TRUE(project);
            Tree after = tree(copy.root());
            // What a kill while the journal was written left of it goes with the next save.
            std::erase_if(
                after, [](const auto& entry) { return entry.first.startsWith(QLatin1String("..Fixture")); });
            expectSameTree(after, before);
            ASSERT_EQ(project->LoadProblems().size(), 1u);
            EXPECT_EQ(project->LoadProblems()[0].message,
                      QStringLiteral(
                          "the last save was cut short, so the files it had begun to replace were put back "
                          "as they were before it: modMain.bas, %1/Account.cls, CNew.cls, Fixture.vbp")
                          .arg(linked ? QStringLiteral("Shared") : QStringLiteral("Classes")));
        }
}

// The first line of each module a save in the kill loop writes.
const char* const kKilledModules[] = {"modMain", "CAccount", "IShape"};

QStringList firstLines(const std::shared_ptr<VBProject>& project) {
    QStringList lines;
    for (const char* name : kKilledModules)
        lines.append(project->VBComponents()->Item(QLatin1String(name))->CodeModule()->Lines(1, 1));
    return lines;
}

// What saves left beside the files. A folder's lock that a killed save left holds nothing, and goes
// with the next open or save that reads or writes a file in that folder.
QStringList leftovers(const QString& root) {
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QFileInfo(path).fileName();
        if (name.contains(QLatin1String(".vbide-")) && path != FolderLockIn(QFileInfo(path).path()))
            found.append(path);
    }
    return found;
}

// A child saves the project again and again, each save giving three modules the same new first line,
// and is killed at a random moment. Opening the project afterwards finds every module of one save:
// a save cut short between its renames is put back from its journal, and the user is told. The next
// save removes every temporary file the kills left.
TEST(VBProjectSave, ASaveKilledAtAnyMomentLeavesTheProjectWhole) {
    FixtureCopy copy(QStringLiteral("Fixture"));
    const QString journal = copy.path(".Fixture.vbp.vbide-journal");
    int putBack = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto project = VBProject::Open(copy.path("Fixture.vbp"));
            for (int generation = 1; project; ++generation) {
                for (const char* name : kKilledModules)
                    project->VBComponents()
                        ->Item(QLatin1String(name))
                        ->CodeModule()
                        ->InsertLines(1,
                                      QStringLiteral("' round %1 generation %2").arg(round).arg(generation));
                project->Save();
            }
            ::_exit(1);
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(QRandomGenerator::global()->bounded(5000, 40000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child was still saving when it was killed";

        // A save killed once its files were all in place is whole: its journal says so, and the open
        // says nothing of it.
        const bool cutShort =
            QFileInfo::exists(journal) && idetest::readBytes(journal).split('\n').value(1) != "done";
        QString error;
        auto project = VBProject::Open(copy.path("Fixture.vbp"), &error);
        ASSERT_TRUE(project) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(journal));
        const auto& problems = project->LoadProblems();
        ASSERT_EQ(problems.size(), cutShort ? 1u : 0u) << "the project file names no missing file";
        if (cutShort) {
            ++putBack;
            EXPECT_TRUE(problems[0].message.contains(QLatin1String("the last save was cut short")))
                << problems[0].text().toStdString();
        }
        const QStringList lines = firstLines(project);
        EXPECT_EQ(lines.count(lines[0]), lines.size()) << lines.join(QLatin1Char('|')).toStdString();
    }
    std::printf("%d of 60 kills cut a save short between its renames\n", putBack);

    QString error;
    auto project = VBProject::Open(copy.path("Fixture.vbp"), &error);
    ASSERT_TRUE(project) << error.toStdString();
    change(project);
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();
    EXPECT_EQ(leftovers(copy.root()).join(QLatin1Char('\n')).toStdString(), "");
}

// Runs `step` in `count` processes at once, each given its number, and returns their reports.
std::vector<QByteArray> runTogether(int count, const std::function<QByteArray(int)>& step) {
    std::vector<std::pair<pid_t, int>> children;
    for (int i = 0; i < count; ++i) {
        int channel[2];
        if (::pipe(channel) != 0)
            break;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            const QByteArray report = step(i);
            for (qsizetype done = 0; done < report.size();) {
                const ssize_t n =
                    ::write(channel[1], report.constData() + done, size_t(report.size() - done));
                if (n <= 0)
                    break;
                done += n;
            }
            ::_exit(0);
        }
        ::close(channel[1]);
        children.emplace_back(child, channel[0]);
    }
    std::vector<QByteArray> reports;
    for (const auto& [child, channel] : children) {
        QByteArray report;
        char buffer[4096];
        for (ssize_t n; (n = ::read(channel, buffer, sizeof buffer)) > 0;)
            report.append(buffer, n);
        ::close(channel);
        int status = 0;
        ::waitpid(child, &status, 0);
        reports.push_back(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? report : "ended abnormally");
    }
    return reports;
}

// Two programs save the same project again and again, each opening it anew and giving three modules
// a first line of its own. A save waits for the other's and takes none of its files for leftovers:
// every open and save succeeds, and in the end every module holds the line of the same save. Nothing
// is left beside the files but the kept copies of the modules the other program saved between one's
// open and its save, which that save named.
TEST(VBProjectSave, TwoProgramsSavingOneProjectTakeTurns) {
    FixtureCopy copy(QStringLiteral("Fixture"));
    const auto reports = runTogether(2, [&](int program) {
        QByteArray failures;
        for (int round = 0; round < 30; ++round) {
            QString error;
            auto project = VBProject::Open(copy.path("Fixture.vbp"), &error);
            if (!project) {
                failures += "open: " + error.toUtf8() + '\n';
                continue;
            }
            for (const LoadProblem& problem : project->LoadProblems())
                failures += "problem: " + problem.text().toUtf8() + '\n';
            for (const char* name : kKilledModules)
                project->VBComponents()
                    ->Item(QLatin1String(name))
                    ->CodeModule()
                    ->InsertLines(1, QStringLiteral("' program %1 round %2").arg(program).arg(round));
            if (!project->Save(&error))
                failures += "save: " + error.toUtf8() + '\n';
            for (const QString& said : project->SaveMessages())
                failures +=
                    "kept " + copy.path(said.section(QStringLiteral(" is kept in "), 1)).toUtf8() + '\n';
        }
        return failures;
    });
    ASSERT_EQ(reports.size(), 2u);
    QStringList kept;
    for (const QByteArray& report : reports) {
        QByteArray failures;
        for (const QByteArray& line : report.split('\n'))
            if (line.startsWith("kept "))
                kept.append(QString::fromUtf8(line.mid(5)));
            else if (!line.isEmpty())
                failures += line + '\n';
        EXPECT_EQ(failures.toStdString(), "");
    }
    QString error;
    auto project = VBProject::Open(copy.path("Fixture.vbp"), &error);
    ASSERT_TRUE(project) << error.toStdString();
    EXPECT_TRUE(project->LoadProblems().empty());
    const QStringList lines = firstLines(project);
    EXPECT_EQ(lines.count(lines[0]), lines.size()) << lines.join(QLatin1Char('|')).toStdString();
    QStringList left = leftovers(copy.root());
    left.sort();
    kept.sort();
    EXPECT_EQ(left.join(QLatin1Char('\n')).toStdString(), kept.join(QLatin1Char('\n')).toStdString());
}

// A save killed while it writes the file of a class it adds (here by a file-size limit the class
// outgrows) leaves temporary files, the new class's among them, though the project does not name it.
// The next save, after the project is opened again or by a program that still has it open, removes
// them all.
TEST(VBProjectSave, WhatASaveKilledWhileAddingAModuleLeftIsRemoved) {
    struct Case {
        const char* what;
        bool reopened;
    } cases[] = {{"the project opened again and saved", true},
                 {"a save by a program that had it open", false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        FixtureCopy copy(QStringLiteral("Fixture"));
        auto other = openCopy(copy);
        const auto report = childprocess::Run([&] {
            auto project = openCopy(copy);
            change(project);
            project->VBComponents()
                ->Item(QStringLiteral("CNew"))
                ->CodeModule()
                ->AddFromString(QString(64 * 1024, u'\''));
            std::signal(SIGXFSZ, [](int) { ::_exit(0); });
            rlimit limit{16 * 1024, 16 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            project->Save();
            return QByteArray("not killed");
        });
        ASSERT_TRUE(report);
        ASSERT_EQ(*report, QByteArray());
        ASSERT_EQ(QDir(copy.root())
                      .entryList({QStringLiteral(".CNew.cls.vbide-*.tmp")}, QDir::Files | QDir::Hidden)
                      .size(),
                  1);
        auto project = test.reopened ? openCopy(copy) : other;
        ASSERT_TRUE(project);
        project->VBComponents()
            ->Item(QStringLiteral("modMain"))
            ->CodeModule()
            ->InsertLines(1, QStringLiteral("' saved again"));
        QString error;
        ASSERT_TRUE(project->Save(&error)) << error.toStdString();
        EXPECT_EQ(leftovers(copy.root()).join(QLatin1Char('\n')).toStdString(), "");
    }
}

} // namespace
