// The main window's loading and class tree, on fixture projects: group nodes, the warning for
// classes the add-in did not make (above the splash on a display), item nodes under lists (cycles included), node keys, node clicks
// by mouse and keyboard and none by code, the menu bar and the panes.
#include "HostTest.h"

#include "addin/common/btn.h"
#include "addin/common/frmHelper.h"
#include "addin/common/frmSplash.h"
#include "addin/editors/ClassPropCtrl.h"
#include "addin/editors/EditorDialog.h"
#include "addin/editors/frmClass.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "tests/support/VirtualDisplay.h"

#include <QDir>
#include <QMenuBar>
#include <QProcess>
#include <QTest>

#include <set>

namespace {

using hosttest::ChildTexts;
using hosttest::ClickNode;
using hosttest::kCrLf;
using hosttest::TopNode;

// The text the fixture expects once per load, however many classes the add-in did not make: two
// such classes still give a single prompt in the test below.
const QString kWarning =
    QStringLiteral("The Project contains a Class which was not created by Vexlane") + kCrLf + kCrLf +
    QStringLiteral("Vexlane will not alter the Code in Externally created Classes") + kCrLf +
    QStringLiteral("Nor will it permit Editing of Members not created by Vexlane");

// Fixture for the main window's tree tests; each test opens its own window over the fixture
// project, so tree state never carries from one test to the next.
class frmMainTest : public hosttest::HostTest {
protected:
    // A keyed list of ZPerson items ahead of its item class, a plain class, a list of no class, and
    // the property-bag interface, written into the project.
    void WriteMixedProject() {
        // ZPerson is the item class: declared first in code, yet sorted after KLPeople in the
        // tree, which shows item nodes do not depend on declaration order.
        auto person = Design(QStringLiteral("ZPerson"), ClassType::VXClass);
        AddMember(*person, QStringLiteral("FullName"), 2, QStringLiteral("Class_Data"),
                  QStringLiteral("String"));
        // KLPeople names ZPerson as its item class, so the tree hangs a ZPerson item node under
        // the KLPeople node.
        auto people = Design(QStringLiteral("KLPeople"), ClassType::VXKeyedList);
        people->ListOf(QStringLiteral("ZPerson"));
        // lNames gets no ListOf call, so it has no item class and its node stays a leaf.
        Design(QStringLiteral("lNames"), ClassType::VXList);
        // This design's class type puts its node under the Interface group, not Project1.
        Design(QStringLiteral("IVXPropertyBag"), ClassType::IVXPropertyBag);
        WriteDesigns();
    }
};

// A project with no classes still gets all three group nodes, and the model still holds the
// environment's project.
TEST_F(frmMainTest, AProjectWithoutClassesShowsTheThreeGroupNodesAndNoWarning) {
    auto window = OpenWindow();
    // The group order is fixed rather than sorted: alphabetically Interface would come before
    // Not_Vexlane and Project1.
    ASSERT_EQ(window->TreeView1->topLevelItemCount(), 3);
    EXPECT_EQ(window->TreeView1->topLevelItem(0)->text(0), QStringLiteral("Project1"));
    EXPECT_EQ(window->TreeView1->topLevelItem(1)->text(0), QStringLiteral("Not_Vexlane"));
    EXPECT_EQ(window->TreeView1->topLevelItem(2)->text(0), QStringLiteral("Interface"));
    // The first group node is current after the load, yet no class is loaded: a group node carries
    // no component.
    EXPECT_EQ(window->TreeView1->currentItem(), window->TreeView1->topLevelItem(0));
    EXPECT_EQ(window->CurrentComponent(), nullptr);
    // Member list 3 stays empty while no class is shown; later tests use its row count as the sign
    // that a class was loaded.
    EXPECT_EQ(window->VXControl1->ListView1(3)->topLevelItemCount(), 0);
    EXPECT_TRUE(boxes->shown().empty());
    EXPECT_TRUE(window->IsVisible);
    // The splash is gone once the load ends.
    EXPECT_EQ(window->SplashWindow(), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vexlane Class Builder .... VB5/6  Code Generator"));
    // Without a class read, the model knows the project all the same: the member dialog fits a new
    // member to the project's types.
    EXPECT_EQ(window->Components()->VBProjectPtr().lock(), project);
}

// Classes the add-in did not make go under Not_Vexlane, and the warning about them is shown once
// per load.
TEST_F(frmMainTest, ClassesTheAddInDidNotMakeStandUnderNotVexlaneWithOneWarning) {
    AddForeignClass(QStringLiteral("CForeign"));
    AddForeignClass(QStringLiteral("BForeign"));
    auto window = OpenWindow();
    // CForeign is added before BForeign, yet the children come out in sorted order.
    EXPECT_EQ(ChildTexts(TopNode(window->TreeView1, QStringLiteral("Not_Vexlane"))),
              QStringList({QStringLiteral("BForeign"), QStringLiteral("CForeign")}));
    // Two foreign classes give one warning, not one per class.
    EXPECT_EQ(Prompts(), QStringList{kWarning});
    // Reading foreign classes does not mark the model as changed.
    EXPECT_FALSE(window->Components()->Changed());
}

// On a display whose window manager keeps the splash above the other windows, the box for a class the
// add-in did not make shows above the splash, which owns it, while the splash is still up; the splash
// goes at the end of the load.
TEST_F(frmMainTest, TheBoxForAClassTheAddInDidNotMakeShowsAboveTheSplashOnADisplay) {
#ifndef VX_SPLASH_BOX_PROBE_PROGRAM
    // Without the probe program built in, the test is skipped rather than failed.
    GTEST_SKIP() << "built without the environment's programs";
#else
    // A missing display program skips the test; any other start-up failure of the virtual display
    // fails it.
    testsupport::VirtualDisplay display(QStringLiteral(VX_SCREEN_PROBE_PROGRAM));
    if (!display.missing.isEmpty())
        GTEST_SKIP() << display.missing.toStdString();
    ASSERT_TRUE(display.failure.isEmpty()) << display.failure.toStdString();
    AddForeignClass(QStringLiteral("CForeign"));
    // Screenshots go beside the test executable; mkpath creates the folder if it is absent and
    // does nothing if it already exists.
    const QString shots = QApplication::applicationDirPath() + QStringLiteral("/shots");
    QDir().mkpath(shots);
    // The probe runs the whole load in a separate process under the virtual display's environment,
    // taking the project file and the path of the screenshot it saves.
    QProcess probe;
    probe.setProcessEnvironment(display.environment());
    probe.start(QStringLiteral(VX_SPLASH_BOX_PROBE_PROGRAM),
                {ProjectFile(), shots + QStringLiteral("/frmMain_foreign_class_box_on_a_display.png")});
    // The load gets sixty seconds; if it hangs, the probe is killed and reaped before the failure
    // is reported with its standard error.
    if (!probe.waitForFinished(60000)) {
        probe.kill();
        probe.waitForFinished();
        FAIL() << "the load did not end: " << QString::fromLocal8Bit(probe.readAllStandardError()).toStdString();
    }
    // The probe makes the checks itself: a crash or a non-zero exit fails the test, and its
    // standard error is attached to the failure.
    const QString seen = QString::fromLocal8Bit(probe.readAllStandardError());
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << seen.toStdString();
    EXPECT_EQ(probe.exitCode(), 0) << seen.toStdString();
#endif
}

// Children of a group are sorted without regard to case, and each list carries a node for its item
// class beneath it.
TEST_F(frmMainTest, TheTreeGroupsSortsAndNestsTheItemClassUnderItsList) {
    WriteMixedProject();
    auto window = OpenWindow();
    QTreeWidgetItem* projectNode = TopNode(window->TreeView1, QStringLiteral("Project1"));
    // Children sorted ignoring case; the item class has its own node although its list came first.
    EXPECT_EQ(ChildTexts(projectNode),
              QStringList({QStringLiteral("KLPeople"), QStringLiteral("lNames"), QStringLiteral("ZPerson")}));
    // ZPerson appears twice: once as its own node under Project1 and once as the item node under
    // KLPeople.
    EXPECT_EQ(ChildTexts(projectNode->child(0)), QStringList{QStringLiteral("ZPerson")});
    EXPECT_EQ(projectNode->child(1)->childCount(), 0) << "a list of List_Data has no item node";
    // Both property-bag kinds are interfaces; the kind without a picture of its own borrows one.
    auto bag = window->Components()->NewComponentObject();
    bag->ClassTypeInitialize(ClassType::PropertyBag);
    bag->ComponentName(QStringLiteral("PropertyBag"));
    window->Components()->AddItem(bag, QStringLiteral("PropertyBag"));
    window->Components()->UpDateFormMain(bag);
    QTreeWidgetItem* interfaces = TopNode(window->TreeView1, QStringLiteral("Interface"));
    // Sorted under Interface: IVXPropertyBag comes before PropertyBag.
    ASSERT_EQ(ChildTexts(interfaces),
              QStringList({QStringLiteral("IVXPropertyBag"), QStringLiteral("PropertyBag")}));
    // The PropertyBag node's image name is VXPropertyBag, the other bag kind's picture; the
    // non-null icon check confirms that name resolves to a real picture.
    EXPECT_EQ(interfaces->child(1)->data(0, frmMain::NodeImageRole).toString(),
              QStringLiteral("VXPropertyBag"));
    EXPECT_FALSE(interfaces->child(1)->icon(0).isNull());
    // A list node's image name is its class type name.
    EXPECT_EQ(projectNode->child(0)->data(0, frmMain::NodeImageRole).toString(),
              QStringLiteral("VXKeyedList"));
    EXPECT_TRUE(boxes->shown().empty());
    widgettest::SaveShot(window.get(), QStringLiteral("frmMain_tree"));
}

// Each component node's key is its name followed by a counter, and the counter is never reused:
// not within a build and not across rebuilds.
TEST_F(frmMainTest, NodeKeysAreTheNameAndANumberNeverUsedBefore) {
    WriteMixedProject();
    auto window = OpenWindow();
    // Collects the key of every node, group nodes included, depth first with each parent ahead of
    // its children.
    const auto keys = [&] {
        std::vector<QString> all;
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* node) {
            all.push_back(node->data(0, frmMain::NodeKeyRole).toString());
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i));
        };
        for (int i = 0; i < window->TreeView1->topLevelItemCount(); ++i)
            walk(window->TreeView1->topLevelItem(i));
        return all;
    };
    auto before = keys();
    // A rebuild replaces every node; the keys from both builds are pooled so that any reuse of a
    // key across builds shows up as a duplicate.
    window->BuildTree(true);
    auto after = keys();
    before.insert(before.end(), after.begin(), after.end());
    std::set<QString> componentKeys;
    // Only component nodes are checked, since group node keys are not expected to end in a
    // counter.
    for (const QString& key : before) {
        if (key.startsWith(QStringLiteral("ZPerson")) || key.startsWith(QStringLiteral("KLPeople"))) {
            EXPECT_TRUE(componentKeys.insert(key).second) << key.toStdString();
            EXPECT_TRUE(key.back().isDigit());
        }
    }
    // 6 = (ZPerson as its own node + ZPerson as KLPeople's item node + KLPeople) × 2 builds;
    // lNames does not match either prefix.
    EXPECT_EQ(componentKeys.size(), 6u) << "ZPerson twice and KLPeople once, in each of two builds";
}

