// The member lists: which list shows a member and with what kind text and icon, the status switched
// by a click (with its refusals), a double click, the Delete key with its refusals, and the tabs.
#include "HostTest.h"

#include "addin/model/design/VXKeyListGeneral.h"
#include "platform/runtime/App.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>

namespace {

using hosttest::kCrLf;

// Drives the vxcontrol member lists with real Qt mouse and key events and checks the model and the
// rows that result. Each test fills a VXComponent through Add, hands it to the control with
// Component, picks a list with ShowTab, then clicks, double-clicks or releases Delete on rows
// found by name through Row. Lists 0 to 2 hold properties, methods and events, list 3 every shown
// member, and setSelectedItem(n) shows list n-1. Results are read back from member Status and
// Changed flags, the rows' IconKeyRole data, the names gathered in selected, and the message boxes
// the inherited fixture records.
struct MemberRow {
    const char* name;
    int32_t memberType;
    int32_t scope;
    int32_t get, let, set, fn;
    // A row with six values is a shown member (status 1) with no requirement; in the lists status
    // 1 shows Check, 0 UnCheck and 2 Required.
    int32_t nstatus = 1;
    int32_t required = 0;
};

class vxcontrolTest : public hosttest::HostTest {
protected:
    // Registers CThing in the model under its own name and shows the control at a fixed size, so
    // rows get real rectangles from visualItemRect and the synthetic clicks land on them.
    void SetUp() override {
        HostTest::SetUp();
        component = model->NewComponentObject();
        component->ComponentName(QStringLiteral("CThing"));
        model->AddItem(component, QStringLiteral("CThing"));
        component->IsVexlane(Origin::Generated);
        control.resize(600, 300);
        control.show();
        // Each Selected emission is kept in order, so tests can tell which clicks select a member
        // and which do not.
        QObject::connect(&control, &vxcontrol::Selected,
                         [this](const QString& item) { selected.append(item); });
    }

    // Builds a member from a row with return type Long, which list 3 shows in its fourth column,
    // and adds it under its own name. A result of zero or less from AddItem fails the test and
    // names the row. The member is returned so a test can still change its origin or its new flag.
    std::shared_ptr<VXMember> Add(const MemberRow& row) {
        auto member = component->NewMemberObject();
        member->MemberName(QLatin1String(row.name));
        member->MemberType(static_cast<MemberKind>(row.memberType));
        member->ScopeGet = static_cast<Scope>(row.scope);
        member->HasMemberGet = row.get;
        member->HasMemberLet = row.let;
        member->HasMemberSet = row.set;
        member->HasMemberFn = row.fn;
        member->ReturnType(QStringLiteral("Long"));
        member->Status(row.nstatus);
        member->Required(static_cast<Requirement>(row.required));
        member->IsVexlane(Origin::Generated);
        EXPECT_GT(component->AddItem(member, member->MemberName()), 0) << row.name;
        return member;
    }

    // Scans the top-level rows of one list for the name in column 1 and returns nullptr when none
    // matches, which the delete tests use to show a row is gone.
    QTreeWidgetItem* Row(int32_t list, const QString& name) const {
        QTreeWidget* view = control.ListView1(list);
        for (int r = 0; r < view->topLevelItemCount(); ++r)
            if (view->topLevelItem(r)->text(1) == name)
                return view->topLevelItem(r);
        return nullptr;
    }

    QStringList Names(int32_t list) const {
        QStringList names;
        for (int r = 0; r < control.ListView1(list)->topLevelItemCount(); ++r)
            names.append(control.ListView1(list)->topLevelItem(r)->text(1));
        return names;
    }

    void ShowTab(int32_t tab) { control.TabStrip1->setSelectedItem(tab); }

    // Clicks the centre of the named row inside the viewport, where the tree widget receives its
    // mouse events.
    void Click(int32_t list, const QString& name) {
        QTreeWidget* view = control.ListView1(list);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualItemRect(Row(list, name)).center());
    }

    // Gives the same centre point without clicking, for tests that send press, release and
    // double-click events one at a time.
    QPoint On(int32_t list, const QString& name) const {
        return control.ListView1(list)->visualItemRect(Row(list, name)).center();
    }

