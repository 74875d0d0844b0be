// The main road at scale, in two series. A project of 20, 200 and 2 000 designed components of mixed
// kinds with 10 members each, and one class (a plain class and a keyed list) of 50, 500 and 5 000
// members, are each written into a fresh project, saved, reopened and read back; then one member of
// each class changes its type and the project is updated. The counters give the time of each phase
// in this thread's processor time, in seconds per component (project series) or per member (class
// series), so a phase whose cost grows faster than its work shows as a counter that grows along the
// series; the Time and CPU columns are whole passes, making and removing the project folder
// included. "heap_peak_kib" is the most heap a pass held above what it started with, in KiB per
// component or member: the whole design, its module texts and the project at once;
// "reopen_page_faults" is the page faults of one reopen and read-back, whole (the memory an open takes
// should come from what the process held before, not new from the system);
// "reopen_after_close_page_faults" and "reopen_after_close_cpu_s" are the page faults and processor
// time of the same reopen and read-back once the project read back is closed, as a user opens a
// project again or another one (it should find the memory the closed project freed, as the first
// does); "rss_after_close_mib" is what the process holds in RAM once the last pass's project and model
// are closed and the program has been idle a while, in MiB above what it held before its first pass
// (the free heap kept for the next open, within 64 MiB, and the code the passes ran). Every repetition
// is reported, then their mean, median, standard deviation and coefficient of variation, so that the
// spread shows beside the median; the aims are met when the counters stay flat.
//
// Beside them, 500 components are written, a member of one of them (or of each) is retyped and the
// project is updated again in the same session, or after a reopen that read them back: a component
// left as it was should cost a look, not a fit of every member.
//
// Projects of 5 000 and 20 000 components are left out of a default run, which they would lengthen
// far past a few minutes, and need gigabytes of memory; VX_BENCH_LARGE=1 in the environment adds them
// to the project series.
#include "addin/generators/VXGeneratorFactory.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXMember.h"
#include "bench/HeapCounter.h"
#include "platform/ide/VBIDE.h"
#include "platform/runtime/MsgBox.h"
#include "tests/support/AddInProcessState.h"
#include "tests/support/ResidentMemory.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// This program reopens projects as the environment does, with the allocator settings it asks for.
[[maybe_unused]] const bool kKeepsFreedBlocks = (VBIDE::KeepFreedBlocksAtEachOpen(), true);

constexpr int32_t kProjectKinds[] = {7, 2, 1, 3, 4, 5};
constexpr const char* kTypes[] = {"Long",    "String", "Double",  "Variant",
                                  "Boolean", "Date",   "Integer", "Currency"};

// Member m of a component: eight properties out of ten, then two methods.
void DesignMember(VXComponent& component, int32_t m, bool list) {
    auto member = component.NewMemberObject();
    const bool method = m % 10 >= 8;
    member->MemberName(QStringLiteral("P%1").arg(m));
    member->Arguments(method ? QStringLiteral("ByVal n As Long") : QString());
    member->ReturnType(QLatin1String(kTypes[m % 8]));
    member->MemberType(method ? MemberKind::Method : MemberKind::Property);
    member->BaseOn(method ? (list ? QStringLiteral("List_Method") : QStringLiteral("Method"))
                          : (list ? QStringLiteral("List_Data") : QStringLiteral("Class_Data")));
    member->HasMemberLet = method ? 0 : 1;
    member->Status(1);
    member->IsVexlane(Origin::Generated);
    component.AddItem(member, member->MemberName());
}

void Design(VXComponents& model, int32_t index, int32_t kind, int32_t members) {
    auto component = model.NewComponentObject();
    component->ClassTypeInitialize(ClassType(kind));
    const QString name = QStringLiteral("C%1").arg(index, 4, 10, QLatin1Char('0'));
    component->ComponentName(name);
    model.AddItem(component, name);
    for (int32_t m = 0; m < members; ++m)
        DesignMember(*component, m, kind != 7);
    component->NewComponent(true);
    component->Changed(true);
}

