// Filling the member dialog for a property of a class with 200 properties, in a project of 500
// classes: the three pages each fill and search a return-type list of about 700 names (the classes,
// the standard types and the other properties as placeholders).
#include "addin/editors/frmMethod.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/modVexlaneMain.h"
#include "tests/support/AddInProcessState.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

struct Project {
    std::shared_ptr<VXComponents> model = std::make_shared<VXComponents>();
    std::shared_ptr<VXComponent> component;
    std::shared_ptr<VXKeyListGeneral> types = std::make_shared<VXKeyListGeneral>();
};

// The types the main window offers: the standard types, then every class of the project.
const Project& TheProject() {
    static const Project project = [] {
        Project made;
        made.types->Sorted(false);
        for (int32_t i = 1; i <= modVexlaneMain::AllTypes->Count(); ++i)
            made.types->AddItem(modVexlaneMain::AllTypes->Key(i));
        for (int i = 0; i < 500; ++i) {
            auto component = made.model->NewComponentObject();
            component->ClassTypeInitialize(ClassType::VXClass);
            const QString name = QStringLiteral("Class%1").arg(i, 3, 10, QLatin1Char('0'));
            component->ComponentName(name);
            component->IsVexlane(Origin::Generated);
            made.model->AddItem(component, name);
            made.types->AddItem(name);
        }
        made.component = made.model->Item(QStringLiteral("Class250"));
        for (int i = 0; i < 200; ++i) {
            auto member = made.component->NewMemberObject();
            const QString name = QStringLiteral("Field%1").arg(i, 3, 10, QLatin1Char('0'));
            member->MemberName(name);
            member->MemberType(MemberKind::Property);
            member->ReturnType(i % 2 ? QStringLiteral("Long")
                                     : QStringLiteral("Class%1").arg(i, 3, 10, QLatin1Char('0')));
            member->IsVexlane(Origin::Generated);
            made.component->AddItem(member, name);
        }
        return made;
    }();
    return project;
}

void BM_frmMethod_InitForm_Property(benchmark::State& state) {
    const Project& project = TheProject();
    frmMethod dialog;
    for (auto _ : state) {
        dialog.InitForm(project.component, QStringLiteral("Field123"), project.types);
        benchmark::DoNotOptimize(dialog.FunctionCtrl1[0]->lstRetType->ListCount());
    }
    state.counters["types"] = dialog.ReturnTypes()->Count();
}
BENCHMARK(BM_frmMethod_InitForm_Property)->Unit(benchmark::kMillisecond);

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
