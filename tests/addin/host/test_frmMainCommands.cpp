// The main window's commands on a project the add-in wrote earlier: which dialog Edit opens by the
// focus and the class kind, the tree deletion's decisions, Add Interface's refusals, the toolbar and
// the splitter.
#include "HostTest.h"

#include "addin/common/btn.h"
#include "addin/common/frmHelper.h"
#include "addin/common/frmSplash.h"
#include "addin/editors/EditorDialog.h"
#include "addin/editors/frmMethod.h"
#include "addin/model/design/VXKeyListGeneral.h"

#include <QMouseEvent>
#include <QTimer>

namespace {

using hosttest::ClickNode;
using hosttest::kCrLf;

// Fixture with three classes written by the add-in (Orders with a member, Customer, and the list
// Customers of Customer) plus a foreign class, Hand.
class frmMainCommandsTest : public hosttest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        auto orders = Design(QStringLiteral("Orders"), ClassType::VXClass);
        AddMember(*orders, QStringLiteral("Total"), 2, QStringLiteral("Class_Data"), QStringLiteral("Long"));
        Design(QStringLiteral("Customer"), ClassType::VXClass);
        Design(QStringLiteral("Customers"), ClassType::VXList)->ListOf(QStringLiteral("Customer"));
        WriteDesigns();
        AddForeignClass(QStringLiteral("Hand"));
        window = OpenWindow();
        // Clears the load's warning about Hand so that each test counts only its own boxes.
        boxes->clear();
        // Every modal dialog is recorded by class name and closed with its second action button,
        // so tests check which dialog opens and nothing else.
        EditorDialog::SetModalScript([this](EditorDialog& dialog) {
            opened << QString::fromLatin1(dialog.metaObject()->className());
            dialog.cmdAction[1]->click();
        });
    }
    // The script is cleared before the window goes, so no later test inherits it.
    void TearDown() override {
        EditorDialog::SetModalScript(nullptr);
        window.reset();
        HostTest::TearDown();
    }

    QTreeWidgetItem* Node(const QString& path) const { return window->TVGetNodeFromPath(path); }

    // A class or interface made in this session, never written.
    std::shared_ptr<VXComponent> AddNew(const QString& name, int32_t isVexlane) {
        auto component = window->Components()->NewComponentObject();
        component->ClassTypeInitialize(ClassType::VXClass);
        component->ComponentName(name);
        component->IsVexlane(static_cast<Origin>(isVexlane));
        EXPECT_GT(window->Components()->AddItem(component, name), 0);
        window->AddNode(component);
        return component;
    }

    // Sends the focus event directly, so the window registers that the tree has the focus without
    // needing to be active.
    void TreeFocus() {
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(window->TreeView1, &focus);
    }

    // The splitter dragged by the mouse until the tree is `left` pixels wide.
    void DragSplitter(int left) {
        QLabel* splitter = window->Splitter;
        const QPoint start(0, 5);
        QMouseEvent press(QEvent::MouseButtonPress, start, splitter->mapToGlobal(start), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(splitter, &press);
        const QPoint to(left - splitter->x(), 5);
        QMouseEvent move(QEvent::MouseMove, to, splitter->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(splitter, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, splitter->mapToGlobal(to), Qt::LeftButton, {},
                            {});
        QApplication::sendEvent(splitter, &release);
    }

    std::unique_ptr<frmMain> window;
    QStringList opened;
};

// Edit opens nothing without a class or before either pane has had the focus; after that, the tree
// opens the class's dialog and the lists open member dialogs.
TEST_F(frmMainCommandsTest, EditOpensTheDialogOfTheFocusAndTheKind) {
    window->Edit();
    EXPECT_EQ(opened, QStringList{}) << "nothing without a class";
    ClickNode(window->TreeView1, Node(QStringLiteral("Project1\\Orders")));
    ASSERT_TRUE(window->CurrentComponent());
    window->Edit();
    EXPECT_EQ(opened, QStringList{}) << "nothing before the tree or the lists had the focus";

    // With the tree focused, Edit on the VXClass Orders opens frmClass, and on the list Customers
    // opens frmClassList.
    TreeFocus();
    window->Edit();
    ClickNode(window->TreeView1, Node(QStringLiteral("Project1\\Customers")));
    TreeFocus();
    window->Edit();
    // FocusFlag 1 records that the member lists had the focus last.
    emit window->VXControl1->GotFocus();
    EXPECT_EQ(window->FocusFlag(), 1);
    window->EditMember(QStringLiteral("Item"));
    window->mnuFileNewProperty->trigger();
    window->btnNewQueue->Click();
    window->btnNewClass->Click();
    EXPECT_EQ(opened, (QStringList{"frmClass", "frmClassList", "frmMethod", "frmMethod", "frmClassList",
                                   "frmClass"}));
    // The member dialog last opened, for the new property, starts with no member name.
    EXPECT_EQ(window->MemberDialog()->FunctionCtrl1[0]->MemberName(), QString());

    // A stale row, and a member the add-in did not make, open nothing.
    opened.clear();
    // A name with no member behind it opens nothing and shows no box.
    window->EditMember(QStringLiteral("Gone"));
    auto foreign = window->CurrentComponent()->NewMemberObject();
    foreign->MemberName(QStringLiteral("Legacy"));
    window->CurrentComponent()->AddItem(foreign, QStringLiteral("Legacy"));
    // The origin is set after the member is added; the refusal box quotes the member's name.
    foreign->IsVexlane(Origin::Not_Vexlane);
    window->EditMember(QStringLiteral("Legacy"));
    EXPECT_EQ(opened, QStringList{});
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("Cannot Edit Class Member :- Legacy") + kCrLf + kCrLf +
                                     QStringLiteral("The selected Member was not generated") + kCrLf +
                                     QStringLiteral("by Vexlane Code Generator")});
}

