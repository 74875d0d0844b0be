// A project save of 1 000 changed class modules beside two safe ways to write the same bytes with
// plain file calls: one file at a time (a temporary file beside it, write, fdatasync, close, rename
// over it), the plainest; and the save's own order (64 files at a time written and handed to the
// disk, then flushed and closed; all renamed at the end), so that the ratio against it leaves the
// batching out and measures what the save adds: its kept copies, journal and encoding. All three
// write into the same folder (the plain loops' files are copies of the modules under other names),
// so that the file system meets them in the same state: its allocation of new files there depends on
// what was created and removed there before. All run in the same round, their order turned every
// round. A round first changes one line of every module (the clock stopped), then times the save
// (its temporary files, kept copies, journal and renames, the encoding of the modules included) and
// the two plain loops, in wall time: flushing to disk is most of each.
//
// Counters: "save_wall_ms", "plain_wall_ms" and "batched_wall_ms" are the medians of the rounds' wall
// times; "x_plain_wall" and "x_batched_wall" are the medians of each round's save time divided by its
// time for the loop.
#include "bench/BenchModules.h"
#include "bench/PlainWrites.h"
#include "platform/ide/VBIDE.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// This program reopens projects as the environment does, with the allocator settings it asks for.
[[maybe_unused]] const bool kKeepsFreedBlocks = (VBIDE::KeepFreedBlocksAtEachOpen(), true);

using benchmodules::kModules;
constexpr int kRounds = 12;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Fixture {
    QTemporaryDir dir;
    QString vbp;
    plainwrites::Files plain;   // P<n>.cls, written one at a time
    plainwrites::Files batched; // B<n>.cls, written as the save orders its calls

    Fixture() {
        QByteArray project = "Type=Exe\r\n";
        for (int n = 1; n <= kModules; ++n) {
            const QString name = QStringLiteral("C%1.cls").arg(n);
            project += "Class=C" + QByteArray::number(n) + "; " + name.toLatin1() + "\r\n";
            writeFile(dir.filePath(name), benchmodules::classText(n, "' round 000000"));
            for (auto [prefix, files] : {std::pair{"P", &plain}, std::pair{"B", &batched}}) {
                const QString copy =
                    dir.filePath(QStringLiteral("%1%2.cls").arg(QLatin1String(prefix)).arg(n));
                writeFile(copy, benchmodules::classText(n, "' round 000000"));
                files->targets.push_back(QFile::encodeName(copy));
                files->temporaries.push_back(QFile::encodeName(
                    dir.filePath(QStringLiteral(".%1%2.cls.tmp").arg(QLatin1String(prefix)).arg(n))));
            }
        }
        project += "Name=\"Bench\"\r\nHelpFile=\"\"\r\n";
        vbp = dir.filePath(QStringLiteral("Bench.vbp"));
        writeFile(vbp, project);
    }
};

// Gives line 2 of every module the round's number, so that each round writes new bytes of the same
// size; returns the bytes each module's file is to hold.
std::vector<QByteArray> ChangeEveryModule(VBIDE::VBProject& project, int round) {
    std::vector<QByteArray> bytes;
    const auto components = project.VBComponents();
    const QString line = QStringLiteral("' round %1").arg(round, 6, 10, QLatin1Char('0'));
    for (int32_t i = 1; i <= components->Count(); ++i) {
        const auto component = components->Item(i);
        component->CodeModule()->ReplaceLine(2, line);
        bytes.push_back(component->FileBytes().bytes.value_or(QByteArray()));
    }
    return bytes;
}

// The modules and both plain copies hold the bytes the round meant to write.
bool sameFiles(const Fixture& f, const std::vector<QByteArray>& bytes) {
    for (int n = 1; n <= kModules; ++n)
        for (const char* prefix : {"C", "P", "B"}) {
            QFile file(f.dir.filePath(QStringLiteral("%1%2.cls").arg(QLatin1String(prefix)).arg(n)));
            if (!file.open(QIODevice::ReadOnly) || file.readAll() != bytes[size_t(n - 1)])
                return false;
        }
    return true;
}

template <class Step> double wallSeconds(Step&& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SaveBesidePlainWrite(benchmark::State& state) {
    Fixture f;
    QString error;
    auto project = VBIDE::VBProject::Open(f.vbp, &error);
    if (!project || project->VBComponents()->Count() != kModules) {
        state.SkipWithError("the project did not open");
        return;
    }
    std::vector<double> saves, plains, batches, plainRatios, batchedRatios;
    int round = 0;
    for (auto _ : state) {
        ++round;
        const std::vector<QByteArray> bytes = ChangeEveryModule(*project, round);
        bool saved = true, written = true, batchWritten = true;
        double seconds[3] = {};
        const std::function<void()> runs[3] = {
            [&] { seconds[0] = wallSeconds([&] { saved = project->Save(&error); }); },
            [&] { seconds[1] = wallSeconds([&] { written = plainwrites::oneByOne(f.plain, bytes); }); },
            [&] { seconds[2] = wallSeconds([&] { batchWritten = plainwrites::batched(f.batched, bytes); }); },
        };
        for (int i = 0; i < 3; ++i)
            runs[(round + i) % 3]();
        if (!saved || !written || !batchWritten) {
            state.SkipWithError(!saved ? qPrintable(error) : "a plain write failed");
            return;
        }
        if (round == 1 && !sameFiles(f, bytes)) {
            state.SkipWithError("the save and the plain loops wrote different bytes");
            return;
        }
        state.SetIterationTime(seconds[0]);
        saves.push_back(seconds[0]);
        plains.push_back(seconds[1]);
        batches.push_back(seconds[2]);
        plainRatios.push_back(seconds[0] / seconds[1]);
        batchedRatios.push_back(seconds[0] / seconds[2]);
    }
    state.counters["save_wall_ms"] = median(saves) * 1e3;
    state.counters["plain_wall_ms"] = median(plains) * 1e3;
    state.counters["batched_wall_ms"] = median(batches) * 1e3;
    state.counters["x_plain_wall"] = median(plainRatios);
    state.counters["x_batched_wall"] = median(batchedRatios);
}

BENCHMARK(BM_SaveBesidePlainWrite)->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