// When item classes refer back to one another, the item nodes stop before any class repeats on the
// path from the group node.
TEST_F(frmMainTest, ACycleOfItemClassesEndsTheDescent) {
    WriteMixedProject();
    auto window = OpenWindow();
    // KLPeople lists lNames and lNames lists KLPeople, a two-class cycle; BuildTree(true) then
    // rebuilds the tree from the changed model.
    const auto people = window->Components()->Item(QStringLiteral("KLPeople"));
    const auto names = window->Components()->Item(QStringLiteral("lNames"));
    people->ListOf(QStringLiteral("lNames"));
    names->ListOf(QStringLiteral("KLPeople"));
    window->BuildTree(true);
    QTreeWidgetItem* projectNode = TopNode(window->TreeView1, QStringLiteral("Project1"));
    // KLPeople > lNames stops before KLPeople comes again, and the other way round.
    EXPECT_EQ(ChildTexts(projectNode->child(0)), QStringList{QStringLiteral("lNames")});
    EXPECT_EQ(projectNode->child(0)->child(0)->childCount(), 0);
    EXPECT_EQ(ChildTexts(projectNode->child(1)), QStringList{QStringLiteral("KLPeople")});
    EXPECT_EQ(projectNode->child(1)->child(0)->childCount(), 0);
    // A list that names itself as its item class gets no item node at all.
    people->ListOf(QStringLiteral("KLPeople"));
    window->BuildTree(true);
    EXPECT_EQ(TopNode(window->TreeView1, QStringLiteral("Project1"))->child(0)->childCount(), 0);
}