// Deleting a tree node removes only classes made in this session that nothing uses; every other
// case is refused with a box and the class is kept.
TEST_F(frmMainCommandsTest, TreeDeletionDecides) {
    const QString manually = QStringLiteral("Class must be Deleted manually from the Project");
    // IShape is used by IBig's implemented list, so it must stay; IFresh and Fresh are unused and
    // may be removed.
    AddNew(QStringLiteral("IShape"), 2);
    AddNew(QStringLiteral("IBig"), 2)
        ->ImplementedList()
        ->AddItem(QStringLiteral("IShape"), QStringLiteral("IShape"));
    AddNew(QStringLiteral("IFresh"), 2);
    AddNew(QStringLiteral("Fresh"), 1);
    const struct {
        const char* path;
        QString message;
        bool removed; // the class leaves the model
    } cases[] = {
        {"Project1\\Orders", "Cannot Delete Class :- Orders" + kCrLf + kCrLf + manually, false},
        {"Project1\\Fresh", QString(), true},
        {"Interface\\IShape",
         "Cannot Delete Interface :- IShape" + kCrLf + kCrLf + "Interface being used by a Component", false},
        {"Interface\\IFresh", QString(), true},
        {"Project1\\Customer",
         "Cannot Delete Class :- Customer" + kCrLf + kCrLf + "Class being used as an Item in another class",
         false},
        {"Not_Vexlane\\Hand", "Cannot Delete Class :- Hand" + kCrLf + kCrLf + manually, false},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromLatin1(c.path);
        SCOPED_TRACE(c.path);
        // Boxes are cleared both before and after the click, so only the box raised by Delete is
        // counted.
        boxes->clear();
        QTreeWidgetItem* node = Node(path);
        ASSERT_NE(node, nullptr);
        ClickNode(window->TreeView1, node);
        boxes->clear();
        QTest::keyClick(window->TreeView1, Qt::Key_Delete);
        EXPECT_EQ(Prompts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        // The class name is the last backslash-separated part of the path.
        const QString name = path.section(u'\\', -1);
        EXPECT_EQ(window->Components()->Exists(name), !c.removed);
        EXPECT_EQ(Node(path) == nullptr, c.removed);
        if (c.removed) {
            EXPECT_FALSE(window->CurrentComponent());
        }
    }

    // The item node of a list: gone from the list, the list's item class cleared, the class kept.
    ClickNode(window->TreeView1, Node(QStringLiteral("Project1\\Customers\\Customer")));
    boxes->clear();
    window->mnuEditDelete->trigger();
    EXPECT_EQ(Prompts(), QStringList{});
    EXPECT_EQ(Node(QStringLiteral("Project1\\Customers\\Customer")), nullptr);
    EXPECT_NE(window->Components()->Item(QStringLiteral("Customers"))->ListOf(), QStringLiteral("Customer"));
    EXPECT_TRUE(window->Components()->Exists(QStringLiteral("Customer")));
    EXPECT_NE(Node(QStringLiteral("Project1\\Customer")), nullptr);
    EXPECT_FALSE(window->CurrentComponent());
}

// Add Interface refuses with a box until a class made by the add-in is loaded.
TEST_F(frmMainCommandsTest, AddInterfaceNeedsAClass) {
    window->mnuFileAddInterface->trigger();
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("A Vexlane Component must be selected before") + kCrLf +
                                     kCrLf + QStringLiteral("an Interface can be added")});
    EXPECT_EQ(opened, QStringList{});
    ClickNode(window->TreeView1, Node(QStringLiteral("Project1\\Orders")));
    window->mnuFileAddInterface->trigger();
    EXPECT_EQ(opened, QStringList{"frmInterface"});
}

