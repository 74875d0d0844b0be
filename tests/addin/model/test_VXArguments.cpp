/*
 * Tests the argument list of a member. A declaration text is parsed into keyed records, each
 * holding a type, array, ByVal, Optional and ParamArray flags and a default. The records print
 * back as plain text and as expanded text, where placeholders such as *Item? or Key? resolve to
 * the types of the component's properties. An optional return record is kept after the arguments.
 * Each test starts from the component Orders with three properties and an empty list for the
 * member Add, with the model marked unchanged. Records are reached by 1-based index or by key, and
 * field 6 of CopyItemValue is the type text.
 */
#include "addin/model/design/VXArguments.h"

#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXMember.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Variant.h"
#include "tests/support/AddInProcessState.h"
#include "tests/support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

// A member "Add" of a class that also has the properties Item (Variant), Key (String) and Items (an
// array of Long), so that placeholders have something to refer to.
class Arguments : public ::testing::Test {
protected:
    // The component is added to the model before its properties, and the model's Changed flag is
    // reset last, so each test starts from an unchanged model.
    void SetUp() override {
        model = std::make_shared<VXComponents>();
        component = model->NewComponentObject();
        component->ComponentName(QStringLiteral("Orders"));
        model->AddItem(component, component->ComponentName());
        AddProperty(QStringLiteral("Item"), QStringLiteral("Variant"));
        AddProperty(QStringLiteral("Key"), QStringLiteral("String"));
        // Marks Items as an array, which is why Items? expands to Items() As Long.
        AddProperty(QStringLiteral("Items"), QStringLiteral("Long"))->AsArray(1);
        // Made by the component so that its printed texts can look up the properties; a list made
        // any other way prints empty texts, as WithoutAComponentTheTextsAreEmpty shows.
        list = component->NewArgumentObject();
        list->MemberName(QStringLiteral("Add"));
        model->Changed(false);
    }

    std::shared_ptr<VXMember> AddProperty(const QString& name, const QString& type) {
        auto member = component->NewMemberObject();
        member->MemberName(name);
        member->ReturnType(type);
        member->MemberType(MemberKind::Property);
        component->AddItem(member, name);
        return member;
    }

    std::shared_ptr<vb::ScriptedMessageBoxService> boxes = std::make_shared<vb::ScriptedMessageBoxService>();
    // Declared after boxes, because members are initialised in declaration order and boxes must
    // exist before it is handed over here.
    testsupport::AddInProcessState state{{.boxes = boxes}};
    std::shared_ptr<VXComponents> model;
    std::shared_ptr<VXComponent> component;
    std::shared_ptr<VXArguments> list;
};

