/*
 * Runs the behaviour TextBox and MultiLineTextBox share as typed tests on both: MaxLength limits
 * typing and pasting but not text set by code, selection by start and length with negatives
 * refused, DataChanged, and how Alt chords, access keys and AltGr characters are handled. A last
 * test covers the multiline box alone: lines are joined by CR LF, which counts as two characters
 * in selection positions and against MaxLength.
 */
#include "platform/forms/MultiLineTextBox.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/VBError.h"
#include "tests/support/WidgetTest.h"

#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace {

using vb::forms::MultiLineTextBox;
using vb::forms::TextBox;

// What the two text boxes share, tried on both.
template <class Box> class TextBoxes : public ::testing::Test {
protected:
    Box box;
};
using Boxes = ::testing::Types<TextBox, MultiLineTextBox>;
TYPED_TEST_SUITE(TextBoxes, Boxes);

TYPED_TEST(TextBoxes, MaxLengthStopsTypingAndPastingButNotCode) {
    auto& box = this->box;
    box.setMaxLength(4);
    QTest::keyClicks(&box, QStringLiteral("abcdef"));
    EXPECT_EQ(box.Text(), QStringLiteral("abcd"));
    // Text longer than MaxLength set by code stays whole. Typing at its end adds nothing, while
    // Backspace still deletes.
    box.setText(QStringLiteral("a longer text set by code"));
    EXPECT_EQ(box.Text(), QStringLiteral("a longer text set by code"));
    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClick(&box, 'x');
    EXPECT_EQ(box.Text(), QStringLiteral("a longer text set by code"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), QStringLiteral("a longer text set by cod"));

    box.setText(QString());
    // MaxLength 0 means no limit, so a ten-character paste goes in whole.
    box.setMaxLength(0);
    QApplication::clipboard()->setText(QStringLiteral("0123456789"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.Text(), QStringLiteral("0123456789"));
    box.setText(QString());
    box.setMaxLength(3);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    // With a limit of 3 the paste may be cut or refused, so the test asks only that the text not
    // exceed 3 characters.
    EXPECT_LE(box.Text().size(), 3);
}

TYPED_TEST(TextBoxes, SelectionByStartAndLengthAndNegativeValuesRefused) {
    auto& box = this->box;
    box.setText(QStringLiteral("Glyphtag"));
    box.setSelStart(5);
    // A length running past the end is cut to what remains: 8 characters from position 5 leaves 3.
    box.setSelLength(10);
    EXPECT_EQ(box.SelStart(), 5);
    EXPECT_EQ(box.SelLength(), 3);
    EXPECT_EQ(box.SelText(), QStringLiteral("tag"));
    box.setSelText(QStringLiteral("TAG"));
    EXPECT_EQ(box.Text(), QStringLiteral("GlyphTAG"));
    // Each of the three setters refuses -1 with error 380.
    for (auto set : {&TypeParam::setSelStart, &TypeParam::setSelLength, &TypeParam::setMaxLength}) {
        try {
            (box.*set)(-1);
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& error) {
            EXPECT_EQ(error.number(), 380);
        }
    }
}

TYPED_TEST(TextBoxes, DataChangedTurnsTrueWithEveryChange) {
    auto& box = this->box;
    // DataChanged starts false and turns true on a change from code or from typing; only
    // setDataChanged resets it. A locked box takes no typing, so it stays false.
    EXPECT_FALSE(box.DataChanged());
    box.setText(QStringLiteral("x"));
    EXPECT_TRUE(box.DataChanged());
    box.setDataChanged(false);
    QTest::keyClick(&box, 'y');
    EXPECT_TRUE(box.DataChanged());
    box.setLocked(true);
    box.setDataChanged(false);
    QTest::keyClick(&box, 'z');
    EXPECT_FALSE(box.DataChanged());
}

// Keys as the display sends them: a chord carries the key's own character with Alt held. A chord
// types nothing: an access key takes it, else the box raises its KeyDown and beeps. A character that
// the layout types with Alt held (AltGr) is typed.
TYPED_TEST(TextBoxes, AnAltChordNeverTypes) {
    // Shift is a sum of bits, Shift 1, Ctrl 2 and Alt 4, so Alt+Shift reads 5 and Ctrl+Alt reads
    // 6. Alt+N is the label's access key, so it moves focus and raises only Alt's KeyDown.
    // Ctrl+Alt+Q with the text @ stands for an AltGr character and is typed.
    const struct {
        Qt::Key key;
        const char16_t* text;
        Qt::KeyboardModifiers modifiers;
        const char16_t* typed;
        int beeps;
        bool toName;
        // KeyCode and Shift of each KeyDown, the held keys' own first; a chord an access key takes
        // raises none of its own.
        const char* keyDowns;
    } rows[] = {
        {Qt::Key_V, u"v", Qt::AltModifier, u"Count", 1, false, "18 4,86 4"},
        {Qt::Key_Q, u"Q", Qt::AltModifier | Qt::ShiftModifier, u"Count", 1, false, "16 1,18 5,81 5"},
        {Qt::Key_1, u"1", Qt::AltModifier, u"Count", 1, false, "18 4,49 4"},
        {Qt::Key_N, u"n", Qt::AltModifier, u"Count", 0, true, "18 4"},
        {Qt::Key_Q, u"@", Qt::AltModifier | Qt::ControlModifier, u"Count@", 0, false, "17 2,18 6,81 6"},
        {Qt::Key_E, u"\u20ac", Qt::GroupSwitchModifier, u"Count\u20ac", 0, false, "69 0"},
        {Qt::Key_V, u"v", Qt::NoModifier, u"Countv", 0, false, "86 0"},
    };
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The box under test, the label with access key N and its buddy field share one window, so the
    // access key has a target.
    auto* box = new TypeParam;
    auto* label = new QLabel(QStringLiteral("&Name:"));
    auto* name = new TextBox;
    label->setBuddy(name);
    for (QWidget* w : std::initializer_list<QWidget*>{box, label, name})
        layout->addWidget(w);
    window.show();
    window.activateWindow();
    // Access keys and focus need an active window, so the test waits for one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int beeps = 0;
    vb::forms::SetBeepHook([&beeps] { ++beeps; });
    QStringList keyDowns;
    QObject::connect(box, &TypeParam::KeyDown, [&keyDowns](int16_t& KeyCode, int16_t Shift) {
        keyDowns << QStringLiteral("%1 %2").arg(KeyCode).arg(Shift);
    });
    for (const auto& row : rows) {
        SCOPED_TRACE(QString::fromUtf16(row.text).toStdString());
        // Each row starts from Count with the caret at its end, position 5, so any typed character
        // is appended.
        box->setText(QStringLiteral("Count"));
        box->setFocus();
        box->setSelStart(5);
        beeps = 0;
        keyDowns.clear();
        QTest::sendKeyEvent(QTest::Click, box, row.key, QString::fromUtf16(row.text), row.modifiers);
        EXPECT_EQ(box->Text(), QString::fromUtf16(row.typed));
        EXPECT_EQ(beeps, row.beeps);
        EXPECT_EQ(name->hasFocus(), row.toName);
        EXPECT_EQ(keyDowns.join(u','), QLatin1String(row.keyDowns));
    }
    vb::forms::SetBeepHook(nullptr);
    // The access key never types into the Name field either.
    EXPECT_EQ(name->Text(), QString());
}

// Return is reported as KeyAscii 13 and stored as CR LF, while q, character 113, is dropped by the
// handler. The text becomes a, b, CR, LF, c, which puts c at position 4.
TEST(MultiLineTextBox, LinesAreJoinedByCrLfWhichCountsTwice) {
    MultiLineTextBox box;
    std::vector<QString> seen;
    QObject::connect(&box, &MultiLineTextBox::KeyPress, [&seen](int16_t& KeyAscii) {
        seen.push_back(QString::number(KeyAscii));
        if (KeyAscii == 'q')
            KeyAscii = 0;
    });
    QTest::keyClicks(&box, QStringLiteral("ab"));
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, QStringLiteral("qc"));
    EXPECT_EQ(box.Text(), QStringLiteral("ab\r\nc"));
    EXPECT_EQ(seen, (std::vector<QString>{"97", "98", "13", "113", "99"}));
    box.setSelStart(4);
    box.setSelLength(1);
    EXPECT_EQ(box.SelText(), QStringLiteral("c"));

    // 1, CR LF, 2 is four characters under a limit of 5. Another CR LF would make 6 and is
    // refused, while one more digit fits.
    box.setText(QStringLiteral("1\r\n2"));
    box.setMaxLength(5);
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.Text(), QStringLiteral("1\r\n2")) << "a line break takes two of the five";
    QTest::keyClick(&box, '3');
    EXPECT_EQ(box.Text(), QStringLiteral("1\r\n23"));
}

} // namespace
