// The files a project file's lines name, found on disk where the lines name them in another case or
// name files that are not there, and how often a reading lists a folder to find them.
#include "IdeTestSupport.h"
#include "platform/ide/VBIDE.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

using namespace VBIDE;
using idetest::writeBytes;

QByteArray classText(const QByteArray& name) {
    return "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"" + name +
           "\"\r\n";
}

// "ς" sorts before "σ" in a folder's listing, and both equal "Σ" without regard to case; a hidden file
// is listed like any other.
TEST(ProjectPathResolver, TakesTheExactNameElseTheFirstListedEntryEqualToItWithoutRegardToCase) {
    QTemporaryDir dir;
    for (const char* file : {"σ.cls", "ς.cls", "Shared/σ.cls", "Shared/ς.cls", "Shared/Mod.cls",
                             ".Hidden.cls", "Mods/Form.cls", "MODS/FORM.cls"})
        writeBytes(dir.filePath(QString::fromUtf8(file)), "x");
    const struct Case {
        const char* line;
        const char* file; // nullptr where none is found
    } cases[] = {
        {"σ.cls", "σ.cls"},
        {"Σ.cls", "ς.cls"},
        {"shared\\Σ.CLS", "Shared/ς.cls"},
        {"SHARED\\mod.cls", "Shared/Mod.cls"},
        {"missing.cls", nullptr},
        {"shared\\missing.cls", nullptr},
        {"shared", nullptr},
        {".HIDDEN.cls", ".Hidden.cls"},
        // Two folders of names equal without regard to case: each line is looked up in its own.
        {"Mods\\form.cls", "Mods/Form.cls"},
        {"MODS\\form.cls", "MODS/FORM.cls"},
    };
    ProjectPathResolver paths(dir.path());
    // Every line twice, as a copy of a project file may repeat one.
    for (int pass = 1; pass <= 2; ++pass)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.line) + ", read " + std::to_string(pass));
            const auto found = paths.Resolve(QString::fromUtf8(c.line));
            ASSERT_EQ(found.has_value(), c.file != nullptr);
            if (c.file) {
                EXPECT_EQ(found->toStdString(), dir.filePath(QString::fromUtf8(c.file)).toStdString());
            }
        }
}

// A file made after an open that missed it is found by the next open.
TEST(ProjectPathResolver, AFileAddedSinceTheLastOpenIsFound) {
    QTemporaryDir dir;
    const QString projectFile = dir.filePath(QStringLiteral("P.vbp"));
    writeBytes(projectFile, "Type=Exe\r\nClass=Late; late.cls\r\nName=\"P\"\r\n");
    QString error;
    auto project = VBProject::Open(projectFile, &error);
    ASSERT_TRUE(project) << error.toStdString();
    EXPECT_EQ(project->VBComponents()->Count(), 0);
    writeBytes(dir.filePath(QStringLiteral("Late.cls")), classText("Late"));
    project = VBProject::Open(projectFile, &error);
    ASSERT_TRUE(project) << error.toStdString();
    ASSERT_EQ(project->VBComponents()->Count(), 1);
    EXPECT_EQ(project->VBComponents()->Item(1)->FileName(), dir.filePath(QStringLiteral("Late.cls")));
}

// The times a folder is opened, as a listing opens it once, counted as they happen. Its closes are
// watched too, so that two opens in a row are not told as one.
class FolderOpens {
public:
    explicit FolderOpens(const QString& folder) : watch_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        ::inotify_add_watch(watch_, QFile::encodeName(folder).constData(),
                            IN_OPEN | IN_CLOSE_NOWRITE | IN_ONLYDIR);
    }
    ~FolderOpens() { ::close(watch_); }
    FolderOpens(const FolderOpens&) = delete;
    FolderOpens& operator=(const FolderOpens&) = delete;

    // The opens of the folder itself since the last call, or -1 where they cannot be watched.
    int Take() {
        int opens = 0;
        alignas(inotify_event) char events[4096];
        ssize_t n = 0;
        while ((n = ::read(watch_, events, sizeof events)) > 0)
            for (char* at = events; at < events + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len == 0 && (event->mask & IN_OPEN))
                    ++opens;
                if (event->mask & IN_Q_OVERFLOW)
                    return -1;
                at += sizeof(inotify_event) + event->len;
            }
        return watch_ < 0 ? -1 : opens;
    }

private:
    int watch_;
};

// A reading lists a folder no more often for many lines found only through its listing than for one:
// modules and their folder named in another case, modules that are not there, a line repeated in a
// kept copy of the project file, which an open after a save cut short reads, and the folder reached
// through links to itself under another spelling on each line.
TEST(ProjectPathResolver, AFolderIsListedOnceForAllTheLinesOfAReading) {
    const struct Case {
        const char* what;
        const char* line; // the n-th component line: n for "#", and "M\" n - 1 times, then "L\", for "@"
        bool copy;        // the lines are in a kept copy of the project file, beside a journal
    } cases[] = {
        {"modules named in another case", "Class=C#; c#.cls", false},
        {"their folder named in another case", "Class=C#; shared\\C#.cls", false},
        {"modules not there", "Class=Z#; Z#.cls", false},
        {"a copy repeating a module not there", "Class=Z; Z.cls", true},
        {"the folder through links to itself", "Class=C#; @c#.cls", false},
    };
    constexpr int kLines = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const auto at = [&dir](const char* name) { return dir.filePath(QLatin1String(name)); };
        for (int n = 1; n <= kLines; ++n) {
            const QByteArray name = "C" + QByteArray::number(n);
            writeBytes(dir.filePath(QString::fromLatin1(name + ".cls")), classText(name));
            writeBytes(dir.filePath(QString::fromLatin1("Shared/" + name + ".cls")), classText(name));
        }
        for (const char* link : {"l", "m"})
            QFile::link(QStringLiteral("."), at(link));
        FolderOpens opens(dir.path());
        // The folder's opens for the first `lines` lines.
        const auto openedWith = [&](int lines) {
            QByteArray named = "Type=Exe\r\n";
            for (int n = 1; n <= lines; ++n) {
                const QByteArray links = QByteArray("M\\").repeated(n - 1) + "L\\";
                named += QByteArray(c.line).replace('#', QByteArray::number(n)).replace('@', links) + "\r\n";
            }
            named += "Name=\"P\"\r\n";
            writeBytes(at("P.vbp"), c.copy ? QByteArray("Type=Exe\r\nName=\"P\"\r\n") : named);
            if (c.copy) {
                writeBytes(at(".P.vbp.vbide-0000000a.tmp"), named);
                writeBytes(at(".P.vbp.vbide-journal"), "vbide save journal 3\nreplacing\n");
            }
            opens.Take();
            QString error;
            EXPECT_TRUE(VBProject::Open(at("P.vbp"), &error)) << error.toStdString();
            return opens.Take();
        };
        const int one = openedWith(1);
        ASSERT_GT(one, 0) << "the folder's opens cannot be watched here";
        EXPECT_EQ(openedWith(kLines), one);
    }
}

} // namespace