TEST_F(Arguments, OneArgumentTextParsedAndPrintedBack) {
    struct Case {
        const char* text;
        const char* key;
        const char* type;
        int16_t array, byVal, optional, paramArray;
        const char* defaultText;
        const char* plain;
        const char* expanded;
    };
    // Worked examples. "x As Long = 5" keeps default 5 but prints it only in expanded text,
    // because x is not Optional. "1 + 2" keeps only its first word, 1. "Long=5" has no blank
    // before =, so the whole of it stays the type. A star before a name stays in the key, but
    // before a keyword it is dropped. "ByVal vItems As Items?" keeps its ByVal flag while the
    // expanded text drops it for the array.
    const Case cases[] = {
        {"Optional ByVal Index As Long = 0", "Index", "Long", 0, 1, 1, 0, "0",
         "Optional ByVal Index As Long = 0", "Optional ByVal Index As Long = 0"},
        {"ParamArray Args() As Variant", "Args", "Variant", 1, 0, 0, 1, "", "ParamArray Args() As Variant",
         "ParamArray Args() As Variant"},
        {"x As Long = 5", "x", "Long", 0, 0, 0, 0, "5", "x As Long", "x As Long = 5"},
        {"Optional n As Long = 1 + 2", "n", "Long", 0, 0, 1, 0, "1", "Optional n As Long = 1",
         "Optional n As Long = 1"},
        {"x As Long=5", "x", "Long=5", 0, 0, 0, 0, "", "x As Long=5", "x As Long=5"},
        {"*Item?", "*Item?", "", 0, 0, 0, 0, "", "*Item?", "Item As Variant"},
        {"*Optional ByVal Index As Long = 0", "Index", "Long", 0, 1, 1, 0, "0",
         "Optional ByVal Index As Long = 0", "Optional ByVal Index As Long = 0"},
        {"ByVal *Key?", "*Key?", "", 0, 1, 0, 0, "", "ByVal *Key?", "ByVal Key As String"},
        {"Values() As Double", "Values", "Double", 1, 0, 0, 0, "", "Values() As Double",
         "Values() As Double"},
        {"Items?", "Items?", "", 0, 0, 0, 0, "", "Items?", "Items() As Long"},
        {"vKey As Key?", "vKey", "Key?", 0, 0, 0, 0, "", "vKey As Key?", "vKey As String"},
        // VB takes an array by reference only: the model keeps the ByVal, the declaration drops it.
        {"ByVal vItems As Items?", "vItems", "Items?", 0, 1, 0, 0, "", "ByVal vItems As Items?",
         "vItems() As Long"},
        {"ByVal Values() As Double", "Values", "Double", 1, 1, 0, 0, "", "ByVal Values() As Double",
         "Values() As Double"},
        {"Untyped", "Untyped", "", 0, 0, 0, 0, "", "Untyped", "Untyped"},
        {"optional byval v as Date", "v", "Date", 0, 1, 1, 0, "", "Optional ByVal v As Date",
         "Optional ByVal v As Date"},
    };
    // Each case sets the whole list again, so the count of 1 also shows that the previous case's
    // record was replaced.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        list->Arguments(QLatin1String(c.text));
        ASSERT_EQ(list->Count(), 1);
        EXPECT_EQ(list->Key(1), QLatin1String(c.key));
        EXPECT_EQ(list->CopyItemValue(1, 6).toString(), QLatin1String(c.type));
        // The flags are read by a Variant holding a 32-bit index, here the first record.
        EXPECT_EQ(list->AsArray(vb::Variant(int32_t(1))), c.array);
        EXPECT_EQ(list->AsByVal(vb::Variant(int32_t(1))), c.byVal);
        EXPECT_EQ(list->AsOptional(vb::Variant(int32_t(1))), c.optional);
        EXPECT_EQ(list->AsParamArray(vb::Variant(int32_t(1))), c.paramArray);
        EXPECT_EQ(list->AsDefault(vb::Variant(int32_t(1))), QLatin1String(c.defaultText));
        // Argument prints the record as the model holds it; ArgumentEx resolves placeholders
        // against Orders' properties, for example *Key? becomes Key As String.
        EXPECT_EQ(list->Argument(1), QLatin1String(c.plain));
        EXPECT_EQ(list->ArgumentEx(1), QLatin1String(c.expanded));
    }
}

// Each record in one line, every field, for comparing a list with the list its printed text gives.
QStringList Records(VXArguments& list) {
    // The two-string arg fills %1 and %2 at once, and each later arg fills the lowest marker left;
    // for example, an optional Long x with default 3 gives x|Long|0010|3.
    QStringList records;
    for (int32_t i = 1; i <= list.Count(); ++i) {
        records << QStringLiteral("%1|%2|%3%4%5%6|%7")
                       .arg(list.Key(i), list.CopyItemValue(i, 6).toString())
                       .arg(list.AsArray(vb::Variant(i)))
                       .arg(list.AsByVal(vb::Variant(i)))
                       .arg(list.AsOptional(vb::Variant(i)))
                       .arg(list.AsParamArray(vb::Variant(i)))
                       .arg(list.AsDefault(vb::Variant(i)));
    }
    return records;
}

