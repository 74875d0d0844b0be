// Members made through the windows, as the user makes them: a hashed collection with a new item
// class from the list-class dialog, a method with an argument from the argument dialog, a property of
// the item class; Update Project, the project saved, and the add-in reading it back in a new session.
#include "VexlaneTest.h"

#include "platform/forms/TabStrip.h"
#include "platform/vbenv/Startup.h"

#include <QMenu>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

#include <functional>

namespace {

using vexlanetest::ReadBytes;

// Once a modal window of the class is up, hands it to the step; the step ends it. The application
// owns the timer, so one whose deferred deletion no event loop reaches before the test ends is
// still freed with it.
void OnModal(const char* className, std::function<void(QWidget*)> step) {
    auto* timer = new QTimer(QCoreApplication::instance());
    // Polls every 5 ms because the call that opens the dialog blocks in the dialog's own event
    // loop; the timer fires inside that loop.
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, className, step] {
        QWidget* modal = QApplication::activeModalWidget();
        // A missing modal, or one of another class, leaves the timer running so it can try again
        // on the next tick.
        if (!modal || QLatin1String(modal->metaObject()->className()) != QLatin1String(className))
            return;
        // Stopped before the step runs, so that a step which opens a further modal, as the nested
        // OnModal calls do, is not entered a second time by this timer.
        timer->stop();
        timer->deleteLater();
        step(modal);
    });
    timer->start();
}

// Returns the first child of type W that is visible within the dialog and that match accepts; when
// none matches, it records a non-fatal failure and returns null, so every caller checks the
// pointer.
template <class W> W* Visible(QWidget* dialog, const std::function<bool(W*)>& match) {
    for (W* widget : dialog->findChildren<W*>())
        if (widget->isVisibleTo(dialog) && match(widget))
            return widget;
    ADD_FAILURE() << "no such control in " << dialog->metaObject()->className();
    return nullptr;
}

// Types into the filtering text box of that tooltip, or the first one inside a control of that class.
void Type(QWidget* dialog, const QString& where, const QString& text) {
    // Matches a box whose parent has the tooltip, or whose grandparent's class is named where; for
    // example, "ListClassPropCtrl" finds the box inside a control of that class.
    QLineEdit* box = Visible<QLineEdit>(dialog, [&](QLineEdit* edit) {
        QWidget* owner = edit->parentWidget();
        return owner->toolTip() == where ||
               (owner->parentWidget() &&
                QLatin1String(owner->parentWidget()->metaObject()->className()) == where);
    });
    if (box)
        QTest::keyClicks(box, text);
}

// Only enabled buttons match, so pressing a disabled button records a failure instead of clicking
// it.
void Press(QWidget* dialog, const QString& textOrTip) {
    if (auto* button = Visible<QAbstractButton>(dialog, [&](QAbstractButton* b) {
            return b->isEnabled() && (b->text() == textOrTip || b->toolTip() == textOrTip);
        }))
        button->click();
}

