#include "platform/forms/MultiLineTextBox.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/VBError.h"
#include "tests/support/WidgetTest.h"

#include <QClipboard>
#include <QTest>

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
    box.setText(QStringLiteral("a longer text set by code"));
    EXPECT_EQ(box.Text(), QStringLiteral("a longer text set by code"));
    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClick(&box, 'x');
    EXPECT_EQ(box.Text(), QStringLiteral("a longer text set by code"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), QStringLiteral("a longer text set by cod"));

    box.setText(QString());
    box.setMaxLength(0);
    QApplication::clipboard()->setText(QStringLiteral("0123456789"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.Text(), QStringLiteral("0123456789"));
    box.setText(QString());
    box.setMaxLength(3);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_LE(box.Text().size(), 3);
}

TYPED_TEST(TextBoxes, SelectionByStartAndLengthAndNegativeValuesRefused) {
    auto& box = this->box;
    box.setText(QStringLiteral("Glyphtag"));
    box.setSelStart(5);
    box.setSelLength(10);
    EXPECT_EQ(box.SelStart(), 5);
    EXPECT_EQ(box.SelLength(), 3);
    EXPECT_EQ(box.SelText(), QStringLiteral("tag"));
    box.setSelText(QStringLiteral("TAG"));
    EXPECT_EQ(box.Text(), QStringLiteral("GlyphTAG"));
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

    box.setText(QStringLiteral("1\r\n2"));
    box.setMaxLength(5);
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.Text(), QStringLiteral("1\r\n2")) << "a line break takes two of the five";
    QTest::keyClick(&box, '3');
    EXPECT_EQ(box.Text(), QStringLiteral("1\r\n23"));
}

} // namespace
