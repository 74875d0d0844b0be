// The one routine every writer of the system goes through: a write that fails keeps the old file and
// says why; a journal lets a killed save of several files be put back; what a kill left is removed.
#include "platform/runtime/FileReplacing.h"

#include "platform/runtime/FileReading.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/KillAtCall.h"
#include "tests/support/SyscallTrap.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <linux/openat2.h>
#include <map>
#include <numeric>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QStringList hiddenEntries(const QString& folder) {
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .filter(QRegularExpression(QStringLiteral("^\\.")));
}

const QByteArray kOld = "old bytes\r\n";
const QByteArray kNew(4096, 'n');

// The scope of a project P.vbp in `folder` that names `names` there, as classes.
vb::JournalScope projectScope(const QString& folder, const QStringList& names) {
    vb::JournalScope scope;
    scope.owner = QDir(folder).filePath(QStringLiteral("P.vbp"));
    scope.componentsOf = [folder, names](const QString&) {
        std::vector<vb::NamedComponent> components;
        for (const QString& name : names)
            components.push_back({QDir(folder).filePath(name), QStringLiteral(".cls")});
        return components;
    };
    scope.namedBy = [folder, names](const QString&) {
        QStringList files;
        for (const QString& name : names)
            files.append(QDir(folder).filePath(name));
        return files;
    };
    return scope;
}

const QStringList kModules = {QStringLiteral("a.cls"), QStringLiteral("b.cls"), QStringLiteral("c.cls")};

// "<size>\t<SHA-256>" of the bytes, as a journal of the third form records a temporary file's.
QByteArray writtenField(const QByteArray& bytes) {
    return QByteArray::number(bytes.size()) + '\t' +
           QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The report of one write: "1" or "0", then the error.
QByteArray attempt(const QString& path, const QByteArray& bytes) {
    QString error;
    const bool written = vb::WriteFileReplacing(path, bytes, &error);
    return QByteArray(written ? "1" : "0") + error.toUtf8();
}

TEST(FileReplacing, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    struct Fault {
        const char* what;
        const char* reason;
        std::function<void(const QString& file)> make;
        std::function<QByteArray(const QString& file)> write;
    } faults[] = {
        {"a file-size limit below the new file (a full disk)", "File too large", [](const QString&) {},
         [](const QString& file) {
             return childprocess::RunWithFileSizeLimit(1024, [&] { return attempt(file, kNew); })
                 .value_or("no report");
         }},
        {"a folder in place of the file", "Is a directory",
         [](const QString& file) {
             QFile::remove(file);
             QDir().mkdir(file);
         },
         [](const QString& file) { return attempt(file, kNew); }},
        {"a file marked read-only", "read-only",
         [](const QString& file) { QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup); },
         [](const QString& file) { return attempt(file, kNew); }},
        {"a piece that cannot be written", "Input/output error", [](const QString&) {},
         [](const QString& file) {
             QString error;
             const bool written = vb::WriteFileReplacing(
                 file, [](const vb::FilePieceWriter& put) { return put("half", 4) && false; }, &error);
             return QByteArray(written ? "1" : "0") + error.toUtf8();
         }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("classes.ini"));
        writeBytes(file, kOld);
        fault.make(file);
        const bool folder = QFileInfo(file).isDir();
        const QByteArray report = fault.write(file);
        EXPECT_TRUE(report.startsWith('0')) << report.toStdString();
        EXPECT_TRUE(report.contains("classes.ini")) << report.toStdString();
        EXPECT_TRUE(report.contains(fault.reason)) << report.toStdString();
        if (folder)
            EXPECT_TRUE(QFileInfo(file).isDir());
        else
            EXPECT_EQ(readBytes(file), kOld);
        EXPECT_EQ(hiddenEntries(dir.path()), QStringList()) << "no temporary file is left";
    }
}

// Root may write into any folder, so a folder without write permission stops only other users.
TEST(FileReplacing, AFolderWithoutWritePermissionKeepsTheFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into folders without write permission";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("VBADDIN.INI"));
    writeBytes(file, kOld);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray report = attempt(file, kNew);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(report.startsWith("0cannot write")) << report.toStdString();
    EXPECT_TRUE(report.contains("Permission denied")) << report.toStdString();
    EXPECT_EQ(readBytes(file), kOld);
}

TEST(FileReplacing, AWriteReplacesTheFileAndKeepsItsPermissions) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("PropBag.dat"));
    writeBytes(file, kOld);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    QString error;
    ASSERT_TRUE(vb::WriteFileReplacing(file, kNew, &error)) << error.toStdString();
    EXPECT_EQ(readBytes(file), kNew);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(hiddenEntries(dir.path()), QStringList());
}

