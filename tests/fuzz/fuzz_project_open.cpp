// Opening a project whose project file and file names are fuzzed. The input is a list of files to
// make, one path a line relative to the project folder ("\" or "/", a trailing one makes a folder),
// then a line "--", then the project file. The files get module text by their extension. Whatever
// the names, every component line loads one module or gives one problem, a loaded module is the file
// its line names (ignoring case), a save without changes writes nothing, and a save that adds a class
// either writes a project that opens to the same modules and the new one, or fails and leaves every
// file as it was.
#include "platform/ide/VBIDE.h"
#include "tests/support/FolderEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>

namespace {

using namespace VBIDE;

constexpr int kProjectDepth = 2; // the project folder lies this deep in the sandbox
constexpr int kMostFiles = 16;

void check(bool condition) {
    if (!condition)
        std::abort();
}

// A path as a project line gives it: trimmed, without enclosing quotes, with "/" separators.
QString plainPath(const QString& written) {
    QString path = written.trimmed();
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2);
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Whether a relative path stays inside the sandbox, so that the harness never reads or writes
// anything else on the machine.
bool staysInside(const QString& path) {
    if (path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)))
        return false;
    int depth = kProjectDepth;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            --depth;
        else if (part != QLatin1String("."))
            ++depth;
        if (depth < 0)
            return false;
    }
    return true;
}

QByteArray moduleText(const QString& fileName) {
    const QFileInfo info(fileName);
    const QByteArray name = info.completeBaseName().toLatin1();
    const QString extension = info.suffix().toLower();
    const QByteArray attribute = "Attribute VB_Name = \"" + name + "\"\r\n";
    if (extension == QLatin1String("cls"))
        return "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n" + attribute +
               "Option Explicit\r\n";
    if (extension == QLatin1String("bas"))
        return attribute;
    if (extension == QLatin1String("frm") || extension == QLatin1String("ctl"))
        return "VERSION 5.00\r\nBegin VB.Form " + name + " \r\nEnd\r\n" + attribute;
    return name;
}

struct Input {
    QStringList files;
    QByteArray project;
};

std::optional<Input> parse(const QByteArray& bytes) {
    const qsizetype separator = bytes.startsWith("--\n") ? 0 : bytes.indexOf("\n--\n");
    if (separator < 0)
        return std::nullopt;
    Input input;
    const QString list = QString::fromLatin1(bytes.left(separator));
    input.files = list.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    input.project = bytes.mid(separator + (separator == 0 ? 3 : 4));
    if (input.files.size() > kMostFiles)
        return std::nullopt;
    for (QString& file : input.files) {
        file = plainPath(file);
        if (file.size() > 200 || !staysInside(file))
            return std::nullopt;
    }
    for (const ProjectComponentLine& line : ProjectFile::Read(input.project).ComponentLines())
        if (!staysInside(plainPath(line.path)))
            return std::nullopt;
    return input;
}

void make(const QString& folder, const Input& input) {
    for (const QString& file : input.files) {
        const QString path = QDir::cleanPath(folder + QLatin1Char('/') + file);
        if (file.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(path);
            continue;
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(moduleText(path));
    }
}

struct Loaded {
    std::map<QString, QString> modules; // file by component name
    std::multiset<QString> problems;    // without their line numbers, which a new line moves
};

Loaded checkOpened(const std::shared_ptr<VBProject>& project, const QString& folder) {
    const auto bytes = ReadFileBytes(project->FileName());
    check(bytes.has_value());
    const auto lines = ProjectFile::Read(*bytes).ComponentLines();
    const auto components = project->VBComponents();
    Loaded loaded;
    check(size_t(components->Count()) + project->LoadProblems().size() == lines.size());
    std::set<QString> names;
    for (int32_t i = 1; i <= components->Count(); ++i) {
        const auto component = components->Item(i);
        check(names.insert(component->Name().toLower()).second);
        check(QFileInfo(component->FileName()).isFile());
        loaded.modules[component->Name()] = component->FileName();
        bool named = false;
        for (const ProjectComponentLine& line : lines)
            named = named || QDir::cleanPath(folder + QLatin1Char('/') + plainPath(line.path))
                                     .compare(component->FileName(), Qt::CaseInsensitive) == 0;
        check(named);
    }
    for (const LoadProblem& problem : project->LoadProblems()) {
        check(problem.line >= 1 && !problem.message.isEmpty());
        loaded.problems.insert(problem.file + QLatin1Char(':') + problem.message);
    }
    return loaded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto input = parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!input)
        return 0;
    QTemporaryDir sandbox;
    const QString folder = sandbox.filePath(QStringLiteral("a/b"));
    QDir().mkpath(folder);
    make(folder, *input);
    const QString vbp = folder + QStringLiteral("/P.vbp");
    QFile out(vbp);
    if (!out.open(QIODevice::WriteOnly))
        return 0;
    out.write(input->project);
    out.close();

    QString error;
    const auto project = VBProject::Open(vbp, &error);
    if (!project)
        return 0;
    const Loaded before = checkOpened(project, folder);

    const auto untouched = folderentries::EntriesBelow(sandbox.path());
    check(project->Save(&error));
    check(folderentries::EntriesBelow(sandbox.path()) == untouched);

    const auto added = project->VBComponents()->Add(ComponentType::ClassModule);
    added->CodeModule()->AddFromString(QStringLiteral("Public Sub Run()\r\nEnd Sub\r\n"));
    if (!project->Save(&error)) {
        check(folderentries::EntriesBelow(sandbox.path()) == untouched);
        check(!error.isEmpty() && !error.contains(QLatin1String("Unknown error")));
        check(project->IsDirty() && added->FileName().isEmpty());
        return 0;
    }
    const auto reopened = VBProject::Open(vbp, &error);
    check(reopened != nullptr);
    Loaded after = checkOpened(reopened, folder);
    check(after.problems == before.problems);
    check(after.modules.erase(added->Name()) == 1);
    check(after.modules == before.modules);
    return 0;
}
