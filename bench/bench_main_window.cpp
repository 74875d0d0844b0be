// The main window offscreen on a project of 500 generated classes: opening the project and loading the
// window (every class read, the splash window repainted per class, the tree built), given per class in
// this thread's processor time beside bench_update_project's reopen_read_cpu_s; then the member lists
// of one class of 200 members. Unloading the window between runs is not timed.
#include "addin/generators/VXGeneratorFactory.h"
#include "addin/host/frmMain.h"
#include "addin/host/vxcontrol.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXMember.h"
#include "platform/ide/VBIDE.h"
#include "platform/runtime/MsgBox.h"
#include "tests/support/AddInProcessState.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <ctime>

namespace {

constexpr int32_t kClasses = 500;
constexpr int32_t kMembers = 10;
constexpr int32_t kListMembers = 200;
constexpr ClassType kKinds[] = {ClassType::VXClass, ClassType::VXKeyedList, ClassType::VXCollection,
                                ClassType::VXList, ClassType::VXQueue};

void AddProperty(VXComponent& component, const QString& name, bool list) {
    auto member = component.NewMemberObject();
    member->MemberName(name);
    member->ReturnType(QStringLiteral("Long"));
    member->MemberType(MemberKind::Property);
    member->BaseOn(list ? QStringLiteral("List_Data") : QStringLiteral("Class_Data"));
    member->Arguments(list ? QStringLiteral("ByVal Index As Long") : QString());
    member->HasMemberLet = 1;
    member->Status(1);
    member->IsVexlane(Origin::Generated);
    component.AddItem(member, name);
}

std::shared_ptr<VXComponent> Design(VXComponents& model, const QString& name, ClassType kind,
                                    int32_t members) {
    auto component = model.NewComponentObject();
    component->ClassTypeInitialize(kind);
    component->ComponentName(name);
    model.AddItem(component, name);
    for (int32_t m = 0; m < members; ++m)
        AddProperty(*component, QStringLiteral("P%1").arg(m), kind != ClassType::VXClass);
    component->NewComponent(true);
    component->Changed(true);
    return component;
}

// The processor time of this thread in nanoseconds, so that other programs busy on the machine do not
// count.
double ThreadNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// The project of kClasses generated classes, written once for every run.
QString WriteProject(const QTemporaryDir& folder) {
    const QString projectFile = folder.filePath(QStringLiteral("Bench.vbp"));
    QFile file(projectFile);
    file.open(QIODevice::WriteOnly);
    file.write("Type=Exe\r\nName=\"Bench\"\r\n");
    file.close();
    auto vbe = VBIDE::VBE::Create();
    vbe->OpenProject(projectFile);
    auto model = std::make_shared<VXComponents>();
    for (int32_t i = 0; i < kClasses; ++i)
        Design(*model, QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), kKinds[i % std::size(kKinds)],
               kMembers);
    model->AddModVexlane(*vbe);
    for (int32_t i = 1; i <= model->Count(); ++i)
        static_cast<void>(model->Item(i)->UpDateProject(*vbe, *model));
    vbe->ActiveVBProject()->Save();
    return projectFile;
}

void BM_LoadMainWindow(benchmark::State& state) {
    QTemporaryDir folder;
    const QString projectFile = WriteProject(folder);
    frmMain window;
    double spent = 0;
    for (auto _ : state) {
        const double start = ThreadNanoseconds();
        window.VBInstance = VBIDE::VBE::Create();
        window.VBInstance->OpenProject(projectFile);
        window.show();
        spent += ThreadNanoseconds() - start;
        if (window.Components()->Count() != kClasses) {
            state.SkipWithError("a class was not read");
            break;
        }
        state.PauseTiming();
        window.Unload();
        state.ResumeTiming();
    }
    state.counters["open_load_cpu_s"] =
        benchmark::Counter(spent / 1e9 / kClasses, benchmark::Counter::kAvgIterations);
}

void BM_MemberLists(benchmark::State& state) {
    auto model = std::make_shared<VXComponents>();
    auto component = Design(*model, QStringLiteral("CWide"), ClassType::VXClass, kListMembers);
    vxcontrol control;
    control.resize(600, 400);
    control.show();
    for (auto _ : state) {
        control.Component(component);
        benchmark::DoNotOptimize(control.ListView1(3)->topLevelItemCount());
    }
}

} // namespace

BENCHMARK(BM_LoadMainWindow)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemberLists)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // This program reopens projects as the environment does, with the allocator settings it asks for.
    VBIDE::KeepFreedBlocksAtEachOpen();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir machine;
    qputenv("VX_MACHINE", machine.path().toLocal8Bit());
    QApplication application(argc, argv);
    const testsupport::AddInProcessState addIn{{.registerGenerators = VXGeneratorFactory::Register,
                                                .boxes = std::make_shared<vb::ScriptedMessageBoxService>()}};
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
