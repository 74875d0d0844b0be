/*
 * Tests TextBoxHookCtrl's key filter and whole-text check as pure functions, then types into a
 * shown box through the Qt test key and clipboard calls. The pure tests give FilterKeyAscii or
 * CheckWholeText a Field (kind plus flags), the current text and a caret, and compare the returned
 * Verdict: accept, refuse or cut. The widget tests type into the box's inner Txt editor and read
 * the fixture's beep count, so each refusal the box reports shows as one more beep. Slots on the
 * Change and KeyPress signals can keep a text that fails the check, or rewrite and drop a typed
 * key.
 */
#include "addin/editors/TextBoxHookCtrl.h"

#include "tests/support/WidgetTest.h"

#include <QClipboard>
#include <QTest>

#include <algorithm>

namespace {

using Verdict = TextBoxHookCtrl::Verdict;
using Field = TextBoxHookCtrl::Field;

// One-letter aliases keep the verdict column of the case tables narrow.
constexpr Verdict A = Verdict::Accept;
constexpr Verdict R = Verdict::Refuse;
constexpr Verdict C = Verdict::Cut;

// The two trailing flags default to false, so most rows give only five values.
struct KeyCase {
    int32_t kind;
    const char* text;
    int32_t caret; // -1: at the end
    char key;
    Verdict verdict;
    bool overWrite = false;
    bool positiveOnly = false;
};

// Failures print kind, text, resolved caret and key, so a broken row can be found in the table.
TEST(TextBoxHookCtrl, TheKeyFilter) {
    // Thirty-one letters is the longest identifier the filter allows; the row below types a
    // thirty-second and expects Cut, not Refuse.
    static const std::string thirtyOne(31, 'a');
    const KeyCase cases[] = {
        // Integer: 32767 typed digit by digit, one more refused; "." and "+" never; one "-" anywhere.
        {2, "", -1, '3', A},
        {2, "3276", -1, '7', A},
        {2, "32767", -1, '0', R},
        {2, "-3276", -1, '8', A},
        {2, "12", -1, '.', R},
        {2, "12", -1, '+', R},
        {2, "12", -1, '-', A},
        {2, "12", 0, '-', A},
        {2, "-12", -1, '-', R},
        {2, "1-", -1, '2', R},
        {2, "-", -1, '5', A},
        {2, "99", 0, '1', A, true},
        {2, "32767", 0, '4', R, true},
        {2, "", -1, '-', R, false, true},
        {3, "214748364", -1, '7', A},
        {3, "2147483647", -1, '0', R},
        {3, "-214748364", -1, '8', A},
        {5, "1.5", -1, '.', R},
        {5, "1", -1, '.', A},
        {4, "1", -1, '.', A},
        {6, "922337203685477", -1, '.', A},
        {6, "922337203685477.580", -1, '7', A},
        {6, "922337203685477.580", -1, '8', R},
        {6, "922337203685477", -1, '1', R},
        {6, "-922337203685477.580", -1, '8', A},
        // Date: what a date literal holds, whether or not it makes a date.
        {7, "1.1", -1, '.', A},
        {7, "1", -1, '-', A},
        {7, "2003-01", -1, '-', A},
        {7, "#1/2/2003 4:05:06 ", -1, 'p', A},
        {7, "1", -1, 'x', R},
        {7, "1", -1, ',', R},
        {7, "1", -1, '+', R},
        // String: blanks and punctuation refused, the four marks and control keys pass.
        {8, "a", -1, ' ', R},
        {8, "a", -1, '(', R},
        {8, "a", -1, ':', R},
        {8, "a", -1, '#', A},
        {8, "a", -1, '\'', A},
        {0, "a", -1, '%', A},
        {8, "a", -1, '\b', A},
        {2, "1", -1, '\r', A},
        // Object: beginnings of "nothing".
        {9, "NoT", -1, 'h', A},
        {9, "no", -1, 'x', R},
        {9, "", -1, '1', R},
        // Boolean.
        {11, "tru", -1, 'E', A},
        {11, "true", -1, 'x', R},
        {11, "", -1, '1', R},
        {11, "-", -1, '1', A},
        {11, "", -1, '0', A},
        {11, "0", -1, '0', R},
        {11, "", -1, '-', A},
        {11, "1", -1, '-', R},
        // Variant: letters always, digits while the text stays a number.
        {12, "abc", -1, 'q', A},
        {12, "12", -1, '3', A},
        {12, "ab", -1, '1', R},
        {12, "1.2", -1, '.', R},
        // Identifier.
        {-1, "", -1, '5', R},
        {-1, "a", -1, '5', A},
        {-1, "", -1, '_', R},
        {-1, "", -1, '-', R},
        {-1, "a", -1, '_', A},
        {-1, "abc", -1, '?', R},
        {-1, "a", -1, '.', R},
        {-1, "a", -1, ' ', R},
        {-1, thirtyOne.c_str(), -1, 'b', C},
        // Identifier with placeholder.
        {-2, "Key", -1, '?', A},
        {-2, "K", -1, '?', R},
        {-2, "", -1, '5', R},
        {-2, "", -1, 'Z', A},
    };
    // Each row is checked on its own: no state carries from one row to the next.
    for (const KeyCase& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        // A caret of -1 becomes the text length, so the key goes at the end. For "3276" that is
        // caret 4, and '7' makes 32767.
        const int32_t caret = c.caret < 0 ? int32_t(text.size()) : c.caret;
        // Field takes kind, positive-only, a third flag that stays false in every row, and
        // overwrite, in that order.
        const Field field{c.kind, c.positiveOnly, false, c.overWrite};
        EXPECT_EQ(TextBoxHookCtrl::FilterKeyAscii(field, text, caret, QLatin1Char(c.key)), c.verdict)
            << "kind " << c.kind << " text '" << c.text << "' caret " << caret << " key '" << c.key << "'";
    }
}

// Every printable key typed into a Date default: what a date literal holds is taken, and nothing else
// a user may type there beside the marks every field takes.
TEST(TextBoxHookCtrl, ADateDefaultTakesTheKeysOfADateLiteral) {
    // Beside the digits, the AM/PM letters and the date separators, the space and the marks # $ %
    // ' are also expected.
    const QString taken = QStringLiteral("0123456789AMPamp #$%'-./:");
    QString accepted;
    // Printable ASCII from space to '~' is typed after "#1" at caret 2. Keys are tried in rising
    // code order, so the accepted string comes out sorted.
    for (char16_t key = 0x20; key < 0x7f; ++key) {
        if (TextBoxHookCtrl::FilterKeyAscii(Field{7}, QStringLiteral("#1"), 2, QChar(key)) == A)
            accepted += QChar(key);
    }
    // The expected set is sorted the same way so the two strings can be compared directly.
    QString sorted = taken;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(accepted, sorted);
}

// Unlike the key filter, CheckWholeText judges a finished text. For kind -2 the caret changes the
// verdict: "Key?" is refused with caret 0 and accepted with caret 4 at its end.
TEST(TextBoxHookCtrl, TheWholeTextCheck) {
    struct Case {
        int32_t kind;
        const char* text;
        int32_t caret;
        Verdict verdict;
    };
    const Case cases[] = {
        {2, "12", 0, A},       {2, "1a", 0, R},     {2, "32768", 0, R},  {3, "2147483648", 0, R},
        {5, "1e5", 0, R},      {7, "x", 0, A},      {8, "a (b):", 0, A}, {9, "nothing", 0, A},
        {9, "nothings", 0, R}, {11, "False", 0, A}, {11, "yes", 0, R},   {12, "nul", 0, A},
        {12, "vbRed", 0, A},   {-1, "a b", 3, R},   {-1, "12", 0, R},    {-1, "a.b", 3, R},
        {-1, "Name$", 5, A},   {-2, "Key?", 0, R},  {-2, "Key?", 4, A},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextBoxHookCtrl::CheckWholeText(Field{c.kind}, QString::fromLatin1(c.text), c.caret),
                  c.verdict)
            << "kind " << c.kind << " text '" << c.text << "'";
    }
    // A forty-letter identifier gives Cut rather than Refuse, as the thirty-second typed key does.
    EXPECT_EQ(TextBoxHookCtrl::CheckWholeText(Field{-1}, QString(40, QLatin1Char('x')), 40), C);
}

