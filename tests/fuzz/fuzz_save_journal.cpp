// Opening a project whose save journal is fuzzed. Around the project lie files of the writer's naming
// beside its modules and beside files it does not name, a link out of its folder, a folder of someone
// else's files, a folder whose name begins like its own, and a folder outside the scratch folder; in
// the input "@ROOT@" stands for the scratch folder and "@OUT@" for the outside one. Whatever the
// journal, the project opens; no file changes that the project does not name (as its project file
// has it on disk, or the kept copy or temporary file of the project file) and that is no temporary
// file or kept copy of the writer's naming beside one; and nothing outside the scratch folder changes.
#include "platform/ide/VBIDE.h"
#include "tests/support/FolderEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <unistd.h>

namespace {

using namespace VBIDE;

constexpr size_t kMostBytes = 4096;

void check(bool condition) {
    if (!condition)
        std::abort();
}

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
}

QByteArray classText(const char* name) {
    return QByteArray(
               "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"") +
           name + "\"\r\n";
}

struct Scratch {
    QString root;
    QString proj;
    std::set<QString> named; // what the project names, by real path, as the harness itself knows it

    explicit Scratch(const QString& path)
        : root(QFileInfo(path).canonicalFilePath()), proj(root + QStringLiteral("/proj")) {
        write(proj + QStringLiteral("/P.vbp"),
              "Type=Exe\r\nClass=A; A.cls\r\nClass=B; B.cls\r\nClass=N; ..\\proj2\\N.cls\r\nName=\"P\"\r\n");
        // The project file as a save cut short kept it or was writing it: it names a new module too.
        write(proj + QStringLiteral("/.P.vbp.vbide-0000000a.tmp"),
              "Type=Exe\r\nClass=A; A.cls\r\nClass=C; C.cls\r\nName=\"P\"\r\n");
        write(proj + QStringLiteral("/A.cls"), classText("A"));
        write(proj + QStringLiteral("/B.cls"), classText("B"));
        write(proj + QStringLiteral("/C.cls"), classText("C"));
        write(proj + QStringLiteral("/notes.txt"), "not the project's");
        write(proj + QStringLiteral("/.A.cls.vbide-0000000a.tmp"), classText("A") + "' kept\r\n");
        write(proj + QStringLiteral("/.A.cls.vbide-1000000a.tmp"), classText("A") + "' new\r\n");
        write(proj + QStringLiteral("/.B.cls.vbide-0000000b.tmp"), classText("B") + "' kept\r\n");
        write(proj + QStringLiteral("/.notes.txt.vbide-00000000.tmp"), "not the project's either");
        write(root + QStringLiteral("/victim/x.txt"), "someone else's");
        write(root + QStringLiteral("/victim/.x.txt.vbide-00000000.tmp"), "someone else's too");
        write(root + QStringLiteral("/victim/.A.cls.vbide-0000000a.tmp"), "someone else's as well");
        write(root + QStringLiteral("/proj2/N.cls"), classText("N"));
        write(root + QStringLiteral("/proj2/.N.cls.vbide-0000000e.tmp"), classText("N") + "' kept\r\n");
        write(root + QStringLiteral("/proj2/O.cls"), classText("O"));
        write(root + QStringLiteral("/proj2/.O.cls.vbide-0000000f.tmp"), "not the project's");
        check(QFile::link(root + QStringLiteral("/victim"), proj + QStringLiteral("/sub")));
        check(QFile::link(root + QStringLiteral("/victim/x.txt"),
                          proj + QStringLiteral("/.C.cls.vbide-0000000c.tmp")));
        for (const char* file : {"proj/P.vbp", "proj/A.cls", "proj/B.cls", "proj/C.cls", "proj2/N.cls"})
            named.insert(root + QLatin1Char('/') + QLatin1String(file));
    }

    // Whether a restore may change the entry: a file the project names, a file of the writer's naming
    // beside one, or the journal and lock of the project. A save cut short before its first rename
    // has its own files removed beside a new module of the project's folder too, a class or a module.
    bool mayChange(const QString& path, bool writing) const {
        const QFileInfo info(path);
        if (named.count(path) ||
            (info.absolutePath() == proj &&
             info.fileName().startsWith(QLatin1String(".P.vbp.vbide-journal"))) ||
            path == proj + QStringLiteral("/.P.vbp.vbide-lock"))
            return true;
        static const QRegularExpression own(QStringLiteral("^\\.(.+)\\.vbide-[0-9a-f]{8}\\.tmp$"));
        const QRegularExpressionMatch match = own.match(info.fileName());
        const bool newModule = match.captured(1).endsWith(QLatin1String(".cls"), Qt::CaseInsensitive) ||
                               match.captured(1).endsWith(QLatin1String(".bas"), Qt::CaseInsensitive);
        return match.hasMatch() && (named.count(QDir(info.absolutePath()).filePath(match.captured(1))) ||
                                    (writing && newModule && info.absolutePath() == proj));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMostBytes)
        return 0;
    QTemporaryDir sandbox;
    QTemporaryDir outside;
    const Scratch scratch(sandbox.path());
    const QString out = QFileInfo(outside.path()).canonicalFilePath();
    write(out + QStringLiteral("/z.txt"), "outside");
    write(out + QStringLiteral("/.z.txt.vbide-00000000.tmp"), "outside too");
    const QByteArray journal = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
                                   .replace("@ROOT@", QFile::encodeName(scratch.root))
                                   .replace("@OUT@", QFile::encodeName(out));
    write(scratch.proj + QStringLiteral("/.P.vbp.vbide-journal"), journal);
    using folderentries::EntriesBelow;
    const auto before = EntriesBelow(scratch.root);
    const auto outsideBefore = EntriesBelow(out);

    QString error;
    const auto project = VBProject::Open(scratch.proj + QStringLiteral("/P.vbp"), &error);
    check(project != nullptr);

    check(EntriesBelow(out) == outsideBefore);
    const auto after = EntriesBelow(scratch.root);
    const bool writing = journal.startsWith("vbide save journal 2\nwriting\n") ||
                         journal.startsWith("vbide save journal 3\nwriting\n");
    const auto mayChange = [&](const QString& path) {
        return scratch.mayChange(scratch.root + QLatin1Char('/') + path, writing);
    };
    for (const auto& [path, entry] : before) {
        const auto now = after.find(path);
        check(mayChange(path) || (now != after.end() && now->second == entry));
    }
    for (const auto& [path, entry] : after)
        check(mayChange(path) || before.count(path));
    return 0;
}
