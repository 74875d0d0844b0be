// The first open of a project in a program costs more than opening it again: the memory its lines take
// is new to the process and comes in page by page, and whatever the read allocates only to throw away
// comes on top. A project of 500 class modules of the benchmark's size is opened in a fresh process,
// closed and opened again there; the counters are the medians of five such processes of the
// processor time of each open (from the call to the return, modules read), and their ratio
// ("fresh_over_warm"), which should stay at 1.5 or below, and the page faults of each open, the first
// touches of memory that most of the difference is made of.
#include "bench/BenchModules.h"
#include "platform/ide/VBIDE.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

extern char** environ;

namespace {

constexpr int kOpenModules = 500;
constexpr int kProcesses = 5;
constexpr const char* kChildFlag = "--open-in-a-fresh-process";

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// The processor time of one open of the project, or a negative number when it did not read every module;
// `faults` is given the page faults it took.
double timedOpen(const QString& projectFile, long& faults) {
    const long faultsBefore = pageFaults();
    const double start = threadSeconds();
    auto project = VBIDE::VBProject::Open(projectFile);
    const double seconds = threadSeconds() - start;
    faults = pageFaults() - faultsBefore;
    const bool whole = project && project->VBComponents()->Count() == kOpenModules;
    project.reset();
    return whole ? seconds : -1;
}

// What the program does when it is started for one measure: the project is the first thing it opens.
int openInThisProcess(const char* projectFile) {
    const QString path = QFile::decodeName(projectFile);
    long freshFaults = 0;
    long warmFaults = 0;
    const double fresh = timedOpen(path, freshFaults);
    const double warm = timedOpen(path, warmFaults);
    if (fresh < 0 || warm < 0)
        return 1;
    std::printf("%.9f %.9f %ld %ld\n", fresh, warm, freshFaults, warmFaults);
    return 0;
}

struct Measure {
    double fresh = 0;
    double warm = 0;
    double freshFaults = 0;
    double warmFaults = 0;
};

// Starts this program again on the project (no shell between) and reads the two times it prints.
bool measureInFreshProcess(const QString& projectFile, Measure& measure) {
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const QByteArray path = QFile::encodeName(projectFile);
    char self[] = "/proc/self/exe";
    char flag[64];
    std::snprintf(flag, sizeof flag, "%s", kChildFlag);
    std::vector<char> file(path.begin(), path.end());
    file.push_back('\0');
    char* argv[] = {self, flag, file.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    QByteArray printed;
    if (spawned == 0) {
        char buffer[256];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
            printed.append(buffer, n);
    }
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    return std::sscanf(printed.constData(), "%lf %lf %lf %lf", &measure.fresh, &measure.warm,
                       &measure.freshFaults, &measure.warmFaults) == 4;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_FirstOpen(benchmark::State& state) {
    QTemporaryDir dir;
    QByteArray project = "Type=Exe\r\n";
    for (int n = 1; n <= kOpenModules; ++n) {
        const QByteArray name = "C" + QByteArray::number(n);
        project += "Class=" + name + "; " + name + ".cls\r\n";
        QFile file(dir.filePath(QString::fromLatin1(name + ".cls")));
        if (!file.open(QIODevice::WriteOnly) || file.write(benchmodules::classText(n)) < 0) {
            state.SkipWithError("cannot write the modules");
            return;
        }
    }
    project += "Name=\"Bench\"\r\n";
    const QString projectFile = dir.filePath(QStringLiteral("Bench.vbp"));
    {
        QFile file(projectFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(project) < 0) {
            state.SkipWithError("cannot write the project file");
            return;
        }
    }
    std::vector<double> fresh;
    std::vector<double> warm;
    std::vector<double> freshFaults;
    std::vector<double> warmFaults;
    for (auto _ : state) {
        for (int run = 0; run < kProcesses; ++run) {
            Measure measure;
            if (!measureInFreshProcess(projectFile, measure)) {
                state.SkipWithError("a fresh process did not open the project");
                return;
            }
            fresh.push_back(measure.fresh);
            warm.push_back(measure.warm);
            freshFaults.push_back(measure.freshFaults);
            warmFaults.push_back(measure.warmFaults);
        }
    }
    const double freshMedian = median(fresh);
    const double warmMedian = median(warm);
    state.counters["fresh_open_cpu_s"] = freshMedian;
    state.counters["warm_reopen_cpu_s"] = warmMedian;
    state.counters["fresh_over_warm"] = freshMedian / warmMedian;
    state.counters["fresh_page_faults"] = median(freshFaults);
    state.counters["warm_page_faults"] = median(warmFaults);
}

BENCHMARK(BM_FirstOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // This program reopens projects as the environment does, with the allocator settings it asks for.
    VBIDE::KeepFreedBlocksAtEachOpen();
    if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0)
        return openInThisProcess(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