// The last argument selects overwrite. "99" with "1" at caret 0 gives "19"; at caret 2, past the
// end, it appends "991"; in insert mode at caret 1 it gives "919". An empty insert leaves the text
// as it was.
TEST(TextBoxHookCtrl, TextAfterInsertAndNormalising) {
    EXPECT_EQ(TextBoxHookCtrl::TextAfterInsert(QStringLiteral("99"), 0, QStringLiteral("1"), true),
              QStringLiteral("19"));
    EXPECT_EQ(TextBoxHookCtrl::TextAfterInsert(QStringLiteral("99"), 2, QStringLiteral("1"), true),
              QStringLiteral("991"));
    EXPECT_EQ(TextBoxHookCtrl::TextAfterInsert(QStringLiteral("99"), 1, QStringLiteral("1"), false),
              QStringLiteral("919"));
    EXPECT_EQ(TextBoxHookCtrl::TextAfterInsert(QStringLiteral("99"), 1, QString(), true),
              QStringLiteral("99"));
    // These codes all become 12, the kind the filter table treats as Variant. The codes in the
    // next loop come back unchanged.
    for (int32_t code : {10, 13, 16, -3, 18, 20007})
        EXPECT_EQ(TextBoxHookCtrl::NormaliseTypeOfText(code), 12) << code;
    for (int32_t code : {-2, -1, 0, 2, 9, 11, 12, 17})
        EXPECT_EQ(TextBoxHookCtrl::NormaliseTypeOfText(code), code) << code;
}

