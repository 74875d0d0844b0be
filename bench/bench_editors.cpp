// Opening the list-class dialog and the interface chooser on a project of 500 classes of mixed kinds,
// 100 of them interfaces: each name the dialogs list costs a search of the list it goes into.
#include "addin/editors/frmClassList.h"
#include "addin/editors/frmInterface.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "tests/support/AddInProcessState.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <optional>

namespace {

constexpr ClassType kKinds[] = {ClassType::VXCollection, ClassType::VXKeyedList,   ClassType::VXList,
                                ClassType::VXQueue,      ClassType::VXPropertyBag, ClassType::VXClass};

// Every fifth class an interface; the others cycle through the list kinds and the plain class, and
// every third of them implements the interface made just before it.
std::shared_ptr<VXComponents> Project() {
    static const std::shared_ptr<VXComponents> model = [] {
        auto made = std::make_shared<VXComponents>();
        QString lastInterface;
        for (int i = 0; i < 500; ++i) {
            auto component = made->NewComponentObject();
            const bool isInterface = i % 5 == 0;
            component->ClassTypeInitialize(isInterface ? ClassType::VXClass : kKinds[i % 6]);
            const QString name = (isInterface ? QStringLiteral("IClass%1") : QStringLiteral("Class%1"))
                                     .arg(i, 3, 10, QLatin1Char('0'));
            component->ComponentName(name);
            if (isInterface) {
                component->IsVexlane(Origin::Interface);
                lastInterface = name;
            } else if (i % 3 == 0) {
                component->ImplementedList()->AddItem(lastInterface, lastInterface);
            }
            made->AddItem(component, name);
        }
        return made;
    }();
    return model;
}

void BM_frmClassList_InitForm_NewList(benchmark::State& state) {
    const auto model = Project();
    frmClassList dialog;
    for (auto _ : state) {
        ClassType kind = ClassType::VXKeyedList;
        dialog.InitForm(nullptr, model, QString(), kind);
        benchmark::DoNotOptimize(dialog.ListClassPropCtrl1->lstExist->ListCount());
    }
}
BENCHMARK(BM_frmClassList_InitForm_NewList)->Unit(benchmark::kMillisecond);

void BM_frmClassList_InitForm_EditList(benchmark::State& state) {
    const auto model = Project();
    frmClassList dialog;
    for (auto _ : state) {
        ClassType kind = ClassType::VXKeyedList;
        dialog.InitForm(nullptr, model, QStringLiteral("Class251"), kind);
        benchmark::DoNotOptimize(dialog.ListClassPropCtrl1->lstExist->ListCount());
    }
}
BENCHMARK(BM_frmClassList_InitForm_EditList)->Unit(benchmark::kMillisecond);

// The interface chooser lives for one use, as the main window makes it: making it is timed, destroying
// it is not.
void BM_frmInterface_InitForm(benchmark::State& state) {
    const auto model = Project();
    const auto component = model->Item(QStringLiteral("Class251"));
    std::optional<frmInterface> dialog;
    for (auto _ : state) {
        dialog.emplace();
        dialog->InitForm(nullptr, *model, *component);
        benchmark::DoNotOptimize(dialog->lstInterfaces->ListCount());
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_frmInterface_InitForm)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const testsupport::AddInProcessState addIn;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
