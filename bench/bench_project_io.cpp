// Opening and saving a project of 1 000 class modules of 200 lines each, beside plain file calls on
// the same files doing the same file work. Opening reads every file; an unchanged save writes
// nothing, so it is measured against plain reads of every file ("x_plain_read_wall"). A save after a
// change writes every module to a temporary file beside it, flushed to disk, and renames that over
// the module, so it is measured against plain reads followed by the same temporary write, flush and
// rename of every module, in the order the save makes these calls ("x_plain_rewrite_wall"). Each
// counter is the wall time of one run divided by the wall time of its
// plain baseline; the project a run opened is destroyed with the clock stopped.
// Opens whose lines are found only through their folders' listings are measured against opens that
// need none, in processor time, medians of five: 2 000 modules whose folder and files the project
// file names in another case against the same named exactly ("x_exact_case_cpu", within 1.3), and
// 1 000 modules not there, in a folder of 1 000 files, against ten times 100 in a folder of 100
// ("x_ten_times_100_cpu", within 1.5). Hostile folders: a project file of 300 lines that each reach
// one folder of 2 000 files through links to it under a spelling of its own, against one such line, in
// the most heap an open held ("x_one_line_heap", within 2), and a line missing from a folder of 32 000
// names made of characters above U+FFFF against the same in a folder of 32 000 ASCII names, in
// processor time, medians of five ("x_ascii_names_cpu", within 2).
#include "bench/BenchModules.h"
#include "bench/HeapCounter.h"
#include "bench/PlainWrites.h"
#include "platform/ide/VBIDE.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

// This program reopens projects as the environment does, with the allocator settings it asks for.
[[maybe_unused]] const bool kKeepsFreedBlocks = (VBIDE::KeepFreedBlocksAtEachOpen(), true);

using benchmodules::kModules;

constexpr int kRuns = 5;

double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// The median of five runs, in seconds.
template <class Run> double medianSeconds(Run&& run) {
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return median(std::move(runs));
}

struct Fixture {
    QTemporaryDir dir;
    QString vbp;
    QStringList files;          // every file the project reads, the project file last
    QStringList modules;        // the files a save after a change writes
    plainwrites::Files rewrite; // the modules, each with a temporary name beside it
    double plainReadSeconds = 0;
    double plainRewriteSeconds = 0;

