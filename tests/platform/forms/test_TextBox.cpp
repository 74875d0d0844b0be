/*
 * Checks the order and content of TextBox key events: KeyDown with the key code and shift state,
 * then KeyPress with the character code, which a handler may replace or set to 0 to drop, then
 * Change with the new text. Edits that type no character raise KeyDown and Change only.
 */
#include "platform/forms/TextBox.h"

#include "tests/support/WidgetTest.h"

#include <QClipboard>
#include <QTest>

namespace {

using vb::forms::TextBox;

// Records every event as text in arrival order; replaceWith, when 0 or more, overwrites KeyAscii
// in each KeyPress.
struct Recorder {
    TextBox box;
    std::vector<QString> events;
    int16_t replaceWith = -1;

    Recorder() {
        QObject::connect(&box, &TextBox::KeyDown, [this](int16_t& KeyCode, int16_t Shift) {
            events.push_back(QStringLiteral("KeyDown %1 %2").arg(KeyCode).arg(Shift));
        });
        QObject::connect(&box, &TextBox::KeyPress, [this](int16_t& KeyAscii) {
            events.push_back(QStringLiteral("KeyPress %1").arg(KeyAscii));
            if (replaceWith >= 0)
                KeyAscii = replaceWith;
        });
        QObject::connect(&box, &TextBox::Change,
                         [this] { events.push_back(QStringLiteral("Change ") + box.Text()); });
    }
};

TEST(TextBox, KeyDownThenKeyPressThenTheChange) {
    Recorder r;
    QTest::keyClick(&r.box, 'a');
    // The key a is key code 65 with no shift, and its character is 97.
    EXPECT_EQ(r.events, (std::vector<QString>{"KeyDown 65 0", "KeyPress 97", "Change a"}));
}

TEST(TextBox, KeyPressMaySwallowOrReplaceTheCharacter) {
    Recorder r;
    // 0 drops each character, so nothing is typed and the box stays empty.
    r.replaceWith = 0;
    QTest::keyClicks(&r.box, QStringLiteral("ab"));
    EXPECT_EQ(r.box.Text(), QString());
    r.replaceWith = 'X';
    QTest::keyClicks(&r.box, QStringLiteral("ab"));
    EXPECT_EQ(r.box.Text(), QStringLiteral("XX"));
}

TEST(TextBox, ChangesWithoutATypedCharacterRaiseNoKeyPress) {
    Recorder r;
    r.box.setText(QStringLiteral("ab"));
    r.box.setText(QStringLiteral("ab"));
    r.box.setSelStart(0);
    // Events from the setup are cleared, so only the Delete and the paste are checked.
    r.events.clear();
    QTest::keyClick(&r.box, Qt::Key_Delete);
    QApplication::clipboard()->setText(QStringLiteral("x y"));
    QTest::keyClick(&r.box, Qt::Key_V, Qt::ControlModifier);
    // Delete is key code 46. Ctrl+V first reports Control's own KeyDown, code 17 with Shift 2,
    // then V as 86, and the paste raises a single Change for the whole inserted text.
    EXPECT_EQ(r.events, (std::vector<QString>{"KeyDown 46 0", "Change b", "KeyDown 17 2", "KeyDown 86 2",
                                              "Change x yb"}));
}

} // namespace