// ByRef, and defaults that are string or date literals, with their blanks, commas and parentheses;
// each declaration prints as written (ByRef being the default, it is not printed) and its printed text
// parses back to the same records.
TEST_F(Arguments, DeclarationsAreKeptWholeAndPrintBackToTheSameRecords) {
    struct Case {
        const char* text;
        const char* records; // "key|type|array byval optional paramarray|default", one per line
        const char* plain;
    };
    // Worked examples. The comma inside "a, b" stays in the default, so that text yields two
    // records, s and d. The unclosed "\"open, t" splits at the comma into a record with default
    // "open and a record t. In "Optional x = f()" the parentheses become x's array flag and the
    // default keeps f. A ParamArray that is not last is kept as an array without the ParamArray
    // flag.
    const Case cases[] = {
        {"ByRef x As Long", "x|Long|0000|", "x As Long"},
        {"Optional ByRef x As Long = 3", "x|Long|0010|3", "Optional x As Long = 3"},
        {"*ByRef Key As String", "Key|String|0000|", "Key As String"},
        {"Optional s As String = \"hello world\"", "s|String|0010|\"hello world\"",
         "Optional s As String = \"hello world\""},
        {"Optional s As String = \" \"", "s|String|0010|\" \"", "Optional s As String = \" \""},
        {"Optional s As String = \"f()\"", "s|String|0010|\"f()\"", "Optional s As String = \"f()\""},
        {"Optional d As Date = #1/1/2000 10:00:00 AM#", "d|Date|0010|#1/1/2000 10:00:00 AM#",
         "Optional d As Date = #1/1/2000 10:00:00 AM#"},
        {"Optional s As String = \"say \"\"hi there\"\"\"", "s|String|0010|\"say \"\"hi there\"\"\"",
         "Optional s As String = \"say \"\"hi there\"\"\""},
        {"Optional s As String = \"a, b\", Optional d As Date = #Jan 1, 2000#",
         "s|String|0010|\"a, b\"\nd|Date|0010|#Jan 1, 2000#",
         "Optional s As String = \"a, b\", Optional d As Date = #Jan 1, 2000#"},
        // Other defaults keep their first word, an unclosed literal too.
        {"Optional n As Long = 1 + 2", "n|Long|0010|1", "Optional n As Long = 1"},
        {"Optional s As String = \"open, t", "s|String|0010|\"open\nt||0000|",
         "Optional s As String = \"open, t"},
        {"Optional x = f()", "x||1010|f", "Optional x() = f"},
        {"a(()) As Long", "a|Long|1000|", "a() As Long"},
        // A literal only where a default stands.
        {"\"a, b\" As Long", "\"a||0000|\nb\"|Long|0000|", "\"a, b\" As Long"},
        // A parameter array only at the end; before it the argument stays an array.
        {"ParamArray a() As Variant, b", "a|Variant|1000|\nb||0000|", "a() As Variant, b"},
        {"a, ParamArray b() As Variant", "a||0000|\nb|Variant|1001|", "a, ParamArray b() As Variant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        list->Arguments(QLatin1String(c.text));
        // The expected records are split at each newline, giving one record per line.
        EXPECT_EQ(Records(*list), QString::fromLatin1(c.records).split(u'\n'));
        EXPECT_EQ(list->Arguments(), QLatin1String(c.plain));
        // A fresh list for the same member parses the printed text; equal records show that
        // printing keeps every field the records hold.
        const auto again = component->NewArgumentObject();
        again->MemberName(QStringLiteral("Add"));
        again->Arguments(list->Arguments());
        EXPECT_EQ(Records(*again), Records(*list));
    }
}

TEST_F(Arguments, ListTextsPlainExpandedAndParameters) {
    list->Arguments(QStringLiteral("*Item?, Optional *Key?, *Optional ByVal Index As Long = 0"));
    EXPECT_EQ(list->Count(), 3);
    // Placeholders are printed as written; only the star before Optional in the third argument is
    // dropped.
    EXPECT_EQ(list->Arguments(), QStringLiteral("*Item?, Optional *Key?, Optional ByVal Index As Long = 0"));
    EXPECT_EQ(list->ArgumentsEx(),
              QStringLiteral("Item As Variant, Optional Key As String, Optional ByVal Index As Long = 0"));
    // Parameters gives the names only, resolved from placeholders, separated by a comma and a
    // blank.
    EXPECT_EQ(list->Parameters(), QStringLiteral("Item, Key, Index"));
    // Printing the plain text and parsing it again gives the same list.
    const QString plain = list->Arguments();
    list->Arguments(plain);
    EXPECT_EQ(list->Arguments(), plain);
}

TEST_F(Arguments, NamesAreUniqueWithoutRegardToCase) {
    // Keys compare without regard to case, so the second, "index", is dropped and the first record
    // is kept as written.
    list->Arguments(QStringLiteral("Index As Long, index As String"));
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Argument(1), QStringLiteral("Index As Long"));
    list->Arguments(QStringLiteral("ByVal Index As Long, Optional Key As String"));
    ASSERT_EQ(list->Count(), 2);
    // Lookup by a key of any case reaches the record; Item by key returns its type text.
    EXPECT_EQ(list->AsByVal(vb::Variant(QStringLiteral("index"))), 1);
    EXPECT_EQ(list->AsOptional(vb::Variant(QStringLiteral("Key"))), 1);
    EXPECT_EQ(list->Item(vb::Variant(QStringLiteral("KEY"))), QStringLiteral("String"));
}