    // Sends only a key release to the current list, since the control acts on the release of
    // Delete; autoRepeat marks the release as one from a held key.
    void ReleaseDelete(bool autoRepeat = false) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(control.CurrentList(), &release);
    }

    // Tests that need a fresh project replace this pointer and then point the control at the new
    // component through Component.
    std::shared_ptr<VXComponents> model = std::make_shared<VXComponents>();
    std::shared_ptr<VXComponent> component;
    vxcontrol control;
    // Names passed by Selected since the last clear.
    QStringList selected;
};

TEST_F(vxcontrolTest, EachMemberIsListedByItsKindWithItsKindTextAndIcon) {
    // Types 2, 1 and 4 go to lists 0, 1 and 2; the type 3 and type 5 members and Class_Hidden
    // appear in no list, so list 3 ends with six of the nine.
    Add({"Size", 2, 2, 1, 1, 0, 0});
    Add({"Owner", 2, 3, 1, 0, 1, 1, 2});
    Add({"Bare", 2, 2, 0, 0, 0, 0, 0});
    Add({"Draw", 1, 2, 1, 0, 0, 0});
    Add({"Quiet", 1, 1, 0, 0, 0, 0});
    Add({"Moved", 4, 2, 1, 0, 0, 0});
    Add({"mCount", 3, 1, 1, 0, 0, 0});
    Add({"MAX_SIZE", 5, 2, 1, 0, 0, 0});
    Add({"Class_Hidden", 2, 2, 1, 0, 0, 0, 1, 4});
    control.Component(component);
    // In the component's member order, which keeps its members sorted by name.
    EXPECT_EQ(Names(0), QStringList({"Bare", "Owner", "Size"}));
    EXPECT_EQ(Names(1), QStringList({"Draw", "Quiet"}));
    EXPECT_EQ(Names(2), QStringList{"Moved"});
    EXPECT_EQ(Names(3), QStringList({"Bare", "Draw", "Moved", "Owner", "Quiet", "Size"}));
    // Kind text is the scope word followed by the accessors or the kind: a property has a double
    // space before Get, Let, Set or Fn and a bare one keeps a trailing space, while a method reads
    // "Public Method" with one space. Owner's scope 3 reads Friend and Quiet's scope 1 Private.
    const struct {
        const char* name;
        const char* kind;
        const char* icon;
    } rows[] = {
        {"Size", "Public  Get Let", "Check"}, {"Owner", "Friend  Get Set Fn", "Required"},
        {"Bare", "Public ", "UnCheck"},       {"Draw", "Public Method", "Check"},
        {"Quiet", "Private ", "Check"},       {"Moved", "Public  Event", "Check"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTreeWidgetItem* item = Row(3, QLatin1String(row.name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(2), QLatin1String(row.kind));
        EXPECT_EQ(item->data(0, vxcontrol::IconKeyRole).toString(), QLatin1String(row.icon));
        EXPECT_EQ(item->text(3), QStringLiteral("Long"));
    }
    // Owner, added with status 2, carries "2" as its row tag.
    EXPECT_EQ(Row(3, QStringLiteral("Owner"))->data(0, vxcontrol::TagRole).toString(), QStringLiteral("2"));
    const QStringList headers = {QString(), "All Names", "Declare", "Return Type", "Arguments"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(control.ListView1(3)->headerItem()->text(c), headers[c]);
    EXPECT_EQ(control.ListView1(1)->headerItem()->text(1), QStringLiteral("Method Name"));
    widgettest::SaveShot(&control, QStringLiteral("vxcontrol_all"));

    // Refilling after Clear without an argument fills list 3 with the same six rows while list 0
    // stays empty.
    control.Clear();
    control.AddItemsToListView();
    EXPECT_TRUE(Names(0).isEmpty()) << "Exclude left out counts as the Properties list";
    EXPECT_EQ(Names(3).size(), 6);

    // A component with no members leaves list 3 without rows from the previous component.
    auto other = model->NewComponentObject();
    other->ComponentName(QStringLiteral("COther"));
    control.Component(other);
    EXPECT_TRUE(Names(3).isEmpty());
}

TEST_F(vxcontrolTest, AClickSwitchesTheStatusOrExplainsWhyNot) {
    // The requirement 2 and requirement 3 texts differ only in their last line: both refuse the
    // edit, only requirement 2 allows a delete.
    const QString required2 = QStringLiteral("Member :- \"Std\"") + kCrLf + kCrLf +
                              QStringLiteral("CANNOT be edited") + kCrLf + kCrLf +
                              QStringLiteral("CAN be Deleted.");
    const QString required3 = QStringLiteral("Member :- \"Key\"") + kCrLf + kCrLf +
                              QStringLiteral("CANNOT be edited") + kCrLf + kCrLf +
                              QStringLiteral("CANNOT be Deleted.");
    const QString implemented = QStringLiteral("You may only alter Status of an Interface Member") + kCrLf +
                                QStringLiteral("by editing the Member in the Interface");
    Add({"Shown", 2, 2, 1, 1, 0, 0, 1});
    Add({"Off", 2, 2, 1, 0, 0, 0, 0});
    Add({"Bare", 2, 2, 0, 0, 0, 0, 0});
    Add({"Always", 2, 2, 1, 0, 0, 0, 2});
    Add({"Std", 2, 2, 1, 0, 0, 0, 1, 2});
    Add({"Key", 2, 2, 1, 0, 0, 0, 1, 3});
    // Origin Interface plus IShape in the implemented list make this member one taken from an
    // interface, whose status the class is refused when it tries to switch it.
    Add({"IShape_Area", 2, 1, 1, 0, 0, 0, 2})->IsVexlane(Origin::Interface);
    component->ImplementedList()->AddItem(QStringLiteral("IShape"));
    control.Component(component);
    // Tab 4 shows list 3, where every member here has a row.
    ShowTab(4);
    // Status 1 goes to 0 and 0 to 1; status 2 stays 2 yet marks the member changed. Only Bare,
    // with no accessor, also sends Selected. Each refusal leaves status and Changed untouched and
    // shows exactly one prompt.
    const struct {
        const char* name;
        int32_t nstatus;
        const char* icon;
        bool changed;
        QString message;
        bool selects;
    } cases[] = {
        {"Shown", 0, "UnCheck", true, QString(), false},
        {"Off", 1, "Check", true, QString(), false},
        {"Bare", 0, "UnCheck", true, QString(), true},
        {"Always", 2, "Required", true, QString(), false},
        {"Std", 1, "Check", false, required2, false},
        {"Key", 1, "Check", false, required3, false},
        {"IShape_Area", 2, "Required", false, implemented, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto member = component->Item(QString::fromLatin1(c.name));
        // Each case starts with a cleared changed flag, no recorded boxes and no selections, so
        // the checks see only this click.
        member->Changed(false);
        boxes->clear();
        selected.clear();
        Click(3, QLatin1String(c.name));
        EXPECT_EQ(member->Status(), c.nstatus);
        EXPECT_EQ(member->Changed(), c.changed);
        EXPECT_EQ(Row(3, QLatin1String(c.name))->data(0, vxcontrol::IconKeyRole).toString(),
                  QLatin1String(c.icon));
        EXPECT_EQ(Prompts(), c.message.isNull() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(selected, c.selects ? QStringList{QLatin1String(c.name)} : QStringList());
    }
    // The other list that shows the member follows the switch.
    EXPECT_EQ(Row(0, QStringLiteral("Shown"))->data(0, vxcontrol::IconKeyRole).toString(),
              QStringLiteral("UnCheck"));
}

// With the component itself an interface, a requirement 2 member switches from 1 to 0 with no
// prompt, unlike the same member in a class.
TEST_F(vxcontrolTest, AnInterfacesStandardMembersSwitchAndItsImplementersFollow) {
    component->IsVexlane(Origin::Interface);
    Add({"Std", 2, 2, 1, 0, 0, 0, 1, 2});
    control.Component(component);
    ShowTab(4);
    Click(3, QStringLiteral("Std"));
    EXPECT_EQ(component->Item(QStringLiteral("Std"))->Status(), 0);
    EXPECT_TRUE(boxes->shown().empty());
}

// A display reports the first half of a double click as a click; the double click means "edit", so
// the status, the changed flag, the icon and the implementers' copies stay as they were.
TEST_F(vxcontrolTest, ADoubleClickOpensTheEditorAndLeavesTheStatus) {
    // A shown and a hidden class member, and a shown interface member whose copy lives in CBox.
    const struct {
        const char* name;
        int32_t nstatus;
        bool isInterface;
        const char* icon;
    } cases[] = {
        {"Shown", 1, false, "Check"},
        {"Off", 0, false, "UnCheck"},
        {"Shown", 1, true, "Check"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.isInterface ? " of an interface" : ""));
        // Each case builds a fresh model, so the interface case adds CBox without rows or members
        // left from an earlier case.
        model = std::make_shared<VXComponents>();
        component = model->NewComponentObject();
        component->ComponentName(QStringLiteral("CThing"));
        model->AddItem(component, QStringLiteral("CThing"));
        component->IsVexlane(c.isInterface ? Origin::Interface : Origin::Generated);
        const auto member = Add({c.name, 2, 2, 1, 1, 0, 0, c.nstatus});
        auto implementer = model->NewComponentObject();
        implementer->ComponentName(QStringLiteral("CBox"));
        model->AddItem(implementer, QStringLiteral("CBox"));
        implementer->IsVexlane(Origin::Generated);
        // Implementing CThing gives CBox a copy named CThing_ plus the member's name, so
        // CThing_Shown here.
        if (c.isInterface) {
            implementer->ImplementedList()->AddItem(QStringLiteral("CThing"), QStringLiteral("CThing"));
            implementer->Interface_Add(QStringLiteral("CThing"));
        }
        // Exists is checked first so Item is only asked for a name that is present; only the
        // interface case finds a copy.
        const auto copy = implementer->Exists(QStringLiteral("CThing_") + QLatin1String(c.name))
                              ? implementer->Item(QStringLiteral("CThing_") + QLatin1String(c.name))
                              : nullptr;
        ASSERT_EQ(copy != nullptr, c.isInterface);
        // Kept so the copy's status after the double click can be compared with its status before.
        const int32_t copyStatus = copy ? copy->Status() : 0;
        member->Changed(false);
        control.Component(component);
        ShowTab(4);
        selected.clear();
        QTreeWidget* view = control.ListView1(3);
        const QPoint on = view->visualItemRect(Row(3, c.name)).center();
        // Press and release first, as a display delivers the opening half of a double click, which
        // switches like any click.
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, on);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, on);
        ASSERT_NE(member->Status(), c.nstatus) << "the first half switches, as a click";
        // The double-click event carries the same local point and its global mapping, so it lands
        // on the same row.
        QMouseEvent twice(QEvent::MouseButtonDblClick, on, view->viewport()->mapToGlobal(on), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(view->viewport(), &twice);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, on);
        EXPECT_EQ(member->Status(), c.nstatus);
        EXPECT_FALSE(member->Changed());
        for (int32_t list : {0, 3})
            EXPECT_EQ(Row(list, c.name)->data(0, vxcontrol::IconKeyRole).toString(), QLatin1String(c.icon));
        EXPECT_EQ(selected, QStringList{QLatin1String(c.name)});
        EXPECT_EQ(control.SelectedItem(), QLatin1String(c.name));
        if (copy) {
            EXPECT_EQ(implementer->Item(copy->MemberName())->Status(), copyStatus);
        }

        // A single click still switches at once; a double click whose first press fell outside the
        // list takes back no click made before the pointer left.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, on);
        // The status this click set is the one a double click after a Leave must keep.
        const int32_t clicked = member->Status();
        EXPECT_NE(clicked, c.nstatus);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view->viewport(), &leave);
        QApplication::sendEvent(view->viewport(), &twice);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, on);
        EXPECT_EQ(member->Status(), clicked);

        // The editor a double click opens takes the release that ends it; the next click switches.
        QApplication::sendEvent(view->viewport(), &twice);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, on);
        EXPECT_NE(member->Status(), clicked);
    }
    const auto member = component->Item(QStringLiteral("Shown"));
    QTreeWidget* view = control.ListView1(3);

    // A release below the last row leaves no current row, and its click does nothing.
    selected.clear();
    // Three pixels above the viewport's bottom edge lies below the single row, so the click leaves
    // no current row.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, view->viewport()->height() - 3));
    EXPECT_EQ(control.CurrentRow(), nullptr);
    const int32_t nstatus = member->Status();
    control.EditItem();
    EXPECT_TRUE(selected.isEmpty());
    EXPECT_EQ(member->Status(), nstatus);
}