// The box is resized and shown before each test so that key clicks reach a visible editor; beeps
// is counted by the fixture base.
class HookBoxTest : public widgettest::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        box.resize(200, 24);
        box.show();
    }
    TextBoxHookCtrl box;
};

// After Return, 'x' is still refused and beeps again, so the filter keeps working past Enter.
// Value then reads the text as the number 12.
TEST_F(HookBoxTest, ARefusedKeyIsDroppedWithOneBeepAlsoAfterEnter) {
    box.setTypeOfText(2);
    QTest::keyClicks(box.Txt, QStringLiteral("12a"));
    EXPECT_EQ(box.Text(), QStringLiteral("12"));
    EXPECT_EQ(beeps, 1);
    QTest::keyClick(box.Txt, Qt::Key_Return);
    QTest::keyClick(box.Txt, 'x');
    EXPECT_EQ(box.Text(), QStringLiteral("12"));
    EXPECT_EQ(beeps, 2);
    EXPECT_DOUBLE_EQ(box.Value(), 12);
}

// Typed as a pasted one is taken: a date default keeps its time.
TEST_F(HookBoxTest, ADateLiteralTypedKeyByKeyIsKeptWhole) {
    // The box is emptied before each literal, so both a time-only and a date-time literal are
    // checked from an empty start, with no beep.
    box.setTypeOfText(7);
    for (const QString& typed : {QStringLiteral("#10:30:00 AM#"), QStringLiteral("#1/2/2003 4:05:06 PM#")}) {
        box.setText(QString());
        QTest::keyClicks(box.Txt, typed);
        EXPECT_EQ(box.Text(), typed);
    }
    EXPECT_EQ(beeps, 0);
}