void Choose(QWidget* dialog, const QString& tip, const QString& entry) {
    if (auto* list = Visible<QListWidget>(dialog, [&](QListWidget* l) { return l->toolTip() == tip; })) {
        // Exact, case-sensitive match; a missing entry ends this helper with the entry named in
        // the failure.
        const auto found = list->findItems(entry, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << entry.toStdString();
        list->setCurrentItem(found.first());
    }
}

void ChooseBase(QWidget* dialog, const QString& base) {
    // findText gives -1 for a missing entry, and setting that index leaves the combo box with no
    // selection.
    if (auto* box = Visible<QComboBox>(dialog, [](QComboBox* c) { return c->toolTip() == "Base Member On"; }))
        box->setCurrentIndex(box->findText(base));
}

class MemberRoadTest : public vexlanetest::VexlaneTest {
protected:
    std::unique_ptr<vbenv::MainWindow> StartEnvironment() {
        QString error;
        auto environment = vbenv::Start({Sample()}, &error);
        EXPECT_TRUE(environment) << error.toStdString();
        return environment;
    }
    QWidget* OpenAddIn(vbenv::MainWindow& environment) {
        // Without the command the add-in stays closed, so the window returned is null and the
        // test's ASSERT stops it.
        if (QAction* command = Action(environment.addInsMenu(), vexlanetest::kCommand))
            command->trigger();
        return MainWindow();
    }
    static void ClickNode(QWidget* window, const QString& text) {
        // Searches every level of the tree; the item is scrolled into view first because the click
        // lands at the centre of its visual rectangle.
        auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        tree->scrollToItem(found.first());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.first()).center());
    }
    static QStringList MemberRows(QWidget* window) {
        QStringList names;
        // Column 1 holds the member name, trimmed of its padding; if the list is missing, the
        // result is empty.
        auto* list = window->findChild<QTreeWidget*>(QStringLiteral("ListView1_3"));
        for (int i = 0; list && i < list->topLevelItemCount(); ++i)
            names << list->topLevelItem(i)->text(1).trimmed();
        return names;
    }
};

