/*
 * Checks the list helpers and layout routines of modVexlaneUtility on bare ListBox, ComboBox and
 * QWidget objects. The list tests cover selecting and adding entries by text, sizing the
 * horizontal extent, and copying arguments between a VXArguments and a list. The layout tests
 * place buttons in a row or a column, passing gap as -1 to have it computed and written back, and
 * check each position with worked numbers. Only the argument tests need a model, which the
 * ArgumentLists fixture builds.
 */
#include "addin/editors/modVexlaneUtility.h"

#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/VBError.h"
#include "tests/support/AddInProcessState.h"
#include "tests/support/WidgetTest.h"

namespace {

using namespace modVexlaneUtility;
using vb::forms::ComboBox;
using vb::forms::ListBox;

// Works for both ListBox and ComboBox because it uses only AddItem.
template <class List> void fill(List& list, std::initializer_list<const char*> entries) {
    for (const char* entry : entries)
        list.AddItem(QString::fromLatin1(entry));
}

QStringList entriesOf(const ListBox& list) {
    QStringList entries;
    for (int32_t i = 0; i < list.ListCount(); ++i)
        entries << list.List(i);
    return entries;
}

TEST(ListRoutines, AWholeEntryWinsOverOneThatBeginsWithTheText) {
    struct Case {
        std::initializer_list<const char*> entries;
        const char* text;
        bool strip;
        int32_t selected;
    };
    // A whole match beats an earlier prefix ("Form" picks index 1) and matching ignores case
    // ("dat" finds "Dat"). With no whole match a prefix is taken ("Form" picks "Formation"). With
    // the third argument true, "long" selects "Long()".
    const Case cases[] = {
        {{"Formation", "Form"}, "Form", false, 1}, {{"Date", "Dat"}, "dat", false, 1},
        {{"KeyList", "Key?"}, "Key?", true, 1},    {{"Formation", "Long"}, "Form", false, 0},
        {{"Long()", "Integer"}, "long", true, 0},
    };
    // Each case runs on a list and a combo filled alike, and both must select the same index.
    for (const Case& c : cases) {
        ListBox list;
        ComboBox combo;
        fill(list, c.entries);
        fill(combo, c.entries);
        FindListString(&list, QString::fromLatin1(c.text), c.strip, false);
        FindListString(&combo, QString::fromLatin1(c.text), c.strip, false);
        EXPECT_EQ(list.ListIndex(), c.selected) << c.text;
        EXPECT_EQ(combo.ListIndex(), c.selected) << c.text;
    }
}

TEST(ListRoutines, VariantIsTheFallBackOtherwiseNothingIsSelected) {
    ComboBox types;
    fill(types, {"Integer", "Variant", "String"});
    FindListString(&types, QStringLiteral("Widget"), true, true);
    EXPECT_EQ(types.ListIndex(), 1);
    // The earlier selection of Variant is cleared to -1, not kept.
    FindListString(&types, QStringLiteral("Widget"), true, false);
    EXPECT_EQ(types.ListIndex(), -1);
}

TEST(ListRoutines, AddListStringUniqueAddsWhatOnlyBeginsAnEntryAndForceAddsAnyway) {
    ListBox list;
    // Formation goes to the end; Form is inserted at index 0 because a prefix does not count as a
    // duplicate; FORM is dropped as a case-insensitive repeat of Form.
    AddListStringUnique(&list, QStringLiteral("Formation"), -1, false);
    AddListStringUnique(&list, QStringLiteral("Form"), 0, false);
    AddListStringUnique(&list, QStringLiteral("FORM"), -1, false);
    EXPECT_EQ(entriesOf(list), (QStringList{"Form", "Formation"}));
    // With the last argument true, a duplicate Form is inserted at index 1.
    AddListStringUnique(&list, QStringLiteral("Form"), 1, true);
    EXPECT_EQ(entriesOf(list), (QStringList{"Form", "Form", "Formation"}));
}

TEST(ListRoutines, HorizontalExtentAtLeastTen) {
    ListBox list;
    SetListHorizontalExtent(7, &list);
    // An empty list still gets the minimum extent of 10.
    EXPECT_EQ(list.HorizontalExtent(), 10);
    fill(list, {"Key", "ByVal Index As Long"});
    SetListHorizontalExtent(7, &list);
    // The longest entry, "ByVal Index As Long", has 19 characters, multiplied by the 7 passed in.
    EXPECT_EQ(list.HorizontalExtent(), 19 * 7);
}

TEST(ListRoutines, OnlyListsAndCombos) {
    QWidget other;
    try {
        // A plain widget is neither a list nor a combo, so this throws error 438.
        FindListString(&other, QStringLiteral("x"), false, false);
        FAIL() << "no error";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), 438);
    }
    VXArguments arguments;
    // Filling arguments into the same kind of widget returns without throwing.
    FillListFromArguments(&other, arguments, false, 0, QString());
}