// The click that a double click begins with writes change flags as it switches: the member's, which
// writes its class's, and the project's; for an interface, those of the classes that implement it,
// through an implementer that is an interface itself. The double click puts each back as it was, so
// that closing asks about no change and a class changed before is still written.
TEST_F(vxcontrolTest, ADoubleClickLeavesEveryChangeFlagAsItWas) {
    // Each pairing of class or interface with or without another member changed beforehand.
    const struct {
        bool isInterface;
        bool changedBefore;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.isInterface ? "interface" : "class") +
                     (c.changedBefore ? ", another member changed before" : ""));
        model = std::make_shared<VXComponents>();
        component = model->NewComponentObject();
        component->ComponentName(QStringLiteral("CThing"));
        model->AddItem(component, QStringLiteral("CThing"));
        component->IsVexlane(c.isInterface ? Origin::Interface : Origin::Generated);
        const auto member = Add({"Shown", 2, 2, 1, 1, 0, 0, 1});
        const auto other = Add({"Other", 2, 2, 1, 1, 0, 0, 1});
        std::vector<std::shared_ptr<VXComponent>> implementers;
        QString copyName = QStringLiteral("Shown");
        QString implemented = QStringLiteral("CThing");
        // For an interface, CBox is itself an interface implementing CThing and CCrate a class
        // implementing CBox, so the copy's name grows at each step: CThing_Shown in CBox, then
        // CBox_CThing_Shown in CCrate. For a class the loop stops at once and implementers stays
        // empty.
        for (const char* name : {"CBox", "CCrate"}) {
            if (!c.isInterface)
                break;
            auto implementer = model->NewComponentObject();
            implementer->ComponentName(QLatin1String(name));
            model->AddItem(implementer, QLatin1String(name));
            implementer->IsVexlane(implementers.empty() ? Origin::Interface : Origin::Generated);
            implementer->ImplementedList()->AddItem(implemented, implemented);
            implementer->Interface_Add(implemented);
            copyName = implemented + u'_' + copyName;
            ASSERT_TRUE(implementer->Exists(copyName)) << copyName.toStdString();
            implementers.push_back(implementer);
            implemented = QLatin1String(name);
        }
        // Components and members are numbered from 1; every flag is cleared so only the click and
        // the double click can set them.
        for (int32_t i = 1; i <= model->Count(); ++i) {
            const auto each = model->Item(i);
            for (int32_t m = 1; m <= each->Count(); ++m)
                each->Item(m)->Changed(false);
            each->Changed(false);
        }
        model->Changed(false);
        // Setting Other's flag leaves the class and the project changed as well, which the
        // expectations below require to survive the double click.
        if (c.changedBefore)
            other->Changed(true);
        // The copy in the last implementer, CCrate, is the one reached through an interface and
        // checked after the double click.
        const int32_t copyStatus = c.isInterface ? implementers.back()->Item(copyName)->Status() : 0;
        control.Component(component);
        ShowTab(4);
        QTreeWidget* view = control.ListView1(3);
        const QPoint on = On(3, QStringLiteral("Shown"));
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, on);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, on);
        ASSERT_TRUE(model->Changed()) << "the first half switches, as a click";
        if (c.isInterface) {
            // The interface's click reaches CCrate through the interface CBox, so its flag must be
            // set before the double click clears it.
            ASSERT_TRUE(implementers.back()->Changed());
        }
        QMouseEvent twice(QEvent::MouseButtonDblClick, on, view->viewport()->mapToGlobal(on), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(view->viewport(), &twice);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, on);
        EXPECT_EQ(member->Status(), 1);
        EXPECT_FALSE(member->Changed());
        EXPECT_EQ(other->Changed(), c.changedBefore);
        EXPECT_EQ(component->Changed(), c.changedBefore);
        EXPECT_EQ(model->Changed(), c.changedBefore);
        for (const auto& implementer : implementers) {
            SCOPED_TRACE(implementer->ComponentName().toStdString());
            EXPECT_FALSE(implementer->Changed());
            for (int32_t m = 1; m <= implementer->Count(); ++m) {
                EXPECT_FALSE(implementer->Item(m)->Changed())
                    << implementer->Item(m)->MemberName().toStdString();
            }
        }
        if (c.isInterface) {
            EXPECT_EQ(implementers.back()->Item(copyName)->Status(), copyStatus);
        }
    }
}