// A click on a class node loads the class, a click on a group node clears it, and a click on a
// foreign class is refused every time.
TEST_F(frmMainTest, NodeClicksShowTheClassOrRefuseIt) {
    AddForeignClass(QStringLiteral("CForeign"));
    WriteMixedProject();
    auto window = OpenWindow();
    // Clears the load's warning about CForeign so that only the refusals are counted.
    boxes->clear();
    QTreeWidgetItem* projectNode = TopNode(window->TreeView1, QStringLiteral("Project1"));
    ClickNode(window->TreeView1, projectNode->child(0));
    EXPECT_EQ(window->CurrentComponent()->ComponentName(), QStringLiteral("KLPeople"));
    // The status bar reads "Class Name :-  " followed by the name, then " ... ClassType: "
    // followed by the kind.
    EXPECT_EQ(window->barStatus->currentMessage(),
              QStringLiteral("Class Name :-  KLPeople ... ClassType: VXKeyedList"));
    EXPECT_GT(window->VXControl1->ListView1(3)->topLevelItemCount(), 0);
    EXPECT_TRUE(window->mnuFileNewClass->isEnabled());

    // An interface node adds " (Interface)" after the class name in the status text.
    ClickNode(window->TreeView1, TopNode(window->TreeView1, QStringLiteral("Interface"))->child(0));
    EXPECT_EQ(window->barStatus->currentMessage(),
              QStringLiteral("Class Name :-  IVXPropertyBag (Interface) ... ClassType: IVXPropertyBag"));

    // Clicking a group node clears the current class, the status text and the member list.
    ClickNode(window->TreeView1, projectNode);
    EXPECT_EQ(window->CurrentComponent(), nullptr);
    EXPECT_EQ(window->barStatus->currentMessage(), QString());
    EXPECT_EQ(window->VXControl1->ListView1(3)->topLevelItemCount(), 0);

    const QString refusal = QStringLiteral("Cannot Edit Class :-  CForeign") + kCrLf + kCrLf +
                            QStringLiteral("Selected class was not generated") + kCrLf +
                            QStringLiteral("by Vexlane Code Generator");
    QTreeWidgetItem* foreign = TopNode(window->TreeView1, QStringLiteral("Not_Vexlane"))->child(0);
    // KLPeople is loaded first, so the foreign click has a class to drop; the second click on the
    // node that is already current is refused again rather than ignored.
    ClickNode(window->TreeView1, projectNode->child(0));
    ClickNode(window->TreeView1, foreign);
    ClickNode(window->TreeView1, foreign);
    EXPECT_EQ(Prompts(), QStringList({refusal, refusal}));
    EXPECT_EQ(window->CurrentComponent(), nullptr);
    EXPECT_EQ(window->VXControl1->ListView1(3)->topLevelItemCount(), 0);
}