TEST(ListRoutines, FillListFromKeyListLeavesOutOneText) {
    VXKeyListGeneral types;
    for (const char* type : {"Long", "String", "Orders"})
        types.AddItem(QString::fromLatin1(type));
    ListBox list;
    fill(list, {"stale"});
    // The stale entry is cleared, and "Orders" is left out because "ORDERS" matches it regardless
    // of case.
    FillListFromKeyList(&list, types, true, QStringLiteral("ORDERS"));
    EXPECT_EQ(entriesOf(list), (QStringList{"Long", "String"}));
}

// The arguments of a member "Find" of a class "Orders" in a project model.
class ArgumentLists : public ::testing::Test {
protected:
    void SetUp() override {
        model = std::make_shared<VXComponents>();
        component = model->NewComponentObject();
        component->ComponentName(QStringLiteral("Orders"));
        model->AddItem(component, component->ComponentName());
        list = component->NewArgumentObject();
        list->MemberName(QStringLiteral("Find"));
    }

    // Declared first, so it is built before the model and destroyed after it.
    testsupport::AddInProcessState state;
    std::shared_ptr<VXComponents> model;
    std::shared_ptr<VXComponent> component;
    std::shared_ptr<VXArguments> list;
};

TEST_F(ArgumentLists, ToTheListAndBackKeepingTheReturnRecord) {
    VXArguments& arguments = *list;
    arguments.Arguments(QStringLiteral("ByVal Index As Long, Optional Name As String"));
    arguments.ReturnType(QStringLiteral("Boolean"));
    ListBox box;
    // Full declarations are listed, and the first entry is selected even though " name " is
    // passed.
    FillListFromArguments(&box, arguments, false, -1, QStringLiteral(" name "));
    EXPECT_EQ(entriesOf(box), (QStringList{"ByVal Index As Long", "Optional Name As String"}));
    EXPECT_EQ(box.ListIndex(), 0);
    // With the third argument true, only the argument names are listed.
    FillListFromArguments(&box, arguments, true, 0, QString());
    EXPECT_EQ(entriesOf(box), (QStringList{"Index", "Name"}));

    box.Clear();
    box.AddItem(QStringLiteral("x As Double"));
    FillArgumentsFromList(&box, arguments);
    // The count is the one argument plus the return, which the list does not hold and which
    // survives the rewrite.
    EXPECT_EQ(arguments.Count(), 2);
    EXPECT_EQ(arguments.Arguments(), QStringLiteral("x As Double"));
    EXPECT_TRUE(arguments.HasReturn());
    EXPECT_EQ(arguments.ReturnType(), QStringLiteral("Boolean"));

    box.Clear();
    FillArgumentsFromList(&box, arguments);
    // An empty list leaves only the return, and filling a list back from it gives no entries and
    // no selection.
    EXPECT_EQ(arguments.Count(), 1);
    EXPECT_TRUE(arguments.HasReturn());
    EXPECT_EQ(arguments.ReturnType(), QStringLiteral("Boolean"));
    FillListFromArguments(&box, arguments, false, -1, QString());
    EXPECT_EQ(box.ListCount(), 0);
    EXPECT_EQ(box.ListIndex(), -1);
}