TEST_F(Arguments, PartsWithoutANameAddNoArgument) {
    // The empty part after the trailing comma adds no record.
    list->Arguments(QStringLiteral("a As Long,"));
    EXPECT_EQ(list->Count(), 1);
    // A text of keywords only, or a name with ? inside, yields no record at all.
    for (const char* text :
         {"ByVal", "ByVal Optional x", "ByRef ParamArray", "*ByVal *ByRef", "a?b As Long"}) {
        SCOPED_TRACE(text);
        list->Arguments(QLatin1String(text));
        EXPECT_EQ(list->Count(), 0);
    }
}

TEST_F(Arguments, ReturnTypeRecord) {
    struct Case {
        const char* written;
        bool hasReturn;
        const char* key;
    };
    const Case cases[] = {{"", false, ""},
                          {"   ", false, ""},
                          {"ab", false, ""},
                          {"Long", true, ""},
                          {"*Item?", true, "*Item?"}};
    // Each case first sets a Double return, so the written value either replaces it or removes it;
    // the blank, empty and "ab" texts leave no return record.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        list->Arguments(QStringLiteral("a As Long"));
        list->ReturnType(QStringLiteral("Double"));
        list->ReturnType(QLatin1String(c.written));
        EXPECT_EQ(list->HasReturn(), c.hasReturn);
        // A return record always comes after the one argument, as record 2.
        EXPECT_EQ(list->Count(), c.hasReturn ? 2 : 1);
        if (c.hasReturn) {
            // The return record's key is empty unless the return type is a placeholder, which
            // keeps its text as the key.
            EXPECT_EQ(list->Key(2), QLatin1String(c.key));
        }
    }
    list->ReturnType(QStringLiteral("*Item?"));
    EXPECT_EQ(list->ReturnType(), QStringLiteral("*Item?"));
    // The leading blank is part of the result, ready to append to a declaration; the placeholder
    // *Item? resolves to Item's Variant.
    EXPECT_EQ(list->ReturnTypeEx(true), QStringLiteral(" As Variant"));
    EXPECT_EQ(list->ReturnDataType(), QStringLiteral("Variant"));
    EXPECT_EQ(list->ArgDataType(1, true), QStringLiteral(" As Long"));
    EXPECT_EQ(list->Arguments(), QStringLiteral("a As Long")) << "the return record is no argument";
}

TEST_F(Arguments, ArgumentsKeepTheReturnType) {
    list->ReturnType(QStringLiteral("Long"));
    // An empty argument text leaves the return record as the only record.
    list->Arguments(QString());
    EXPECT_EQ(list->Count(), 1);
    EXPECT_TRUE(list->HasReturn());
    EXPECT_FALSE(list->HasArguments());
    list->Arguments(QStringLiteral("x As Long, y As Long"));
    // Replacing the arguments keeps the return record after them: 2 arguments plus the return
    // gives 3.
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->ReturnType(), QStringLiteral("Long"));
    EXPECT_TRUE(list->HasArguments());
    // A placeholder return type stays last even when an argument names the same member.
    list->ReturnType(QStringLiteral("Item?"));
    list->Arguments(QStringLiteral("Item?, b As Long"));
    EXPECT_EQ(list->ReturnType(), QStringLiteral("Item?"));
    EXPECT_EQ(list->Arguments(), QStringLiteral("Item?, b As Long"));
}

TEST_F(Arguments, HasReturnNeedsARecord) {
    // On an empty list there is no record to become the return, so the flag stays false.
    list->HasReturn(true);
    EXPECT_FALSE(list->HasReturn());
    list->Arguments(QStringLiteral("*ByVal Index As Long, *Key? As String"));
    list->MemberName(QStringLiteral("Key"));
    // The last record, *Key? As String, becomes the return record, so it leaves the argument text
    // and its String becomes the return type.
    list->HasReturn(true);
    EXPECT_EQ(list->Arguments(), QStringLiteral("ByVal Index As Long"));
    EXPECT_EQ(list->ReturnType(), QStringLiteral("String")) << "the placeholder names the member itself";
    // Removing the last record removes the return, and HasReturn reads false again.
    list->RemoveAt(list->Count());
    EXPECT_FALSE(list->HasReturn());
}