// Only the model and the class being shown hold the window as their event listener; Exit detaches
// both.
TEST_F(frmMainTest, OnlyTheCurrentComponentHearsTheWindow) {
    WriteMixedProject();
    auto window = OpenWindow();
    const auto model = window->Components();
    // The model is hooked from the load onward.
    EXPECT_NE(model->eventListener(), nullptr);
    QTreeWidgetItem* projectNode = TopNode(window->TreeView1, QStringLiteral("Project1"));
    ClickNode(window->TreeView1, projectNode->child(0));
    const auto people = model->Item(QStringLiteral("KLPeople"));
    EXPECT_NE(people->eventListener(), nullptr);
    // child(2) is ZPerson: selecting it unhooks KLPeople and hooks ZPerson.
    ClickNode(window->TreeView1, projectNode->child(2));
    EXPECT_EQ(people->eventListener(), nullptr);
    const auto person = model->Item(QStringLiteral("ZPerson"));
    EXPECT_NE(person->eventListener(), nullptr);
    // Exit unhooks the current class and the model, then hides the window.
    window->Exit();
    EXPECT_EQ(person->eventListener(), nullptr);
    EXPECT_EQ(model->eventListener(), nullptr);
    EXPECT_FALSE(window->IsVisible);
}

// Setting the current item from code does not load a class; moving to a node with the keyboard
// does.
TEST_F(frmMainTest, ANodeSelectedByCodeIsNotClickedAndOneReachedByKeyboardIs) {
    WriteMixedProject();
    auto window = OpenWindow();
    QTreeWidgetItem* projectNode = TopNode(window->TreeView1, QStringLiteral("Project1"));
    window->TreeView1->setCurrentItem(projectNode->child(0));
    EXPECT_EQ(window->CurrentComponent(), nullptr);
    window->TreeView1->setFocus();
    // The ASSERT pins the premise that Down moves from KLPeople to lNames and not into KLPeople's
    // item node.
    QTest::keyClick(window->TreeView1, Qt::Key_Down);
    ASSERT_EQ(window->TreeView1->currentItem()->text(0), QStringLiteral("lNames"));
    EXPECT_EQ(window->CurrentComponent()->ComponentName(), QStringLiteral("lNames"));
}