struct Buttons {
    QWidget container;
    std::vector<QWidget*> buttons;
    // The buttons are Qt children of container, which deletes them when it goes.
    Buttons(int count, QSize size) {
        container.resize(size);
        for (int i = 0; i < count; ++i)
            buttons.push_back(new QWidget(&container));
    }
};

TEST(LayoutRoutines, TheToolbarRowAndTheArgumentButtonColumn) {
    Buttons toolbar(12, QSize(480, 32));
    int32_t gap = 8;
    ArrangeButtons(false, gap, &toolbar.container, 22, 22, toolbar.buttons);
    // y = (32 - 22) / 2 = 5, and each later button is 22 + 8 = 30 further along.
    EXPECT_EQ(toolbar.buttons[0]->geometry(), QRect(8, 5, 22, 22));
    EXPECT_EQ(toolbar.buttons[11]->geometry(), QRect(8 + 11 * 30, 5, 22, 22));

    // -1 asks the routine to compute the gap and write it back through the reference.
    gap = -1;
    ArrangeButtons(false, gap, &toolbar.container, 22, 22, toolbar.buttons);
    EXPECT_EQ(gap, 17); // (480 - 264 - 16) / 12 = 16.67
    // Second button: 8 margin + 22 width + the computed gap of 17.
    EXPECT_EQ(toolbar.buttons[1]->x(), 8 + 22 + 17);

    Buttons panel(4, QSize(31, 130));
    gap = -1;
    ArrangeButtons(true, gap, &panel.container, 22, 22, panel.buttons);
    EXPECT_EQ(gap, 9);                                            // (130 - 88 - 16) / 3 = 8.67
    EXPECT_EQ(panel.buttons[0]->geometry(), QRect(4, 8, 22, 22)); // (31 - 22) / 2 = 4.5, to even
    // Each step down the column is 22 + 9 = 31.
    EXPECT_EQ(panel.buttons[3]->y(), 8 + 3 * 31);

    Buttons single(1, QSize(31, 130));
    gap = -1;
    // A single button in a column with a gap to compute throws vb::Error.
    EXPECT_THROW(ArrangeButtons(true, gap, &single.container, 22, 22, single.buttons), vb::Error);
}

TEST(LayoutRoutines, TheDialogsButtonRow) {
    using vb::forms::Twips::ToPixels;
    // A dialog of 7755 x 5700 twips inside: the band is its bottom tenth.
    Buttons row(2, QSize(517, 380));
    int32_t gap = 1000;
    // The fifth to eighth arguments are the band's left, top, width and height in twips; y = 5130
    // + (570 - 300) / 2 - 1 = 5264.
    ArrangeFormButtons(false, gap, 2000, 300, 0, 5130, 7755, 570, row.buttons);
    EXPECT_EQ(row.buttons[0]->geometry(), ToPixels(1378, 5264, 2000, 300)); // (7755 - 5000) / 2 = 1377.5
    EXPECT_EQ(row.buttons[1]->geometry(), ToPixels(4378, 5264, 2000, 300));

    gap = -1;
    ArrangeFormButtons(false, gap, 2000, 300, 0, 5130, 7755, 570, row.buttons);
    // With -1 the gap fills the width after a 240 margin on each side and both 2000-wide buttons:
    // 3275.
    EXPECT_EQ(gap, 7755 - 480 - 4000);
    EXPECT_EQ(row.buttons[0]->geometry(), ToPixels(240, 5264, 2000, 300));
    EXPECT_EQ(row.buttons[1]->geometry(), ToPixels(7755 - 240 - 2000, 5264, 2000, 300));

    gap = -1;
    // In a column the gap comes from the height: 3000 - 480 - 2 × 300 = 1920.
    ArrangeFormButtons(true, gap, 2000, 300, 100, 0, 4000, 3000, row.buttons);
    EXPECT_EQ(gap, 3000 - 480 - 600);
    // x = 100 + (4000 - 2000) / 2 - 1 = 1099, and the first button sits at the 240 margin.
    EXPECT_EQ(row.buttons[0]->geometry(), ToPixels(100 + 999, 240, 2000, 300));
}

} // namespace