// False takes the return record out, so that it is not printed as a last argument without a name; a
// list that has no return keeps its last argument.
TEST_F(Arguments, NoReturnHoldsNoReturnRecord) {
    list->Arguments(QStringLiteral("ByVal nTimes As Long"));
    list->ReturnType(QStringLiteral("Long"));
    list->HasReturn(false);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Arguments(), QStringLiteral("ByVal nTimes As Long"));
    // A second false finds no return record and leaves the last argument in place.
    list->HasReturn(false);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Arguments(), QStringLiteral("ByVal nTimes As Long"));
}

TEST_F(Arguments, ArrayMarksOfItemsAndKeys) {
    list->Arguments(QStringLiteral("a As Long"));
    // An item type ending in () sets the array flag; Item returns the type with its mark, while
    // field 6 keeps only Long.
    list->Item(vb::Variant(int32_t(1)), QStringLiteral("Long()"));
    EXPECT_EQ(list->AsArray(vb::Variant(int32_t(1))), 1);
    EXPECT_EQ(list->Item(vb::Variant(int32_t(1))), QStringLiteral("Long()"));
    EXPECT_EQ(list->CopyItemValue(1, 6).toString(), QStringLiteral("Long"));
    VXArguments copy;
    // CopyFrom carries over the records and the member name.
    copy.CopyFrom(*list);
    EXPECT_EQ(copy.Item(vb::Variant(int32_t(1))), QStringLiteral("Long()"));
    EXPECT_EQ(copy.MemberName(), QStringLiteral("Add"));
    // A key ending in () is stored without the mark and sets the array flag; a plain key such as c
    // clears the flag again.
    list->Key(1, QStringLiteral("b()"));
    EXPECT_EQ(list->Key(1), QStringLiteral("b"));
    EXPECT_EQ(list->AsArray(vb::Variant(int32_t(1))), 1);
    list->Key(1, QStringLiteral("c"));
    EXPECT_EQ(list->AsArray(vb::Variant(int32_t(1))), 0);
}

TEST_F(Arguments, SortedSearchLeavesOutTheReturnRecord) {
    list->Arguments(QStringLiteral("a As Long, b As Long"));
    list->ReturnType(QStringLiteral("zz?"));
    // Unsorted, Exists searches every record, so it also finds the return record's placeholder
    // key.
    EXPECT_TRUE(list->Exists(QStringLiteral("zz?"))) << "unsorted: every record";
    list->Sorted(true);
    // Once the list is sorted, the search covers only the arguments.
    EXPECT_FALSE(list->Exists(QStringLiteral("zz?")));
    EXPECT_TRUE(list->Exists(QStringLiteral("b")));
}

TEST_F(Arguments, MissingRecordsAreIgnored) {
    list->Arguments(QStringLiteral("a As Long"));
    // Written through a 16-bit index and through an absent key; neither write reaches record 1,
    // whose flag still reads 0.
    list->AsByVal(vb::Variant(int16_t(1)), 1);
    list->AsByVal(vb::Variant(QStringLiteral("nothere")), 1);
    EXPECT_EQ(list->AsByVal(vb::Variant(int32_t(1))), 0);
    // Indexes past the end or below 1 read as empty text.
    EXPECT_EQ(list->AsDefault(vb::Variant(int32_t(7))), QString());
    EXPECT_EQ(list->Argument(0), QString());
    EXPECT_EQ(list->ArgDataType(2), QString());
}

TEST_F(Arguments, WithoutAComponentTheTextsAreEmpty) {
    VXArguments loose;
    loose.MemberName(QStringLiteral("Add"));
    loose.Arguments(QStringLiteral("a As Long"));
    loose.ReturnType(QStringLiteral("Long"));
    EXPECT_EQ(loose.Argument(1), QString());
    EXPECT_EQ(loose.ArgumentEx(1), QString());
    EXPECT_EQ(loose.ReturnTypeEx(), QString());
    // Without a component, the plain return type and the parameter names still come back; only
    // texts that print or resolve types are empty.
    EXPECT_EQ(loose.ReturnType(), QStringLiteral("Long"));
    EXPECT_EQ(loose.Parameters(), QStringLiteral("a"));
    // A list whose component is gone behaves the same.
    auto orphan = std::make_shared<VXComponent>()->NewArgumentObject();
    orphan->MemberName(QStringLiteral("Add"));
    orphan->Arguments(QStringLiteral("a As Long"));
    EXPECT_EQ(orphan->Argument(1), QString());
}

