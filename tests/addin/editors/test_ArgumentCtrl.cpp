/*
 * Checks ArgumentCtrl, the editor for a single argument declaration, and frmArgument, the dialog
 * that wraps it. Each control is filled through InitData from an ArgumentInit built in the
 * fixture. Its four boxes (ByVal, Optional, Return as Array and ParamArray) set or clear one
 * another and change which types the list offers. Argument() joins the chosen parts into a
 * declaration. Pressing cmdAction[0] validates the input: a refusal shows a recorded message box
 * and sets Cancel, and an accepted argument raises Click.
 */
#include "addin/editors/ArgumentCtrl.h"
#include "addin/editors/frmArgument.h"

#include "MemberEditorTest.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using membertest::Entries;

// Every test works on the component "Orders" and an unsorted type list that includes "None" and
// the placeholder entry "Key?".
class ArgumentCtrlTest : public membertest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        component = AddComponent(QStringLiteral("Orders"), 7);
        types = Types({"None", "Variant", "Long", "String", "Orders", "Key?"});
    }

    // The existing arguments come from parsing a declaration string. The parent name " Item " is
    // padded with spaces, yet typing "item" is still refused as matching it.
    ArgumentInit Init(const QString& existing = QString()) {
        ArgumentInit data;
        data.oExistingArguments = component->NewArgumentObject();
        if (!existing.isEmpty())
            data.oExistingArguments->Arguments(existing);
        data.oReturnTypes = types;
        data.sParentName = QStringLiteral(" Item ");
        return data;
    }

    // Writes the four box values as digits in the order ByVal, Optional, Array, ParamArray. For
    // example "0011" means Array and ParamArray are checked.
    static QString Boxes(const ArgumentCtrl& ctrl) {
        return QStringLiteral("%1%2%3%4")
            .arg(ctrl.AsByVal())
            .arg(ctrl.AsOptional())
            .arg(ctrl.AsArray())
            .arg(ctrl.AsParamArray());
    }

    // Choosing through setListIndex makes the control react as it does to a choice made in the
    // list.
    static void Select(ArgumentCtrl& ctrl, const QString& type) {
        ctrl.lstType->setListIndex(ctrl.lstType->FindStringExact(type));
    }

    std::shared_ptr<VXComponent> component;
    std::shared_ptr<VXKeyListGeneral> types;
};

// Boxes are given as ByVal, Optional, Return as Array, ParamArray.
TEST_F(ArgumentCtrlTest, OptionRulesFollowTheClickedBox) {
    // After array mode ends the list offers the types without "None". In array mode it offers the
    // keys of StdTypes, in their own order.
    const QStringList memberTypes{"Variant", "Long", "String", "Orders", "Key?"};
    const QStringList standard = [] {
        QStringList keys;
        for (int32_t i = 1; i <= modVexlaneMain::StdTypes->Count(); ++i)
            keys << modVexlaneMain::StdTypes->Key(i);
        return keys;
    }();
    // Case by case: ParamArray also checks Array and narrows the list to Variant. Unchecking Array
    // has no effect while ParamArray holds it. ByVal clears both boxes. Array mode keeps Long
    // because it is a standard type but swaps "Orders" for Variant. ParamArray clears Optional.
    const struct {
        const char* before; // boxes checked by code first, in the order of InitData
        int click;
        const char* type; // chosen before the click
        const char* boxes;
        QStringList list;
        const char* selected;
        const char* declaration;
    } cases[] = {
        {"0000",
         ArgumentCtrl::ParamArray,
         "Long",
         "0011",
         {"Variant"},
         "Variant",
         "ParamArray x() As Variant"},
        {"0011",
         ArgumentCtrl::ReturnArray,
         "Variant",
         "0011",
         {"Variant"},
         "Variant",
         "ParamArray x() As Variant"},
        {"0011", ArgumentCtrl::ByVal, "Variant", "1000", memberTypes, "Variant", "ByVal x As Variant"},
        {"0000", ArgumentCtrl::ReturnArray, "Long", "0010", standard, "Long", "x() As Long"},
        {"0000", ArgumentCtrl::ReturnArray, "Orders", "0010", standard, "Variant", "x() As Variant"},
        {"1000", ArgumentCtrl::Optional, "Long", "1100", memberTypes, "Long", "Optional ByVal x As Long"},
        {"0100",
         ArgumentCtrl::ParamArray,
         "Long",
         "0011",
         {"Variant"},
         "Variant",
         "ParamArray x() As Variant"},
    };
    // Each case uses a new control, so nothing carries over. The "before" digits set the boxes
    // through InitData, then the type and name are set before the click.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declaration);
        ArgumentCtrl ctrl;
        ArgumentInit data = Init();
        const QString before = QString::fromLatin1(c.before);
        data.nAsByVal = before[0] == u'1';
        data.nOptional = before[1] == u'1';
        data.nAsArray = before[2] == u'1';
        data.nAsParamArray = before[3] == u'1';
        ctrl.InitData(data);
        Select(ctrl, QString::fromLatin1(c.type));
        ctrl.TxtName->setText(QStringLiteral("x"));
        // Check1 is indexed by the control's box constants, not by the order of the digits.
        ctrl.Check1[c.click]->click();
        EXPECT_EQ(Boxes(ctrl), QString::fromLatin1(c.boxes));
        EXPECT_EQ(Entries(ctrl.lstType), c.list);
        EXPECT_EQ(ctrl.DataType(), QString::fromLatin1(c.selected));
        EXPECT_EQ(ctrl.Argument(), QString::fromLatin1(c.declaration));
    }
}

