// Opening and saving a project of 1 000 class modules of 200 lines each, beside plain file calls on
// the same files doing the same file work. Opening reads every file; an unchanged save writes
// nothing, so it is measured against plain reads of every file ("x_plain_read_wall"). A save after a
// change writes every module to a temporary file beside it, flushed to disk, and renames that over
// the module, so it is measured against plain reads followed by the same temporary write, flush and
// rename of every module, in the order the save makes these calls ("x_plain_rewrite_wall"). Each
// counter is the wall time of one run divided by the wall time of its
// plain baseline; the project a run opened is destroyed with the clock stopped.
#include "bench/BenchModules.h"
#include "bench/PlainWrites.h"
#include "platform/ide/VBIDE.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// This program reopens projects as the environment does, with the allocator settings it asks for.
[[maybe_unused]] const bool kKeepsFreedBlocks = (VBIDE::KeepFreedBlocksAtEachOpen(), true);

using benchmodules::kModules;

// The median of five runs, in seconds.
template <class Run> double medianSeconds(Run&& run) {
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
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

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRewrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSaveUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenChangeSaveAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenReadMembersChangeSaveAll)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
