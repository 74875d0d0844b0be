#pragma once
// The setting of the host's tests: a machine folder of the test's own, scripted boxes, and a project
// on disk opened in the environment stand-in, with classes written by hand (which the add-in did not
// make) or designed in a model and written by the generators, as an earlier session of the add-in
// left them.
#include "addin/generators/VXGeneratorFactory.h"
#include "addin/host/frmMain.h"
#include "addin/host/vxcontrol.h"
#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXMember.h"
#include "platform/ide/VBIDE.h"
#include "platform/runtime/MsgBox.h"
#include "tests/support/AddInProcessState.h"
#include "tests/support/WidgetTest.h"

#include <QFile>
#include <QMouseEvent>
#include <QTest>

namespace hosttest {

inline const QString kCrLf = QStringLiteral("\r\n");

class HostTest : public widgettest::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        QFile file(ProjectFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Type=Exe\r\nName=\"Project1\"\r\n");
        file.close();
        Reopen();
    }

    QString ProjectFile() const { return folder.filePath(QStringLiteral("Project1.vbp")); }

    void Reopen() {
        vbe = VBIDE::VBE::Create();
        QString error;
        project = vbe->OpenProject(ProjectFile(), &error);
        ASSERT_TRUE(project) << error.toStdString();
    }

    void AddProjectLine(const QByteArray& line) {
        QFile vbp(ProjectFile());
        ASSERT_TRUE(vbp.open(QIODevice::Append));
        vbp.write(line + "\r\n");
    }

    // A class module written by hand: the add-in did not make it.
    void AddForeignClass(const QString& name) {
        QFile file(folder.filePath(name + QStringLiteral(".cls")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                   "Attribute VB_Name = \"" +
                   name.toLatin1() +
                   "\"\r\nAttribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = True\r\n"
                   "Attribute VB_PredeclaredId = False\r\nAttribute VB_Exposed = False\r\n"
                   "Option Explicit\r\n\r\nPublic Sub Hello()\r\nEnd Sub\r\n");
        file.close();
        AddProjectLine("Class=" + name.toLatin1() + "; " + name.toLatin1() + ".cls");
        Reopen();
    }

    // A component as the class dialogs leave it, in the design model.
    std::shared_ptr<VXComponent> Design(const QString& name, ClassType kind) {
        auto component = design->NewComponentObject();
        component->ClassTypeInitialize(kind);
        component->ComponentName(name);
        EXPECT_GT(design->AddItem(component, name), 0);
        component->NewComponent(true);
        component->Changed(true);
        return component;
    }

    // A member as the member dialog leaves it: generated, new and changed.
    static std::shared_ptr<VXMember> AddMember(VXComponent& component, const QString& name,
                                               int32_t memberType, const QString& base,
                                               const QString& returnType, int32_t nstatus = 1) {
        auto member = component.NewMemberObject();
        member->MemberName(name);
        member->ReturnType(returnType);
        member->MemberType(static_cast<MemberKind>(memberType));
        member->BaseOn(base);
        member->Status(nstatus);
        member->IsVexlane(component.IsVexlane() == Origin::Interface ? Origin::Interface : Origin::Generated);
        EXPECT_GT(component.AddItem(member, name), 0);
        member->NewComponent(true);
        member->Changed(true);
        return member;
    }

    // The designed components written into the project with the support module, saved and opened
    // afresh: what the main window reads at its next load.
    void WriteDesigns() {
        design->AddModVexlane(*vbe);
        for (int32_t i = 1; i <= design->Count(); ++i)
            static_cast<void>(design->Item(i)->UpDateProject(*vbe, *design));
        QString error;
        ASSERT_TRUE(project->Save(&error)) << error.toStdString();
        Reopen();
        design = std::make_shared<VXComponents>();
    }

    // The main window loaded on the open project, as Connect shows it.
    std::unique_ptr<frmMain> OpenWindow() {
        auto window = std::make_unique<frmMain>();
        window->VBInstance = vbe;
        window->show();
        return window;
    }

    QStringList Prompts() const {
        QStringList prompts;
        for (const auto& shown : boxes->shown())
            prompts.append(shown.Prompt);
        return prompts;
    }

    QString ModuleText(const QString& name) const {
        const auto code = project->VBComponents()->Item(name)->CodeModule();
        return code->CountOfLines() > 0 ? code->Lines(1, code->CountOfLines()) : QString();
    }

    QTemporaryDir folder;
    std::shared_ptr<VBIDE::VBE> vbe;
    std::shared_ptr<VBIDE::VBProject> project;
    std::shared_ptr<VXComponents> design = std::make_shared<VXComponents>();
    std::shared_ptr<vb::ScriptedMessageBoxService> boxes = std::make_shared<vb::ScriptedMessageBoxService>();
    testsupport::AddInProcessState state{
        {.registerGenerators = VXGeneratorFactory::Register, .boxes = boxes}};
};

// The texts of a node's children, in their order.
inline QStringList ChildTexts(const QTreeWidgetItem* node) {
    QStringList texts;
    for (int i = 0; node && i < node->childCount(); ++i)
        texts.append(node->child(i)->text(0));
    return texts;
}

inline QTreeWidgetItem* TopNode(const QTreeWidget* tree, const QString& text) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == text)
            return tree->topLevelItem(i);
    return nullptr;
}

// A mouse click on a node, as the user makes it.
inline void ClickNode(QTreeWidget* tree, QTreeWidgetItem* node) {
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

// A double click as a display sends it: press, release, double click, release.
inline void DoubleClickAt(QTreeWidget* list, const QPoint& on) {
    QWidget* viewport = list->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, on);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, on);
    QMouseEvent twice(QEvent::MouseButtonDblClick, on, viewport->mapToGlobal(on), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &twice);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, on);
}

// The row of a member list that shows the member named.
inline QTreeWidgetItem* MemberRow(const QTreeWidget* list, const QString& name) {
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (list->topLevelItem(r)->text(1) == name)
            return list->topLevelItem(r);
    return nullptr;
}

} // namespace hosttest