// Twelve buttons at x = 8 + 30·i, each 22 pixels square at y 5, so the last starts at 338;
// btnSpace1 is the spacer with style 2.
TEST_F(frmMainCommandsTest, TheToolbarAndTheSplitter) {
    const std::vector<btn*> buttons{
        window->btnNewCollection, window->btnNewKeyList, window->btnNewList,        window->btnNewQueue,
        window->btnNewClass,      window->btnNewPropBag, window->btnNewProp,        window->btnNewMethod,
        window->btnNewEvent,      window->btnSpace1,     window->btnEditProperties, window->btnEditDelete};
    EXPECT_EQ(window->barTool->height(), 32);
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i]->geometry(), QRect(8 + int(i) * 30, 5, 22, 22));
    }
    EXPECT_EQ(window->btnNewCollection->Tag(), QString());
    EXPECT_EQ(window->btnNewPropBag->Tag(), QStringLiteral("New VXPropertyBag"));
    EXPECT_EQ(window->btnEditDelete->Tag(), QStringLiteral("Delete an Object/Member"));
    EXPECT_EQ(window->btnSpace1->Style(), 2);

    // 500 twips from either edge at the least; a resize puts the split back to a quarter.
    const auto drag = [&](int left) { DragSplitter(left); };
    const int quarter = window->TreeView1->width();
    // 33 pixels is 495 twips, inside the 500-twip margin, so the drag is refused and the width
    // stays at the quarter.
    drag(33); // 495 twips
    EXPECT_EQ(window->TreeView1->width(), quarter);
    drag(34); // 510 twips
    EXPECT_EQ(window->TreeView1->width(), 34);
    EXPECT_EQ(window->Splitter->x(), 34);
    const int inner = window->PictureParent->width();
    // The same 33-pixel margin holds at the right edge, leaving the tree at 34.
    drag(inner - 33);
    EXPECT_EQ(window->TreeView1->width(), 34);
    window->resize(window->width() + 40, window->height());
    // A resize puts the tree back to the rounded quarter of the inner width.
    EXPECT_EQ(window->TreeView1->width(), qRound(window->PictureParent->width() / 4.0));
}

