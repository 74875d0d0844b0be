// Update Project from the main window and closing it: the support module added once, every changed
// component written, failures reported without leaving the progress window or the hourglass behind,
// the model left changed while a component could not be written, and the offer to update on close.
#include "HostTest.h"

#include "addin/common/frmStatus.h"
#include "addin/editors/EditorDialog.h"
#include "addin/editors/FunctionCtrl.h"
#include "addin/editors/frmArgument.h"
#include "addin/editors/frmInterface.h"
#include "addin/editors/frmMethod.h"
#include "addin/editors/frmNewInterface.h"
#include "addin/host/Connect.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/modVexlaneMain.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/MousePointer.h"

#include <QStyleOptionViewItem>
#include <QTimer>

#include <array>
#include <functional>

namespace {

using hosttest::ChildTexts;
using hosttest::ClickNode;
using hosttest::kCrLf;
using hosttest::TopNode;

// Prompt shown when a changed model is about to be closed or released; the tests compare the exact
// text, blank line included.
const QString kOffer = QStringLiteral("One or more Vexlane Components has been changed.") + kCrLf + kCrLf +
                       QStringLiteral("Do you want to Update the Project");
// Description that marks the support module; SupportModules matches it ignoring case, on standard
// modules only.
const QString kSupportDescription = QStringLiteral("modVexlane..created by Vexlane Add-in");

// A click on the entry of a list, as the user makes it.
void ClickEntry(vb::forms::ListBox* list, const QString& entry) {
    // Finds the row by exact text and scrolls it into view, so that its visual rectangle lies in
    // the viewport when clicked; a failed ASSERT ends the helper early, without a click.
    QListWidgetItem* row = list->item(list->FindStringExact(entry));
    ASSERT_NE(row, nullptr) << entry.toStdString();
    list->scrollToItem(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
}

class UpdateProjectTest : public hosttest::HostTest {
protected:
    // Counts standard modules whose description equals kSupportDescription ignoring case; a class
    // module with the same description does not count.
    int SupportModules() const {
        int count = 0;
        for (const auto& component : project->VBComponents()->items())
            count += component->Type() == VBIDE::ComponentType::StdModule &&
                             component->Description().compare(kSupportDescription, Qt::CaseInsensitive) == 0
                         ? 1
                         : 0;
        return count;
    }

    // A new class designed in the window's model, as the class dialog leaves it.
    static std::shared_ptr<VXComponent> DesignIn(frmMain& window, const QString& name) {
        // Adds the class to the window's model with one Long member named Total, marks it both new
        // and changed, and refreshes the window, as the class dialog would. The component is
        // returned so callers can add members or rename it.
        const auto model = window.Components();
        auto component = model->NewComponentObject();
        component->ClassTypeInitialize(ClassType::VXClass);
        component->ComponentName(name);
        model->AddItem(component, name);
        AddMember(*component, QStringLiteral("Total"), 2, QStringLiteral("Class_Data"),
                  QStringLiteral("Long"));
        component->NewComponent(true);
        component->Changed(true);
        model->UpDateFormMain(component);
        return component;
    }

    // Exact, case-sensitive name comparison against the project's components.
    bool HasModule(const QString& name) const {
        const auto& items = project->VBComponents()->items();
        return std::any_of(items.begin(), items.end(), [&](const auto& c) { return c->Name() == name; });
    }
};

TEST_F(UpdateProjectTest, AnEmptyProjectGetsTheSupportModuleAndStaysUnchanged) {
    auto window = OpenWindow();
    // Updating an empty project adds the support module and leaves the model unchanged; afterwards
    // neither the status window nor the hourglass is left behind.
    window->mnuFileUpdateProject->trigger();
    EXPECT_EQ(SupportModules(), 1);
    EXPECT_FALSE(window->Components()->Changed());
    EXPECT_EQ(window->StatusWindow(), nullptr);
    EXPECT_EQ(vb::forms::CurrentMousePointer(), vb::forms::MousePointer::Arrow);
    // A second update finds the module by its description and adds no second one.
    window->UpDateProject();
    EXPECT_EQ(SupportModules(), 1) << "found by its description, not added again";
}

TEST_F(UpdateProjectTest, TheSupportModuleIsKnownByItsDescriptionInAnyCaseOnAStandardModuleOnly) {
    // Upper-cased description on a standard module: still recognised, so no modVexlane is added.
    auto module = project->VBComponents()->Add(VBIDE::ComponentType::StdModule);
    module->setName(QStringLiteral("modSupport"));
    module->setDescription(kSupportDescription.toUpper());
    auto window = OpenWindow();
    window->UpDateProject();
    EXPECT_EQ(SupportModules(), 1);
    EXPECT_FALSE(HasModule(QStringLiteral("modVexlane")));

    // In a fresh project, a class module carrying the same description is not taken for the
    // support module.
    Reopen();
    auto impostor = project->VBComponents()->Add(VBIDE::ComponentType::ClassModule);
    impostor->setName(QStringLiteral("CSupport"));
    impostor->setDescription(kSupportDescription);
    // Closing drops VBInstance, so it is set again before the window is shown and updated; earlier
    // boxes are cleared.
    window->close();
    window->VBInstance = vbe;
    window->show();
    boxes->clear();
    window->UpDateProject();
    // Because the class module is passed over, the update adds modVexlane.
    EXPECT_TRUE(HasModule(QStringLiteral("modVexlane")));
}

TEST_F(UpdateProjectTest, ChangedComponentsAreWrittenAndTheSelectionStays) {
    auto window = OpenWindow();
    DesignIn(*window, QStringLiteral("CTotal"));
    DesignIn(*window, QStringLiteral("CCount"));
    // Second child of the Project1 node, clicked as the user would, so its selection can be
    // checked after the update.
    QTreeWidgetItem* total = TopNode(window->TreeView1, QStringLiteral("Project1"))->child(1);
    ClickNode(window->TreeView1, total);
    const auto selected = window->CurrentComponent();
    window->UpDateProject();
    EXPECT_TRUE(HasModule(QStringLiteral("CTotal")));
    EXPECT_TRUE(HasModule(QStringLiteral("CCount")));
    EXPECT_TRUE(ModuleText(QStringLiteral("CTotal")).contains(QStringLiteral("Total")));
    // Every changed component is written, after which the model no longer reports a change.
    EXPECT_FALSE(window->Components()->Changed());
    EXPECT_EQ(window->CurrentComponent(), selected);
    EXPECT_EQ(window->TreeView1->currentItem(), total);
    // Only the selected component keeps the window as its event listener after the update.
    EXPECT_NE(selected->eventListener(), nullptr);
    EXPECT_EQ(window->Components()->Item(QStringLiteral("CCount"))->eventListener(), nullptr)
        << "only the current component keeps the window as its listener";
}

// New Class Interface on each list kind, a new class ticking it under Interfaces, Update Project: the
// interface's members reach the class as declarations, the class's own members are written as its
// own, and none reaches the writer without a name.
TEST_F(UpdateProjectTest, AClassImplementingAnInterfaceBuiltOnAListKindIsWrittenWithoutComplaint) {
    // One interface per list kind, each built on that base, and one class implementing it.
    const struct {
        const char* base;
        const char* interfaceName;
        const char* className;
    } cases[] = {
        {"VXList", "IThing", "CWidget"},
        {"VXKeyedList", "IKeyed", "CKeyed"},
        {"VXQueue", "IQueued", "CQueued"},
    };
    auto window = OpenWindow();
    QString interfaceName;
    QString base;
    // One script serves every case: interfaceName and base are captured by reference and changed
    // in each round. cmdAction[0] is the dialog's OK button.
    EditorDialog::SetModalScript([&](EditorDialog& dialog) {
        if (auto* created = qobject_cast<frmNewInterface*>(&dialog)) {
            created->TxtName->SetTextUnchecked(interfaceName);
            created->lstBaseOn->setListIndex(created->lstBaseOn->FindStringExact(base));
        } else if (auto* chosen = qobject_cast<frmInterface*>(&dialog)) {
            chosen->lstInterfaces->setSelected(chosen->lstInterfaces->FindStringExact(interfaceName), true);
        }
        dialog.cmdAction[0]->click();
    });
    for (const auto& c : cases) {
        interfaceName = QLatin1String(c.interfaceName);
        base = QLatin1String(c.base);
        window->mnuFileNewInterface->trigger();
        // Checked before going on, since the class must find the interface in the model.
        ASSERT_TRUE(window->Components()->Exists(interfaceName)) << c.base;
        // A member of the class's own whose name merely begins with the interface's name.
        AddMember(*DesignIn(*window, QLatin1String(c.className)),
                  QString::fromLatin1(c.interfaceName) + QStringLiteral("Own_Size"), 2,
                  QStringLiteral("Class_Data"), QStringLiteral("Long"));
        // The class node must be selected for Add Interface to act on it.
        ClickNode(window->TreeView1,
                  window->TVGetNodeFromPath(QStringLiteral("Project1\\") + QLatin1String(c.className)));
        window->mnuFileAddInterface->trigger();
        // The interface was ticked in the interface dialog, so the class's implemented list now
        // holds it.
        ASSERT_TRUE(window->CurrentComponent()->ImplementedList()->Exists(interfaceName)) << c.base;
    }
    // Script removed so later dialogs run normally.
    EditorDialog::SetModalScript(nullptr);
    boxes->clear();
    // The update must raise no message at all, which includes none about a member without a name.
    window->UpDateProject();
    EXPECT_EQ(Prompts(), QStringList{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        const QString text = ModuleText(QLatin1String(c.className));
        // The class implements the interface, receives the interface's Item as its own copy, and
        // keeps its own member, whose name begins with the interface's name, as an ordinary public
        // property.
        EXPECT_TRUE(text.contains(QStringLiteral("Implements ") + QLatin1String(c.interfaceName)));
        EXPECT_TRUE(
            text.contains(QStringLiteral(" ") + QLatin1String(c.interfaceName) + QStringLiteral("_Item(")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\r\nPublic Property Get ") +
                                  QLatin1String(c.interfaceName) + QStringLiteral("Own_Size() As Long\r\n")));
    }
    // The keyed list's interface declares the members the list has, each with the parts its type takes:
    // its enumerator is an object, which no Let hands over.
    QStringList declared;
    // Collects the IKeyed module's public declarations in module order.
    for (const QString& line : ModuleText(QStringLiteral("IKeyed")).split(kCrLf)) {
        if (line.startsWith(QLatin1String("Public ")))
            declared << line;
    }
    // NewEnum has only a Get, since its value is an object that no Let can take.
    const char* const expected[] = {
        "Public Function Add(Item As Variant, Optional Key As String, Optional Before As Variant, Optional "
        "After As Variant, Optional ByVal Index As Long = 0, Optional bvbError As Boolean = False) As "
        "Variant",
        "Public Property Let Changed(Changed As Boolean)",
        "Public Property Get Changed() As Boolean",
        "Public Function ClassName() As String",
        "Public Sub Clear()",
        "Public Property Let Compare(Compare As Long)",
        "Public Property Get Compare() As Long",
        "Public Sub CopyFrom(oOriginal As Object, Optional bChanged As Boolean = False)",
        "Public Function Count() As Long",
        "Public Property Let Descending(Descending As Boolean)",
        "Public Property Get Descending() As Boolean",
        "Public Function Exists(ByVal Key As String, Optional Index As Long) As Boolean",
        "Public Property Let Granularity(Granularity As Long)",
        "Public Property Get Granularity() As Long",
        "Public Property Get Head() As Variant",
        "Public Function HeadFn(Item As Variant) As Boolean",
        "Public Property Let Item(vKeyIndex As Variant, Item As Variant)",
        "Public Property Set Item(vKeyIndex As Variant, Item As Variant)",
        "Public Property Get Item(vKeyIndex As Variant) As Variant",
        "Public Function ItemFn(vKeyIndex As Variant, Item As Variant) As Boolean",
        "Public Property Let Key(ByVal Index as Long, Key As String)",
        "Public Property Get Key(ByVal Index as Long) As String",
        "Public Property Get NewEnum() As IUnknown",
        "Public Function Remove(vKeyIndex As Variant, Optional bvbError As Boolean = False) As Variant",
        "Public Property Get RemoveHead() As Variant",
        "Public Function RemoveHeadFn(Item As Variant) As Boolean",
        "Public Property Get RemoveTail() As Variant",
        "Public Function RemoveTailFn(Item As Variant) As Boolean",
        "Public Function Sort() As Boolean",
        "Public Property Let Sorted(Sorted As Boolean)",
        "Public Property Get Sorted() As Boolean",
        "Public Property Get Tail() As Variant",
        "Public Function TailFn(Item As Variant) As Boolean",
        "Public Property Let Unique(Unique As Boolean)",
        "Public Property Get Unique() As Boolean",
    };
    QStringList wanted;
    for (const char* line : expected)
        wanted << QLatin1String(line);
    EXPECT_EQ(declared, wanted);
    // The copies in the class must not carry the interface prefix twice.
    EXPECT_FALSE(
        ModuleText(QStringLiteral("CKeyed")).contains(QStringLiteral("IKeyed_NewEnum(IKeyed_NewEnum")));
    widgettest::SaveShot(window.get(), QStringLiteral("frmMain_implements_list_interface"));
}

TEST_F(UpdateProjectTest, ASupportModuleThatCannotBeAddedStopsTheRunWithAMessage) {
    // A foreign class already named modVexlane keeps the support module from being added.
    AddForeignClass(QStringLiteral("modVexlane"));
    auto window = OpenWindow();
    DesignIn(*window, QStringLiteral("CTotal"));
    boxes->clear();
    window->UpDateProject();
    // One critical box naming modVexlane; the status window and the hourglass are gone, CTotal is
    // not written, and the model stays changed.
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].Buttons, vb::vbCritical);
    EXPECT_TRUE(boxes->shown()[0].Prompt.contains(QStringLiteral("modVexlane")));
    EXPECT_EQ(window->StatusWindow(), nullptr);
    EXPECT_EQ(vb::forms::CurrentMousePointer(), vb::forms::MousePointer::Arrow);
    EXPECT_FALSE(HasModule(QStringLiteral("CTotal")));
    EXPECT_TRUE(window->Components()->Changed());

    // With no environment, the update must report the failure in a box rather than throw.
    window->VBInstance.reset();
    boxes->clear();
    window->UpDateProject();
    EXPECT_EQ(boxes->shown().size(), 1u) << "no environment: reported, not thrown";
}

TEST_F(UpdateProjectTest, AComponentThatFailsToBeWrittenKeepsTheModelChanged) {
    auto window = OpenWindow();
    DesignIn(*window, QStringLiteral("CGood"));
    auto bad = DesignIn(*window, QStringLiteral("CBad"));
    // A name the environment refuses makes this one component fail to be written.
    bad->ComponentName(QStringLiteral("Not A Name"));
    window->UpDateProject();
    // The good component is still written; the failed one, and so the model, stay changed.
    EXPECT_TRUE(HasModule(QStringLiteral("CGood")));
    EXPECT_TRUE(bad->Changed());
    EXPECT_TRUE(window->Components()->Changed());
    boxes->clear();
    // The queued No answers the offer that closing makes, so the window closes without a second
    // update.
    boxes->QueueAnswer(vb::vbNo);
    window->close();
    EXPECT_EQ(Prompts(), QStringList{kOffer});
}

TEST_F(UpdateProjectTest, ClosingOffersToUpdateAChangedModel) {
    // Cancel keeps the window open and writes nothing; No closes without writing; Yes writes and
    // closes.
    const struct {
        int32_t answer;
        bool staysOpen;
        bool written;
    } cases[] = {{vb::vbCancel, true, false}, {vb::vbNo, false, false}, {vb::vbYes, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Reopen();
        auto window = OpenWindow();
        // The first close on an unchanged model must ask nothing; VBInstance is then set again and
        // the window reopened.
        window->close();
        EXPECT_TRUE(boxes->shown().empty()) << "an unchanged model asks nothing";
        window->VBInstance = vbe;
        window->show();
        DesignIn(*window, QStringLiteral("CNew"));
        boxes->QueueAnswer(c.answer);
        // Exit goes through the same offer as closing.
        window->Exit();
        EXPECT_EQ(Prompts(), QStringList{kOffer});
        boxes->clear();
        EXPECT_EQ(window->IsVisible, c.staysOpen);
        EXPECT_EQ(window->isVisible(), c.staysOpen);
        EXPECT_EQ(HasModule(QStringLiteral("CNew")), c.written);
        // A window left open is still changed; answering No closes it, so the next round starts
        // clean.
        if (c.staysOpen) {
            EXPECT_TRUE(window->Components()->Changed());
            boxes->QueueAnswer(vb::vbNo);
            window->close();
            boxes->clear();
        }
    }
}

TEST_F(UpdateProjectTest, TheAddInGoingAwayOffersToUpdateAndClosesTheWindowWhateverTheAnswer) {
    // Whatever the answer, releasing the add-in closes the window; only Yes writes the class.
    for (const int32_t answer : {vb::vbCancel, vb::vbYes}) {
        SCOPED_TRACE(answer);
        Reopen();
        std::vector<vb::Variant> custom;
        auto connect = std::make_shared<Connect>();
        // External mode shows the window at once; a QPointer tracks whether it gets deleted.
        connect->OnConnection(vbe, VBIDE::ConnectMode::External, nullptr, custom);
        QPointer<frmMain> window = connect->MainWindow();
        DesignIn(*window, QStringLiteral("CLast"));
        boxes->QueueAnswer(answer);
        // Dropping the last reference destroys the Connect, which makes the offer and deletes the
        // window.
        connect.reset();
        EXPECT_EQ(Prompts(), QStringList{kOffer});
        EXPECT_TRUE(window.isNull());
        EXPECT_EQ(HasModule(QStringLiteral("CLast")), answer == vb::vbYes);
        boxes->clear();
    }
}

// A double click on a member opens its editor, and Cancel there leaves nothing for closing or Update
// Project to see: closing asks nothing, and a member changed before the double click is still written,
// in a class that implements the interface double-clicked too.
TEST_F(UpdateProjectTest, ADoubleClickThenCancelLeavesTheChangesAsTheyWere) {
    // COrders with two members, the interface IShape with Area, and CCircle implementing IShape,
    // all written into the project before the window opens.
    auto orders = Design(QStringLiteral("COrders"), ClassType::VXClass);
    AddMember(*orders, QStringLiteral("Total"), 2, QStringLiteral("Class_Data"), QStringLiteral("Long"));
    AddMember(*orders, QStringLiteral("Count"), 2, QStringLiteral("Class_Data"), QStringLiteral("Long"));
    auto shape = Design(QStringLiteral("IShape"), ClassType::VXClass);
    shape->IsVexlane(Origin::Interface);
    AddMember(*shape, QStringLiteral("Area"), 2, QStringLiteral("Class_Data"), QStringLiteral("Long"));
    auto circle = Design(QStringLiteral("CCircle"), ClassType::VXClass);
    AddMember(*circle, QStringLiteral("Radius"), 2, QStringLiteral("Class_Data"), QStringLiteral("Long"));
    circle->ImplementedList()->AddItem(QStringLiteral("IShape"), QStringLiteral("IShape"));
    circle->Interface_Add(QStringLiteral("IShape"));
    WriteDesigns();
    QStringList opened;
    // Records each dialog's class and presses cmdAction[1], cancelling it.
    EditorDialog::SetModalScript([&opened](EditorDialog& dialog) {
        opened << QString::fromLatin1(dialog.metaObject()->className());
        dialog.cmdAction[1]->click();
    });
    // The deleter of this null shared_ptr clears the script when the test ends, even on a failed
    // ASSERT.
    const std::shared_ptr<void> unscript(nullptr, [](void*) { EditorDialog::SetModalScript(nullptr); });
    // The first case changes nothing beforehand; the other two change a member first, the last one
    // in the class implementing the interface that is double-clicked.
    const struct {
        const char* node;    // the class shown
        const char* clicked; // its member double-clicked
        const char* changedClass;
        const char* changedMember; // changed before the double click; none: nothing changed before
    } cases[] = {
        {"Project1\\COrders", "Total", "", ""},
        {"Project1\\COrders", "Total", "COrders", "Count"},
        {"Interface\\IShape", "Area", "CCircle", "Radius"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.node) + ", changed before: " + c.changedMember);
        const QString changedClass = QLatin1String(c.changedClass);
        const QString changedMember = QLatin1String(c.changedMember);
        auto window = OpenWindow();
        ClickNode(window->TreeView1, window->TVGetNodeFromPath(QLatin1String(c.node)));
        const auto shown = window->CurrentComponent();
        ASSERT_TRUE(shown);
        if (!changedMember.isEmpty()) {
            const auto changed = window->Components()->Item(changedClass)->Item(changedMember);
            changed->Description(QStringLiteral("Changed before"));
            changed->Changed(true);
        }
        boxes->clear();
        opened.clear();
        // Tab 4 shows list 3, which lists every member of the class.
        window->VXControl1->TabStrip1->setSelectedItem(4);
        QTreeWidget* all = window->VXControl1->ListView1(3);
        hosttest::DoubleClickAt(
            all, all->visualItemRect(hosttest::MemberRow(all, QLatin1String(c.clicked))).center());
        // The double-click opens the method dialog only.
        EXPECT_EQ(opened, QStringList{QStringLiteral("frmMethod")});
        if (!changedMember.isEmpty()) {
            // The change made before the double-click must survive the Cancel and be written,
            // after which the model reports no change.
            window->UpDateProject();
            const auto members = project->VBComponents()->Item(changedClass)->CodeModule()->Members();
            EXPECT_EQ(members->Item(changedMember)->Description(), QStringLiteral("Changed before"));
            EXPECT_FALSE(window->Components()->Changed());
        }
        // Exit must ask nothing, since the cancelled dialog left nothing changed.
        window->Exit();
        EXPECT_EQ(Prompts(), QStringList());
        EXPECT_FALSE(window->IsVisible);
    }
}

// An event the user typed above the fields with the environment closed is listed with a tick; one
// click on the tick and Update Project comment out its lines alone, and the class still compiles. One
// that shares its line with another statement stays, and the box names the line.
TEST_F(UpdateProjectTest, ATickClearedOnAUsersEventCommentsOutItsLineAlone) {
    // Marker line above the fields; each user's event is typed just above it.
    const QString fields = QStringLiteral("'//Warning - DO NOT Remove - Vexlane ClassMemberInitStart");
    const struct {
        const char* name;
        QStringList typed;
        // UserEvent9 to UserEvent11 get commented out, the continued line included. UserEvent12
        // shares its line with a field after a colon, so it stays and the box names its line.
        QStringList left; // the lines above the fields after the update
        bool told;
    } cases[] = {
        {"UserEvent9", {"Public Event UserEvent9()"}, {"'Public Event UserEvent9()"}, false},
        {"UserEvent10",
         {"Public Event UserEvent10(ByVal a As Long, _", "    ByVal b As String)"},
         {"'Public Event UserEvent10(ByVal a As Long, _", "'    ByVal b As String)"},
         false},
        {"UserEvent11",
         {"Event UserEvent11(ByVal Why As String)"},
         {"'Event UserEvent11(ByVal Why As String)"},
         false},
        {"UserEvent12",
         {"Public Event UserEvent12(): Private mUser2 As Long"},
         {"Public Event UserEvent12(): Private mUser2 As Long"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QLatin1String(c.name);
        // Each case in a project of its own.
        QFile file(ProjectFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Type=Exe\r\nName=\"Project1\"\r\n");
        file.close();
        Reopen();
        boxes->clear();
        auto orders = Design(QStringLiteral("COrders"), ClassType::VXClass);
        AddMember(*orders, QStringLiteral("Total"), 2, QStringLiteral("Class_Data"), QStringLiteral("Long"));
        WriteDesigns();
        {
            const auto code = project->VBComponents()->Item(QStringLiteral("COrders"))->CodeModule();
            // Find searches the whole module and moves the four positions to the match; the lines
            // go in above the marker.
            int32_t line = 1;
            int32_t column = 1;
            int32_t endLine = code->CountOfLines();
            int32_t endColumn = 1;
            ASSERT_TRUE(code->Find(fields, line, column, endLine, endColumn));
            code->InsertLines(line, c.typed.join(kCrLf));
            QString error;
            // Saved and reopened so the event is read back as user-typed text.
            ASSERT_TRUE(project->Save(&error)) << error.toStdString();
            Reopen();
        }
        auto window = OpenWindow();
        ClickNode(window->TreeView1, window->TVGetNodeFromPath(QStringLiteral("Project1\\COrders")));
        ASSERT_TRUE(window->CurrentComponent());
        // Tab 3 shows list 2, the events; a user's event is listed ticked.
        window->VXControl1->TabStrip1->setSelectedItem(3);
        QTreeWidget* events = window->VXControl1->ListView1(2);
        QTreeWidgetItem* row = hosttest::MemberRow(events, name);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->data(0, vxcontrol::IconKeyRole).toString(), QStringLiteral("Check"));
        // One click on the row turns its tick off.
        QTest::mouseClick(events->viewport(), Qt::LeftButton, {}, events->visualItemRect(row).center());
        ASSERT_EQ(hosttest::MemberRow(events, name)->data(0, vxcontrol::IconKeyRole).toString(),
                  QStringLiteral("UnCheck"));
        window->UpDateProject();
        const QStringList lines = ModuleText(QStringLiteral("COrders")).split(kCrLf);
        // The lines checked must sit directly above the marker, followed by the one field and the
        // end marker.
        const qsizetype at = lines.indexOf(c.left.front());
        EXPECT_GT(at, 0) << c.left.front().toStdString();
        if (at > 0) {
            EXPECT_EQ(lines.mid(at, c.left.size() + 3),
                      c.left + QStringList({fields, "Private mTotal As Long",
                                            "'//Warning - DO NOT Remove - Vexlane ClassMemberInitEnd"}));
        }
        const QStringList prompts = Prompts();
        // The box must give the line as counted in the saved file, one-based, which is why the
        // test saves and reads the file itself.
        if (c.told) {
            ASSERT_EQ(prompts.size(), 1);
            // The line as the user meets it in the saved file.
            QString error;
            ASSERT_TRUE(project->Save(&error)) << error.toStdString();
            QFile saved(project->VBComponents()->Item(QStringLiteral("COrders"))->FileName());
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
            const qsizetype fileLine =
                QString::fromLatin1(saved.readAll()).split(kCrLf).indexOf(c.left.front()) + 1;
            EXPECT_TRUE(prompts.front().contains(
                QStringLiteral("line %1 of the module's file holds another statement beside the event")
                    .arg(fileLine)))
                << prompts.front().toStdString();
        } else {
            EXPECT_EQ(prompts, QStringList());
        }
        window->Exit();
    }
}

// None in a Function's return types and OK make it a Sub of its arguments alone, in the member row and
// in what Update Project writes: the class's own method, and an interface's method with the copy of a
// class implementing the interface.
TEST_F(UpdateProjectTest, NoneAndOKMakeAFunctionASubOfItsArgumentsAlone) {
    // Shared argument list of the class's method and the interface's method.
    const QString arguments = QStringLiteral("ByVal nTimes As Long");
    auto orders = Design(QStringLiteral("COrders"), ClassType::VXClass);
    AddMember(*orders, QStringLiteral("Salute"), 1, QStringLiteral("Method"), QStringLiteral("Long"))
        ->Arguments(arguments);
    auto shape = Design(QStringLiteral("IShape"), ClassType::VXClass);
    shape->IsVexlane(Origin::Interface);
    AddMember(*shape, QStringLiteral("Measure"), 1, QStringLiteral("Method"), QStringLiteral("Long"))
        ->Arguments(arguments);
    auto circle = Design(QStringLiteral("CCircle"), ClassType::VXClass);
    circle->ImplementedList()->AddItem(QStringLiteral("IShape"), QStringLiteral("IShape"));
    circle->Interface_Add(QStringLiteral("IShape"));
    WriteDesigns();
    QString shot;
    // Picks None among the current page's return types, saves a screenshot under the name in shot,
    // then presses OK.
    EditorDialog::SetModalScript([&shot](EditorDialog& dialog) {
        auto* method = qobject_cast<frmMethod*>(&dialog);
        ASSERT_NE(method, nullptr);
        ClickEntry(method->FunctionCtrl1[method->CurrentPage()]->lstRetType, QStringLiteral("None"));
        widgettest::SaveShot(&dialog, shot);
        QTest::mouseClick(dialog.cmdAction[0], Qt::LeftButton);
    });
    const std::shared_ptr<void> unscript(nullptr, [](void*) { EditorDialog::SetModalScript(nullptr); });
    // For the interface, both the interface module and the copy in the implementing class must
    // turn into a Sub.
    const struct {
        const char* node;                                // the class shown
        const char* clicked;                             // its member double-clicked
        std::vector<std::array<const char*, 3>> written; // module, line before, line after
    } cases[] = {
        {"Project1\\COrders",
         "Salute",
         {{"COrders", "Public Function Salute(ByVal nTimes As Long) As Long",
           "Public Sub Salute(ByVal nTimes As Long)"}}},
        {"Interface\\IShape",
         "Measure",
         {{"IShape", "Public Function Measure(ByVal nTimes As Long) As Long",
           "Public Sub Measure(ByVal nTimes As Long)"},
          {"CCircle", "Private Function IShape_Measure(ByVal nTimes As Long) As Long",
           "Private Sub IShape_Measure(ByVal nTimes As Long)"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        // Each module holds the Function line before the edit.
        for (const auto& [module, before, after] : c.written) {
            const QStringList lines = ModuleText(QLatin1String(module)).split(kCrLf);
            ASSERT_TRUE(lines.contains(QLatin1String(before))) << module;
        }
        auto window = OpenWindow();
        ClickNode(window->TreeView1, window->TVGetNodeFromPath(QLatin1String(c.node)));
        boxes->clear();
        window->VXControl1->TabStrip1->setSelectedItem(4);
        QTreeWidget* all = window->VXControl1->ListView1(3);
        const QString clicked = QLatin1String(c.clicked);
        shot = QStringLiteral("frmMethod_none_makes_a_sub_") + clicked;
        hosttest::DoubleClickAt(all, all->visualItemRect(hosttest::MemberRow(all, clicked)).center());
        const QTreeWidgetItem* row = hosttest::MemberRow(all, clicked);
        ASSERT_NE(row, nullptr);
        // Column 3 of the row (return type) is now empty; column 4 keeps the arguments.
        EXPECT_EQ(row->text(3), QString());
        EXPECT_EQ(row->text(4), arguments);
        window->UpDateProject();
        EXPECT_EQ(Prompts(), QStringList());
        // After the update, the Sub line replaces the Function line in every listed module.
        for (const auto& [module, before, after] : c.written) {
            SCOPED_TRACE(module);
            const QStringList lines = ModuleText(QLatin1String(module)).split(kCrLf);
            EXPECT_TRUE(lines.contains(QLatin1String(after)));
            EXPECT_FALSE(lines.contains(QLatin1String(before)));
        }
        window->Exit();
    }
}

// An interface member whose head the user wrote more on is left as its module holds it, and so are the
// copies of the classes implementing it, whether Update Project writes a class before the interface or
// after it: a class implementing a declaration its interface does not make does not compile.
TEST_F(UpdateProjectTest, AnInterfacesMemberLeftLeavesTheCopiesOfClassesWrittenBeforeAndAfterIt) {
    // CRI sorts before IRf and KRI after it, so the update writes one implementer before the
    // interface and one after.
    auto before = Design(QStringLiteral("CRI"), ClassType::VXClass);
    auto irf = Design(QStringLiteral("IRf"), ClassType::VXClass);
    irf->IsVexlane(Origin::Interface);
    AddMember(*irf, QStringLiteral("Age"), 2, QStringLiteral("Class_Data"), QStringLiteral("Long"));
    auto after = Design(QStringLiteral("KRI"), ClassType::VXKeyedList);
    for (const auto& implementer : {before, after}) {
        implementer->ImplementedList()->AddItem(QStringLiteral("IRf"), QStringLiteral("IRf"));
        implementer->Interface_Add(QStringLiteral("IRf"));
    }
    WriteDesigns();
    const QString head = QStringLiteral("Public Property Get Age() As Long");
    {
        const auto code = project->VBComponents()->Item(QStringLiteral("IRf"))->CodeModule();
        const QStringList lines = ModuleText(QStringLiteral("IRf")).split(kCrLf);
        ASSERT_TRUE(lines.contains(head));
        // ReplaceLine counts from 1, hence the +1; the trailing comment is the user's addition to
        // the head.
        code->ReplaceLine(static_cast<int32_t>(lines.indexOf(head)) + 1, head + QStringLiteral(" ' the interface's"));
        QString error;
        ASSERT_TRUE(project->Save(&error)) << error.toStdString();
        Reopen();
    }
    // Module texts before the edit, compared after the update.
    QStringList written;
    for (const char* module : {"CRI", "IRf", "KRI"})
        written << ModuleText(QLatin1String(module));
    ASSERT_TRUE(written[0].split(kCrLf).contains(QStringLiteral("Private Property Get IRf_Age() As Long")));
    // Changes the return type to Integer and presses OK.
    EditorDialog::SetModalScript([](EditorDialog& dialog) {
        auto* method = qobject_cast<frmMethod*>(&dialog);
        ASSERT_NE(method, nullptr);
        ClickEntry(method->FunctionCtrl1[method->CurrentPage()]->lstRetType, QStringLiteral("Integer"));
        QTest::mouseClick(dialog.cmdAction[0], Qt::LeftButton);
    });
    const std::shared_ptr<void> unscript(nullptr, [](void*) { EditorDialog::SetModalScript(nullptr); });
    auto window = OpenWindow();
    ClickNode(window->TreeView1, window->TVGetNodeFromPath(QStringLiteral("Interface\\IRf")));
    boxes->clear();
    window->VXControl1->TabStrip1->setSelectedItem(4);
    QTreeWidget* all = window->VXControl1->ListView1(3);
    const QTreeWidgetItem* age = hosttest::MemberRow(all, QStringLiteral("Age"));
    ASSERT_NE(age, nullptr);
    hosttest::DoubleClickAt(all, all->visualItemRect(age).center());
    // One prompt: the class IRf keeps its head, and so do its copies in CRI and KRI.
    window->UpDateProject();
    const QStringList prompts = Prompts();
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts[0].startsWith(QStringLiteral("Class IRf: "))) << prompts[0].toStdString();
    EXPECT_TRUE(prompts[0].contains(QStringLiteral(
        "IRf_Age: left as it was in CRI, KRI, since an implementation declares what its interface declares.")))
        << prompts[0].toStdString();
    // A class written again re-indents its marked sections: only its lines' leading blanks may change.
    const auto trimmed = [](const QString& text) {
        QStringList lines = text.split(kCrLf);
        for (QString& line : lines)
            line = line.trimmed();
        return lines;
    };
    int index = 0;
    for (const char* module : {"CRI", "IRf", "KRI"})
        EXPECT_EQ(trimmed(ModuleText(QLatin1String(module))), trimmed(written[index++])) << module;
}

// An interface's own method named like an internal routine of the list kind the interface was made from
// (a keyed list's SortBy) stays the interface's after a reopen: an argument added to it in the member
// dialog reaches the copy of the class implementing the interface, which VB then compiles.
TEST_F(UpdateProjectTest, AnArgumentAddedToAnInterfacesMethodNamedLikeAListsRoutineReachesItsCopy) {
    // A keyed list for the interface to be based on, and a class to implement it.
    Design(QStringLiteral("KLPeople"), ClassType::VXKeyedList);
    Design(QStringLiteral("CBox"), ClassType::VXClass);
    WriteDesigns();
    // The argument dialog the member dialog opens: filled by the step once it is up, then OK'd.
    std::function<void(ArgumentCtrl&)> argument;
    // The member dialog opens the argument dialog modally and blocks, so a 5 ms timer waits for
    // that dialog, stops and deletes itself, fills it through argument, and presses OK. argument
    // is captured by reference, so later assignments apply.
    const auto answerArgument = [&argument] {
        auto* timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, &argument] {
            auto* dialog = qobject_cast<frmArgument*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            timer->stop();
            timer->deleteLater();
            argument(*dialog->ArgumentCtrl1);
            QTest::mouseClick(dialog->ArgumentCtrl1->cmdAction[0], Qt::LeftButton);
        });
        timer->start();
    };
    std::function<void(FunctionCtrl&)> member;
    // Names the new interface and picks its base; ticks IPeople at its check box; fills the method
    // page, arms the argument timer, then presses Add Argument.
    EditorDialog::SetModalScript([&](EditorDialog& dialog) {
        if (auto* created = qobject_cast<frmNewInterface*>(&dialog)) {
            QTest::keyClicks(created->TxtName->Txt, QStringLiteral("IPeople"));
            ClickEntry(created->lstBaseOn, QStringLiteral("KLPeople"));
        } else if (auto* chosen = qobject_cast<frmInterface*>(&dialog)) {
            // The list ticks an interface at its check box.
            vb::forms::ListBox* list = chosen->lstInterfaces;
            // The check box's rectangle comes from the style, given the row's rectangle and a
            // check indicator.
            QStyleOptionViewItem option;
            option.initFrom(list->viewport());
            option.rect = list->visualItemRect(list->item(list->FindStringExact(QStringLiteral("IPeople"))));
            option.features = QStyleOptionViewItem::HasCheckIndicator;
            const QRect tick =
                list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, tick.center());
        } else if (auto* method = qobject_cast<frmMethod*>(&dialog)) {
            FunctionCtrl& page = *method->FunctionCtrl1[method->CurrentPage()];
            member(page);
            answerArgument();
            QTest::mouseClick(page.btn[FunctionCtrl::AddArgument], Qt::LeftButton);
        }
        QTest::mouseClick(dialog.cmdAction[0], Qt::LeftButton);
    });
    const std::shared_ptr<void> unscript(nullptr, [](void*) { EditorDialog::SetModalScript(nullptr); });
    {
        auto window = OpenWindow();
        boxes->clear();
        window->mnuFileNewInterface->trigger();
        ClickNode(window->TreeView1, window->TVGetNodeFromPath(QStringLiteral("Interface\\IPeople")));
        // SortBy becomes a Method returning None, so a Sub with one String argument.
        member = [](FunctionCtrl& page) {
            QTest::keyClicks(page.TxtName->Txt, QStringLiteral("SortBy"));
            page.cboBaseOn->setListIndex(page.cboBaseOn->FindStringExact(QStringLiteral("Method")));
            ClickEntry(page.lstRetType, QStringLiteral("None"));
        };
        argument = [](ArgumentCtrl& ctrl) {
            QTest::keyClicks(ctrl.TxtName->Txt, QStringLiteral("sField"));
            ClickEntry(ctrl.lstType, QStringLiteral("String"));
        };
        window->mnuFileNewMethod->trigger();
        ClickNode(window->TreeView1, window->TVGetNodeFromPath(QStringLiteral("Project1\\CBox")));
        window->mnuFileAddInterface->trigger();
        // The first session writes the copy in CBox with the one argument, then is saved.
        window->UpDateProject();
        ASSERT_EQ(Prompts(), QStringList());
        ASSERT_TRUE(ModuleText(QStringLiteral("CBox"))
                        .split(kCrLf)
                        .contains(QStringLiteral("Private Sub IPeople_SortBy(sField As String)")));
        window->Exit();
        QString error;
        ASSERT_TRUE(project->Save(&error)) << error.toStdString();
    }
    // After a reopen, SortBy must still be the interface's own method; an added optional Boolean
    // argument must reach the copy.
    Reopen();
    auto window = OpenWindow();
    ClickNode(window->TreeView1, window->TVGetNodeFromPath(QStringLiteral("Interface\\IPeople")));
    boxes->clear();
    window->VXControl1->TabStrip1->setSelectedItem(4);
    QTreeWidget* all = window->VXControl1->ListView1(3);
    const QTreeWidgetItem* sortBy = hosttest::MemberRow(all, QStringLiteral("SortBy"));
    ASSERT_NE(sortBy, nullptr);
    member = [](FunctionCtrl&) {};
    argument = [](ArgumentCtrl& ctrl) {
        QTest::keyClicks(ctrl.TxtName->Txt, QStringLiteral("bDown"));
        ClickEntry(ctrl.lstType, QStringLiteral("Boolean"));
        QTest::mouseClick(ctrl.Check1[ArgumentCtrl::Optional], Qt::LeftButton);
        QTest::keyClicks(ctrl.TxtDefault->Txt, QStringLiteral("False"));
    };
    hosttest::DoubleClickAt(all, all->visualItemRect(sortBy).center());
    window->UpDateProject();
    EXPECT_EQ(Prompts(), QStringList());
    const QStringList lines = ModuleText(QStringLiteral("CBox")).split(kCrLf);
    EXPECT_TRUE(lines.contains(
        QStringLiteral("Private Sub IPeople_SortBy(sField As String, Optional bDown As Boolean = False)")))
        << ModuleText(QStringLiteral("CBox")).toStdString();
    EXPECT_FALSE(lines.contains(QStringLiteral("Private Sub IPeople_SortBy(sField As String)")));
}

// Update Project may change what a member of the class shown is written with (a type declared after
// the class was written as an object's turns its Set into a Let); the member rows show it at once.
TEST_F(UpdateProjectTest, TheMemberRowsShowWhatTheUpdateWrote) {
    auto window = OpenWindow();
    const auto model = window->Components();
    auto shape = model->NewComponentObject();
    shape->ClassTypeInitialize(ClassType::VXClass);
    shape->ComponentName(QStringLiteral("CShape"));
    model->AddItem(shape, QStringLiteral("CShape"));
    // eShade is declared nowhere yet, so the member is made with Get and Set and no Let.
    const auto shade = AddMember(*shape, QStringLiteral("Shade_Of"), 2, QStringLiteral("Class_Data"),
                                 QStringLiteral("eShade"));
    shade->HasMemberGet = 1;
    shade->HasMemberLet = 0;
    shade->HasMemberSet = 1;
    shape->NewComponent(true);
    shape->Changed(true);
    model->UpDateFormMain(shape);
    window->UpDateProject();
    // The first update writes the Set.
    ASSERT_TRUE(ModuleText(QStringLiteral("CShape")).contains(QStringLiteral("Property Set Shade_Of")));

    // Declaring eShade as an Enum makes it a value type for the next update.
    auto shades = project->VBComponents()->Add(VBIDE::ComponentType::StdModule);
    shades->setName(QStringLiteral("modShades"));
    shades->CodeModule()->AddFromString(
        QStringLiteral("Option Explicit\r\nPublic Enum eShade\r\n    Light = 1\r\n"
                       "End Enum"));
    ClickNode(window->TreeView1, window->TVGetNodeFromPath(QStringLiteral("Project1\\CShape")));
    ASSERT_EQ(window->VXControl1->Component(), shape);
    QTreeWidget* properties = window->VXControl1->ListView1(0);
    ASSERT_TRUE(hosttest::MemberRow(properties, QStringLiteral("Shade_Of"))
                    ->text(2)
                    .endsWith(QStringLiteral("Get Set")));
    // Selected beforehand so the selection can be checked after the update.
    properties->setCurrentItem(hosttest::MemberRow(properties, QStringLiteral("Shade_Of")));
    shape->Changed(true);
    window->UpDateProject();
    // The update itself swaps the member's Set for a Let.
    ASSERT_TRUE(shade->HasMemberLet > 0 && shade->HasMemberSet == 0) << "the update gave the member a Let";
    // Both the properties list and the list of all members must show the new parts.
    for (int32_t list : {0, 3}) {
        SCOPED_TRACE(list);
        const QTreeWidgetItem* row =
            hosttest::MemberRow(window->VXControl1->ListView1(list), QStringLiteral("Shade_Of"));
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->text(2).endsWith(QStringLiteral("Get Let"))) << row->text(2).toStdString();
    }
    EXPECT_EQ(window->VXControl1->SelectedItem(), QStringLiteral("Shade_Of")) << "the selection stays";
}