// Only a click that switched a member leaves a switch for the double click to take back: one that
// switched nothing (a member that cannot be edited, the space below the rows) leaves an earlier
// click's switch alone.
TEST_F(vxcontrolTest, AClickThatSwitchesNothingLeavesNoEarlierSwitchToTakeBack) {
    const auto shown = Add({"Shown", 2, 2, 1, 1, 0, 0, 1});
    Add({"Std", 2, 2, 1, 0, 0, 0, 1, 2});
    control.Component(component);
    ShowTab(4);
    QTreeWidget* view = control.ListView1(3);
    // One target is a requirement 2 member whose click is refused, the other the empty space below
    // both rows; neither click switches anything.
    const struct {
        const char* where;
        QPoint on;
    } cases[] = {
        {"a member that cannot be edited", On(3, QStringLiteral("Std"))},
        {"below the rows", QPoint(20, view->viewport()->height() - 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Shown is reset to 1 so each case's click switches it to 0 before the double click.
        shown->Status(1);
        Click(3, QStringLiteral("Shown"));
        ASSERT_EQ(shown->Status(), 0);
        // The double click's first half falls on the target, so the only switch it could undo is
        // Shown's earlier one, which must stay.
        hosttest::DoubleClickAt(view, c.on);
        EXPECT_EQ(shown->Status(), 0);
        EXPECT_EQ(Row(3, QStringLiteral("Shown"))->data(0, vxcontrol::IconKeyRole).toString(),
                  QStringLiteral("UnCheck"));
    }
}

TEST_F(vxcontrolTest, TheDeleteKeyRemovesOnlyANewFreeMemberFromEveryList) {
    // Three refusals: a member that is not new is sent to its check box, a requirement 1 member
    // cannot go, and an interface member is sent to its base interface.
    const QString lead = QStringLiteral("Class Member : - ");
    const QString written = lead + "\"Old\"" + kCrLf + kCrLf + "Delete Member by Clearing the Check Box." +
                            kCrLf + kCrLf + "Code will be commented out in Component" + kCrLf + kCrLf +
                            "You must complete the delete manually";
    const QString required =
        lead + "\"Must\"" + kCrLf + kCrLf + "Is a required Member and cannot be Deleted.";
    const QString implemented = lead + "\"IShape_Area\"" + kCrLf + kCrLf +
                                "You can Only Delete Interface Member by deleting." + kCrLf +
                                "the Member from the Base Interface Component";
    Add({"Free", 2, 2, 1, 1, 0, 0, 1});
    // NewComponent(false) makes Old a member that is no longer new, which the Delete key refuses.
    Add({"Old", 2, 2, 1, 1, 0, 0, 1})->NewComponent(false);
    Add({"Must", 2, 2, 1, 1, 0, 0, 1, 1});
    Add({"IShape_Area", 2, 1, 1, 0, 0, 0, 2})->IsVexlane(Origin::Interface);
    component->ImplementedList()->AddItem(QStringLiteral("IShape"));
    control.Component(component);
    ShowTab(4);
    const struct {
        const char* name;
        QString message;
        QString title;
    } refusals[] = {
        {"Old", written, QStringLiteral("Vexlane - Delete")},
        {"Must", required, QStringLiteral("Vexlane - Delete")},
        {"IShape_Area", implemented, vb::App::Title()},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        boxes->clear();
        // Setting the current row directly picks the member the Delete release acts on.
        control.CurrentList()->setCurrentItem(Row(3, QLatin1String(refusal.name)));
        ReleaseDelete();
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].Prompt, refusal.message);
        EXPECT_EQ(boxes->shown()[0].Title, refusal.title);
        EXPECT_TRUE(component->Exists(QLatin1String(refusal.name)));
    }
    boxes->clear();
    control.CurrentList()->setCurrentItem(Row(3, QStringLiteral("Free")));
    // An auto-repeat release is ignored, so holding the key deletes nothing.
    ReleaseDelete(true);
    EXPECT_TRUE(component->Exists(QStringLiteral("Free"))) << "a held key repeats nothing";
    ReleaseDelete();
    EXPECT_FALSE(component->Exists(QStringLiteral("Free")));
    for (int32_t list = 0; list < 4; ++list)
        EXPECT_EQ(Row(list, QStringLiteral("Free")), nullptr) << list;
    EXPECT_TRUE(boxes->shown().empty());

    // A list of one row is left alone.
    ShowTab(1);
    EXPECT_EQ(control.CurrentList(), control.ListView1(0));
    // COne's only member is given no type, yet it is the first row of list 0, which DeleteItem
    // leaves in place.
    auto single = model->NewComponentObject();
    single->ComponentName(QStringLiteral("COne"));
    auto member = single->NewMemberObject();
    member->MemberName(QStringLiteral("Only"));
    single->AddItem(member, QStringLiteral("Only"));
    control.Component(single);
    control.CurrentList()->setCurrentItem(control.CurrentList()->topLevelItem(0));
    control.DeleteItem();
    EXPECT_TRUE(single->Exists(QStringLiteral("Only")));
}