// A save takes the digest of a file's bytes piece by piece as it writes them; an open takes it of the
// bytes read whole, and a look at a kept copy through a small buffer. Wherever the pieces split, the
// three agree, so that a module saved and only touched since is no change; and a byte changed
// anywhere changes it, so that another program's edit of the same length is seen.
TEST(FileReplacing, TheDigestASaveTakesIsTheOneAnOpenTakes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.cls"));
    const QByteArray text = QByteArray("Public Sub Total()\r\n").repeated(5);
    ASSERT_EQ(text.size(), 100);
    const auto digestRead = [&path](const QByteArray& bytes) {
        writeBytes(path, bytes);
        QByteArray read;
        vb::FileStamp opened;
        EXPECT_TRUE(vb::ReadRegularFileInto(path, vb::LinkRule::Refuse, read, &opened));
        const vb::FileResult<vb::FileStamp> looked = vb::ReadFileStamp(path, vb::LinkRule::Refuse);
        EXPECT_TRUE(looked && looked->digest == opened.digest);
        return opened.digest;
    };
    const auto digestSaved = [&path, &text](const std::vector<qsizetype>& cuts) {
        const vb::FileContent pieces = [&](const vb::FilePieceWriter& put) {
            qsizetype from = 0;
            for (const qsizetype cut : cuts) {
                if (!put(text.constData() + from, cut - from))
                    return false;
                from = cut;
            }
            return put(text.constData() + from, text.size() - from);
        };
        vb::ReplacedFiles replaced;
        QString error;
        EXPECT_TRUE(vb::WriteFilesReplacing({{path, {}, pieces}}, &error, {}, nullptr, &replaced))
            << error.toStdString();
        return replaced.stamps.size() == 1 && replaced.stamps[0] ? replaced.stamps[0]->digest : 0;
    };
    const quint64 whole = digestRead(text);
    for (qsizetype cut = 0; cut <= text.size(); ++cut)
        EXPECT_EQ(digestSaved({cut}), whole) << "cut at " << cut;
    std::vector<qsizetype> everyByte(size_t(text.size() - 1));
    std::iota(everyByte.begin(), everyByte.end(), 1);
    EXPECT_EQ(digestSaved(everyByte), whole) << "a byte at a time";
    for (qsizetype at = 0; at < text.size(); ++at) {
        QByteArray changed = text;
        changed[at] = char(changed[at] ^ 0x01);
        EXPECT_NE(digestRead(changed), whole) << "byte " << at << " changed";
    }
}

// A journaled save leaves no journal and no kept copy behind; a journal already there (a save cut
// short and not yet put back) stops the next save before it writes anything, while one of a save that
// was whole only has what is left of that save removed first.
TEST(FileReplacing, AJournaledSaveLeavesNothingBehindAndWaitsForAnEarlierOne) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.cls"));
    const QString b = dir.filePath(QStringLiteral("b.cls"));
    const QString journal = dir.filePath(QStringLiteral(".P.vbp.vbide-journal"));
    writeBytes(a, kOld);
    QString error;
    ASSERT_TRUE(vb::WriteFilesReplacing({{a, "new a"}, {b, "new b"}}, &error, journal))
        << error.toStdString();
    EXPECT_EQ(readBytes(a), QByteArray("new a"));
    EXPECT_EQ(readBytes(b), QByteArray("new b"));
    EXPECT_EQ(hiddenEntries(dir.path()), QStringList());

    writeBytes(journal, "left by a killed save");
    EXPECT_FALSE(vb::WriteFilesReplacing({{a, "newer a"}}, &error, journal));
    EXPECT_TRUE(error.contains(QLatin1String("cut short"))) << error.toStdString();
    EXPECT_EQ(readBytes(a), QByteArray("new a"));
    EXPECT_EQ(hiddenEntries(dir.path()), QStringList{QStringLiteral(".P.vbp.vbide-journal")});

    writeBytes(dir.filePath(QStringLiteral(".a.cls.vbide-0000000a.tmp")), kOld);
    writeBytes(journal, "vbide save journal 3\ndone\na.cls\t.a.cls.vbide-0000000a.tmp\t.a.cls.vbide-"
                        "1000000a.tmp\t5\t" +
                            QCryptographicHash::hash("new a", QCryptographicHash::Sha256).toHex() + '\n');
    ASSERT_TRUE(vb::WriteFilesReplacing({{a, "newer a"}}, &error, journal)) << error.toStdString();
    EXPECT_EQ(readBytes(a), QByteArray("newer a"));
    EXPECT_EQ(hiddenEntries(dir.path()), QStringList());
}

// The state a kill leaves between the first and the last rename: a.cls new with its old file kept,
// b.cls new where there was none, c.cls not yet renamed. Putting back gives every old file (b.cls goes
// again) and removes the journal; doing it again after a kill part way through finishes the work.
TEST(FileReplacing, RestoringFromAJournalPutsEveryOldFileBack) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.cls"));
    const QString b = dir.filePath(QStringLiteral("b.cls"));
    const QString c = dir.filePath(QStringLiteral("c.cls"));
    const QString keptA = dir.filePath(QStringLiteral(".a.cls.vbide-0000000a.tmp"));
    const QString keptC = dir.filePath(QStringLiteral(".c.cls.vbide-0000000c.tmp"));
    const QString journal = dir.filePath(QStringLiteral(".P.vbp.vbide-journal"));
    writeBytes(keptA, "old a");
    writeBytes(a, "new a");
    writeBytes(b, "new b");
    writeBytes(c, "old c");
    writeBytes(dir.filePath(QStringLiteral(".c.cls.vbide-1000000c.tmp")), "new c");
    ASSERT_EQ(::link(QFile::encodeName(c).constData(), QFile::encodeName(keptC).constData()), 0);
    const QByteArray entryA =
        "a.cls\t.a.cls.vbide-0000000a.tmp\t.a.cls.vbide-1000000a.tmp\t" + writtenField("new a");
    writeBytes(journal, "vbide save journal 3\nreplacing\n" + entryA +
                            "\nb.cls\t\t.b.cls.vbide-1000000b.tmp\t" + writtenField("new b") +
                            "\nc.cls\t.c.cls.vbide-0000000c.tmp\t.c.cls.vbide-1000000c.tmp\t" +
                            writtenField("new c") + '\n');
    QString error;
    const auto restored = vb::RestoreFromJournal(journal, projectScope(dir.path(), kModules), &error);
    ASSERT_TRUE(restored) << error.toStdString();
    EXPECT_EQ(restored->restored, (QStringList{a, b, c}));
    EXPECT_EQ(readBytes(a), QByteArray("old a"));
    EXPECT_FALSE(QFileInfo::exists(b));
    EXPECT_EQ(readBytes(c), QByteArray("old c"));
    EXPECT_EQ(hiddenEntries(dir.path()), QStringList());

    writeBytes(journal, "vbide save journal 3\nreplacing\n" + entryA + '\n');
    const auto again = vb::RestoreFromJournal(journal, projectScope(dir.path(), kModules), &error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_EQ(again->keptGone, QStringList{a}) << "a kept copy already put back may have been taken";
    EXPECT_EQ(readBytes(a), QByteArray("old a"));
    EXPECT_FALSE(QFileInfo::exists(journal));
}