    Fixture() {
        QByteArray project = "Type=Exe\r\n";
        for (int n = 1; n <= kModules; ++n) {
            const QString name = QStringLiteral("C%1.cls").arg(n);
            project += "Class=C" + QByteArray::number(n) + "; " + name.toLatin1() + "\r\n";
            write(dir.filePath(name), benchmodules::classText(n));
            modules << dir.filePath(name);
            rewrite.targets.push_back(QFile::encodeName(dir.filePath(name)));
            rewrite.temporaries.push_back(QFile::encodeName(dir.filePath(name + QStringLiteral(".tmp"))));
        }
        project += "Name=\"Bench\"\r\nHelpFile=\"\"\r\n";
        vbp = dir.filePath(QStringLiteral("Bench.vbp"));
        write(vbp, project);
        files = modules;
        files << vbp;
        plainReadSeconds = medianSeconds([this] { plainRead(); });
        plainRewriteSeconds = medianSeconds([this] { plainRewrite(); });
    }

    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }

    static QByteArray read(const QString& path) {
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        return in.readAll();
    }

    // Reads every file.
    void plainRead() const {
        for (const QString& path : files)
            benchmark::DoNotOptimize(read(path).size());
    }

    // Reads every file, then writes every module again to a new file beside it, flushed to disk, and
    // renames that over the module.
    void plainRewrite() const {
        std::vector<QByteArray> contents;
        for (const QString& path : files)
            contents.push_back(read(path));
        contents.pop_back(); // the project file, which a save after a change to modules leaves
        if (!plainwrites::batched(rewrite, contents))
            std::fprintf(stderr, "the plain rewrite failed\n");
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void setReadRatio(benchmark::State& state, double seconds) {
    state.counters["x_plain_read_wall"] =
        seconds / static_cast<double>(state.iterations()) / fixture().plainReadSeconds;
}

void setRewriteRatio(benchmark::State& state, double seconds) {
    state.counters["x_plain_rewrite_wall"] =
        seconds / static_cast<double>(state.iterations()) / fixture().plainRewriteSeconds;
}

void BM_PlainRead(benchmark::State& state) {
    const Fixture& f = fixture();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        f.plainRead();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    setReadRatio(state, seconds);
}

void BM_PlainRewrite(benchmark::State& state) {
    const Fixture& f = fixture();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        f.plainRewrite();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    setRewriteRatio(state, seconds);
}

void DestroyUntimed(benchmark::State& state, std::shared_ptr<VBIDE::VBProject>& project) {
    state.PauseTiming();
    project.reset();
    state.ResumeTiming();
}

// Changes line 1 of every module (to itself), first reading the module's member list when asked.
void ChangeEveryModule(VBIDE::VBProject& project, bool readMembers) {
    const auto components = project.VBComponents();
    for (int32_t i = 1; i <= components->Count(); ++i) {
        const auto code = components->Item(i)->CodeModule();
        if (readMembers)
            benchmark::DoNotOptimize(code->Members()->Count());
        code->ReplaceLine(1, code->Lines(1, 1));
    }
}

// Open, save: nothing changed, so nothing is written.
void BM_OpenSaveUnchanged(benchmark::State& state) {
    const Fixture& f = fixture();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto project = VBIDE::VBProject::Open(f.vbp);
        QString error;
        if (!project || project->VBComponents()->Count() != kModules || !project->Save(&error))
            state.SkipWithError("open or save failed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        DestroyUntimed(state, project);
    }
    setReadRatio(state, seconds);
}

// Open, change one line of every module, save: every module is written again through a temporary file.
void BM_OpenChangeSaveAll(benchmark::State& state) {
    const Fixture& f = fixture();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto project = VBIDE::VBProject::Open(f.vbp);
        ChangeEveryModule(*project, false);
        QString error;
        if (!project->Save(&error))
            state.SkipWithError("save failed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        DestroyUntimed(state, project);
    }
    setRewriteRatio(state, seconds);
}

// The same, also reading every module's member list (the add-in's reading of class modules).
void BM_OpenReadMembersChangeSaveAll(benchmark::State& state) {
    const Fixture& f = fixture();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto project = VBIDE::VBProject::Open(f.vbp);
        ChangeEveryModule(*project, true);
        QString error;
        if (!project->Save(&error))
            state.SkipWithError("save failed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        DestroyUntimed(state, project);
    }
    setRewriteRatio(state, seconds);
}

// A project file in `folder` of `lines` component lines, the n-th `line` with n for each "#".
QString writeProject(const QString& folder, const char* name, int lines, const char* line) {
    QByteArray project = "Type=Exe\r\n";
    for (int n = 1; n <= lines; ++n)
        project += QByteArray(line).replace('#', QByteArray::number(n)) + "\r\n";
    project += "Name=\"Bench\"\r\n";
    const QString path = QDir(folder).filePath(QLatin1String(name));
    Fixture::write(path, project);
    return path;
}

// The processor time of this thread, so that other programs busy on the machine do not count.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The median processor time of five opens of the project, each to read `modules` modules, from the
// call to the return (the project is let go after); negative where one did not.
double openSeconds(const QString& projectFile, int32_t modules) {
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        const double start = threadSeconds();
        const auto project = VBIDE::VBProject::Open(projectFile);
        runs.push_back(threadSeconds() - start);
        if (!project || project->VBComponents()->Count() != modules)
            return -1;
    }
    return median(std::move(runs));
}

void BM_OpenNamedInAnotherCase(benchmark::State& state) {
    constexpr int kCaseModules = 2000;
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("Shared"));
    for (int n = 1; n <= kCaseModules; ++n)
        Fixture::write(dir.filePath(QStringLiteral("Shared/C%1.cls").arg(n)), benchmodules::classText(n));
    const QString exact = writeProject(dir.path(), "Exact.vbp", kCaseModules, "Class=C#; Shared\\C#.cls");
    const QString other = writeProject(dir.path(), "Other.vbp", kCaseModules, "Class=C#; shared\\c#.cls");
    for (auto _ : state) {
        const double exactSeconds = openSeconds(exact, kCaseModules);
        const double otherSeconds = openSeconds(other, kCaseModules);
        if (exactSeconds < 0 || otherSeconds < 0)
            state.SkipWithError("an open did not read every module");
        state.counters["x_exact_case_cpu"] = otherSeconds / exactSeconds;
    }
}

// The median processor time of an open of `modules` modules not there, in a folder of as many files.
double missingOpenSeconds(int modules) {
    QTemporaryDir dir;
    for (int n = 1; n <= modules; ++n)
        Fixture::write(dir.filePath(QStringLiteral("F%1.txt").arg(n)), "x");
    return openSeconds(writeProject(dir.path(), "Missing.vbp", modules, "Class=Z#; Z#.cls"), 0);
}