TEST_F(HookBoxTest, APasteIsCheckedWhole) {
    box.setTypeOfText(-1);
    // Ctrl+V pastes "a b", which fails the identifier check as a whole, so nothing is inserted and
    // one beep sounds.
    QApplication::clipboard()->setText(QStringLiteral("a b"));
    QTest::keyClick(box.Txt, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.Text(), QString());
    EXPECT_EQ(beeps, 1);
    QApplication::clipboard()->setText(QStringLiteral("ab"));
    // Shift+Insert pastes through the same check; "ab" passes, so the beep count stays at 1.
    QTest::keyClick(box.Txt, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(box.Text(), QStringLiteral("ab"));
    EXPECT_EQ(beeps, 1);
}

TEST_F(HookBoxTest, DeleteLeavesATextThatIsCheckedWhole) {
    box.setTypeOfText(-1);
    QTest::keyClicks(box.Txt, QStringLiteral("a1"));
    // With the caret at 0, Delete removes 'a' and leaves "1". A leading digit fails the identifier
    // check, so the box empties with a beep.
    box.setSelStart(0);
    QTest::keyClick(box.Txt, Qt::Key_Delete);
    EXPECT_EQ(box.Text(), QString());
    EXPECT_EQ(beeps, 1);
}

TEST_F(HookBoxTest, TheOwnerKeepsAPlaceholderThatCodeWouldLose) {
    box.setTypeOfText(-2);
    // setText checks the text like typed input, and "Key?" fails there. SetTextUnchecked keeps it
    // and leaves the caret after the mark.
    box.setText(QStringLiteral("Key?"));
    EXPECT_EQ(box.Text(), QString());
    box.SetTextUnchecked(QStringLiteral("Key?"));
    EXPECT_EQ(box.Text(), QStringLiteral("Key?"));
    EXPECT_EQ(box.SelStart(), 4);
}

TEST_F(HookBoxTest, CodeThatFailsTheKindEmptiesTheBoxUnlessTheContainerCancels) {
    box.setTypeOfText(2);
    box.setText(QStringLiteral("12ab"));
    EXPECT_EQ(box.Text(), QString());
    EXPECT_EQ(beeps, 1);
    // The slot sets Cancel through its reference, so the failing "12ab" is kept. The slot stays
    // connected for the rest of this test.
    QObject::connect(&box, &TextBoxHookCtrl::Change, [](bool& Cancel) { Cancel = true; });
    box.setText(QStringLiteral("12ab"));
    EXPECT_EQ(box.Text(), QStringLiteral("12ab"));
    box.setTypeOfText(8);
    box.setText(QStringLiteral("a (b):"));
    EXPECT_EQ(box.Text(), QStringLiteral("a (b):"));
}

TEST_F(HookBoxTest, InsertTogglesOverWriteAndTheBoxOverwrites) {
    box.setTypeOfText(2);
    QTest::keyClicks(box.Txt, QStringLiteral("32767"));
    box.setSelStart(0);
    // Insert toggles OverWrite. With the caret at 0, '1' replaces the '3' of 32767 instead of
    // pushing the text right.
    QTest::keyClick(box.Txt, Qt::Key_Insert);
    EXPECT_TRUE(box.OverWrite);
    QTest::keyClick(box.Txt, '1');
    EXPECT_EQ(box.Text(), QStringLiteral("12767"));
    QTest::keyClick(box.Txt, Qt::Key_Insert);
    EXPECT_FALSE(box.OverWrite);
}

TEST_F(HookBoxTest, TheKeyReplacesASelectionAndIsCheckedSo) {
    box.setTypeOfText(2);
    QTest::keyClicks(box.Txt, QStringLiteral("32767"));
    // Typing over a one-character selection replaces it. '4' would make 42767, over 32767, so it
    // is refused with a beep; '2' makes 22767, which passes.
    box.Txt->setSelection(0, 1);
    QTest::keyClick(box.Txt, '4');
    EXPECT_EQ(box.Text(), QStringLiteral("32767"));
    EXPECT_EQ(beeps, 1);
    box.Txt->setSelection(0, 1);
    QTest::keyClick(box.Txt, '2');
    EXPECT_EQ(box.Text(), QStringLiteral("22767"));
    EXPECT_EQ(beeps, 1);
}

TEST_F(HookBoxTest, ATypedThirtySecondCharacterCutsTheIdentifier) {
    box.setTypeOfText(-1);
    // The thirty-second 'a' is cut without a beep, leaving thirty-one letters.
    QTest::keyClicks(box.Txt, QString(32, QLatin1Char('a')));
    EXPECT_EQ(box.Text(), QString(31, QLatin1Char('a')));
    EXPECT_EQ(beeps, 0);
}

TEST_F(HookBoxTest, TheContainerSeesAndMayChangeTheKey) {
    box.setTypeOfText(8);
    // The slot edits KeyAscii in place: 'x' becomes 0 and is dropped, and a lower-case letter
    // minus 32 becomes its capital, so "axb" ends as "AB".
    QObject::connect(&box, &TextBoxHookCtrl::KeyPress, [](int16_t& KeyAscii) {
        if (KeyAscii == 'x')
            KeyAscii = 0;
        else if (KeyAscii >= 'a' && KeyAscii <= 'z')
            KeyAscii = int16_t(KeyAscii - 32);
    });
    QTest::keyClicks(box.Txt, QStringLiteral("axb"));
    EXPECT_EQ(box.Text(), QStringLiteral("AB"));
}

} // namespace