// Once a class is removed from the model, its node acts as a group node on click: no class, no
// rows and no box.
TEST_F(frmMainTest, ANodeWhoseClassTheModelLacksActsAsAGroupNode) {
    WriteMixedProject();
    auto window = OpenWindow();
    QTreeWidgetItem* projectNode = TopNode(window->TreeView1, QStringLiteral("Project1"));
    // lNames is loaded first, so the second click changes selection away from a loaded class.
    ClickNode(window->TreeView1, projectNode->child(1));
    // Exists reports the class's position through the reference, and RemoveAt removes the class
    // from the model only; the tree keeps its node.
    int32_t position = 0;
    ASSERT_TRUE(window->Components()->Exists(QStringLiteral("lNames"), position));
    window->Components()->RemoveAt(position);
    boxes->clear();
    ClickNode(window->TreeView1, projectNode->child(1));
    EXPECT_EQ(window->CurrentComponent(), nullptr);
    EXPECT_EQ(window->VXControl1->ListView1(3)->topLevelItemCount(), 0);
    EXPECT_TRUE(boxes->shown().empty());
}

// A class added to the model gets a node through UpDateFormMain; RefreshItemNodes redoes one
// list's item nodes; RemoveNodesByText prunes item nodes by their parent's text.
TEST_F(frmMainTest, TheModelsNewComponentsGetTheirNodesAndItemNodesFollowTheirList) {
    WriteMixedProject();
    auto window = OpenWindow();
    const auto model = window->Components();
    // The item class is set before UpDateFormMain, so the new node gets its ZPerson item node
    // straight away.
    auto fresh = model->NewComponentObject();
    fresh->ClassTypeInitialize(ClassType::VXQueue);
    fresh->ComponentName(QStringLiteral("QJobs"));
    model->AddItem(fresh, QStringLiteral("QJobs"));
    fresh->ListOf(QStringLiteral("ZPerson"));
    model->UpDateFormMain(fresh);
    QTreeWidgetItem* projectNode = TopNode(window->TreeView1, QStringLiteral("Project1"));
    // Case-insensitive order: KLPeople, lNames, QJobs, ZPerson.
    EXPECT_EQ(ChildTexts(projectNode), QStringList({QStringLiteral("KLPeople"), QStringLiteral("lNames"),
                                                    QStringLiteral("QJobs"), QStringLiteral("ZPerson")}));
    EXPECT_EQ(ChildTexts(projectNode->child(2)), QStringList{QStringLiteral("ZPerson")});

    const auto people = model->Item(QStringLiteral("KLPeople"));
    // KLPeople now lists QJobs; RefreshItemNodes rebuilds only KLPeople's item nodes, and they
    // nest QJobs > ZPerson.
    people->ListOf(QStringLiteral("QJobs"));
    window->RefreshItemNodes(*people);
    ASSERT_EQ(ChildTexts(projectNode->child(0)), QStringList{QStringLiteral("QJobs")});
    EXPECT_EQ(ChildTexts(projectNode->child(0)->child(0)), QStringList{QStringLiteral("ZPerson")});

    // Removes every ZPerson node whose parent reads QJobs: the one nested under KLPeople and the
    // one under the top-level QJobs node.
    window->RemoveNodesByText(QStringLiteral("ZPerson"), QStringLiteral("QJobs"));
    EXPECT_EQ(projectNode->child(0)->child(0)->childCount(), 0);
    EXPECT_EQ(projectNode->child(2)->childCount(), 0);
    // Paths are node texts joined by backslashes, starting at the group node.
    EXPECT_EQ(window->TVGetNodeFromPath(QStringLiteral("Project1\\KLPeople\\QJobs")),
              projectNode->child(0)->child(0));
    // Lookup is case-sensitive: "project1" finds nothing.
    EXPECT_EQ(window->TVGetNodeFromPath(QStringLiteral("project1\\KLPeople")), nullptr);
}

