/*
 * Exercises Dialog through SampleDialog, which counts Form_Load and Form_Resize calls, logs Cancel
 * clicks, tab clicks and CancelHandler, and cycles the tab strip on Ctrl+Tab in Form_KeyDown. The
 * tests cover loading once per open, resizing while hidden, what Escape and the window manager's
 * close do under each CloseAction, Enter reaching the default button, and key preview giving keys
 * to the form first and then, unless consumed, to the focused text box.
 */
#include "platform/forms/Dialog.h"

#include "platform/forms/Keys.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "tests/support/WidgetTest.h"

#include <QTest>

namespace {

using vb::forms::Dialog;

// A dialog in the editors' shape: a text box, a tab strip, OK and Cancel (Cancel the default button).
class SampleDialog : public Dialog {
public:
    SampleDialog() {
        SetSize(4500, 3000);
        text->move(10, 10);
        tabs->addTab(QStringLiteral("One"));
        tabs->addTab(QStringLiteral("Two"));
        tabs->move(10, 40);
        ok->move(10, 100);
        cancel->move(100, 100);
        // Cancel is both the default and the cancel button, so Enter and Escape can reach the same
        // handler.
        SetDefaultButton(cancel);
        SetCancelButton(cancel);
        QObject::connect(cancel, &QPushButton::clicked, [this] {
            log.push_back(QStringLiteral("Cancel"));
            // The handler sets Cancel and hides the dialog, so the Enter test can check both.
            setCancel(true);
            hide();
        });
        QObject::connect(tabs, &vb::forms::TabStrip::Click, [this] { log.push_back(QStringLiteral("Tab")); });
    }

    std::vector<QString> log;
    int loads = 0;
    int resizes = 0;
    vb::forms::TextBox* text = new vb::forms::TextBox(this);
    vb::forms::TabStrip* tabs = new vb::forms::TabStrip(this);
    QPushButton* ok = new QPushButton(QStringLiteral("&OK"), this);
    QPushButton* cancel = new QPushButton(QStringLiteral("&Cancel"), this);

protected:
    void Form_Load() override { ++loads; }
    void Form_Resize() override { ++resizes; }
    void CancelHandler() override { log.push_back(QStringLiteral("CancelHandler")); }
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override {
        // Shift must be exactly the Ctrl bit, so Ctrl+Shift+Tab, which keeps its Shift, is left
        // alone.
        if (KeyCode == vb::forms::vbKeyTab && Shift == vb::forms::vbCtrlMask) {
            // Selection is 1-based and wraps: with two tabs, 1 % 2 + 1 = 2 and 2 % 2 + 1 = 1.
            tabs->setSelectedItem(tabs->SelectedItem() % tabs->TabCount() + 1);
            // Zeroing KeyCode consumes the key, so the text box never sees the Ctrl+Tab.
            KeyCode = 0;
        }
    }
};

TEST(Dialog, LoadsOnceAndResizesAtOnceWhenHidden) {
    SampleDialog dialog;
    EXPECT_EQ(dialog.loads, 0);
    dialog.Load();
    // While hidden, SetSize raises Form_Resize at once instead of waiting for a show.
    dialog.SetSize(6000, 4000);
    EXPECT_EQ(dialog.resizes, 1);
    EXPECT_FALSE(dialog.isVisible());
    dialog.open();
    // A second Load on a loaded dialog does nothing, as loads stays at 1.
    dialog.Load();
    EXPECT_EQ(dialog.loads, 1);
    EXPECT_TRUE(dialog.isModal());
    ASSERT_TRUE(dialog.Unload());
    dialog.open();
    // After Unload the next open loads again.
    EXPECT_EQ(dialog.loads, 2);
}

TEST(Dialog, EscapeAndTheWindowManagersCloseRunTheChosenAction) {
    struct Case {
        Dialog::CloseAction action;
        bool withCancelButton;
        std::vector<QString> log;
    };
    const Case cases[] = {
        {Dialog::CloseAction::CancelHandler, true, {"Cancel", "Cancel"}},
        {Dialog::CloseAction::CancelHandler, false, {"CancelHandler", "CancelHandler"}},
        {Dialog::CloseAction::Nothing, true, {}},
        {Dialog::CloseAction::Button, true, {"Cancel", "Cancel"}},
    };
    for (const Case& c : cases) {
        SampleDialog dialog;
        if (!c.withCancelButton)
            dialog.SetCancelButton(nullptr);
        dialog.SetCloseAction(c.action, dialog.cancel);
        dialog.open();
        // Each case dismisses twice, once by Escape and once by the window manager's close after
        // reopening, so each expected log holds either no entries or two.
        QTest::keyClick(dialog.text, Qt::Key_Escape);
        dialog.open();
        dialog.close();
        EXPECT_EQ(dialog.log, c.log);
    }
}

TEST(Dialog, EnterClicksTheDefaultButton) {
    SampleDialog dialog;
    dialog.setCancel(false);
    dialog.open();
    QTest::keyClick(dialog.text, Qt::Key_Return);
    EXPECT_EQ(dialog.log, std::vector<QString>{"Cancel"});
    EXPECT_TRUE(dialog.Cancel());
    EXPECT_FALSE(dialog.isVisible());
}

TEST(Dialog, KeyPreviewShowsCtrlTabToTheFormFirstAndOnlyOnce) {
    SampleDialog dialog;
    dialog.SetKeyPreview(true);
    dialog.open();
    QTest::keyClick(dialog.text, Qt::Key_Tab, Qt::ControlModifier);
    // Ctrl+Tab typed into the text box reached the form first and moved the selection from 1 to 2.
    EXPECT_EQ(dialog.tabs->SelectedItem(), 2);
    QTest::keyClick(dialog.text, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialog.tabs->SelectedItem(), 2);
    QTest::keyClick(dialog.text, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialog.tabs->SelectedItem(), 1);
    EXPECT_EQ(dialog.log, (std::vector<QString>{"Tab", "Tab"}));
    // Keys the form leaves reach the control once.
    QTest::keyClicks(dialog.text, QStringLiteral("ab"));
    EXPECT_EQ(dialog.text->Text(), QStringLiteral("ab"));
}

// Every printable character, typed as a keyboard types it (Shift where a US keyboard needs it),
// reaches the text box through the form's key preview: punctuation and "_" have no key code of the
// platform and must pass untouched.
TEST(Dialog, KeyPreviewPassesEveryTypedCharacterOn) {
    SampleDialog dialog;
    dialog.SetKeyPreview(true);
    dialog.open();
    QString typed;
    for (char c = ' '; c <= '~'; ++c) {
        const bool shifted = (c >= 'A' && c <= 'Z') || QByteArray("~!@#$%^&*()_+{}|:\"<>?").contains(c);
        QTest::keyClick(dialog.text, c, shifted ? Qt::ShiftModifier : Qt::NoModifier);
        typed += QLatin1Char(c);
        // ASSERT stops at the first character that fails to arrive and names it.
        ASSERT_EQ(dialog.text->Text(), typed) << "after '" << c << "'";
    }
    EXPECT_EQ(dialog.log, std::vector<QString>{});
}

} // namespace
