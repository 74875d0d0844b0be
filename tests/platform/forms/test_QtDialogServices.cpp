/*
 * Checks the Qt-backed dialog service: how filter strings become file-dialog filters, which
 * message box answer Return and Escape give, how wide the input box is and what its field does
 * with an Alt chord, and which window owns each box while BoxOwner scopes live. Each dialog runs
 * modally, so the tests queue a zero-delay timer that acts on the active modal widget once the
 * dialog's own event loop starts.
 */
#include "platform/forms/QtDialogServices.h"

#include "tests/support/WidgetTest.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using namespace vb::forms;

// The filter string alternates description and pattern, separated by bars. Each pair becomes the
// description followed by the pattern in parentheses, with semicolons between patterns turned into
// spaces.
TEST(QtDialogServices, FilterPairsBecomeQtFilters) {
    EXPECT_EQ(QtFileFilters(QStringLiteral("All Files(*.*)|*.*|Vexlane.dll|Vexlane.dll|Code|*.cls;*.bas")),
              (QStringList{"All Files(*.*) (*.*)", "Vexlane.dll (Vexlane.dll)", "Code (*.cls *.bas)"}));
}

// Presses a key in the next message box that opens, once the event loop runs it.
void pressInNextBox(Qt::Key key, QString* title, QStringList* buttons) {
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *title = box->windowTitle();
        for (QAbstractButton* button : box->buttons())
            buttons->append(button->text());
        // Return goes through the default button, so the test checks which button is the default;
        // any other key is sent to the box as a key press.
        if (key == Qt::Key_Return)
            box->defaultButton()->click();
        else
            QTest::keyClick(box, key);
    });
}

TEST(QtDialogServices, MessageBoxButtonsDefaultAndEscape) {
    QtMessageBoxService service;
    QString title;
    QStringList buttons;
    pressInNextBox(Qt::Key_Return, &title, &buttons);
    // vbDefaultButton2 makes the second of Yes, No and Cancel the default, so Return answers vbNo.
    EXPECT_EQ(service.MsgBox(QStringLiteral("Save?"), vb::vbYesNoCancel | vb::vbDefaultButton2,
                             QStringLiteral("T")),
              vb::vbNo);
    EXPECT_EQ(title, QStringLiteral("T"));
    EXPECT_EQ(buttons.size(), 3);
    pressInNextBox(Qt::Key_Escape, &title, &buttons);
    // Escape in an OK and Cancel box answers vbCancel.
    EXPECT_EQ(service.MsgBox(QStringLiteral("Go on?"), vb::vbOKCancel, QStringLiteral("T")), vb::vbCancel);
}

// A window manager sizes no window to its title: the input box is wide enough for its whole title
// (drawn bold, beside an icon and three buttons) and its whole prompt. Its field types no Alt chord.
TEST(QtDialogServices, TheInputBoxShowsItsWholeTitleAndPromptAndTypesNoAltChord) {
    // There is one short pair, one long title and one long prompt, so each width requirement is
    // tried on its own.
    const struct {
        const char* title;
        const char* prompt;
    } cases[] = {
        {"Customize Caption", "Insert a new caption"},
        {"Customize the caption of the demonstration's main window", "Caption:"},
        {"Caption", "Insert a new caption for the window that the demonstration program shows first"},
    };
    QtMessageBoxService service;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const QString title = QString::fromLatin1(c.title);
        int width = 0;
        int titleNeeds = 0;
        QString afterChord;
        int beeps = 0;
        // The hook counts beeps instead of sounding them, so the test can see that the Alt chord
        // beeps exactly once.
        vb::forms::SetBeepHook([&beeps] { ++beeps; });
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(box));
            widgettest::SaveShot(box, QStringLiteral("InputBox"));
            QFont bold = box->font();
            bold.setBold(true);
            // Estimates the width the title needs: its advance in the bold font plus 100 pixels
            // for the icon and the title-bar buttons.
            titleNeeds = QFontMetrics(bold).horizontalAdvance(title) + 100;
            width = box->width();
            for (QLabel* label : box->findChildren<QLabel*>()) {
                // Every label, the prompt included, must be at least as wide as its size hint, so
                // no text is cut.
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            }
            auto* field = box->findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            // Alt+Q must leave the default text Orders unchanged. End, x and Return then type onto
            // its end and accept, giving Ordersx.
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_Q, QStringLiteral("q"), Qt::AltModifier);
            afterChord = field->text();
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_End, QString(), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_X, QStringLiteral("x"), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
            // Rejects the box if Return did not close it, so a failed check cannot leave InputBox
            // waiting.
            if (box->isVisible())
                box->reject();
        });
        EXPECT_EQ(service.InputBox(QString::fromLatin1(c.prompt), title, QStringLiteral("Orders")),
                  QStringLiteral("Ordersx"));
        vb::forms::SetBeepHook(nullptr);
        EXPECT_EQ(afterChord, QStringLiteral("Orders"));
        EXPECT_EQ(beeps, 1);
        EXPECT_GE(width, titleNeeds);
    }
}

// A box is owned by the active window, or while a BoxOwner lives by its window, so that a window manager
// keeps the box above that window; nested scopes, and an owner gone, hand the choice back outwards.
TEST(QtDialogServices, ABoxOwnerOwnsTheBoxesShownWhileItLives) {
    QWidget active;
    active.show();
    active.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&active));
    // splash, a frameless tool window, becomes the owner here only through a BoxOwner.
    QWidget splash(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    splash.show();
    auto gone = std::make_unique<QWidget>();
    QtMessageBoxService service;
    // Shows one box and returns the parent it was given, read from inside the box's event loop.
    const auto ownerOfNextBox = [&service] {
        QWidget* owner = nullptr;
        QTimer::singleShot(0, [&owner] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            owner = box->parentWidget();
            box->defaultButton()->click();
        });
        service.MsgBox(QStringLiteral("Note"), vb::vbOKOnly, QStringLiteral("T"));
        return owner;
    };
    EXPECT_EQ(ownerOfNextBox(), &active);
    {
        const BoxOwner owner(&splash);
        EXPECT_EQ(ownerOfNextBox(), &splash);
        {
            // Inner owners that are null or whose window has been destroyed are passed over, so
            // the choice falls back to splash from the enclosing scope.
            const BoxOwner none(nullptr);
            const BoxOwner closed(gone.get());
            gone.reset();
            EXPECT_EQ(ownerOfNextBox(), &splash);
        }
    }
    active.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&active));
    // Once every BoxOwner is gone, boxes go back to the active window.
    EXPECT_EQ(ownerOfNextBox(), &active);
}

} // namespace