// A property of a type the project declares as a value (an Enum, a record of a standard module), or of
// a type nobody declares that its Let alone shows as a value (a referenced library's Enum), is read
// back with its Let; OK in its editor with nothing changed keeps the Let, ticked and enabled, and the
// next Update Project leaves every line of the class, the Let's included.
TEST_F(UpdateProjectTest, AnUnchangedOKKeepsTheLetOfAPropertyOfAProjectValueType) {
    // An Enum and a record declared by a standard module; DataLib.eCursorKind is declared nowhere.
    auto types = project->VBComponents()->Add(VBIDE::ComponentType::StdModule);
    types->setName(QStringLiteral("modTones"));
    types->CodeModule()->AddFromString(
        QStringLiteral("Option Explicit\r\nPublic Enum e_Tone\r\n    Warm = 1\r\nEnd Enum\r\n"
                       "Public Type TSpot\r\n    X As Long\r\nEnd Type"));
    auto tones = Design(QStringLiteral("CTones"), ClassType::VXClass);
    const struct {
        const char* name;
        const char* type;
    } cases[] = {{"Tone_Of", "e_Tone"}, {"Spot_Of", "TSpot"}, {"Cursor_Of", "DataLib.eCursorKind"}};
    for (const auto& c : cases) {
        auto property = AddMember(*tones, QString::fromLatin1(c.name), 2, QStringLiteral("Class_Data"),
                                  QString::fromLatin1(c.type));
        // Let and Fn ticked, so each row reads "Get Let Fn".
        property->HasMemberLet = 1;
        property->HasMemberFn = 1;
    }
    WriteDesigns();
    const QString written = ModuleText(QStringLiteral("CTones"));
    // A type nobody declares, with a Let only, is written as a value: a Let and a reset to 0.
    for (const char* line :
         {"Public Property Let Cursor_Of(Cursor_Of As DataLib.eCursorKind)", "mCursor_Of = 0"})
        ASSERT_TRUE(written.contains(QLatin1String(line))) << line;
    QStringList opened;
    bool letOffered = true;
    // Records every dialog and, for the method dialog, whether the Let box is enabled and ticked;
    // letOffered stays false once any dialog fails. Then presses OK.
    EditorDialog::SetModalScript([&opened, &letOffered](EditorDialog& dialog) {
        opened << QString::fromLatin1(dialog.metaObject()->className());
        if (const auto method = dynamic_cast<frmMethod*>(&dialog)) {
            const auto let = method->FunctionCtrl1[size_t(method->CurrentPage())]->CkGet[1];
            letOffered = letOffered && let->isEnabled() && let->Value() == 1;
        }
        dialog.cmdAction[0]->click();
    });
    const std::shared_ptr<void> unscript(nullptr, [](void*) { EditorDialog::SetModalScript(nullptr); });
    auto window = OpenWindow();
    ClickNode(window->TreeView1, window->TVGetNodeFromPath(QStringLiteral("Project1\\CTones")));
    const auto shown = window->CurrentComponent();
    ASSERT_TRUE(shown);
    boxes->clear();
    window->VXControl1->TabStrip1->setSelectedItem(4);
    QTreeWidget* all = window->VXControl1->ListView1(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        ASSERT_NE(hosttest::MemberRow(all, name), nullptr);
        ASSERT_TRUE(hosttest::MemberRow(all, name)->text(2).endsWith(QStringLiteral("Get Let Fn")))
            << hosttest::MemberRow(all, name)->text(2).toStdString();
        opened.clear();
        hosttest::DoubleClickAt(all, all->visualItemRect(hosttest::MemberRow(all, name)).center());
        EXPECT_EQ(opened, QStringList{QStringLiteral("frmMethod")});
        EXPECT_TRUE(hosttest::MemberRow(all, name)->text(2).endsWith(QStringLiteral("Get Let Fn")))
            << hosttest::MemberRow(all, name)->text(2).toStdString();
        EXPECT_TRUE(letOffered);
        const auto member = shown->Item(name);
        // OK with nothing changed keeps the Let and adds no Set.
        EXPECT_TRUE(member->HasMemberLet > 0 && member->HasMemberSet == 0);
    }
    window->UpDateProject();
    EXPECT_EQ(Prompts(), QStringList());
    const QString updated = ModuleText(QStringLiteral("CTones"));
    for (const char* line :
         {"Public Property Let Cursor_Of(Cursor_Of As DataLib.eCursorKind)", "mCursor_Of = 0"})
        EXPECT_TRUE(updated.contains(QLatin1String(line))) << line;
    // None of the lines that would treat the property as an object, or comment out its Let,
    // appear.
    for (const char* line : {"'Public Property Let Cursor_Of(Cursor_Of As DataLib.eCursorKind)",
                             "Set mCursor_Of = Nothing", "Set mCursor_Of = .CopyItemValue("})
        EXPECT_FALSE(updated.contains(QLatin1String(line))) << line;
    // An update indents the sections it regenerates otherwise than a first write does.
    const auto unindented = [](const QString& text) {
        QStringList lines = text.split(kCrLf);
        for (QString& line : lines)
            line = line.trimmed();
        return lines;
    };
    // After trimming, the text matches the first write line for line.
    EXPECT_EQ(unindented(ModuleText(QStringLiteral("CTones"))), unindented(written));
}