// TypeList is the standard types, 1-based, followed by the model's classes in the model's key
// order.
TEST_F(frmMainTest, TheTypeListIsTheTypesFollowedByTheClasses) {
    WriteMixedProject();
    auto window = OpenWindow();
    const auto types = window->TypeList();
    // With, for example, 20 standard types and 4 classes, the list holds 24 entries and the
    // classes sit at 21 to 24.
    const int32_t standard = modVexlaneMain::AllTypes->Count();
    ASSERT_EQ(types->Count(), standard + window->Components()->Count());
    EXPECT_EQ(types->Item(1), modVexlaneMain::AllTypes->Item(1));
    for (int32_t i = 1; i <= window->Components()->Count(); ++i)
        EXPECT_EQ(types->Item(standard + i), window->Components()->Key(i));
}

// The model obtains the version through the window; without an environment, the window leaves the
// caller's string untouched.
TEST_F(frmMainTest, TheModelAsksTheWindowForTheEnvironmentsVersion) {
    auto window = OpenWindow();
    vbe->setVersion(QStringLiteral("5.00"));
    EXPECT_EQ(window->Components()->VBVersion(), QStringLiteral("5.00"));
    window->VBInstance.reset();
    QString version = QStringLiteral("kept");
    // With VBInstance reset, GetVBVersion has no environment to ask, so "kept" survives the call.
    window->Components()->eventListener()->GetVBVersion(version);
    EXPECT_EQ(version, QStringLiteral("kept"));
}

// Walks every top menu and its items: captions are collected, and separators are only counted.
TEST_F(frmMainTest, TheMenuBarHasItsCaptionsAndSeparatorsAndTheEditItemsFollowTheClass) {
    auto window = OpenWindow();
    QStringList captions;
    int separators = 0;
    for (QAction* menu : window->menuBar()->actions()) {
        captions.append(menu->text());
        for (QAction* item : menu->menu()->actions()) {
            separators += item->isSeparator() ? 1 : 0;
            if (!item->isSeparator())
                captions.append(item->text());
        }
    }
    EXPECT_EQ(captions, QStringList({"&File", "&List Class (new)", "&Class (new)", "P&roperty (new)",
                                     "&Method (new)", "E&vent (new)", "&New Class Interface", "&Interfaces",
                                     "&Update Project", "E&xit", "&Edit", "&Delete", "P&roperties", "&Help",
                                     "&About Vexlane...", "Help &Contents"}));
    EXPECT_EQ(separators, 5);
    // The seven actions that need a class made by the add-in.
    const QList<QAction*> seven = {window->mnuEditProperties,   window->mnuEditDelete,
                                   window->mnuFileNewListClass, window->mnuFileNewClass,
                                   window->mnuFileNewProperty,  window->mnuFileNewMethod,
                                   window->mnuFileNewEvent};
    // Naming the Not_Vexlane group disables all seven actions, while Update Project stays enabled.
    window->EnableEditMenus(QStringLiteral("not_vexlane"));
    for (QAction* action : seven)
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    EXPECT_TRUE(window->mnuFileUpdateProject->isEnabled());
    window->EnableEditMenus(QStringLiteral("Project1"));
    for (QAction* action : seven)
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
}