TEST_F(MemberRoadTest, AListItsItemClassAndTheirMembersGoThroughTheWindowsIntoTheProject) {
    RegisterAndEnable();
    {
        auto environment = StartEnvironment();
        ASSERT_TRUE(environment);
        QWidget* window = OpenAddIn(*environment);
        ASSERT_NE(window, nullptr);
        // Drops the boxes shown while the add-in opened, so the checks below see only those raised
        // by these steps.
        boxes->clear();

        // Set up before the action is triggered because triggering blocks until the dialog closes;
        // the nested wait for frmClass is set up before New Class is pressed for the same reason.
        OnModal("frmClassList", [](QWidget* list) {
            Type(list, QStringLiteral("ListClassPropCtrl"), QStringLiteral("Orders"));
            Press(list, QStringLiteral("New Class"));
            OnModal("frmClass", [](QWidget* item) {
                Type(item, QStringLiteral("ClassPropCtrl"), QStringLiteral("OrderLine"));
                Press(item, QStringLiteral("&OK"));
            });
            Press(list, QStringLiteral("Create New Class"));
            Press(list, QStringLiteral("&OK"));
        });
        Action(window, QStringLiteral("&List Class (new)"))->trigger();
        // An empty list shows that neither the list dialog nor the item-class dialog raised a box.
        ASSERT_EQ(Prompts(), QStringList{});

        OnModal("frmMethod", [](QWidget* member) {
            Type(member, QStringLiteral("Member Name"), QStringLiteral("Recount"));
            // Chooses the entry of the Base Member On box by its text.
            ChooseBase(member, QStringLiteral("Method"));
            OnModal("frmArgument", [](QWidget* argument) {
                Type(argument, QStringLiteral("Name of Argument"), QStringLiteral("Depth"));
                Choose(argument, QStringLiteral("Argument Data Types"), QStringLiteral("Long"));
                // Together with Depth and Long, this produces the declaration "Recount(ByVal Depth
                // As Long)" that is checked in Orders.cls after saving.
                Press(argument, QStringLiteral("&ByVal"));
                widgettest::SaveShot(argument, QStringLiteral("frmArgument_road"));
                Press(argument, QStringLiteral("&OK"));
            });
            // Opens frmArgument, which the nested OnModal above is already waiting for.
            Press(member, QStringLiteral("Add Parameter"));
            widgettest::SaveShot(member, QStringLiteral("frmMethod_road"));
            Press(member, QStringLiteral("&OK"));
        });
        Action(window, QStringLiteral("&Method (new)"))->trigger();
        EXPECT_TRUE(MemberRows(window).contains(QStringLiteral("Recount")));

        // Selecting OrderLine in the tree makes the next property belong to it, as the check on
        // OrderLine.cls below requires.
        ClickNode(window, QStringLiteral("OrderLine"));
        OnModal("frmMethod", [](QWidget* member) {
            Type(member, QStringLiteral("Member Name"), QStringLiteral("Label"));
            Choose(member, QStringLiteral("Property Return Types"), QStringLiteral("String"));
            Press(member, QStringLiteral("&OK"));
        });
        Action(window, QStringLiteral("P&roperty (new)"))->trigger();
        EXPECT_EQ(Prompts(), QStringList{});

        // The members reach the files only through this command followed by saveProject; the file
        // checks below depend on both.
        Action(window, QStringLiteral("&Update Project"))->trigger();
        EXPECT_EQ(Prompts(), QStringList{});
        ASSERT_TRUE(environment->saveProject());
        EXPECT_TRUE(environment->close());
    }
    // Read after the block has ended, once the first environment has been closed and destroyed.
    const QByteArray orders = ReadBytes(SamplePath(QStringLiteral("Orders.cls")));
    const QByteArray line = ReadBytes(SamplePath(QStringLiteral("OrderLine.cls")));
    EXPECT_TRUE(orders.contains("Recount(ByVal Depth As Long)")) << orders.toStdString();
    EXPECT_TRUE(line.contains("Property Get Label() As String")) << line.toStdString();

    // The add-in reads its own classes back with the members made above.
    auto environment = StartEnvironment();
    ASSERT_TRUE(environment);
    QWidget* window = OpenAddIn(*environment);
    ASSERT_NE(window, nullptr);
    // These rows come only from the saved files, since the second environment starts on the
    // project as written to disk.
    ClickNode(window, QStringLiteral("Orders"));
    EXPECT_TRUE(MemberRows(window).contains(QStringLiteral("Recount")));
    ClickNode(window, QStringLiteral("OrderLine"));
    EXPECT_TRUE(MemberRows(window).contains(QStringLiteral("Label")));
    // The user shows every member and double-clicks one: the editor opens on it, and the row keeps
    // the status it had.
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("ListView1_3"));
    // Index 3 is the fourth tab of the strip that holds the list; the list must be visible for its
    // item rectangles to be valid.
    auto* tabs = list->parentWidget()->findChild<vb::forms::TabStrip*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    ASSERT_TRUE(list->isVisible());
    // Looked up again on each call, so the check after the double-click sees the row as the list
    // holds it at that moment; exactly one match is required, otherwise null.
    const auto labelRow = [list] {
        const auto rows = list->findItems(QStringLiteral("Label"), Qt::MatchExactly, 1);
        return rows.size() == 1 ? rows.first() : nullptr;
    };
    ASSERT_NE(labelRow(), nullptr);
    // Column 0 holds the row's status as text under Qt::UserRole.
    const QString icon = labelRow()->data(0, Qt::UserRole).toString();
    EXPECT_EQ(icon, QStringLiteral("Check"));
    QString shown;
    // Reads the name box and then cancels, so the editor's contents are checked without changing
    // the member.
    OnModal("frmMethod", [&shown](QWidget* member) {
        auto* box = Visible<QLineEdit>(
            member, [](QLineEdit* e) { return e->parentWidget()->toolTip() == "Member Name"; });
        shown = box ? box->text() : QStringLiteral("(no name box)");
        Press(member, QStringLiteral("&Cancel"));
    });
    const QPoint on = list->visualItemRect(labelRow()).center();
    // Press, release, double-click, release is the order a real double-click delivers; the first
    // press and release let the list select the row before the double-click.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, on);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, on);
    QMouseEvent twice(QEvent::MouseButtonDblClick, on, list->viewport()->mapToGlobal(on), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &twice);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, on);
    EXPECT_EQ(shown, QStringLiteral("Label"));
    ASSERT_NE(labelRow(), nullptr);
    // The status read before the double-click must be unchanged after the editor is cancelled.
    EXPECT_EQ(labelRow()->data(0, Qt::UserRole).toString(), icon);
}

} // namespace
