/*
 * Checks that option buttons sharing a parent widget exclude one another, while a button under
 * another parent stays independent. Click fires once each time a button becomes selected, whether
 * from code or the mouse, and never when a button is cleared or selected again.
 */
#include "platform/forms/OptionButton.h"

#include "tests/support/WidgetTest.h"

#include <QTest>

namespace {

using vb::forms::OptionButton;

// a and b share container and elsewhere sits under other. Each Click appends the button's text
// with + or - for its Value at that moment, so the record shows both which button fired and its
// state.
struct Group {
    QWidget container;
    QWidget other;
    OptionButton* a = new OptionButton(QStringLiteral("A"), &container);
    OptionButton* b = new OptionButton(QStringLiteral("B"), &container);
    OptionButton* elsewhere = new OptionButton(QStringLiteral("C"), &other);
    std::vector<QString> clicks;

    Group() {
        a->adjustSize();
        b->adjustSize();
        // b is moved below a so the two do not overlap, and a click at a's centre lands on a
        // alone.
        b->move(0, 30);
        for (OptionButton* option : {a, b, elsewhere})
            QObject::connect(option, &OptionButton::Click, [this, option] {
                clicks.push_back(option->text() +
                                 (option->Value() ? QStringLiteral("+") : QStringLiteral("-")));
            });
    }
};

TEST(OptionButton, OneSelectionPerContainerAndOneClickPerSelection) {
    Group g;
    g.a->setValue(true);
    g.elsewhere->setValue(true);
    g.b->setValue(true);
    // Selecting b a second time adds nothing to clicks, and clearing a when b is selected adds no
    // A- entry.
    g.b->setValue(true);
    EXPECT_FALSE(g.a->Value());
    EXPECT_TRUE(g.elsewhere->Value());
    QTest::mouseClick(g.a, Qt::LeftButton, {}, g.a->rect().center());
    // A second click on the button that is already selected raises no further Click.
    QTest::mouseClick(g.a, Qt::LeftButton, {}, g.a->rect().center());
    EXPECT_TRUE(g.a->Value());
    EXPECT_FALSE(g.b->Value());
    EXPECT_EQ(g.clicks, (std::vector<QString>{"A+", "C+", "B+", "A+"}));
}

TEST(OptionButton, AGroupMayHoldNoSelection) {
    Group g;
    g.a->setValue(true);
    // Clearing the only selected button is allowed, leaves the group empty and raises no Click.
    g.a->setValue(false);
    EXPECT_FALSE(g.a->Value());
    EXPECT_FALSE(g.b->Value());
    EXPECT_EQ(g.clicks, (std::vector<QString>{"A+"}));
}

} // namespace
