// A project save of 1 000 changed class modules beside the plainest safe way to write the same bytes:
// for each file, a temporary file beside it, write, fdatasync, close, rename over it. Both write into
// the same folder (the plain loop's files are copies of the modules under other names), so that the
// file system meets both in the same state: its allocation of new files there depends on what was
// created and removed there before. Both run in the same round, their order swapped every round. A
// round first changes one line of every module (the clock stopped), then times the save (its
// temporary files, kept copies, journal and renames, the encoding of the modules included) and the
// plain loop, in wall time: flushing to disk is most of both.
//
// Counters: "save_wall_ms" and "plain_wall_ms" are the medians of the rounds' wall times;
// "x_plain_wall" is the median of each round's save time divided by its plain time.
#include "bench/BenchModules.h"
#include "platform/ide/VBIDE.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using benchmodules::kModules;
constexpr int kRounds = 12;


void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

bool writeAll(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The plain loop: each file written beside its target, flushed, closed and renamed over it.
bool plainWrite(const std::vector<QByteArray>& targets, const std::vector<QByteArray>& temporaries,
                const std::vector<QByteArray>& bytes) {
    for (size_t i = 0; i < targets.size(); ++i) {
        const int fd = ::open(temporaries[i].constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        const bool written = writeAll(fd, bytes[i]) && ::fdatasync(fd) == 0;
        if (::close(fd) != 0 || !written ||
            std::rename(temporaries[i].constData(), targets[i].constData()) != 0)
            return false;
    }
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Fixture {
    QTemporaryDir dir;
    QString vbp;
    std::vector<QByteArray> plainTargets;
    std::vector<QByteArray> plainTemporaries;

    Fixture() {
        QByteArray project = "Type=Exe\r\n";
        for (int n = 1; n <= kModules; ++n) {
            const QString name = QStringLiteral("C%1.cls").arg(n);
            project += "Class=C" + QByteArray::number(n) + "; " + name.toLatin1() + "\r\n";
            writeFile(dir.filePath(name), benchmodules::classText(n, "' round 000000"));
            const QString plain = dir.filePath(QStringLiteral("P%1.cls").arg(n));
            writeFile(plain, benchmodules::classText(n, "' round 000000"));
            plainTargets.push_back(QFile::encodeName(plain));
            plainTemporaries.push_back(
                QFile::encodeName(dir.filePath(QStringLiteral(".P%1.cls.tmp").arg(n))));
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

// The modules and their plain copies hold the bytes the round meant to write.
bool sameFiles(const Fixture& f, const std::vector<QByteArray>& bytes) {
    for (int n = 1; n <= kModules; ++n)
        for (const char* prefix : {"C", "P"}) {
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
    std::vector<double> saves, plains, ratios;
    int round = 0;
    for (auto _ : state) {
        ++round;
        const std::vector<QByteArray> bytes = ChangeEveryModule(*project, round);
        bool saved = true, written = true;
        auto save = [&] { saved = project->Save(&error); };
        auto plain = [&] { written = plainWrite(f.plainTargets, f.plainTemporaries, bytes); };
        double saveSeconds = 0, plainSeconds = 0;
        if (round % 2) {
            saveSeconds = wallSeconds(save);
            plainSeconds = wallSeconds(plain);
        } else {
            plainSeconds = wallSeconds(plain);
            saveSeconds = wallSeconds(save);
        }
        if (!saved || !written) {
            state.SkipWithError(saved ? "the plain write failed" : qPrintable(error));
            return;
        }
        if (round == 1 && !sameFiles(f, bytes)) {
            state.SkipWithError("the save and the plain loop wrote different bytes");
            return;
        }
        state.SetIterationTime(saveSeconds);
        saves.push_back(saveSeconds);
        plains.push_back(plainSeconds);
        ratios.push_back(saveSeconds / plainSeconds);
    }
    state.counters["save_wall_ms"] = median(saves) * 1e3;
    state.counters["plain_wall_ms"] = median(plains) * 1e3;
    state.counters["x_plain_wall"] = median(ratios);
}

BENCHMARK(BM_SaveBesidePlainWrite)->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
