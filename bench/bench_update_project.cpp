// The main road at project scale: 200 designed components of mixed kinds with 10 members each are
// written into a fresh project, saved, reopened and read back, then one member of each is changed and
// the project updated. The counters give the time per component of each phase.
#include "addin/generators/VXGeneratorFactory.h"
#include "addin/model/VXComponent.h"
#include "addin/model/VXComponents.h"
#include "addin/model/VXMember.h"
#include "addin/model/modVexlaneMain.h"
#include "platform/ide/VBIDE.h"
#include "platform/runtime/MsgBox.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int32_t kComponents = 200;
constexpr int32_t kMembers = 10;
constexpr int32_t kKinds[] = {7, 2, 1, 3, 4, 5};

void Design(VXComponents& model, int32_t index) {
    const int32_t kind = kKinds[index % std::size(kKinds)];
    const bool list = kind != 7;
    auto component = model.NewComponentObject();
    component->ClassTypeInitialize(ClassType(kind));
    const QString name = QStringLiteral("C%1").arg(index, 3, 10, QLatin1Char('0'));
    component->ComponentName(name);
    model.AddItem(component, name);
    const char* types[] = {"Long", "String", "Double", "Variant", "Boolean", "Date", "Integer", "Currency"};
    for (int32_t m = 0; m < kMembers; ++m) {
        auto member = component->NewMemberObject();
        const bool method = m >= 8;
        member->MemberName(QStringLiteral("P%1").arg(m));
        member->Arguments(method ? QStringLiteral("ByVal n As Long") : QString());
        member->ReturnType(QLatin1String(types[m % 8]));
        member->MemberType(method ? 1 : 2);
        member->BaseOn(method ? (list ? QStringLiteral("List_Method") : QStringLiteral("Method"))
                              : (list ? QStringLiteral("List_Data") : QStringLiteral("Class_Data")));
        member->HasMemberLet = method ? 0 : 1;
        member->Status(1);
        member->IsVexlane(1);
        component->AddItem(member, member->MemberName());
    }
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

double PerComponent(QElapsedTimer& timer) {
    const double us = static_cast<double>(timer.nsecsElapsed()) / 1000.0 / kComponents;
    timer.restart();
    return us;
}

void BM_UpdateProject(benchmark::State& state) {
    VXGeneratorFactory::Register();
    modVexlaneMain::InitModuleData();
    vb::SetMessageBoxService(std::make_shared<vb::ScriptedMessageBoxService>());
    for (auto _ : state) {
        QTemporaryDir folder;
        const QString projectFile = folder.filePath(QStringLiteral("Bench.vbp"));
        {
            QFile file(projectFile);
            file.open(QIODevice::WriteOnly);
            file.write("Type=Exe\r\nName=\"Bench\"\r\n");
        }
        auto vbe = VBIDE::VBE::Create();
        vbe->OpenProject(projectFile);
        auto model = std::make_shared<VXComponents>();
        QElapsedTimer timer;
        timer.start();

        for (int32_t i = 0; i < kComponents; ++i)
            Design(*model, i);
        state.counters["design_us"] = PerComponent(timer);

        model->AddModVexlane(*vbe);
        if (UpdateAll(*vbe, *model) != kComponents)
            state.SkipWithError("a component was not written");
        state.counters["write_us"] = PerComponent(timer);

        vbe->ActiveVBProject()->Save();
        state.counters["save_us"] = PerComponent(timer);

        vbe = VBIDE::VBE::Create();
        const auto project = vbe->OpenProject(projectFile);
        model = std::make_shared<VXComponents>();
        for (const auto& component : project->VBComponents()->items()) {
            if (component->Type() == VBIDE::ComponentType::ClassModule)
                model->ReadClass(*component);
        }
        state.counters["reopen_read_us"] = PerComponent(timer);

        for (int32_t i = 1; i <= model->Count(); ++i) {
            const auto member = model->Item(i)->Item(QStringLiteral("P0"));
            member->ReturnType(QStringLiteral("Single"));
            member->Changed(true);
        }
        if (UpdateAll(*vbe, *model) != kComponents)
            state.SkipWithError("a component was not updated");
        state.counters["update_us"] = PerComponent(timer);
        benchmark::DoNotOptimize(model->Count());
    }
    vb::SetMessageBoxService(nullptr);
    modVexlaneMain::ReleaseModuleData();
}

} // namespace

BENCHMARK(BM_UpdateProject)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