void BM_OpenMissingModules(benchmark::State& state) {
    for (auto _ : state) {
        const double hundred = missingOpenSeconds(100);
        const double thousand = missingOpenSeconds(1000);
        if (hundred < 0 || thousand < 0)
            state.SkipWithError("an open failed or read a module that is not there");
        state.counters["x_ten_times_100_cpu"] = thousand / (10 * hundred);
    }
}

// The most heap an open of the project held beyond what the program held before it; negative where
// the open failed or read a module.
int64_t openHeap(const QString& projectFile) {
    const int64_t before = heapcounter::Restart();
    const auto project = VBIDE::VBProject::Open(projectFile);
    const int64_t held = heapcounter::Peak() - before;
    return project && project->VBComponents()->Count() == 0 ? held : -1;
}

// Line n of a project file that reaches its folder through links `l` and `m` to it: a module that is not
// there, after "L\" and "M\" in the order of n's binary digits, 26 of them, so that past their first
// few parts no two lines spell the folder alike.
QByteArray linkLine(int n) {
    QByteArray spelling;
    for (int part = 0; part < 26; ++part)
        spelling += (n >> part) & 1 ? "M\\" : "L\\";
    return "Class=Z" + QByteArray::number(n) + "; " + spelling + "Z" + QByteArray::number(n) + ".cls\r\n";
}

void BM_OpenThroughLinks(benchmark::State& state) {
    constexpr int kFiles = 2000;
    constexpr int kLinkLines = 300;
    QTemporaryDir dir;
    for (int n = 1; n <= kFiles; ++n)
        Fixture::write(dir.filePath(QStringLiteral("F%1.txt").arg(n)), "x");
    for (const char* link : {"l", "m"})
        QFile::link(QStringLiteral("."), dir.filePath(QLatin1String(link)));
    // A project file of the first `lines` lines.
    const auto project = [&dir](const char* name, int lines) {
        QByteArray text = "Type=Exe\r\n";
        for (int n = 1; n <= lines; ++n)
            text += linkLine(n);
        const QString path = dir.filePath(QLatin1String(name));
        Fixture::write(path, text + "Name=\"Bench\"\r\n");
        return path;
    };
    const QString one = project("One.vbp", 1);
    const QString all = project("All.vbp", kLinkLines);
    for (auto _ : state) {
        const int64_t oneHeap = openHeap(one);
        const int64_t allHeap = openHeap(all);
        if (oneHeap <= 0 || allHeap <= 0)
            state.SkipWithError("an open failed or read a module that is not there");
        state.counters["x_one_line_heap"] = double(allHeap) / double(oneHeap);
    }
}

// The median processor time of an open of a line naming a module that is not there, in a folder of
// 32 000 files named by `name`.
double largeFolderOpenSeconds(QString (*name)(int)) {
    constexpr int kNames = 32000;
    QTemporaryDir dir;
    for (int n = 1; n <= kNames; ++n)
        Fixture::write(dir.filePath(name(n)), "x");
    return openSeconds(writeProject(dir.path(), "Missing.vbp", 1, "Class=Z; Z.cls"), 0);
}

// n's digits as Deseret capitals (U+10400 and on), each a surrogate pair.
QString aboveTheBasicPlane(int n) {
    QString name;
    for (const QChar digit : QString::number(n))
        name += QString::fromUcs4(std::array{char32_t(0x10400 + digit.digitValue())}.data(), 1);
    return name + QStringLiteral(".txt");
}

QString ascii(int n) {
    return QStringLiteral("F%1.txt").arg(n);
}

void BM_OpenFolderAboveTheBasicPlane(benchmark::State& state) {
    for (auto _ : state) {
        const double asciiSeconds = largeFolderOpenSeconds(ascii);
        const double aboveSeconds = largeFolderOpenSeconds(aboveTheBasicPlane);
        if (asciiSeconds < 0 || aboveSeconds < 0)
            state.SkipWithError("an open failed or read a module that is not there");
        state.counters["x_ascii_names_cpu"] = aboveSeconds / asciiSeconds;
    }
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRewrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSaveUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenChangeSaveAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenReadMembersChangeSaveAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenNamedInAnotherCase)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMissingModules)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenThroughLinks)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFolderAboveTheBasicPlane)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