// Optional together with ByVal opens the default box, and Argument() then appends " = 5".
TEST_F(ArgumentCtrlTest, DefaultValueAndPlaceholders) {
    ArgumentCtrl ctrl;
    ctrl.InitData(Init());
    Select(ctrl, QStringLiteral("Long"));
    ctrl.TxtName->setText(QStringLiteral("Count"));
    ctrl.Check1[ArgumentCtrl::Optional]->click();
    ctrl.Check1[ArgumentCtrl::ByVal]->click();
    ctrl.TxtDefault->setText(QStringLiteral("5"));
    EXPECT_TRUE(ctrl.Label1[2]->isEnabled());
    EXPECT_EQ(ctrl.Argument(), QStringLiteral("Optional ByVal Count As Long = 5"));

    // Return as Array allows no default value.
    ctrl.Check1[ArgumentCtrl::ReturnArray]->click();
    EXPECT_EQ(ctrl.Default(), QString());

    // A placeholder takes the name of its property, which the name box keeps; the fields grey.
    ArgumentCtrl placeholder;
    placeholder.InitData(Init());
    Select(placeholder, QStringLiteral("Key?"));
    EXPECT_EQ(placeholder.ArgName(), QStringLiteral("Key?"));
    EXPECT_FALSE(placeholder.TxtName->isEnabled());
    EXPECT_FALSE(placeholder.TxtDefault->isEnabled());
    EXPECT_FALSE(placeholder.Label1[0]->isEnabled());
    EXPECT_EQ(placeholder.DataType(), QString());
    EXPECT_EQ(placeholder.Argument(), QStringLiteral("Key?"));
    // The standard types of an array hold no placeholder: the first of them is chosen instead.
    placeholder.Check1[ArgumentCtrl::ReturnArray]->setValue(1);
    EXPECT_EQ(placeholder.ArgName(), QString());
    EXPECT_TRUE(placeholder.TxtName->isEnabled());

    // Choosing a real type again frees the fields and clears the placeholder name.
    ArgumentCtrl back;
    back.InitData(Init());
    Select(back, QStringLiteral("Key?"));
    Select(back, QStringLiteral("String"));
    EXPECT_EQ(back.ArgName(), QString());
    EXPECT_TRUE(back.TxtName->isEnabled());
    // Choosing String sets the default box's text type to 8.
    EXPECT_EQ(back.TxtDefault->TypeOfText(), 8);
}

