#pragma once
// A project on disk in a temporary folder, opened in the environment stand-in, and a project model to
// design classes in: the setting of every test of writing, reading and updating class modules.
#include "addin/generators/VXGeneratorFactory.h"
#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "platform/ide/VBIDE.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MsgBox.h"
#include "tests/support/AddInProcessState.h"
#include "tests/support/QStringPrinting.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace mainroad {

// Records the status events a component raises while it is written.
class StatusLog : public IVXComponentEvents {
public:
    void StatusClear(int32_t Count) override { lines << QStringLiteral("Clear %1").arg(Count); }
    void StatusLabelText(const QString& Text) override { lines << QStringLiteral("Label ") + Text; }
    void StatusRefresh() override { lines << QStringLiteral("Refresh"); }
    void StatusItemText(const QString& Text) override { lines << QStringLiteral("Item ") + Text; }
    void StatusUpDate(int32_t Count, const QString& Text) override {
        lines << QStringLiteral("UpDate %1 ").arg(Count) + Text;
    }
    QStringList lines;
};

class MainRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QFile file(ProjectFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Type=Exe\r\nName=\"Project1\"\r\n");
        file.close();
        Reopen();
    }

    QString ProjectFile() const { return folder.filePath(QStringLiteral("Project1.vbp")); }

    // Opens the project file afresh, as the environment does after a restart.
    void Reopen() {
        vbe = VBIDE::VBE::Create();
        QString error;
        project = vbe->OpenProject(ProjectFile(), &error);
        ASSERT_TRUE(project) << error.toStdString();
        model->VBProjectPtr(project);
    }

    // A module file written by hand in the machine's code page, named in the project file by its line
    // ("Module=Shared; Shared.bas") and opened with the project.
    void AddProjectFile(const QString& fileName, const QString& projectLine, const QStringList& lines) {
        QFile file(folder.filePath(fileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        file.close();
        QFile vbp(ProjectFile());
        ASSERT_TRUE(vbp.open(QIODevice::Append));
        vbp.write(projectLine.toLatin1() + "\r\n");
        vbp.close();
        Reopen();
    }

    // A class module written by hand, added to the project file and opened with it.
    void AddClassFile(const QString& name, const QStringList& code) {
        QFile file(folder.filePath(name + QStringLiteral(".cls")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QStringList header = {"VERSION 1.0 CLASS",
                                    "BEGIN",
                                    "  MultiUse = -1  'True",
                                    "END",
                                    "Attribute VB_Name = \"" + name + "\"",
                                    "Attribute VB_GlobalNameSpace = False",
                                    "Attribute VB_Creatable = True",
                                    "Attribute VB_PredeclaredId = False",
                                    "Attribute VB_Exposed = False"};
        file.write((header + code).join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        file.close();
        QFile vbp(ProjectFile());
        ASSERT_TRUE(vbp.open(QIODevice::Append));
        vbp.write(("Class=" + name + "; " + name + ".cls\r\n").toLatin1());
        vbp.close();
        Reopen();
    }

    void SaveAndReopen() {
        QString error;
        ASSERT_TRUE(project->Save(&error)) << error.toStdString();
        Reopen();
    }

    // A component as the class dialogs leave it: the standard members of its kind, new and changed.
    std::shared_ptr<VXComponent> Design(const QString& name, int32_t kind) {
        auto component = model->NewComponentObject();
        component->ClassTypeInitialize(ClassType(kind));
        component->ComponentName(name);
        EXPECT_GT(model->AddItem(component, name), 0) << name.toStdString();
        component->NewComponent(true);
        component->Changed(true);
        return component;
    }

    // A member as the member dialog leaves it: active, generated, new and changed.
    static std::shared_ptr<VXMember> AddMember(VXComponent& component, const QString& name,
                                               const QString& base, int32_t memberType,
                                               const QString& arguments, const QString& returnType) {
        auto member = component.NewMemberObject();
        member->MemberName(name);
        member->Arguments(arguments);
        member->ReturnType(returnType);
        member->MemberType(static_cast<MemberKind>(memberType));
        member->BaseOn(base);
        member->Status(1);
        member->IsVexlane(component.IsVexlane() == Origin::Interface ? Origin::Interface : Origin::Generated);
        EXPECT_GT(component.AddItem(member, name), 0) << name.toStdString();
        member->NewComponent(true);
        member->Changed(true);
        return member;
    }

    // A record field as the member editor makes it: always with the argument that names the record,
    // a key or position for the keyed kinds, a position for lists and queues.
    static std::shared_ptr<VXMember> AddRecordProperty(VXComponent& component, const QString& name,
                                                       const QString& type) {
        const QString argument = IsKeyedKind(component.ClassType()) ? QStringLiteral("vKeyIndex As Variant")
                                                                    : QStringLiteral("ByVal Index As Long");
        auto member = AddMember(component, name, QStringLiteral("List_Data"), 2, argument, type);
        member->HasMemberLet = 1;
        return member;
    }

    static std::shared_ptr<VXMember> AddProperty(VXComponent& component, const QString& name,
                                                 const QString& base, const QString& type, bool let = true) {
        auto member = AddMember(component, name, base, 2, QString(), type);
        member->HasMemberLet = let ? 1 : 0;
        return member;
    }

    // Every changed component written, as Update Project does once the support module is there.
    void UpdateProject() {
        model->LeaveRefusedCopies(*vbe);
        for (int32_t i = 1; i <= model->Count(); ++i) {
            const auto component = model->Item(i);
            component->setEventListener(&status);
            // An unchanged or hand-written component answers False; the tests read the modules.
            static_cast<void>(component->UpDateProject(*vbe, *model));
            component->setEventListener(nullptr);
        }
        model->Changed(false);
    }

    // Update Project with every class the add-in made marked changed, as a user forces a rewrite.
    void ForceUpdate() {
        for (int32_t i = 1; i <= model->Count(); ++i) {
            if (IsVexlaneMade(model->Item(i)->IsVexlane()))
                model->Item(i)->Changed(true);
        }
        UpdateProject();
    }

    std::shared_ptr<VBIDE::CodeModule> Module(const QString& name) const {
        return project->VBComponents()->Item(name)->CodeModule();
    }

    QString ModuleText(const QString& name) const {
        const auto code = Module(name);
        return code->CountOfLines() > 0 ? code->Lines(1, code->CountOfLines()) : QString();
    }

    // A new model read from the class modules of the open project, as the main window loads it.
    std::shared_ptr<VXComponents> ReadBack() const {
        auto read = std::make_shared<VXComponents>();
        for (const auto& component : project->VBComponents()->items()) {
            if (component->Type() == VBIDE::ComponentType::ClassModule)
                read->ReadClass(*component);
        }
        return read;
    }

    QTemporaryDir folder;
    std::shared_ptr<VBIDE::VBE> vbe;
    std::shared_ptr<VBIDE::VBProject> project;
    std::shared_ptr<VXComponents> model = std::make_shared<VXComponents>();
    std::shared_ptr<vb::ScriptedMessageBoxService> messages =
        std::make_shared<vb::ScriptedMessageBoxService>();
    testsupport::AddInProcessState state{
        {.registerGenerators = VXGeneratorFactory::Register,
         .boxes = messages,
         .clock = std::make_shared<vb::FixedClock>(QDateTime(QDate(2026, 3, 1), QTime(9, 30)))}};
    StatusLog status;
};

} // namespace mainroad