// "&Edit" and the "&Events" tab share Alt+E: the key reaches each in turn, as often as it is pressed.
TEST_F(frmMainTest, AltEReachesTheEditMenuAndTheEventsTabInTurn) {
    auto window = OpenWindow();
    // Alt+E shortcuts only reach an active window, so the test waits until this one is active.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QMenu* edit = nullptr;
    for (QAction* menu : window->menuBar()->actions()) {
        if (menu->text() == QStringLiteral("&Edit"))
            edit = menu->menu();
    }
    ASSERT_NE(edit, nullptr);
    vb::forms::TabStrip* tabs = window->VXControl1->TabStrip1;
    // Starting from tab 1 makes a switch to tab 3, the Events tab, detectable.
    tabs->setSelectedItem(1);
    int menuOpened = 0;
    int eventsSelected = 0;
    for (int press = 0; press < 4; ++press) {
        // The key goes to whichever widget has the focus, or to the window if none has it.
        QWidget* to = window->focusWidget() ? window->focusWidget() : window.get();
        QTest::keyClick(to, Qt::Key_E, Qt::AltModifier);
        // The opened menu is closed and tab 1 is reselected after each press, so that every press
        // starts from the same state.
        if (QApplication::activePopupWidget() == edit) {
            ++menuOpened;
            edit->close();
        } else if (tabs->SelectedItem() == 3) {
            ++eventsSelected;
            tabs->setSelectedItem(1);
        }
    }
    // Four presses alternating between the two targets give two hits each.
    EXPECT_EQ(menuOpened, 2);
    EXPECT_EQ(eventsSelected, 2);
}

// The tree starts at a quarter of the inner width, a drag moves the splitter within margins of 500
// twips, and a resize restores the quarter.
TEST_F(frmMainTest, ThePanesSplitAQuarterAndTheSplitterKeepsItsMargins) {
    auto window = OpenWindow();
    const int width = window->PictureParent->width();
    EXPECT_NEAR(window->TreeView1->width(), width / 4, 1);
    EXPECT_EQ(window->VXControl1->geometry().left(), window->Splitter->geometry().right() + 1);
    EXPECT_EQ(window->barTool->height(), 32);
    EXPECT_EQ(window->barStatus->width(), window->width());
    // Presses, moves with the button held, then releases. The checks below take the splitter to
    // move by the move's x alone: drag(40) shifts it 40 pixels.
    const auto drag = [&](int x) {
        QTest::mousePress(window->Splitter, Qt::LeftButton, {}, QPoint(1, 5));
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 5), window->Splitter->mapToGlobal(QPointF(x, 5)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(window->Splitter, &move);
        QTest::mouseRelease(window->Splitter, Qt::LeftButton, {}, QPoint(x, 5));
    };
    const int splitter = window->Splitter->x();
    drag(40);
    EXPECT_EQ(window->Splitter->x(), splitter + 40);
    // The tree begins at the left edge, so its width always equals the splitter's x.
    EXPECT_EQ(window->TreeView1->width(), splitter + 40);
    // A move that would leave the splitter 20 pixels from the left edge is refused and the
    // splitter stays where it was.
    drag(-window->Splitter->x() + 20);
    EXPECT_EQ(window->Splitter->x(), splitter + 40) << "500 twips from the edge is as close as it goes";
    // Any resize puts the split back to a quarter, discarding the dragged position.
    window->resize(window->width() + 40, window->height());
    EXPECT_NEAR(window->TreeView1->width(), window->PictureParent->width() / 4, 1);
}