// A type nobody knows (a referenced library's Enum or class) may be either kind: the member dialog
// offers both its Let and its Set, the type words' guess ticks one as the type is chosen, and what the
// user leaves ticked is what Update Project writes: a new property of a library's Enum with its Let,
// a Long property with Get and Let retyped to a library's class, with its Set, and a property of a
// library's Enum with its Let, retyped and then given its own type again, with its Let.
TEST_F(UpdateProjectTest, ATypeNobodyKnowsIsWrittenAsItsTicksSay) {
    // Two types of referenced libraries in the list the member dialog offers.
    modVexlaneMain::AllTypes->AddItem(QStringLiteral("DataLib.eDateStyle"), QString(), -1);
    modVexlaneMain::AllTypes->AddItem(QStringLiteral("ADODB.Recordset"), QString(), -1);
    // Source_Of is a Long and Date_Of a library Enum, both with a Let.
    auto dates = Design(QStringLiteral("CDates"), ClassType::VXClass);
    AddMember(*dates, QStringLiteral("Source_Of"), 2, QStringLiteral("Class_Data"), QStringLiteral("Long"))
        ->HasMemberLet = 1;
    AddMember(*dates, QStringLiteral("Date_Of"), 2, QStringLiteral("Class_Data"),
              QStringLiteral("DataLib.eDateStyle"))
        ->HasMemberLet = 1;
    WriteDesigns();
    for (const char* line : {"Public Property Let Source_Of(Source_Of As Long)",
                             "Public Property Let Date_Of(Date_Of As DataLib.eDateStyle)"})
        ASSERT_TRUE(ModuleText(QStringLiteral("CDates")).split(kCrLf).contains(QLatin1String(line))) << line;
    std::function<void(FunctionCtrl&)> edit;
    // Runs edit on the current page and presses OK; edit is changed before each step.
    EditorDialog::SetModalScript([&edit](EditorDialog& dialog) {
        auto* method = qobject_cast<frmMethod*>(&dialog);
        ASSERT_NE(method, nullptr);
        FunctionCtrl& page = *method->FunctionCtrl1[method->CurrentPage()];
        edit(page);
        QTest::mouseClick(dialog.cmdAction[0], Qt::LeftButton);
    });
    const std::shared_ptr<void> unscript(nullptr, [](void*) { EditorDialog::SetModalScript(nullptr); });
    const auto choose = [](FunctionCtrl& page, const QString& type) { ClickEntry(page.lstRetType, type); };
    auto window = OpenWindow();
    ClickNode(window->TreeView1, window->TVGetNodeFromPath(QStringLiteral("Project1\\CDates")));
    boxes->clear();
    // A new property of the library Enum: both boxes offered, Set guessed; the two clicks untick
    // Set and tick Let.
    edit = [&choose](FunctionCtrl& page) {
        QTest::keyClicks(page.TxtName->Txt, QStringLiteral("eDateStyle_Of"));
        choose(page, QStringLiteral("DataLib.eDateStyle"));
        EXPECT_TRUE(page.CkGet[1]->isEnabled() && page.CkGet[2]->isEnabled()) << "both rows offered";
        EXPECT_TRUE(page.CkGet[1]->Value() == 0 && page.CkGet[2]->Value() == 1)
            << "the words guess an object";
        QTest::mouseClick(page.CkGet[1], Qt::LeftButton);
        QTest::mouseClick(page.CkGet[2], Qt::LeftButton);
    };
    window->mnuFileNewProperty->trigger();
    // Source_Of retyped to the library's class.
    edit = [&choose](FunctionCtrl& page) { choose(page, QStringLiteral("ADODB.Recordset")); };
    window->VXControl1->TabStrip1->setSelectedItem(4);
    QTreeWidget* all = window->VXControl1->ListView1(3);
    ASSERT_NE(hosttest::MemberRow(all, QStringLiteral("Source_Of")), nullptr);
    hosttest::DoubleClickAt(
        all, all->visualItemRect(hosttest::MemberRow(all, QStringLiteral("Source_Of"))).center());
    // Date_Of retyped, then given its own type again.
    edit = [&choose](FunctionCtrl& page) {
        choose(page, QStringLiteral("ADODB.Recordset"));
        choose(page, QStringLiteral("DataLib.eDateStyle"));
    };
    ASSERT_NE(hosttest::MemberRow(all, QStringLiteral("Date_Of")), nullptr);
    hosttest::DoubleClickAt(
        all, all->visualItemRect(hosttest::MemberRow(all, QStringLiteral("Date_Of"))).center());
    window->UpDateProject();
    EXPECT_EQ(Prompts(), QStringList());
    QStringList lines = ModuleText(QStringLiteral("CDates")).split(kCrLf);
    for (QString& line : lines)
        line = line.trimmed();
    for (const char* line :
         {"Public Property Let eDateStyle_Of(eDateStyle_Of As DataLib.eDateStyle)", "meDateStyle_Of = 0",
          "Public Property Set Source_Of(Source_Of As ADODB.Recordset)",
          "Public Property Let Date_Of(Date_Of As DataLib.eDateStyle)", "mDate_Of = 0"})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
    // Comment lines are skipped. Date_Of also matches inside eDateStyle_Of, so this check covers
    // both properties.
    for (const QString& code : lines) {
        if (code.startsWith(u'\''))
            continue;
        for (const QString& name : {QStringLiteral("eDateStyle_Of"), QStringLiteral("Date_Of")})
            EXPECT_FALSE(code.contains(name) && code.contains(QStringLiteral("Set "))) << code.toStdString();
        EXPECT_FALSE(code.contains(QStringLiteral("Property Let Source_Of"))) << code.toStdString();
    }
}

} // namespace