TEST_F(Arguments, ChangesReachTheComponentAndTheModel) {
    component->Changed(false);
    model->Changed(false);
    // Even setting the list's Changed to false counts as a write, and it marks both the component
    // and the model changed.
    list->Changed(false);
    EXPECT_TRUE(component->Changed()) << "any write marks the component";
    EXPECT_TRUE(model->Changed());
}

TEST_F(Arguments, InterfacePrefixRedirectsPlaceholdersToPrefixedProperties) {
    AddProperty(QStringLiteral("IFoo_Key"), QStringLiteral("String"));
    list->Arguments(QStringLiteral("Key?, Item? As Key?"));
    // A placeholder is rewritten to IFoo_ plus its name only where that name is a property of the
    // component, in both the key and the type; here IFoo_Key exists and IFoo_Item does not.
    list->Interface_AddPrefix(QStringLiteral("IFoo"));
    EXPECT_EQ(list->Key(1), QStringLiteral("IFoo_Key?"));
    EXPECT_EQ(list->Key(2), QStringLiteral("Item?")) << "IFoo_Item is no member";
    EXPECT_EQ(list->CopyItemValue(2, 6).toString(), QStringLiteral("IFoo_Key?"));
}

TEST_F(Arguments, SubstituteArgumentsTurnsPropertyNamesIntoPlaceholders) {
    list->Arguments(QStringLiteral("Key As String, Index As Long"));
    // An empty prefix is passed. Key As String matches the property Key in name and type, so it
    // becomes Key? in both fields; Index is no property and stays as it was.
    list->SubstituteArguments(QString());
    EXPECT_EQ(list->Key(1), QStringLiteral("Key?"));
    EXPECT_EQ(list->CopyItemValue(1, 6).toString(), QStringLiteral("Key?"));
    EXPECT_EQ(list->Key(2), QStringLiteral("Index"));
    // Only an argument declared as the placeholder declares it stands for the property; one the user
    // gave a type or an array mark of its own keeps them.
    AddProperty(QStringLiteral("Changed"), QStringLiteral("Boolean"));
    struct Case {
        const char* text;
        const char* key;
        const char* type;
        const char* expanded;
    };
    // Worked examples. Name and type match without regard to case, so "changed As BOOLEAN" becomes
    // changed?, while the expanded text takes the property's own case. Items() As Long matches the
    // array property Items. A different type, a missing type, or an array mark the property lacks
    // leaves the argument as written.
    const Case cases[] = {
        {"Changed As Boolean", "Changed?", "Changed?", "Changed As Boolean"},
        {"changed As BOOLEAN", "changed?", "changed?", "Changed As Boolean"},
        {"Changed As CHand", "Changed", "CHand", "Changed As CHand"},
        {"Changed", "Changed", "", "Changed"},
        {"Items() As Long", "Items?", "Items?", "Items() As Long"},
        {"Items() As Integer", "Items", "Integer", "Items() As Integer"},
        {"Changed() As Boolean", "Changed", "Boolean", "Changed() As Boolean"},
        {"Items As Long", "Items", "Long", "Items As Long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        list->Arguments(QLatin1String(c.text));
        list->SubstituteArguments(QString());
        EXPECT_EQ(list->Key(1), QLatin1String(c.key));
        EXPECT_EQ(list->CopyItemValue(1, 6).toString(), QLatin1String(c.type));
        EXPECT_EQ(list->ArgumentEx(1), QLatin1String(c.expanded));
    }
    list->MemberName(QStringLiteral("key"));
    list->Arguments(QStringLiteral("Key As String"));
    list->SubstituteArguments(QString());
    // The member's own name is left alone even when the argument matches that property, here the
    // member key and the argument Key.
    EXPECT_EQ(list->Key(1), QStringLiteral("Key")) << "not for the member's own name";
}

} // namespace