// Keys typed into the default box as a keyboard types them; the box is open only where VB takes a
// default, and the declaration writes a String or Date default as its literal.
TEST_F(ArgumentCtrlTest, TheDefaultIsOfferedOnlyWhereVBTakesOneAndWrittenAsALiteral) {
    // The list is replaced before Init runs because Init copies the fixture's types.
    types = Types({"None", "Variant", "Long", "String", "Date"});
    const struct {
        const char* type;
        QList<int> clicks;
        const char* typed;
        bool open;
        const char* declaration;
    } cases[] = {
        {"Long", {}, "5", false, "x As Long"},
        {"Long", {ArgumentCtrl::ByVal}, "5", false, "ByVal x As Long"},
        {"Long", {ArgumentCtrl::Optional, ArgumentCtrl::ByVal}, "5", true, "Optional ByVal x As Long = 5"},
        {"Long", {ArgumentCtrl::Optional, ArgumentCtrl::ReturnArray}, "5", false, "Optional x() As Long"},
        {"Long", {ArgumentCtrl::ParamArray}, "5", false, "ParamArray x() As Variant"},
        {"String", {ArgumentCtrl::Optional}, "ab_c", true, "Optional x As String = \"ab_c\""},
        {"String", {ArgumentCtrl::Optional}, "12", true, "Optional x As String = \"12\""},
        {"Date", {ArgumentCtrl::Optional}, "1.2.2000", true, "Optional x As Date = #1/2/2000#"},
        {"Variant", {ArgumentCtrl::Optional}, "5", true, "Optional x As Variant = 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declaration);
        ArgumentCtrl ctrl;
        ctrl.show();
        ctrl.InitData(Init());
        Select(ctrl, QString::fromLatin1(c.type));
        QTest::keyClicks(ctrl.TxtName->Txt, QStringLiteral("x"));
        for (int box : c.clicks)
            ctrl.Check1[box]->click();
        // The label greys together with the box.
        EXPECT_EQ(ctrl.TxtDefault->isEnabled(), c.open);
        EXPECT_EQ(ctrl.Label1[2]->isEnabled(), c.open);
        if (c.open)
            QTest::keyClicks(ctrl.TxtDefault->Txt, QString::fromLatin1(c.typed));
        EXPECT_EQ(ctrl.Argument(), QString::fromLatin1(c.declaration));
    }

    // Unchecking Optional closes the box and takes the default away; a literal stays as it stands.
    ArgumentCtrl ctrl;
    ctrl.show();
    ctrl.InitData(Init());
    Select(ctrl, QStringLiteral("String"));
    QTest::keyClicks(ctrl.TxtName->Txt, QStringLiteral("s"));
    ctrl.Check1[ArgumentCtrl::Optional]->click();
    // The default is already a quoted literal, so Argument() keeps it without adding a second pair
    // of quotes.
    ctrl.setDefault(QStringLiteral("\"a b\""));
    EXPECT_EQ(ctrl.Argument(), QStringLiteral("Optional s As String = \"a b\""));
    ctrl.Check1[ArgumentCtrl::Optional]->click();
    EXPECT_FALSE(ctrl.TxtDefault->isEnabled());
    EXPECT_EQ(ctrl.Default(), QString());
    EXPECT_EQ(ctrl.Argument(), QStringLiteral("s As String"));
}

// VB refuses a required argument after an Optional one, as it refuses any argument after a ParamArray.
TEST_F(ArgumentCtrlTest, ARequiredArgumentCannotFollowAnOptionalOne) {
    // The name is shown in capitals. An existing argument whose name only begins with Optional
    // does not count as Optional.
    const QString refusal =
        QStringLiteral("Argument - \"AMOUNT\"\r\n\r\nMust be Optional after an\r\n\r\nOptional Argument");
    const struct {
        const char* existing;
        bool optional;
        QString message;
    } cases[] = {
        {"Optional Count As Long", false, refusal},
        {"ByVal Index As Long, Optional ByVal Count As Long = 2", false, refusal},
        {"Optional Count As Long", true, QString()},
        {"ByVal OptionalFlag As Long", false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.existing);
        boxes->clear();
        ArgumentCtrl ctrl;
        ctrl.InitData(Init(QString::fromLatin1(c.existing)));
        Select(ctrl, QStringLiteral("Long"));
        ctrl.TxtName->setText(QStringLiteral("Amount"));
        if (c.optional)
            ctrl.Check1[ArgumentCtrl::Optional]->click();
        // A refused argument raises no Click and sets Cancel. An accepted one raises exactly one
        // Click.
        QSignalSpy clicks(&ctrl, &ArgumentCtrl::Click);
        ctrl.cmdAction[0]->click();
        EXPECT_EQ(Prompts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(ctrl.Cancel(), !c.message.isEmpty());
        EXPECT_EQ(clicks.count(), c.message.isEmpty() ? 1 : 0);
    }
}

// Each box set by InitData applies its rule, in the order Return as Array, ParamArray, ByVal,
// Optional: the later ones clear what the earlier ones set.
TEST_F(ArgumentCtrlTest, InitDataSetsTheBoxesInItsOrder) {
    // Traced for 1,1,1,1: Array and ParamArray give 0011, ByVal clears them to 1000, and Optional
    // adds 1100. For 0,1,0,1, Optional removes ParamArray but keeps Array, giving 0110. Any
    // nonzero value, such as 5, counts as set. The dialog passes its data and name on to
    // ArgumentCtrl1.
    const struct {
        int byVal, optional, array, paramArray;
        const char* boxes;
    } cases[] = {
        {1, 1, 1, 1, "1100"}, {0, 0, 1, 1, "0011"}, {1, 0, 1, 0, "1000"},
        {0, 1, 0, 1, "0110"}, {5, 0, 0, 0, "1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxes);
        frmArgument dialog;
        ArgumentInit data = Init();
        data.nAsByVal = c.byVal;
        data.nOptional = c.optional;
        data.nAsArray = c.array;
        data.nAsParamArray = c.paramArray;
        data.sArgName = QStringLiteral("Value");
        dialog.InitData(data);
        EXPECT_EQ(Boxes(*dialog.ArgumentCtrl1), QString::fromLatin1(c.boxes));
        EXPECT_EQ(dialog.ArgumentCtrl1->ArgName(), QStringLiteral("Value"));
    }

    // Without a type list the control fills nothing: no entries and no argument name.
    ArgumentCtrl empty;
    ArgumentInit none = Init();
    none.oReturnTypes = nullptr;
    none.sArgName = QStringLiteral("Value");
    empty.InitData(none);
    EXPECT_EQ(empty.ArgName(), QString());
    EXPECT_EQ(empty.lstType->ListCount(), 0);
}

// Every refusal keeps the typed name in the box. Names are compared without regard to case, so
// "index" clashes with Index. An existing ParamArray refuses any argument after it.
TEST_F(ArgumentCtrlTest, ValidationRefusesAndKeepsTheInput) {
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    const QString onlyLast = QStringLiteral("\"ParamArray Argument\"\r\n\r\nHas already been specified\r\n"
                                            "and can only be last Parameter.");
    const struct {
        const char* existing;
        const char* name;
        bool paramArray;
        QString message; // empty: accepted
    } cases[] = {
        {"", "", false, "Argument - \"\"" + crlf2 + "Cannot have less than one(1) Characters."},
        {"", "item", false, "Argument - \"ITEM\"" + crlf2 + "Cannot be the same as the Member Name."},
        {"ByVal Index As Long", "Index", false,
         "Argument - \"INDEX\"" + crlf2 + "Is already in the List of Parameters."},
        {"ByVal Index As Long", "index", false,
         "Argument - \"INDEX\"" + crlf2 + "Is already in the List of Parameters."},
        {"ByVal Index As Long", "Amount", false, QString()},
        {"Optional Count As Long", "Rest", true,
         "\"ParamArray Argument\"" + crlf2 + "Cannot follow an" + crlf2 + "Optional Argument"},
        {"ByVal OptionalFlag As Long", "Rest", true,
         "\"ParamArray Argument\"" + crlf2 + "Cannot follow an" + crlf2 + "Optional Argument"},
        {"ParamArray Rest() As Variant", "More", true, onlyLast},
        {"ParamArray Rest() As Variant", "Other", false, onlyLast},
        {"ByVal Index As Long", "Rest", true, QString()},
        {"", "Set", false, model->MemberNameRefusal(QStringLiteral("Set"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        ArgumentCtrl ctrl;
        ctrl.InitData(Init(QString::fromLatin1(c.existing)));
        Select(ctrl, QStringLiteral("Long"));
        if (c.paramArray)
            ctrl.Check1[ArgumentCtrl::ParamArray]->click();
        ctrl.TxtName->setText(QString::fromLatin1(c.name));
        QSignalSpy clicks(&ctrl, &ArgumentCtrl::Click);
        ctrl.cmdAction[0]->click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(Prompts().isEmpty()) << Prompts().join(u'|').toStdString();
            EXPECT_FALSE(ctrl.Cancel());
            EXPECT_EQ(clicks.count(), 1);
        } else {
            EXPECT_EQ(Prompts(), QStringList{c.message});
            EXPECT_TRUE(ctrl.Cancel());
            EXPECT_EQ(clicks.count(), 0);
            EXPECT_EQ(ctrl.ArgName(), QString::fromLatin1(c.name));
        }
    }
    // This makes sure the "Set" case really expects a refusal rather than an empty, accepting
    // message.
    EXPECT_FALSE(model->MemberNameRefusal(QStringLiteral("Set")).isEmpty());
}

// Enter does not close the dialog. Only cmdAction[0] accepts it, and the dialog then copies the
// control's results into its public fields.
TEST_F(ArgumentCtrlTest, TheDialogCopiesItsResultsAndEscapeCancels) {
    QWidget owner;
    owner.resize(600, 500);
    frmArgument dialog(&owner);
    dialog.InitData(Init());
    dialog.open();
    Select(*dialog.ArgumentCtrl1, QStringLiteral("Long"));
    dialog.ArgumentCtrl1->TxtName->setText(QStringLiteral("Count"));
    dialog.ArgumentCtrl1->Check1[ArgumentCtrl::ByVal]->click();
    widgettest::SaveShot(&dialog, QStringLiteral("frmArgument"));
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    dialog.ArgumentCtrl1->cmdAction[0]->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Cancel());
    EXPECT_EQ(dialog.Argument, QStringLiteral("ByVal Count As Long"));
    EXPECT_EQ(dialog.DataType, QStringLiteral("Long"));
    EXPECT_EQ(dialog.ArgName, QStringLiteral("Count"));
    EXPECT_TRUE(dialog.AsByVal);
    EXPECT_FALSE(dialog.AsArray || dialog.AsOptional || dialog.AsParamArray);

    frmArgument cancelled(&owner);
    cancelled.InitData(Init());
    cancelled.open();
    // cmdAction[1] closes the dialog and marks it cancelled.
    cancelled.ArgumentCtrl1->cmdAction[1]->click();
    EXPECT_FALSE(cancelled.isVisible());
    EXPECT_TRUE(cancelled.Cancel());

    // Escape in the name's box presses Cancel, a name typed or not.
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "a name typed" : "as opened");
        frmArgument escaped(&owner);
        escaped.InitData(Init());
        escaped.open();
        if (typed) {
            Select(*escaped.ArgumentCtrl1, QStringLiteral("Long"));
            QTest::keyClicks(escaped.ArgumentCtrl1->TxtName, QStringLiteral("Count"));
        }
        QSignalSpy clicks(escaped.ArgumentCtrl1, &ArgumentCtrl::Click);
        // Escape makes the control raise Click once and leaves the dialog hidden and cancelled.
        QTest::keyClick(escaped.ArgumentCtrl1->TxtName, Qt::Key_Escape);
        EXPECT_EQ(clicks.count(), 1);
        EXPECT_FALSE(escaped.isVisible());
        EXPECT_TRUE(escaped.Cancel());
    }
}

} // namespace
