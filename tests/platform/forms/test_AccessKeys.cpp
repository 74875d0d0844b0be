/*
 * Checks how Alt plus an access key moves through a form whose controls share the key:
 * SharedKeyWindow gives a menu title, a tab, a label with a line-edit buddy, a check box and a
 * button the same E. Each test presses Alt+E several times and records what Reached reports after
 * each press, so the expected lists follow tab order from the starting focus.
 */
#include "platform/forms/AccessKeys.h"

#include "platform/forms/Form.h"
#include "tests/support/WidgetTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

// A window whose menu title, tab, label, check box and button all have the access key E, and a
// field of its own key.
class SharedKeyWindow : public vb::forms::Form<QMainWindow> {
public:
    SharedKeyWindow() {
        auto* central = new QWidget(this);
        setCentralWidget(central);
        tabs = new QTabBar(central);
        tabs->addTab(QStringLiteral("&Other"));
        tabs->addTab(QStringLiteral("&Events"));
        tabs->setGeometry(0, 0, 200, 24);
        label = new QLabel(QStringLiteral("&Entry:"), central);
        label->setGeometry(0, 30, 60, 20);
        entry = new QLineEdit(central);
        entry->setGeometry(60, 30, 100, 20);
        // The label's key lands on its buddy, so the label and the field make one stop, reported
        // as entry.
        label->setBuddy(entry);
        check = new QCheckBox(QStringLiteral("&Enabled"), central);
        check->setGeometry(0, 60, 100, 20);
        button = new QPushButton(QStringLiteral("&Execute"), central);
        button->setGeometry(0, 90, 100, 24);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        edit = menuBar()->addMenu(QStringLiteral("&Edit"));
        edit->addAction(QStringLiteral("&Copy"));
        resize(300, 200);
    }

    // What the last press reached.
    QString Reached() const {
        // Order matters: an open Edit menu wins, then a changed tab, then the focused widget's
        // object name, or an empty string when nothing has focus.
        if (QApplication::activePopupWidget() == edit)
            return QStringLiteral("Edit menu");
        // tabIndex_ remembers the last tab seen, so a tab is reported only on the press that
        // switched to it; later presses fall through to the focus.
        if (tabs->currentIndex() != tabIndex_) {
            tabIndex_ = tabs->currentIndex();
            return tabs->tabText(tabIndex_);
        }
        QWidget* focused = focusWidget();
        return focused ? focused->objectName() : QString();
    }

    QTabBar* tabs;
    QLabel* label;
    QLineEdit* entry;
    QCheckBox* check;
    QPushButton* button;
    QMenu* edit;
    int clicks = 0;

private:
    mutable int tabIndex_ = 0;
};

void PressAltE(QWidget& window) {
    // An open popup takes the keyboard, so the key goes to it while one is shown.
    QWidget* to = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : &window;
    QTest::keyClick(to, Qt::Key_E, Qt::AltModifier);
}

TEST(AccessKeys, ASharedKeyMovesOnInTabOrderAndWraps) {
    SharedKeyWindow window;
    window.entry->setObjectName(QStringLiteral("entry"));
    window.check->setObjectName(QStringLiteral("check"));
    window.button->setObjectName(QStringLiteral("button"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.entry->setFocus();

    QStringList reached;
    for (int press = 0; press < 7; ++press) {
        PressAltE(window);
        reached << window.Reached();
        // Closing the menu hands the keys back to the window for the next press.
        if (QApplication::activePopupWidget())
            QApplication::activePopupWidget()->close();
    }
    // The menu bar was made last, so it stands last in tab order.
    EXPECT_EQ(reached, (QStringList{"check", "button", "Edit menu", "&Events", "entry", "check", "button"}));
    EXPECT_EQ(window.clicks, 0) << "a button reached by a shared key only takes the focus";
    EXPECT_FALSE(window.check->isChecked());
}

TEST(AccessKeys, TheTabOrderDecidesAndHiddenOrDisabledControlsAreSkipped) {
    SharedKeyWindow window;
    window.entry->setObjectName(QStringLiteral("entry"));
    window.check->setObjectName(QStringLiteral("check"));
    window.button->setObjectName(QStringLiteral("button"));
    // Entry now follows button in tab order, and with the check box, the Events tab and the menu
    // bar out of reach only button and entry keep E, so the presses alternate between them.
    QWidget::setTabOrder(window.button, window.entry);
    window.check->setEnabled(false);
    window.tabs->setTabEnabled(1, false);
    window.menuBar()->hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.button->setFocus();

    QStringList reached;
    for (int press = 0; press < 3; ++press) {
        PressAltE(window);
        reached << window.Reached();
    }
    EXPECT_EQ(reached, (QStringList{"entry", "button", "entry"}));
}

} // namespace