// The number of components written.
int32_t UpdateAll(VBIDE::VBE& vbe, VXComponents& model) {
    int32_t written = 0;
    for (int32_t i = 1; i <= model.Count(); ++i)
        written += model.Item(i)->UpDateProject(vbe, model) ? 1 : 0;
    model.Changed(false);
    return written;
}

// The first member of the first `changed` components retyped, then Update Project: the number of
// components written. Kept apart, so that a profiler can count this phase alone.
[[gnu::noinline]] int32_t RetypeAndUpdate(VBIDE::VBE& vbe, VXComponents& model, int32_t changed) {
    for (int32_t i = 1; i <= changed; ++i) {
        const auto member = model.Item(i)->Item(QStringLiteral("P0"));
        member->ReturnType(QStringLiteral("Single"));
        member->Changed(true);
    }
    return UpdateAll(vbe, model);
}

enum Phase { Design_, Write, Save, Read, Update, ReadAfterClose, kPhases };

// The processor time of this thread in nanoseconds: the phases are timed by the work they do, so
// that other programs busy on the machine do not count.
double ThreadNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}
long ThreadPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}
constexpr std::array<const char*, kPhases> kPhaseNames = {"design_cpu_s", "write_cpu_s",
                                                          "save_cpu_s",   "reopen_read_cpu_s",
                                                          "update_cpu_s", "reopen_after_close_cpu_s"};

// An empty Standard EXE project made on disk and opened; none when its file cannot be written.
std::shared_ptr<VBIDE::VBE> NewProject(const QString& projectFile) {
    QFile file(projectFile);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write("Type=Exe\r\nName=\"Bench\"\r\n");
    file.close();
    auto vbe = VBIDE::VBE::Create();
    vbe->OpenProject(projectFile);
    return vbe;
}

// The project opened and its classes read back into a new model.
std::shared_ptr<VBIDE::VBProject> OpenAndReadBack(const QString& projectFile,
                                                  std::shared_ptr<VBIDE::VBE>& vbe,
                                                  std::shared_ptr<VXComponents>& model) {
    vbe = VBIDE::VBE::Create();
    auto project = vbe->OpenProject(projectFile);
    model = std::make_shared<VXComponents>();
    for (const auto& component : project->VBComponents()->items()) {
        if (component->Type() == VBIDE::ComponentType::ClassModule)
            model->ReadClass(*component);
    }
    return project;
}

// The page faults of a reopen: the first follows the close of a project written in the session, the
// second the close of the same project read back from disk.
struct ReopenFaults {
    int64_t first = 0;
    int64_t afterClose = 0;
};

// One pass down the main road; adds the nanoseconds of each phase to `spent` and the page faults of the
// reopens to `faults`, and gives the most heap it held in `heap`. False when a component was not
// written, not updated or not read back.
bool MainRoad(const std::vector<int32_t>& kinds, int32_t members, std::array<double, kPhases>& spent,
              ReopenFaults& faults, int32_t& lines, int64_t& heap) {
    const int64_t heapBefore = heapcounter::Restart();
    QTemporaryDir folder;
    const QString projectFile = folder.filePath(QStringLiteral("Bench.vbp"));
    auto vbe = NewProject(projectFile);
    if (!vbe)
        return false;
    auto model = std::make_shared<VXComponents>();
    const auto count = static_cast<int32_t>(kinds.size());
    double start = ThreadNanoseconds();
    const auto lap = [&](Phase phase) {
        const double now = ThreadNanoseconds();
        spent[phase] += now - start;
        start = now;
    };

    for (int32_t i = 0; i < count; ++i)
        Design(*model, i, kinds[size_t(i)], members);
    lap(Design_);

    model->AddModVexlane(*vbe);
    const bool written = UpdateAll(*vbe, *model) == count;
    lap(Write);

    vbe->ActiveVBProject()->Save();
    lap(Save);

    // The project and model just written are destroyed before the read's clock starts.
    vbe.reset();
    model.reset();
    long faultsBefore = ThreadPageFaults();
    start = ThreadNanoseconds();
    auto project = OpenAndReadBack(projectFile, vbe, model);
    lap(Read);
    faults.first += ThreadPageFaults() - faultsBefore;

    const bool updated = RetypeAndUpdate(*vbe, *model, model->Count()) == count;
    lap(Update);

    lines = 0;
    for (const auto& component : project->VBComponents()->items())
        if (component->Type() == VBIDE::ComponentType::ClassModule)
            lines += component->CodeModule()->CountOfLines();
    heap = heapcounter::Peak() - heapBefore;
    const bool readBack = model->Count() == count;

    // Closed as the user closes it, then opened again at once.
    project.reset();
    vbe.reset();
    model.reset();
    faultsBefore = ThreadPageFaults();
    start = ThreadNanoseconds();
    project = OpenAndReadBack(projectFile, vbe, model);
    lap(ReadAfterClose);
    faults.afterClose += ThreadPageFaults() - faultsBefore;
    return written && updated && readBack && model->Count() == count;
}