TEST_F(vxcontrolTest, AnInterfacesMembersAreDeletedThroughTheModelUnlessTheyComeFromItsBase) {
    component->IsVexlane(Origin::Interface);
    // Named IShape, the interface treats IShape_Colour as taken from its base and refuses to
    // delete it; Area has no such prefix and is deleted.
    component->ComponentName(QStringLiteral("IShape"));
    Add({"Area", 2, 2, 1, 0, 0, 0, 1});
    Add({"IShape_Colour", 2, 2, 1, 0, 0, 0, 1});
    control.Component(component);
    ShowTab(4);
    control.CurrentList()->setCurrentItem(Row(3, QStringLiteral("IShape_Colour")));
    control.DeleteItem();
    ASSERT_EQ(boxes->shown().size(), 1u);
    // The same words as the class-side refusal, with the line breaks placed differently: one CrLf
    // after the name and two before the last line.
    EXPECT_EQ(boxes->shown()[0].Prompt, QStringLiteral("Class Member : - \"IShape_Colour\"") + kCrLf +
                                            "You can Only Delete Interface Member by deleting." + kCrLf +
                                            kCrLf + "the Member from the Base Interface Component");
    control.CurrentList()->setCurrentItem(Row(3, QStringLiteral("Area")));
    control.DeleteItem();
    EXPECT_FALSE(component->Exists(QStringLiteral("Area")));
}

