#pragma once
// What the dialog tests share: a project model built in the test, message boxes answered and
// recorded by script, and nested dialogs played by a script instead of a blocking modal show.
#include "addin/editors/EditorDialog.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "platform/ide/VBIDE.h"
#include "platform/runtime/MsgBox.h"
#include "tests/support/AddInProcessState.h"
#include "tests/support/WidgetTest.h"

#include <QListWidget>
#include <memory>

namespace editortest {

class EditorTest : public widgettest::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        model = std::make_shared<VXComponents>();
    }
    void TearDown() override {
        EditorDialog::SetModalScript(nullptr);
        model.reset();
        MachineTest::TearDown();
    }

    // A component as the add-in reads it from the project: written, unchanged.
    std::shared_ptr<VXComponent> AddClass(const QString& sName, ClassType nClassType) {
        auto component = model->NewComponentObject();
        component->ClassTypeInitialize(nClassType);
        component->ComponentName(sName);
        model->AddItem(component, sName);
        component->NewComponent(false);
        component->Changed(false);
        model->Changed(false);
        return component;
    }

    // An interface component (declarations only) implementing the interfaces named.
    std::shared_ptr<VXComponent> AddInterface(const QString& sName, const QStringList& implemented = {}) {
        auto component = AddClass(sName, ClassType::VXClass);
        component->IsVexlane(Origin::Interface);
        for (const QString& name : implemented)
            component->ImplementedList()->AddItem(name, name);
        return component;
    }

    QStringList Names() const {
        QStringList names;
        for (int32_t i = 1; i <= model->Count(); ++i)
            names << model->Key(i);
        return names;
    }

    QStringList Prompts() const {
        QStringList prompts;
        for (const auto& shown : boxes->shown())
            prompts << shown.Prompt;
        return prompts;
    }

    std::shared_ptr<VXComponents> model;
    std::shared_ptr<vb::ScriptedMessageBoxService> boxes = std::make_shared<vb::ScriptedMessageBoxService>();
    testsupport::AddInProcessState state{{.boxes = boxes}};
};

// A project for the model whose standard module declares the record TRec; the model holds no reference
// to it, so the test keeps it.
inline std::shared_ptr<VBIDE::VBProject> UseProjectWithRecord(VXComponents& model) {
    const auto project = VBIDE::VBProject::New();
    const auto records = project->VBComponents()->Add(VBIDE::ComponentType::StdModule);
    records->setName(QStringLiteral("modRecords"));
    records->CodeModule()->AddFromString(
        QStringLiteral("Option Explicit\r\nPublic Type TRec\r\n    Day As Long\r\nEnd Type\r\n"));
    model.VBProjectPtr(project);
    return project;
}

inline QStringList Entries(const QListWidget& list) {
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        entries << list.item(i)->text();
    return entries;
}

} // namespace editortest