// Left idle as the environment is between a user's commands, until the heap a closed project left
// beyond what is kept has been given back.
void StayIdle() {
    QEventLoop loop;
    QTimer::singleShot(VBIDE::kIdleBeforeGivingBack + std::chrono::milliseconds(500), &loop,
                       &QEventLoop::quit);
    loop.exec();
}

// Runs the main road `passes` times per iteration and reports each phase in seconds per `units`.
// Small sizes take several passes, so that every sample lasts a comparable time.
void Run(benchmark::State& state, const std::vector<int32_t>& kinds, int32_t members, double units,
         int32_t passes) {
    const testsupport::AddInProcessState addIn{{.registerGenerators = VXGeneratorFactory::Register,
                                                .boxes = std::make_shared<vb::ScriptedMessageBoxService>()}};
    // Before the first pass of the program, so that every repetition tells what the passes left.
    static const int64_t residentBefore = residentmemory::ResidentBytes();
    std::array<double, kPhases> spent{};
    ReopenFaults faults;
    int32_t lines = 0;
    int64_t heap = 0;
    for (auto _ : state) {
        bool done = true;
        for (int32_t pass = 0; pass < passes && done; ++pass) {
            int64_t passHeap = 0;
            done = MainRoad(kinds, members, spent, faults, lines, passHeap);
            heap = std::max(heap, passHeap);
        }
        if (!done) {
            state.SkipWithError("a component was not written, read back or updated");
            break;
        }
    }
    const double runs =
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)) * passes;
    for (size_t phase = 0; phase < kPhases; ++phase)
        state.counters[kPhaseNames[phase]] = spent[phase] / 1e9 / runs / units;
    state.counters["reopen_page_faults"] = static_cast<double>(faults.first) / runs;
    state.counters["reopen_after_close_page_faults"] = static_cast<double>(faults.afterClose) / runs;
    state.counters["lines"] = lines;
    state.counters["heap_peak_kib"] = static_cast<double>(heap) / 1024.0 / units;
    StayIdle();
    state.counters["rss_after_close_mib"] = static_cast<double>(residentmemory::ResidentBytes() - residentBefore) / 1048576.0;
}

// Components of mixed kinds with 10 members each; the counters are per component.
void BM_Project(benchmark::State& state) {
    const auto components = static_cast<int32_t>(state.range(0));
    std::vector<int32_t> kinds;
    for (int32_t i = 0; i < components; ++i)
        kinds.push_back(kProjectKinds[size_t(i) % std::size(kProjectKinds)]);
    Run(state, kinds, 10, components, std::max(1, 200 / components));
}

// One class of the given kind and size; the counters are per member.
void BM_Class(benchmark::State& state) {
    const auto members = static_cast<int32_t>(state.range(0));
    Run(state, {static_cast<int32_t>(state.range(1))}, members, members, std::max(1, 500 / members));
}