// The window object outlives its loads, as Connect keeps it: each reopening is a fresh load whose
// member lists answer the mouse, the keyboard and the commands as on the first.
TEST_F(frmMainCommandsTest, AReopenedWindowIsAFreshLoad) {
    QStringList editedNames;
    // Records which member each frmMethod dialog opens for, then cancels it.
    EditorDialog::SetModalScript([&](EditorDialog& dialog) {
        if (auto* method = qobject_cast<frmMethod*>(&dialog))
            editedNames << method->FunctionCtrl1[0]->MemberName();
        dialog.cmdAction[1]->click();
    });
    const int quarter = window->TreeView1->width();
    for (int load = 2; load <= 3; ++load) {
        SCOPED_TRACE(load);
        // What the previous load leaves: a class, its status text, a dragged splitter, another tab,
        // the focus in the lists.
        ClickNode(window->TreeView1, Node(QStringLiteral("Project1\\Orders")));
        DragSplitter(quarter + 30);
        window->VXControl1->TabStrip1->setSelectedItem(4);
        emit window->VXControl1->GotFocus();
        // Closing with a changed model raises a box; a queued No answers it so that the close goes
        // through.
        if (window->Components()->Changed())
            boxes->QueueAnswer(vb::vbNo);
        ASSERT_TRUE(window->close());
        // The environment is attached again before show, which runs the fresh load.
        window->VBInstance = vbe;
        window->show();
        boxes->clear();

        EXPECT_EQ(window->barStatus->currentMessage(), QString());
        EXPECT_EQ(window->TreeView1->width(), quarter);
        EXPECT_EQ(window->Splitter->x(), quarter);
        EXPECT_EQ(window->FocusFlag(), 0);
        EXPECT_EQ(window->VXControl1->TabStrip1->SelectedItem(), 1);
        ASSERT_EQ(window->VXControl1->CurrentList(), window->VXControl1->ListView1(0));

        ClickNode(window->TreeView1, Node(QStringLiteral("Project1\\Orders")));
        EXPECT_EQ(window->barStatus->currentMessage(),
                  QStringLiteral("Class Name :-  Orders ... ClassType: VXClass"));
        const auto orders = window->CurrentComponent();
        ASSERT_TRUE(orders);
        QTreeWidget* list = window->VXControl1->CurrentList();
        const auto rowOf = [&](const QString& name) {
            const auto rows = list->findItems(name, Qt::MatchExactly, 1);
            return rows.isEmpty() ? nullptr : rows.first();
        };
        ASSERT_TRUE(rowOf(QStringLiteral("Total")));
        const QPoint total = list->visualItemRect(rowOf(QStringLiteral("Total"))).center();

        // A click switches the status; a double click opens the editor and switches nothing.
        const int32_t before = orders->Item(QStringLiteral("Total"))->Status();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, total);
        const int32_t clicked = orders->Item(QStringLiteral("Total"))->Status();
        EXPECT_NE(clicked, before);
        editedNames.clear();
        // A click followed by a double-click event, the order in which a real double click
        // arrives: the click toggles Status back, and the double click leaves it where the first
        // click put it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, total);
        QMouseEvent twice(QEvent::MouseButtonDblClick, total, list->viewport()->mapToGlobal(total),
                          Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(list->viewport(), &twice);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, total);
        EXPECT_EQ(editedNames, QStringList{QStringLiteral("Total")});
        EXPECT_EQ(orders->Item(QStringLiteral("Total"))->Status(), clicked);

        // Edit with the focus in the lists opens the selected member, not a new one.
        emit window->VXControl1->GotFocus();
        window->mnuEditProperties->trigger();
        EXPECT_EQ(editedNames, QStringList({QStringLiteral("Total"), QStringLiteral("Total")}));

        // The Delete key removes a member made in this load.
        AddMember(*orders, QStringLiteral("Fresh"), 2, QStringLiteral("Class_Data"), QStringLiteral("Long"));
        window->VXControl1->UpDateListViews();
        ASSERT_TRUE(rowOf(QStringLiteral("Fresh")));
        list->setCurrentItem(rowOf(QStringLiteral("Fresh")));
        QTest::keyRelease(list, Qt::Key_Delete);
        EXPECT_FALSE(orders->Exists(QStringLiteral("Fresh")));
        EXPECT_FALSE(rowOf(QStringLiteral("Fresh")));
        EXPECT_TRUE(boxes->shown().empty());
        widgettest::SaveShot(window.get(), QStringLiteral("frmMain_reloaded_%1").arg(load));
    }
}

// About shows the splash as a modal box with no owner; the timer's callback runs inside its modal
// loop and closes it with its Close button.
TEST_F(frmMainCommandsTest, AboutIsASplashWithClose) {
    bool closable = false;
    QWidget* owner = window.get();
    QTimer::singleShot(0, [&] {
        if (auto* about = qobject_cast<frmSplash*>(QApplication::activeModalWidget())) {
            closable = about->CloseBtn->isVisible();
            owner = about->parentWidget();
            about->CloseBtn->click();
        }
    });
    window->mnuHelpAbout->trigger();
    EXPECT_TRUE(closable);
    EXPECT_EQ(owner, nullptr);
}

} // namespace