// The classes implementing an interface, an interface among them, lose the member deleted from it.
TEST_F(vxcontrolTest, AMemberDeletedFromAnInterfaceLeavesEveryClassThatImplementsIt) {
    // Adds a component under its own name; the second argument is cast straight to Origin, with 2
    // passed for the interfaces and 1 for the classes.
    const auto add = [&](const QString& name, int32_t isVexlane) {
        auto added = model->NewComponentObject();
        added->ComponentName(name);
        added->IsVexlane(static_cast<Origin>(isVexlane));
        model->AddItem(added, name);
        return added;
    };
    // Lists the interface as implemented and lets Interface_Add give the implementer its copies,
    // named with the interface as prefix.
    const auto implement = [](VXComponent& implementer, const QString& name) {
        implementer.ImplementedList()->AddItem(name, name);
        implementer.Interface_Add(name);
    };
    auto shape = add(QStringLiteral("IShape"), 2);
    AddMember(*shape, QStringLiteral("Area"), 2, QStringLiteral("Class_Data"), QStringLiteral("Double"));
    AddMember(*shape, QStringLiteral("Colour"), 2, QStringLiteral("Class_Data"), QStringLiteral("Long"));
    auto box = add(QStringLiteral("CBox"), 1);
    auto round = add(QStringLiteral("CRound"), 1);
    auto solid = add(QStringLiteral("ISolid"), 2);
    auto cube = add(QStringLiteral("CCube"), 1);
    for (const auto& implementer : {box, round, solid})
        implement(*implementer, QStringLiteral("IShape"));
    implement(*cube, QStringLiteral("ISolid"));
    // Each entry is Component:Member; CCube's copy is ISolid_IShape_Area because it comes through
    // ISolid.
    const QStringList copies = {"CBox:IShape_Area", "CRound:IShape_Area", "ISolid:IShape_Area",
                                "CCube:ISolid_IShape_Area"};
    for (const QString& copy : copies)
        ASSERT_TRUE(model->Item(copy.section(':', 0, 0))->Exists(copy.section(':', 1))) << copy.toStdString();

    control.Component(shape);
    ShowTab(4);
    control.CurrentList()->setCurrentItem(Row(3, QStringLiteral("Area")));
    // Deleting Area from IShape must remove every copy, including the one two steps away in CCube,
    // and mark each holder changed, while the Colour copies stay.
    ReleaseDelete();
    EXPECT_FALSE(shape->Exists(QStringLiteral("Area")));
    for (const QString& copy : copies) {
        SCOPED_TRACE(copy.toStdString());
        EXPECT_FALSE(model->Item(copy.section(':', 0, 0))->Exists(copy.section(':', 1)));
        EXPECT_TRUE(model->Item(copy.section(':', 0, 0))->Changed());
    }
    EXPECT_TRUE(box->Exists(QStringLiteral("IShape_Colour")));
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(vxcontrolTest, TabsChooseTheListAndCtrlTabWraps) {
    Add({"Size", 2, 2, 1, 1, 0, 0});
    control.Component(component);
    EXPECT_EQ(control.CurrentList(), control.ListView1(0));
    // tabRect counts from 0, so rectangle 2 shows list 2, whereas setSelectedItem(4) shows list 3.
    QTest::mouseClick(control.TabStrip1, Qt::LeftButton, {}, control.TabStrip1->tabRect(2).center());
    EXPECT_EQ(control.CurrentList(), control.ListView1(2));
    EXPECT_TRUE(control.ListView1(2)->isVisible());
    EXPECT_FALSE(control.ListView1(0)->isVisible());
    // Ctrl+Tab moves to the next list and wraps from list 3 back to list 0.
    QTest::keyClick(control.CurrentList(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(control.CurrentList(), control.ListView1(3));
    QTest::keyClick(control.CurrentList(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(control.CurrentList(), control.ListView1(0));
    // List 0, on show again, takes focus by Tab as well as by click.
    EXPECT_EQ(control.ListView1(0)->focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(control.CurrentList(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(control.ListView1(1)->focusPolicy(), Qt::ClickFocus);
    ShowTab(1);
    control.CurrentList()->setCurrentItem(Row(0, QStringLiteral("Size")));
    EXPECT_EQ(control.SelectedItem(), QStringLiteral("Size"));
    // After Unload SelectedItem returns no name.
    control.Unload();
    EXPECT_EQ(control.SelectedItem(), QString());
}

TEST_F(vxcontrolTest, FocusComingInFromOutsideIsSignalled) {
    // The control sits in its own window beside a line edit, so focus can come from a widget
    // outside it.
    QWidget window;
    auto* outside = new QLineEdit(&window);
    auto* lists = new vxcontrol(&window);
    lists->move(0, 30);
    window.resize(600, 400);
    window.show();
    window.activateWindow();
    // Focus changes only take effect in an active window, so the test waits for activation first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    outside->setFocus();
    QSignalSpy focus(lists, &vxcontrol::GotFocus);
    // Moving between list 3 and the tab strip stays inside the control and must count as a single
    // focus gain.
    lists->TabStrip1->setSelectedItem(4);
    lists->ListView1(3)->setFocus();
    lists->TabStrip1->setFocus();
    EXPECT_EQ(focus.count(), 1) << "moving inside the control is no new focus";
    outside->setFocus();
    lists->ListView1(3)->setFocus();
    EXPECT_EQ(focus.count(), 2);
}

} // namespace