// The project saved, reopened and its classes read back into a new model; false where one is missing.
bool ReopenAndReadBack(const QString& projectFile, std::shared_ptr<VBIDE::VBE>& vbe,
                       std::shared_ptr<VXComponents>& model, int32_t components) {
    if (!vbe->ActiveVBProject()->Save())
        return false;
    OpenAndReadBack(projectFile, vbe, model);
    return model->Count() == components;
}

// Components of mixed kinds written, with `reopened` saved, reopened and read back, then the first
// member of `changed` of them retyped and the project updated: a component left as it was should cost
// next to nothing beside one written again, and the first update after an open what one in the session
// that wrote them costs. The counter is the update's processor time for the whole project, in seconds.
void UpdateWritten(benchmark::State& state, bool reopened) {
    const auto components = static_cast<int32_t>(state.range(0));
    const auto changed = static_cast<int32_t>(state.range(1));
    const testsupport::AddInProcessState addIn{{.registerGenerators = VXGeneratorFactory::Register,
                                                .boxes = std::make_shared<vb::ScriptedMessageBoxService>()}};
    double spent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        const QString projectFile = folder.filePath(QStringLiteral("Bench.vbp"));
        auto vbe = NewProject(projectFile);
        auto model = std::make_shared<VXComponents>();
        for (int32_t i = 0; i < components; ++i)
            Design(*model, i, kProjectKinds[size_t(i) % std::size(kProjectKinds)], 10);
        bool done = vbe != nullptr;
        if (done) {
            model->AddModVexlane(*vbe);
            done = UpdateAll(*vbe, *model) == components;
        }
        if (done && reopened)
            done = ReopenAndReadBack(projectFile, vbe, model, components);
        state.ResumeTiming();
        const double start = ThreadNanoseconds();
        done = done && RetypeAndUpdate(*vbe, *model, changed) == changed;
        spent += ThreadNanoseconds() - start;
        if (!done) {
            state.SkipWithError("a component was not written, read back or updated");
            break;
        }
    }
    state.counters["update_cpu_s"] =
        spent / 1e9 / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_Changed(benchmark::State& state) {
    UpdateWritten(state, false);
}

void BM_Reopened(benchmark::State& state) {
    UpdateWritten(state, true);
}

void ProjectSizes(benchmark::internal::Benchmark* b) {
    for (const int components : {20, 200, 2000})
        b->Args({components});
    if (qEnvironmentVariableIntValue("VX_BENCH_LARGE") == 1)
        for (const int components : {5000, 20000})
            b->Args({components});
    b->ArgNames({"components"});
}

void ClassSizes(benchmark::internal::Benchmark* b) {
    for (const int kind : {7, 2})
        for (const int members : {50, 500, 5000})
            b->Args({members, kind});
    b->ArgNames({"members", "kind"});
}

// Three repetitions, or as many as VX_BENCH_REPETITIONS in the environment asks for: two builds are
// compared by medians of five or more. The library's own repetitions flag yields to a count set here.
int Repetitions() {
    const int asked = qEnvironmentVariableIntValue("VX_BENCH_REPETITIONS");
    return asked > 0 ? asked : 3;
}

BENCHMARK(BM_Project)
    ->Apply(ProjectSizes)
    ->Iterations(1)
    ->Repetitions(Repetitions())
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Changed)
    ->Args({500, 1})
    ->Args({500, 500})
    ->ArgNames({"components", "changed"})
    ->Iterations(1)
    ->Repetitions(Repetitions())
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reopened)
    ->Args({500, 1})
    ->ArgNames({"components", "changed"})
    ->Iterations(1)
    ->Repetitions(Repetitions())
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Class)
    ->Apply(ClassSizes)
    ->Iterations(1)
    ->Repetitions(Repetitions())
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The event loop the environment idles in between a user's commands.
    const QCoreApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