int openDescriptors() {
    return int(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

// From here on, in this process, flushing the descriptor `fd` (fsync or fdatasync) fails as on a disk
// that lost the write.
bool failFlushOf(int fd) {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fdatasync, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fsync, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(fd), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{sizeof filter / sizeof filter[0], filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// The descriptor the `n`th file opened from now on gets while the ones before it stay open.
int nthDescriptor(int n) {
    std::vector<int> open;
    for (int i = 0; i < n; ++i)
        open.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    for (const int fd : open)
        ::close(fd);
    return open.back();
}

// A save of more files than are flushed at once: it writes them all, or, when one file cannot be
// written or flushed, no file at all, naming that file; either way it leaves no temporary file, kept
// copy or journal, and no file open.
TEST(FileReplacing, AJournaledSaveOfManyFilesIsWholeOrNothing) {
    constexpr int kFiles = 150;
    struct Case {
        const char* what;
        int failing; // the file that fails, -1 for none
        const char* reason;
        std::function<bool()> fault; // made in the child just before the save
    } cases[] = {
        {"nothing fails", -1, "", [] { return true; }},
        {"only three files can be open at once", -1, "",
         [] {
             const rlimit limit{rlim_t(nthDescriptor(3) + 1), rlim_t(nthDescriptor(3) + 1)};
             return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
         }},
        {"the third file's flush fails", 2, "Input/output error",
         [] { return failFlushOf(nthDescriptor(3)); }},
        {"a file of a later batch outgrows a file-size limit", 100, "File too large",
         [] {
             childprocess::LimitFileSize(16384);
             return true;
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QTemporaryDir dir;
        const QString journal = dir.filePath(QStringLiteral(".P.vbp.vbide-journal"));
        std::vector<vb::PendingFile> files;
        for (int i = 0; i < kFiles; ++i) {
            const QString path = dir.filePath(QStringLiteral("C%1.cls").arg(i));
            if (i % 3)
                writeBytes(path, kOld);
            files.push_back(
                {path, i == test.failing ? QByteArray(32768, 'n') : "new " + QByteArray::number(i)});
        }
        const auto report = childprocess::Run([&] {
            const int before = openDescriptors();
            if (!test.fault())
                return QByteArray("skip");
            QString error;
            const bool saved = vb::WriteFilesReplacing(files, &error, journal);
            return QByteArray(saved ? "1" : "0") + QByteArray::number(openDescriptors() - before) + ' ' +
                   error.toUtf8();
        });
        ASSERT_TRUE(report);
        if (*report == "skip")
            GTEST_SKIP() << "this fault cannot be made here: " << test.what;
        const bool saved = test.failing < 0;
        EXPECT_TRUE(report->startsWith(saved ? "10 " : "00 ")) << report->toStdString();
        if (!saved) {
            const QString name = QStringLiteral("C%1.cls").arg(test.failing);
            EXPECT_TRUE(report->contains("cannot write " + QFile::encodeName(dir.filePath(name)) + ": " +
                                         test.reason))
                << report->toStdString();
        }
        for (int i = 0; i < kFiles; ++i) {
            const QString& path = files[size_t(i)].path;
            if (saved)
                EXPECT_EQ(readBytes(path), files[size_t(i)].bytes) << i;
            else if (i % 3)
                EXPECT_EQ(readBytes(path), kOld) << i;
            else
                EXPECT_FALSE(QFileInfo::exists(path)) << i;
        }
        EXPECT_EQ(hiddenEntries(dir.path()), QStringList());
    }
}

// The calls of a folder's flush: its open, and its fsync (a file's flush is fdatasync).
enum class FolderCall { Open, Flush };

// The calls of that kind this process may still make before the next one fails with `folderFailure`.
int folderCallsLeft = 0;
int folderFailure = 0;

void folderCallOrFail(int, siginfo_t* info, void* context) {
#if defined(__x86_64__)
    greg_t* registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    const int saved = errno;
    long done = -folderFailure;
    if (--folderCallsLeft != 0) {
        // Made as a call the filter lets through: a trapped call in the handler would end the process.
        if (info->si_syscall == SYS_fsync) {
            done = ::syscall(SYS_fdatasync, int(registers[REG_RDI]));
        } else {
            open_how how{};
            how.flags = __u64(registers[REG_RDX]) & 0xffffffffu;
            how.mode = how.flags & O_CREAT ? __u64(registers[REG_R10]) & 07777 : 0;
            done = ::syscall(SYS_openat2, int(registers[REG_RDI]), registers[REG_RSI], &how, sizeof how);
        }
        done = done < 0 ? -errno : done;
    }
    registers[REG_RAX] = done;
    errno = saved;
#else
    (void)info;
    (void)context;
#endif
}

// From here on, in this process, the `n`th open of a folder or the `n`th folder flush fails with
// `error`; false where this cannot be arranged.
bool failFolderCall(FolderCall call, int n, int error) {
#if defined(__x86_64__)
    folderCallsLeft = n;
    folderFailure = error;
    sock_filter flushes[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fsync, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_filter opens[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_DIRECTORY, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return call == FolderCall::Flush ? syscalltrap::Install(folderCallOrFail, flushes)
                                     : syscalltrap::Install(folderCallOrFail, opens);
#else
    (void)call;
    (void)n;
    (void)error;
    return false;
#endif
}

// A save of shared/S1.cls (and of P.vbp beside the journal, where the case says so), its journal in
// the folder above: the folders the files were renamed into are flushed first, in the order of their
// paths, then the journal's once it says the save was whole. A folder the file system cannot flush
// (no flush of folders, or a folder this user may write but not read) is passed over: the save is
// whole and leaves nothing. Any other failure of the folders renamed into fails the save as a failed
// rename does: the files back as they were, the folder and the reason named, nothing left. Where the
// journal's folder fails so once the save was whole, the save's files are in place and the kept copy
// stays with the journal that says the save was whole, which the next save finishes.
TEST(FileReplacing, AFolderASaveCannotFlushIsNotIgnored) {
    enum class Outcome { Whole, Failed, DoneJournalLeft };
    const struct Case {
        const char* what;
        FolderCall call;
        int failing; // the call of that kind that fails
        int error;
        bool withProject;
        Outcome outcome;
        const char* report; // %1 stands for the shared folder
    } cases[] = {
        {"a module's folder with no flush of folders", FolderCall::Flush, 1, EINVAL, false, Outcome::Whole,
         "1 "},
        {"a module's folder whose file system flushes no folder", FolderCall::Flush, 1, EOPNOTSUPP, false,
         Outcome::Whole, "1 "},
        {"a module's folder that refuses a flush through a descriptor open for reading", FolderCall::Flush, 1,
         EBADF, false, Outcome::Whole, "1 "},
        {"a module's folder this user may not read", FolderCall::Open, 1, EACCES, false, Outcome::Whole,
         "1 "},
        {"a module's folder the system lets no one open", FolderCall::Open, 1, EPERM, false, Outcome::Whole,
         "1 "},
        {"the journal's folder with no flush of folders once the save was whole", FolderCall::Flush, 2,
         EINVAL, false, Outcome::Whole, "1 "},
        {"the journal's folder this user may not read once the save was whole", FolderCall::Open, 2, EACCES,
         false, Outcome::Whole, "1 "},
        {"the folder the module went into", FolderCall::Flush, 1, EIO, false, Outcome::Failed,
         "0 cannot flush the folder %1 to the disk: Input/output error"},
        {"the folder the module went into, on a file system made read-only", FolderCall::Flush, 1, EROFS,
         false, Outcome::Failed, "0 cannot flush the folder %1 to the disk: Read-only file system"},
        {"the module's folder, another than the project's and the journal's", FolderCall::Flush, 2, EIO, true,
         Outcome::Failed, "0 cannot flush the folder %1 to the disk: Input/output error"},
        {"the journal's folder once it says the save was whole", FolderCall::Flush, 2, EIO, false,
         Outcome::DoneJournalLeft, "1 "},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QTemporaryDir dir;
        const QDir root(dir.path());
        ASSERT_TRUE(root.mkdir(QStringLiteral("shared")));
        const QString shared = root.filePath(QStringLiteral("shared"));
        const QString module = root.filePath(QStringLiteral("shared/S1.cls"));
        const QString project = root.filePath(QStringLiteral("P.vbp"));
        writeBytes(module, kOld);
        writeBytes(project, kOld);
        std::vector<vb::PendingFile> files;
        if (test.withProject)
            files.push_back({project, kNew});
        files.push_back({module, kNew});
        const QString journal = root.filePath(QStringLiteral(".P.vbp.vbide-journal"));
        const auto report = childprocess::Run([&] {
            if (!failFolderCall(test.call, test.failing, test.error))
                return QByteArray("skip");
            QString error;
            const bool saved = vb::WriteFilesReplacing(files, &error, journal);
            return QByteArray(saved ? "1 " : "0 ") + error.toUtf8();
        });
        ASSERT_TRUE(report);
        if (*report == "skip")
            GTEST_SKIP() << "a failing flush cannot be made here";
        EXPECT_EQ(report->toStdString(),
                  QString::fromLatin1(test.report).replace(QStringLiteral("%1"), shared).toStdString());
        EXPECT_EQ(readBytes(project), test.withProject && test.outcome != Outcome::Failed ? kNew : kOld);
        if (test.outcome != Outcome::DoneJournalLeft) {
            EXPECT_EQ(readBytes(module), test.outcome == Outcome::Whole ? kNew : kOld);
            EXPECT_EQ(hiddenEntries(dir.path()), QStringList());
            EXPECT_EQ(hiddenEntries(shared), QStringList());
            continue;
        }
        EXPECT_EQ(readBytes(module), kNew);
        EXPECT_EQ(readBytes(journal).split('\n').value(1), "done");
        ASSERT_EQ(hiddenEntries(shared).size(), 1);
        EXPECT_EQ(readBytes(QDir(shared).filePath(hiddenEntries(shared)[0])), kOld);
        QString error;
        ASSERT_TRUE(vb::WriteFilesReplacing({{module, "newer"}}, &error, journal)) << error.toStdString();
        EXPECT_EQ(hiddenEntries(dir.path()), QStringList());
        EXPECT_EQ(hiddenEntries(shared), QStringList());
    }
}

TEST(FileReplacing, OnlyTheRoutinesOwnLeftoversBesideNamedFilesAreRemoved) {
    struct Entry {
        const char* name;
        bool removed;
    } entries[] = {
        {".Class1.cls.vbide-0123abcd.tmp", true},
        {".P.vbp.vbide-ffffffff.tmp", true},
        {".Class1.cls.vbide-0123ABCD.tmp", false}, // not the routine's digits
        {".Class1.cls.vbide-0123abc.tmp", false},
        {".Class1.cls.vbide-0123abcde.tmp", false},
        {".Class1.cls.vbide-zzzzzzzz.tmp", false},
        {".Class1.cls.backup-0000000a.tmp", false}, // another program's naming
        {".Class1.cls.saved-0000000a.tmp", false},  // and one whose mark is as long as the routine's
        {".Other.cls.vbide-0123abcd.tmp", false},   // beside a file the project does not name
        {".Class1.cls.vbide-0123abcd.tmp~", false},
        {"Class1.cls.vbide-0123abcd.tmp", false},
        {".P.vbp.vbide-journal", false},
    };
    QTemporaryDir dir;
    writeBytes(dir.filePath(QStringLiteral("Class1.cls")), kOld);
    writeBytes(dir.filePath(QStringLiteral("P.vbp")), kOld);
    for (const Entry& entry : entries)
        writeBytes(dir.filePath(QLatin1String(entry.name)), "x");
    vb::RemoveLeftTemporaries(
        {dir.filePath(QStringLiteral("P.vbp")), dir.filePath(QStringLiteral("Class1.cls"))});
    for (const Entry& entry : entries)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QLatin1String(entry.name))), !entry.removed) << entry.name;
    EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("Class1.cls"))), kOld);
}

// Every entry below a folder with its bytes, hidden ones included.
std::map<QString, QByteArray> folderState(const QString& folder) {
    std::map<QString, QByteArray> state;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        state[name] = readBytes(QDir(folder).filePath(name));
    return state;
}

// The folder without the journal's own temporary files, which a kill while the journal was written
// leaves and the project's next save removes.
std::map<QString, QByteArray> withoutJournalTemporaries(std::map<QString, QByteArray> state) {
    std::erase_if(state, [](const auto& entry) { return entry.first.startsWith(QLatin1String("..P.vbp")); });
    return state;
}

// A save of a.cls, b.cls (both there before) and the new c.cls, killed at each moment of it, its
// kept copies hard links or (where the file system has no links) copies. Its journal is put back in
// the folder it is found in, wherever the save wrote it: the folder itself, a copy of it (the original
// stays as the kill left it; the copy's files are all new files, and hard links are copies there) or
// the folder moved. Each file is back as it was before the save, or, for a save killed once every file
// was in place, as the save wrote it.
TEST(FileReplacing, ASaveCutShortIsPutBackInTheFolderItsJournalIsFoundIn) {
    using killatcall::Call;
    const QStringList names = {QStringLiteral("a.cls"), QStringLiteral("b.cls"), QStringLiteral("c.cls")};
    const std::map<QString, QByteArray> old = {{names[0], "old a"}, {names[1], "old b"}};
    const std::map<QString, QByteArray> saved = {
        {names[0], "new a.cls"}, {names[1], "new b.cls"}, {names[2], "new c.cls"}};
    struct Moment {
        const char* what;
        Call call;
        int n; // the journal's renames come first: before the first temporary file and before the
               // first rename of a file, then a.cls, b.cls and c.cls, then once every file is in place
        bool whole;
        bool told; // the files are named as put back
    } moments[] = {
        {"while its temporary files are written", Call::Rename, 2, false, false},
        {"before its first file is replaced", Call::Rename, 3, false, true},
        {"between its renames", Call::Rename, 5, false, true},
        {"after its last file is replaced", Call::Rename, 6, false, true},
        {"while its kept copies go", Call::Unlink, 1, true, false},
    };
    struct Place {
        const char* what;
        std::function<QString(const QString& folder, const QString& other)> place; // gives the folder opened
    } places[] = {
        {"the folder where it was", [](const QString& folder, const QString&) { return folder; }},
        {"a copy of the folder",
         [](const QString& folder, const QString& other) {
             for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
                 QFile::copy(QDir(folder).filePath(name), QDir(other).filePath(name));
             return other;
         }},
        {"the folder moved",
         [](const QString& folder, const QString& other) {
             QDir().rmdir(other);
             return QDir().rename(folder, other) ? other : QString();
         }},
    };
    for (const Moment& moment : moments)
        for (const Place& place : places)
            for (const bool copies : {false, true}) {
                SCOPED_TRACE(std::string(moment.what) + ", " + place.what +
                             (copies ? ", kept copies copied" : ", kept copies linked"));
                QTemporaryDir root;
                const QString folder = root.filePath(QStringLiteral("P"));
                const QString other = root.filePath(QStringLiteral("Q"));
                QDir().mkpath(folder);
                QDir().mkpath(other);
                writeBytes(QDir(folder).filePath(names[0]), "old a");
                writeBytes(QDir(folder).filePath(names[1]), "old b");
                std::vector<vb::PendingFile> files;
                for (const QString& name : names)
                    files.push_back({QDir(folder).filePath(name), "new " + name.toLatin1()});
                const QString journalName = QStringLiteral(".P.vbp.vbide-journal");
                const auto report = childprocess::Run([&] {
                    if (!killatcall::KillAt(moment.call, moment.n, copies))
                        return QByteArray("skip");
                    vb::WriteFilesReplacing(files, nullptr, QDir(folder).filePath(journalName));
                    return QByteArray("not killed");
                });
                ASSERT_TRUE(report);
                if (*report == "skip")
                    GTEST_SKIP() << "a kill at a rename cannot be made here";
                ASSERT_EQ(*report, QByteArray());
                ASSERT_TRUE(QFileInfo::exists(QDir(folder).filePath(journalName)));
                const auto killed = folderState(folder);

                const QString opened = place.place(folder, other);
                ASSERT_FALSE(opened.isEmpty());
                QString error;
                const auto restored = vb::RestoreFromJournal(QDir(opened).filePath(journalName),
                                                             projectScope(opened, names), &error);
                ASSERT_TRUE(restored) << error.toStdString();
                EXPECT_EQ(restored->restored, moment.told ? (QStringList{QDir(opened).filePath(names[0]),
                                                                         QDir(opened).filePath(names[1]),
                                                                         QDir(opened).filePath(names[2])})
                                                          : QStringList());
                EXPECT_TRUE(restored->changed.empty() && restored->keptGone.isEmpty() &&
                            restored->leftAlone.isEmpty() && restored->refused.isEmpty());
                EXPECT_EQ(restored->done, moment.whole);
                EXPECT_EQ(withoutJournalTemporaries(folderState(opened)), moment.whole ? saved : old);
                if (opened != folder && QFileInfo::exists(folder)) {
                    EXPECT_EQ(folderState(folder), killed) << "the folder copied from is not touched";
                }
            }
}

// What a restore said of its files, by name.
QString told(const vb::JournalRestore& done) {
    QStringList said;
    for (const QString& file : done.restored)
        said.append(QStringLiteral("restored ") + QFileInfo(file).fileName());
    for (const QString& file : done.keptGone)
        said.append(QStringLiteral("kept copy gone ") + QFileInfo(file).fileName());
    for (const auto& [file, kept] : done.changed)
        said.append(QStringLiteral("changed ") + QFileInfo(file).fileName() +
                    (kept.isEmpty() ? QString() : QStringLiteral(", kept in ") + QFileInfo(kept).fileName()));
    for (const QString& file : done.leftAlone + done.refused)
        said.append(QStringLiteral("left ") + QFileInfo(file).fileName());
    return said.join(QStringLiteral("; "));
}

// A journal of the third form knows the files its save put in place by their bytes. A save cut short
// wrote "new a" into a.cls, keeping "old a"; what the restore finds there decides: the save's bytes get
// the old file back (or go, where there was none), the old file stays, and anything else is another
// program's (the other project of a shared folder, or a user's file a received journal names): it is
// left as it is, its kept copy beside it, and named.
TEST(FileReplacing, AJournalOfTheThirdFormPutsBackOnlyWhatItsSaveWrote) {
    const QString kept = QStringLiteral(".a.cls.vbide-0000000a.tmp");
    const QString temporary = QStringLiteral(".a.cls.vbide-1000000a.tmp");
    const QByteArray entry =
        "a.cls\t.a.cls.vbide-0000000a.tmp\t.a.cls.vbide-1000000a.tmp\t" + writtenField("new a");
    const QByteArray made = "a.cls\t\t.a.cls.vbide-1000000a.tmp\t" + writtenField("new a");
    using State = std::map<QString, QByteArray>;
    struct Case {
        const char* what;
        QByteArray entry;
        std::function<void(const QDir&)> make;
        const char* told;
        State after;         // the folder's files, read through links
        bool folder = false; // a.cls is a folder
    } cases[] = {
        {"the save's bytes in place", entry,
         [&](const QDir& dir) {
             writeBytes(dir.filePath(QStringLiteral("a.cls")), "new a");
             writeBytes(dir.filePath(kept), "old a");
         },
         "restored a.cls", State{{QStringLiteral("a.cls"), "old a"}}},
        {"the save's bytes in a file it made", made,
         [&](const QDir& dir) { writeBytes(dir.filePath(QStringLiteral("a.cls")), "new a"); },
         "restored a.cls", State{}},
        {"the old file still in place, kept as a link", entry,
         [&](const QDir& dir) {
             writeBytes(dir.filePath(QStringLiteral("a.cls")), "old a");
             ASSERT_EQ(::link(QFile::encodeName(dir.filePath(QStringLiteral("a.cls"))).constData(),
                              QFile::encodeName(dir.filePath(kept)).constData()),
                       0);
             writeBytes(dir.filePath(temporary), "new a");
         },
         "restored a.cls", State{{QStringLiteral("a.cls"), "old a"}}},
        {"the old file still in place, kept as a copy", entry,
         [&](const QDir& dir) {
             writeBytes(dir.filePath(QStringLiteral("a.cls")), "old a");
             writeBytes(dir.filePath(kept), "old a");
             writeBytes(dir.filePath(temporary), "new a");
         },
         "restored a.cls", State{{QStringLiteral("a.cls"), "old a"}}},
        {"a file the save had not made yet", made,
         [&](const QDir& dir) { writeBytes(dir.filePath(temporary), "new a"); }, "restored a.cls", State{}},
        {"another program's bytes, the kept copy gone", entry,
         [&](const QDir& dir) { writeBytes(dir.filePath(QStringLiteral("a.cls")), "p1's a"); },
         "kept copy gone a.cls", State{{QStringLiteral("a.cls"), "p1's a"}}},
        {"another program's bytes", entry,
         [&](const QDir& dir) {
             writeBytes(dir.filePath(QStringLiteral("a.cls")), "p1's a");
             writeBytes(dir.filePath(kept), "old a");
             writeBytes(dir.filePath(temporary), "new a");
         },
         "changed a.cls, kept in .a.cls.vbide-0000000a.tmp",
         State{{QStringLiteral("a.cls"), "p1's a"}, {kept, "old a"}}},
        {"another program's bytes, as long as the old file's", entry,
         [&](const QDir& dir) {
             writeBytes(dir.filePath(QStringLiteral("a.cls")), "old b");
             writeBytes(dir.filePath(kept), "old a");
         },
         "changed a.cls, kept in .a.cls.vbide-0000000a.tmp",
         State{{QStringLiteral("a.cls"), "old b"}, {kept, "old a"}}},
        {"a link in its place", entry,
         [&](const QDir& dir) {
             QFile::link(dir.filePath(QStringLiteral("elsewhere")), dir.filePath(QStringLiteral("a.cls")));
             writeBytes(dir.filePath(kept), "old a");
         },
         "changed a.cls, kept in .a.cls.vbide-0000000a.tmp",
         State{{QStringLiteral("a.cls"), "<unreadable>"}, {kept, "old a"}}},
        {"a folder in the place of a file the save made", made,
         [&](const QDir& dir) { dir.mkdir(QStringLiteral("a.cls")); }, "changed a.cls", State{}, true},
        {"no file where one was kept", entry,
         [&](const QDir& dir) { writeBytes(dir.filePath(kept), "old a"); },
         "changed a.cls, kept in .a.cls.vbide-0000000a.tmp", State{{kept, "old a"}}},
        {"a made-up digest naming a user's file, with a kept copy shipped beside it",
         "notes.txt\t.notes.txt.vbide-00000000.tmp\t\t5\t" + QByteArray(64, 'e'),
         [&](const QDir& dir) {
             writeBytes(dir.filePath(QStringLiteral("notes.txt")), "notes");
             writeBytes(dir.filePath(QStringLiteral(".notes.txt.vbide-00000000.tmp")), "shipped");
         },
         "left notes.txt",
         State{{QStringLiteral("notes.txt"), "notes"},
               {QStringLiteral(".notes.txt.vbide-00000000.tmp"), "shipped"}}},
        {"a made-up digest naming a user's file as made by the save",
         "notes.txt\t\t\t5\t" + QByteArray(64, 'e'),
         [&](const QDir& dir) { writeBytes(dir.filePath(QStringLiteral("notes.txt")), "notes"); },
         "left notes.txt", State{{QStringLiteral("notes.txt"), "notes"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QTemporaryDir dir;
        test.make(QDir(dir.path()));
        const QString journal = dir.filePath(QStringLiteral(".P.vbp.vbide-journal"));
        writeBytes(journal, "vbide save journal 3\nreplacing\n" + test.entry + '\n');
        QString error;
        const auto restored = vb::RestoreFromJournal(
            journal, projectScope(dir.path(), {QStringLiteral("a.cls"), QStringLiteral("notes.txt")}),
            &error);
        ASSERT_TRUE(restored) << error.toStdString();
        EXPECT_EQ(told(*restored), QLatin1String(test.told));
        EXPECT_EQ(folderState(dir.path()), test.after);
        EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("a.cls"))).isDir(), test.folder);
    }
}

// A journal of an earlier form cannot tell the files its save wrote from files written since (here
// b.cls, written after the save was cut short): it puts nothing back, is set aside, and names the kept
// copies that hold the text from before its save.
TEST(FileReplacing, AJournalOfAnEarlierFormPutsNothingBackAndNamesItsKeptCopies) {
    const struct Case {
        const char* what;
        QByteArray journal; // {dir} stands for the folder
    } cases[] = {
        {"the first form", "vbide save journal 1\n{dir}/a.cls\t{dir}/.a.cls.vbide-0000000a.tmp\n{dir}/b.cls\t"
                           "{dir}/.b.cls.vbide-0000000b.tmp\n"},
        {"the second form", "vbide save journal 2\nreplacing\na.cls\t.a.cls.vbide-0000000a.tmp\t.a.cls.vbide-"
                            "1000000a.tmp\nb.cls\t.b.cls.vbide-0000000b.tmp\t.b.cls.vbide-1000000b.tmp\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QTemporaryDir dir;
        writeBytes(dir.filePath(QStringLiteral("a.cls")), "new a");
        writeBytes(dir.filePath(QStringLiteral(".a.cls.vbide-0000000a.tmp")), "old a");
        writeBytes(dir.filePath(QStringLiteral("b.cls")), "b written since");
        writeBytes(dir.filePath(QStringLiteral(".b.cls.vbide-0000000b.tmp")), "old b");
        const QString journal = dir.filePath(QStringLiteral(".P.vbp.vbide-journal"));
        writeBytes(journal, QByteArray(test.journal).replace("{dir}", QFile::encodeName(dir.path())));
        QString error;
        const auto restored = vb::RestoreFromJournal(journal, projectScope(dir.path(), kModules), &error);
        ASSERT_TRUE(restored) << error.toStdString();
        EXPECT_TRUE(restored->earlier);
        EXPECT_EQ(restored->setAside, journal + QStringLiteral(".damaged"));
        EXPECT_EQ(told(*restored), QString());
        EXPECT_EQ(restored->keptCopies,
                  (QStringList{dir.filePath(QStringLiteral(".a.cls.vbide-0000000a.tmp")),
                               dir.filePath(QStringLiteral(".b.cls.vbide-0000000b.tmp"))}));
        EXPECT_EQ(folderState(dir.path()),
                  (std::map<QString, QByteArray>{
                      {QStringLiteral("a.cls"), "new a"},
                      {QStringLiteral(".a.cls.vbide-0000000a.tmp"), "old a"},
                      {QStringLiteral("b.cls"), "b written since"},
                      {QStringLiteral(".b.cls.vbide-0000000b.tmp"), "old b"},
                      {QStringLiteral(".P.vbp.vbide-journal.damaged"),
                       QByteArray(test.journal).replace("{dir}", QFile::encodeName(dir.path()))}}));
    }
}

// A kept copy that is gone (another program took it) leaves its file as it is; the restore puts back
// the rest, says which file it could not put back, and is done, so that the project opens and saves.
TEST(FileReplacing, ARestoreThatFindsAKeptCopyTakenPutsBackTheRestAndSaysSo) {
    QTemporaryDir dir;
    const QString journal = dir.filePath(QStringLiteral(".P.vbp.vbide-journal"));
    writeBytes(dir.filePath(QStringLiteral("a.cls")), "new a");
    writeBytes(dir.filePath(QStringLiteral("b.cls")), "new b");
    writeBytes(dir.filePath(QStringLiteral(".b.cls.vbide-0000000b.tmp")), "old b");
    writeBytes(journal, "vbide save journal 3\nreplacing\na.cls\t.a.cls.vbide-0000000a.tmp\t.a.cls.vbide-"
                        "1000000a.tmp\t" +
                            writtenField("new a") +
                            "\nb.cls\t.b.cls.vbide-0000000b.tmp\t.b.cls.vbide-1000000b.tmp\t" +
                            writtenField("new b") + '\n');
    QString error;
    const auto restored = vb::RestoreFromJournal(journal, projectScope(dir.path(), kModules), &error);
    ASSERT_TRUE(restored) << error.toStdString();
    EXPECT_EQ(restored->restored, QStringList{dir.filePath(QStringLiteral("b.cls"))});
    EXPECT_EQ(restored->keptGone, QStringList{dir.filePath(QStringLiteral("a.cls"))});
    EXPECT_FALSE(QFileInfo::exists(journal));
    EXPECT_EQ(folderState(dir.path()), (std::map<QString, QByteArray>{{QStringLiteral("a.cls"), "new a"},
                                                                      {QStringLiteral("b.cls"), "old b"}}));
}

// A save of P.vbp that adds more classes in another folder than the floor of a journal's lines, killed
// once every temporary file was written, the project file's too, which alone names the new classes
// (their files are not there yet). The restore reads its journal, not taking it for one longer than the
// project can need, and removes every file the save wrote.
TEST(FileReplacing, ASaveThatAddedClassesInAnotherFolderIsReadBeyondTheFloor) {
    constexpr int kAdded = 4100;
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("p"));
    const QString shared = root.filePath(QStringLiteral("shared"));
    QDir().mkpath(folder);
    QDir().mkpath(shared);
    // Here a project file names one component a line, by its path from the project's folder.
    vb::JournalScope scope;
    scope.owner = QDir(folder).filePath(QStringLiteral("P.vbp"));
    scope.componentsOf = [folder](const QString& projectFile) {
        std::vector<vb::NamedComponent> components;
        for (const QByteArray& line : readBytes(projectFile).split('\n'))
            if (!line.isEmpty())
                components.push_back(
                    {QDir(folder).filePath(QString::fromLatin1(line)), QStringLiteral(".cls")});
        return components;
    };
    scope.newExtensions = {QStringLiteral(".cls")};
    writeBytes(scope.owner, "a.cls\n");
    writeBytes(QDir(folder).filePath(QStringLiteral("a.cls")), kOld);
    std::vector<vb::PendingFile> files;
    QByteArray project = "a.cls\n";
    for (int i = 0; i < kAdded; ++i) {
        const QString name = QStringLiteral("S%1.cls").arg(i);
        files.push_back({QDir(shared).filePath(name), "new " + name.toLatin1()});
        project += "../shared/" + name.toLatin1() + '\n';
    }
    files.push_back({scope.owner, project});
    const QString journal = QDir(folder).filePath(QStringLiteral(".P.vbp.vbide-journal"));
    const auto report = childprocess::Run([&] {
        // The journal's first rename is its own; the second would say the save replaces files.
        if (!killatcall::KillAt(killatcall::Call::Rename, 2))
            return QByteArray("skip");
        vb::WriteFilesReplacing(files, nullptr, journal, &scope);
        return QByteArray("not killed");
    });
    ASSERT_TRUE(report);
    if (*report == "skip")
        GTEST_SKIP() << "a kill at a rename cannot be made here";
    ASSERT_EQ(*report, QByteArray());
    ASSERT_EQ(folderState(shared).size(), size_t(kAdded));

    QString error;
    const auto restored = vb::RestoreFromJournal(journal, scope, &error);
    ASSERT_TRUE(restored) << error.toStdString();
    EXPECT_EQ(restored->unreadable.toStdString(), "");
    EXPECT_EQ(told(*restored), QString());
    EXPECT_FALSE(QFileInfo::exists(journal));
    EXPECT_EQ(folderState(shared).size(), 0u);
    EXPECT_EQ(withoutJournalTemporaries(folderState(folder)),
              (std::map<QString, QByteArray>{{QStringLiteral("P.vbp"), "a.cls\n"},
                                             {QStringLiteral("a.cls"), kOld}}));
}

} // namespace