// The tree and the status bar name the class the member lists show, whichever way it came to be
// shown; the rows show the types read back as the module declares them.
TEST_F(frmMainTest, TheTreeAndTheStatusBarFollowTheClassShown) {
    // CAlpha holds a Boolean data member and a Long method, so both type columns can be checked;
    // CBeta gives the tree a second class to switch to.
    auto alpha = Design(QStringLiteral("CAlpha"), ClassType::VXClass);
    AddMember(*alpha, QStringLiteral("Flag"), 2, QStringLiteral("Class_Data"), QStringLiteral("Boolean"));
    AddMember(*alpha, QStringLiteral("Tally"), 1, QStringLiteral("Method"), QStringLiteral("Long"));
    auto beta = Design(QStringLiteral("CBeta"), ClassType::VXClass);
    AddMember(*beta, QStringLiteral("Size"), 2, QStringLiteral("Class_Data"), QStringLiteral("Long"));
    WriteDesigns();
    QStringList opened;
    // Each modal dialog records its class name and is closed by its first action button; a class
    // dialog is first given the name CGamma, which is the class the last step expects to see.
    EditorDialog::SetModalScript([&opened](EditorDialog& dialog) {
        opened << QString::fromLatin1(dialog.metaObject()->className());
        if (auto* made = qobject_cast<frmClass*>(&dialog))
            made->ClassPropCtrl1->setClassName(QStringLiteral("CGamma"));
        dialog.cmdAction[0]->click();
    });
    // A scope guard: the shared_ptr calls its deleter even though it holds null, so the script is
    // cleared however the test ends, early ASSERT returns included.
    const std::shared_ptr<void> unscript(nullptr, [](void*) { EditorDialog::SetModalScript(nullptr); });
    auto window = OpenWindow();
    boxes->clear();
    QTreeWidget* tree = window->TreeView1;
    const auto node = [&](const char* name) {
        return window->TVGetNodeFromPath(QStringLiteral("Project1\\") + QLatin1String(name));
    };
    // The member is found on tab 4 and then double-clicked at the centre of its row.
    const auto doubleClickMember = [&](const char* name) {
        QTreeWidget* list = window->VXControl1->ListView1(3);
        window->VXControl1->TabStrip1->setSelectedItem(4);
        const QTreeWidgetItem* row = hosttest::MemberRow(list, QLatin1String(name));
        ASSERT_NE(row, nullptr);
        hosttest::DoubleClickAt(list, list->visualItemRect(row).center());
    };
    const struct {
        const char* step;
        std::function<void()> act;
        const char* shown;
    } steps[] = {
        {"a click on another class", [&] { ClickNode(tree, node("CBeta")); }, "CBeta"},
        {"a member edited", [&] { doubleClickMember("Size"); }, "CBeta"},
        {"a click on the first class", [&] { ClickNode(tree, node("CAlpha")); }, "CAlpha"},
        {"a class made", [&] { QTest::mouseClick(window->btnNewClass, Qt::LeftButton); }, "CGamma"},
    };
    // CAlpha is loaded before the steps begin, so the first step is a real switch of class.
    ClickNode(tree, node("CAlpha"));
    QStringList types;
    // Column 3 shows each member's type as the module declares it.
    for (const char* name : {"Flag", "Tally"})
        types << hosttest::MemberRow(window->VXControl1->ListView1(3), QLatin1String(name))->text(3);
    EXPECT_EQ(types, (QStringList{QStringLiteral("Boolean"), QStringLiteral("Long")}));
    int shot = 0;
    // After each step, the member lists, the tree's only selected node and the status bar must all
    // name the same class.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        const QString shown = QLatin1String(s.shown);
        ASSERT_TRUE(window->VXControl1->Component());
        ASSERT_EQ(window->VXControl1->Component()->ComponentName(), shown);
        ASSERT_NE(tree->currentItem(), nullptr);
        EXPECT_EQ(tree->currentItem(), node(s.shown)) << tree->currentItem()->text(0).toStdString();
        EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{node(s.shown)});
        EXPECT_EQ(window->barStatus->currentMessage(),
                  QStringLiteral("Class Name :-  ") + shown + QStringLiteral(" ... ClassType: VXClass"));
        widgettest::SaveShot(window.get(), QStringLiteral("frmMain_follows_%1_%2").arg(++shot).arg(shown));
    }
    // Editing the data member Size opens frmMethod and the new-class button opens frmClass; the
    // tree clicks open nothing.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("frmMethod"), QStringLiteral("frmClass")}));
}

} // namespace
