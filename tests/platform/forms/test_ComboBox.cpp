/*
 * Checks which ComboBox changes raise events: adding items leaves ListIndex at -1, each new
 * ListIndex raises one Click, each new Text one Change, and Clear raises nothing.
 */
#include "platform/forms/ComboBox.h"

#include "tests/support/WidgetTest.h"

#include <QLineEdit>
#include <QTest>

namespace {

using vb::forms::ComboBox;

TEST(ComboBox, AddingSelectsNothingAndSelectionsClickOnce) {
    ComboBox combo(nullptr, true);
    std::vector<QString> events;
    QObject::connect(&combo, &ComboBox::Click,
                     [&] { events.push_back(QStringLiteral("Click ") + combo.Text()); });
    QObject::connect(&combo, &ComboBox::Change,
                     [&] { events.push_back(QStringLiteral("Change ") + combo.Text()); });
    combo.AddItem(QStringLiteral("Variant"));
    combo.AddItem(QStringLiteral("Long"));
    EXPECT_EQ(combo.ListIndex(), -1);

    combo.setListIndex(1);
    combo.setListIndex(1);
    combo.setText(QStringLiteral("Lon"));
    combo.setText(QStringLiteral("Lon"));
    // setCurrentIndex is the widget's own setter, so a selection made outside the control's API
    // still clicks once.
    combo.setCurrentIndex(0); // as a choice in the drop-down list does
    combo.Clear();
    EXPECT_EQ(events, (std::vector<QString>{"Click Long", "Change Lon", "Click Variant"}));
}

} // namespace
