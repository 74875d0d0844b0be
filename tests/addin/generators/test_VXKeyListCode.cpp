#include "addin/generators/VXKeyListCode.h"

#include "GoldenText.h"
#include "ListClassFixture.h"
#include "VBLines.h"

#include "addin/generators/VXClassCode.h"
#include "addin/generators/VXGeneratorFactory.h"
#include "platform/runtime/MsgBox.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

namespace {

using namespace listfixture;

// One golden text: the kind of the class and what is asked of the generator.
struct GoldenCase {
    const char* name;
    int32_t kind;
    std::function<void(VXKeyListCode&, ListClass&, VXCodeLines&)> write;
};

using G = VXKeyListCode&;
using K = ListClass&;
using B = VXCodeLines&;

QString KeyAs(K k) {
    return k.C().ListKeyAs();
}

// A keyed class whose key is a Long.
void UseLongKey(K k) {
    k.C().ListKeyAs(QStringLiteral("Key As Long"));
}

VXMember& AddField(K k, const QString& name, const QString& type) {
    auto& m =
        k.AddMember(name, QStringLiteral("List_Data"), 2, QStringLiteral("*vKeyIndex As Variant"), type);
    m.HasMemberLet = 1;
    m.HasMemberSet = 1;
    m.HasMemberFn = 1;
    return m;
}

void WriteProperty(G g, K k, B b, const QString& field, const QString& type, int32_t code) {
    VXMember& m = field == QLatin1String("Item") ? k.M(field) : AddField(k, field, type);
    g.ListProperty(m, b, field, type, KeyAs(k), k.C().ListKey(), code, false);
}

VXMember& AddListMethod(K k, const QString& returnType) {
    return k.AddMember(QStringLiteral("Ship"), QStringLiteral("List_Method"), 1,
                       QStringLiteral("vKeyIndex As Variant"), returnType);
}

std::vector<GoldenCase> GoldenCases() {
    return {
        // Add.
        {"add_comment", 2, [](G g, K k, B b) { g.Add(k.C(), k.M("Add"), b, k.C().ListKey(), true); }},
        {"add_kind1", 1, [](G g, K k, B b) { g.Add(k.C(), k.M("Add"), b, KeyAs(k), false); }},
        {"add_kind2", 2, [](G g, K k, B b) { g.Add(k.C(), k.M("Add"), b, KeyAs(k), false); }},
        {"add_kind5", 5, [](G g, K k, B b) { g.Add(k.C(), k.M("Add"), b, KeyAs(k), false); }},
        {"add_kind2_long_key_object_item", 2,
         [](G g, K k, B b) {
             UseLongKey(k);
             k.C().ListDefAs(QStringLiteral("Item As Collection"));
             k.M("Item").ReturnType(QStringLiteral("Collection"));
             g.Add(k.C(), k.M("Add"), b, KeyAs(k), false);
         }},
        {"add_kind1_without_index_argument", 1,
         [](G g, K k, B b) {
             k.M("Add").Arguments(QStringLiteral("*Item?, Optional *Key?"));
             g.Add(k.C(), k.M("Add"), b, KeyAs(k), false);
         }},

        // Exists.
        {"exists_kind1_hash", 1,
         [](G g, K k, B b) {
             g.BinaryExists(k.C(), k.M("Exists"), b, QStringLiteral("Exists"), KeyAs(k), false);
         }},
        {"exists_kind1_hash_long_key", 1,
         [](G g, K k, B b) {
             UseLongKey(k);
             g.BinaryExists(k.C(), k.M("Exists"), b, QStringLiteral("Exists"), KeyAs(k), false);
         }},
        // List methods.
        {"listmethod_function_kind1", 1,
         [](G g, K k, B b) {
             g.ListMethod(k.C(), AddListMethod(k, QStringLiteral("Boolean")), b, QStringLiteral("Ship"),
                          KeyAs(k), 2, false);
         }},
        {"listmethod_sub_kind5_long_key", 5,
         [](G g, K k, B b) {
             UseLongKey(k);
             g.ListMethod(k.C(), AddListMethod(k, QString()), b, QStringLiteral("Ship"), KeyAs(k), 2, false);
         }},

        // Properties on one record field, every accessor code.
        {"listproperty_get_variant_kind1", 1,
         [](G g, K k, B b) {
             WriteProperty(g, k, b, QStringLiteral("Item"), QStringLiteral("Variant"), kGet);
         }},
        {"listproperty_let_variant_kind2", 2,
         [](G g, K k, B b) {
             WriteProperty(g, k, b, QStringLiteral("Item"), QStringLiteral("Variant"), kLet);
         }},
        {"listproperty_set_variant_kind5", 5,
         [](G g, K k, B b) {
             WriteProperty(g, k, b, QStringLiteral("Item"), QStringLiteral("Variant"), kSet);
         }},
        {"listproperty_fn_variant_kind2", 2,
         [](G g, K k, B b) {
             WriteProperty(g, k, b, QStringLiteral("Item"), QStringLiteral("Variant"), kFn);
         }},
        {"listproperty_let_string_kind2", 2,
         [](G g, K k, B b) {
             WriteProperty(g, k, b, QStringLiteral("Note"), QStringLiteral("String"), kLet);
         }},
        {"listproperty_set_long_kind2_long_key", 2,
         [](G g, K k, B b) {
             UseLongKey(k);
             WriteProperty(g, k, b, QStringLiteral("Amount"), QStringLiteral("Long"), kSet);
         }},
        {"listproperty_set_object_kind1", 1,
         [](G g, K k, B b) {
             WriteProperty(g, k, b, QStringLiteral("Owner"), QStringLiteral("Collection"), kSet);
         }},
        {"listproperty_get_object_kind5", 5,
         [](G g, K k, B b) {
             WriteProperty(g, k, b, QStringLiteral("Owner"), QStringLiteral("Collection"), kGet);
         }},
        {"listproperty_fn_object_kind1", 1,
         [](G g, K k, B b) {
             WriteProperty(g, k, b, QStringLiteral("Owner"), QStringLiteral("Collection"), kFn);
         }},

        // Key.
        {"key_comment", 2, [](G g, K, B b) { g.KeyComment(b); }},
        {"key_get_kind1", 1,
         [](G g, K k, B b) { g.KeyGet(k.M("Key"), b, QStringLiteral("Key"), KeyAs(k), 2); }},
        {"key_get_kind2_long_key", 2,
         [](G g, K k, B b) {
             UseLongKey(k);
             g.KeyGet(k.M("Key"), b, QStringLiteral("Key"), KeyAs(k), 2);
         }},
        {"key_let_kind1", 1,
         [](G g, K k, B b) {
             g.KeyLet(k.C(), k.M("Key"), b, QStringLiteral("Key"), KeyAs(k), k.C().ListDefAs(), 2);
         }},
        {"key_let_kind2", 2,
         [](G g, K k, B b) {
             g.KeyLet(k.C(), k.M("Key"), b, QStringLiteral("Key"), KeyAs(k), k.C().ListDefAs(), 2);
         }},
        {"key_let_kind5", 5,
         [](G g, K k, B b) {
             g.KeyLet(k.C(), k.M("Key"), b, QStringLiteral("Key"), KeyAs(k), k.C().ListDefAs(), 2);
         }},
    };
}

class KeyListGolden : public KeyListTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(KeyListGolden, WritesTheFrozenText) {
    const GoldenCase& golden = GetParam();
    ListClass keyed(golden.kind);
    VXCodeLines lines;
    golden.write(generator, keyed, lines);
    EXPECT_TRUE(goldentext::MatchesGolden(
        QStringLiteral("keylistcode/%1.txt").arg(QLatin1String(golden.name)), lines.ClassCodeText()));
}

INSTANTIATE_TEST_SUITE_P(Members, KeyListGolden, ::testing::ValuesIn(GoldenCases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return std::string(info.param.name);
                         });

using KeyListCode = KeyListTest;

// The comment block of Add has a fixed length whatever key it is given.
TEST_F(KeyListCode, AddCommentIsFiftySevenLinesForAnyKey) {
    ListClass keyed(2);
    for (const QString& key : {QStringLiteral("Key"), QString(), QStringLiteral("Key As Long")}) {
        VXCodeLines lines;
        generator.Add(keyed.C(), keyed.M("Add"), lines, key, true);
        EXPECT_EQ(lines.Count(), 57);
        EXPECT_EQ(Lines(lines).front(), QString());
    }
}

// The Before and After branches take their wording from the key's type.
TEST_F(KeyListCode, PlainAddBranchesOnTheKeyType) {
    struct Case {
        const char* keyAs;
        const char* typeTest;
        const char* numBranch;
        const char* indexFromBefore;
    };
    const Case cases[] = {
        {"Key As Long", "\t\tIf nVarType = vbLong Then",
         "\t\tElseIf nVarType = vbDouble or nVarType = vbSingle or nVarType = vbCurrency Then",
         "\t\t\tIndex = CLng(Before)"},
        {"Key As String", "\t\tIf nVarType = vbString Then",
         "\t\tElseIf nVarType = vbLong or nVarType = vbInteger Then", "\t\t\tIndex = Before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyAs);
        ListClass keyed(2);
        keyed.C().ListKeyAs(QString::fromLatin1(c.keyAs));
        VXCodeLines lines;
        generator.Add(keyed.C(), keyed.M("Add"), lines, keyed.C().ListKeyAs(), false);
        const QStringList text = Lines(lines);
        const qsizetype before = text.indexOf(QStringLiteral("\tElseIf Not IsMissing(Before) Then"));
        ASSERT_GT(before, 0);
        EXPECT_EQ(text[before + 3], QLatin1String(c.typeTest));
        EXPECT_EQ(text[before + 5], QLatin1String(c.numBranch));
        EXPECT_EQ(text[before + 6], QLatin1String(c.indexFromBefore));
    }
}

// Only a member whose arguments lack "Index As Long" (in any letter case) declares Index itself.
TEST_F(KeyListCode, AddDeclaresIndexOnlyWhenTheArgumentsLackIt) {
    struct Case {
        const char* arguments;
        bool declares;
    };
    const Case cases[] = {
        {"*Item?, *Optional ByVal Index As Long = 0", false},
        {"*Item?, *Optional ByVal INDEX AS LONG", false},
        {"*Item?, Optional *Key?", true},
        {"*Item?, Optional ByVal Position As Long", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        ListClass keyed(2);
        keyed.M("Add").Arguments(QString::fromLatin1(c.arguments));
        VXCodeLines lines;
        generator.Add(keyed.C(), keyed.M("Add"), lines, keyed.C().ListKeyAs(), false);
        EXPECT_EQ(Lines(lines).contains(QStringLiteral("Dim Index As Long")), c.declares);
    }
}

// An empty key declaration is not refused: the name and type helpers report it in their message
// boxes and the text is written with an empty key name.
TEST_F(KeyListCode, EmptyKeyDeclarationIsReportedAndWritten) {
    auto boxes = std::make_shared<vb::ScriptedMessageBoxService>();
    vb::SetMessageBoxService(boxes);
    ListClass keyed(2);
    VXCodeLines lines;
    EXPECT_NO_THROW(generator.Add(keyed.C(), keyed.M("Add"), lines, QString(), false));
    vb::SetMessageBoxService(nullptr);
    EXPECT_FALSE(boxes->shown().empty());
    EXPECT_TRUE(
        Lines(lines).contains(QStringLiteral("\tIf bVBError Then On Error GoTo 0: DoRaiseError 28501, "
                                             "ClassName & \"::Add\", err28501 & \" = \" & CStr()")));
}

// What writes nothing: a search member of another base (compared exactly), a property accessor code
// outside 0 to 3.
TEST_F(KeyListCode, UnknownSearchBaseAndAccessorCodeWriteNothing) {
    ListClass keyed(1);
    VXCodeLines lines;
    for (const char* base : {"hashexists", "Exists", "", "BinaryExists "}) {
        keyed.M("Exists").BaseOn(QString::fromLatin1(base));
        generator.BinaryExists(keyed.C(), keyed.M("Exists"), lines, QStringLiteral("Exists"),
                               keyed.C().ListKeyAs(), false);
    }
    for (const int32_t code : {-1, 4, -9})
        generator.ListProperty(keyed.M("Item"), lines, QStringLiteral("Item"), QStringLiteral("Variant"),
                               keyed.C().ListKeyAs(), keyed.C().ListKey(), code, false);
    EXPECT_EQ(lines.Count(), 0);
}

// Let on a value field only assigns; Let on a Variant and every Set release first.
TEST_F(KeyListCode, LetAndSetReleaseOnlyWhereTheOldValueMayHoldAnObject) {
    struct Case {
        const char* type;
        int32_t code;
        int32_t releaseLines;
    };
    const Case cases[] = {
        {"String", kLet, 0}, {"Long", kLet, 0},       {"Variant", kLet, 2},
        {"Long", kSet, 2},   {"Collection", kSet, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.code));
        ListClass keyed(2);
        VXCodeLines lines;
        WriteProperty(generator, keyed, lines, QStringLiteral("Field"), QString::fromLatin1(c.type), c.code);
        const QString text = lines.ClassCodeText();
        EXPECT_EQ(text.count(QStringLiteral("= Nothing")) + text.count(QStringLiteral("ItemNullPlaceHolder")),
                  c.releaseLines);
    }
}

// Sort is called after a rename only where the class has it, and only a hashed collection touches
// its hash table; a hashed collection rebuilds the table instead of emptying one slot.
TEST_F(KeyListCode, KeyLetAdaptsToTheClass) {
    struct Case {
        int32_t kind;
        bool removeSort;
        const char* sort;
        bool hashed;
    };
    const char* sortByKey =
        "\t\t\tIf mSorted Then\r\n\t\t\t\tIf mSortBasePtr = mSortAddressPtr And mSortOffset = "
        "VarPtr(DataArr(1).Key) - VarPtr(DataArr(1)) Then Sort\r\n\t\t\tEnd If\r\n"
        "\t\t\tExit Property\r\n";
    const Case cases[] = {
        {1, false, sortByKey, true},
        {2, false, sortByKey, false},
        {2, true, nullptr, false},
        {5, false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ListClass keyed(c.kind);
        if (c.removeSort)
            keyed.RemoveMember(QStringLiteral("Sort"));
        VXCodeLines lines;
        generator.KeyLet(keyed.C(), keyed.M("Key"), lines, QStringLiteral("Key"), keyed.C().ListKeyAs(),
                         keyed.C().ListDefAs(), 2);
        const QString text = lines.ClassCodeText();
        if (c.sort) {
            EXPECT_TRUE(text.contains(QLatin1String(c.sort))) << text.toStdString();
        }
        const qsizetype sortCalls = c.sort ? 1 : 0;
        EXPECT_EQ(text.count(QRegularExpression(QStringLiteral(R"(\bSort(By)?\b)"))), sortCalls)
            << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("mHashTable")), c.hashed);
        EXPECT_EQ(text.contains(QStringLiteral("HashTableReBuild mUBoundDataArr")), c.hashed);
        EXPECT_FALSE(text.contains(QStringLiteral("mHashTable(DataArr(Index).HashIndex) = 0")));
    }
}

TEST_F(KeyListCode, AddRaisesTheCountOnlyOnceNothingCanFail) {
    for (const int32_t kind : {1, 2, 5}) {
        SCOPED_TRACE(kind);
        ListClass keyed(kind);
        VXCodeLines lines;
        generator.Add(keyed.C(), keyed.M("Add"), lines, KeyAs(keyed), false);
        listfixture::ExpectCountRaisedLast(Lines(lines));
    }
}

// A hashed collection stores the key it hashed, the made-up one of a keyless Add included, while the
// error texts keep the Key argument as given. Only a String key can be made up: under another key
// type a keyless Add takes the general failure path before anything changes.
TEST_F(KeyListCode, HashedAddStoresTheKeyItHashed) {
    for (const bool longKey : {false, true}) {
        SCOPED_TRACE(longKey);
        ListClass hashed(1);
        if (longKey)
            UseLongKey(hashed);
        VXCodeLines lines;
        generator.Add(hashed.C(), hashed.M("Add"), lines, KeyAs(hashed), false);
        const QStringList text = Lines(lines);
        EXPECT_TRUE(text.contains(
            QStringLiteral("\tIf HashTableIndex((tmpKey), nHashIndex, nHashCode) Then GoTo BadUnique")));
        EXPECT_TRUE(text.contains(QStringLiteral("\tDataArr(Index).Key = tmpKey")));
        EXPECT_FALSE(text.contains(QStringLiteral("\tDataArr(Index).Key = Key")));
        EXPECT_EQ(text.filter(QStringLiteral("err28502 & \"Key = \" & CStr(Key)")).size(), 1);
        const qsizetype missing =
            text.indexOf(QStringLiteral("\t\t'Create a tmpKey value based on random number if Key missing"));
        ASSERT_GT(missing, 0);
        // The branch is left as written when the update changes the key's type to String: there it
        // must make up the key again, so a non-String branch tests the type rather than failing outright.
        EXPECT_EQ(text[missing + 2],
                  longKey
                      ? QStringLiteral(
                            "\t\tIf VarType(Key) <> vbString Then GoTo ehAdd Else tmpKey = CStr(Rnd) & Time")
                      : QStringLiteral("\t\ttmpKey = CStr(Rnd) & Time"));
        EXPECT_LT(missing, text.indexOf(QStringLiteral("\tmCount = mCount + 1")));
        // The search of a sorted collection may sort it by Key and rebuild the hash table.
        const qsizetype search = text.indexOf(QStringLiteral("\t\tCall BinaryExists((tmpKey), Index)"));
        ASSERT_GT(search, 0);
        EXPECT_EQ(text[search + 2],
                  QStringLiteral("\t\tCall HashTableIndex((tmpKey), nHashIndex, nHashCode)"));
    }
}

// Key Let of a unique list sorted by another field: the uniqueness test runs with the list taken as
// unsorted (a scan over the records as they stand), so no sort by Key moves the item Index names
// before it takes the new key; a list sorted by Key keeps its binary search. The lines that decide
// it run here, the key's offset standing in for its VarPtr difference.
TEST_F(KeyListCode, KeyLetRenamesTheItemIndexNamedWhenTheCallBegan) {
    struct Case {
        const char* sortedBy;
        int64_t sorted, basePtr, addressPtr, offset;
        int64_t searchesSorted;
    };
    const int64_t keyOffset = 16;
    const Case cases[] = {
        {"Key", -1, 8, 8, keyOffset, -1},
        {"a String field beside the key", -1, 8, 8, 32, 0},
        {"an Object field", -1, 8, 9, 0, 0},
        {"nothing, unsorted", 0, 0, 0, 0, 0},
    };
    ListClass keyed(2);
    VXCodeLines lines;
    generator.KeyLet(keyed.C(), keyed.M("Key"), lines, QStringLiteral("Key"), KeyAs(keyed),
                     keyed.C().ListDefAs(), 2);
    const QStringList text = Lines(lines);
    const qsizetype unique = text.indexOf(QStringLiteral("\t\t\tIf mUnique Then 'Unique Keys only"));
    const qsizetype search = text.indexOf(QStringLiteral("\t\t\t\tIf Exists(Key, nFound) Then"));
    const qsizetype restore = text.indexOf(QStringLiteral("\t\t\t\tmSorted = bSorted"), search);
    ASSERT_GT(unique, 0);
    ASSERT_GT(search, unique);
    QStringList decide;
    for (qsizetype i = unique + 1; i < search; ++i)
        if (!text[i].trimmed().startsWith(u'\'') && !text[i].trimmed().startsWith(QLatin1String("Dim ")))
            decide << QString(text[i]).replace(QStringLiteral("VarPtr(DataArr(1).Key) - VarPtr(DataArr(1))"),
                                               QStringLiteral("keyoffset"));
    ASSERT_EQ(decide.size(), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sortedBy);
        vblines::Variables v{{QStringLiteral("msorted"), c.sorted},
                             {QStringLiteral("msortbaseptr"), c.basePtr},
                             {QStringLiteral("msortaddressptr"), c.addressPtr},
                             {QStringLiteral("msortoffset"), c.offset},
                             {QStringLiteral("keyoffset"), keyOffset}};
        for (const QString& line : decide)
            vblines::Run(line, v);
        EXPECT_EQ(v.value(QStringLiteral("msorted")), c.searchesSorted);
        // A refused key and an accepted one both leave mSorted as it was.
        ASSERT_GT(restore, search);
        vblines::Run(text[search + 2], v);
        EXPECT_EQ(v.value(QStringLiteral("msorted")), c.sorted);
        vblines::Run(text[restore], v);
        EXPECT_EQ(v.value(QStringLiteral("msorted")), c.sorted);
    }
    EXPECT_EQ(text[search + 2], QStringLiteral("\t\t\t\t\t\tmSorted = bSorted"));
    EXPECT_LT(restore, text.indexOf(QStringLiteral("\t\t\tDataArr(Index).Key = Key")));
}

// Whether the lines from `from` reach a call of Sort for the list state in v (a one-line If runs its
// condition); a rebuilt hash table is passed over.
bool CallsSort(const QStringList& text, qsizetype from, vblines::Variables v) {
    static const QRegularExpression oneLine(QStringLiteral(R"(^If\s+(.+)\s+Then\s+Sort$)"));
    qsizetype stop = vblines::Walk(text, from, v);
    while (stop < text.size() && text[stop].trimmed() == QLatin1String("HashTableReBuild mUBoundDataArr"))
        stop = vblines::Walk(text, stop + 1, v);
    if (stop >= text.size())
        return false;
    const QString line = text[stop].trimmed();
    if (const auto m = oneLine.match(line); m.hasMatch())
        return vblines::Evaluate(m.captured(1), v) != 0;
    return line.contains(QRegularExpression(QStringLiteral(R"(\bSort(By)?\b)")));
}

// Key Let of a unique list refuses only a key that another record holds: the record at Index may keep
// its key, or take it in another case under text compare. A new key moves a record only in a list
// sorted by Key: a list sorted by another field keeps its order, so a support module's comparer never
// meets a Null item there. The lines run from the test of mUnique, the searches' answers standing in
// for the calls.
TEST_F(KeyListCode, KeyLetRefusesOnlyAnotherRecordsKeyAndSortsOnlyByKey) {
    struct SortState {
        const char* by;
        int64_t sorted, basePtr, addressPtr, offset;
        bool sorts;
    };
    const int64_t keyOffset = 16;
    const SortState sorts[] = {
        {"Key", -1, 8, 8, keyOffset, true},
        {"a field beside the key with the key's comparer", -1, 8, 8, 32, false},
        {"Item", -1, 8, 9, 0, false},
        {"nothing, unsorted", 0, 8, 8, keyOffset, false},
    };
    for (const int32_t kind : {1, 2, 5}) {
        ListClass keyed(kind);
        VXCodeLines lines;
        generator.KeyLet(keyed.C(), keyed.M("Key"), lines, QStringLiteral("Key"), KeyAs(keyed),
                         keyed.C().ListDefAs(), 2);
        const QString written = lines.ClassCodeText();
        const QStringList run =
            QString(written)
                .replace(QRegularExpression(QStringLiteral(R"(Exists\(Key(, nFound)?\))")),
                         QStringLiteral("found"))
                .replace(QStringLiteral("HashTableIndex((Key), nHashIndex, nHashCode)"),
                         QStringLiteral("found"))
                .replace(QStringLiteral("mHashTable(nHashIndex)"), QStringLiteral("nfound"))
                .replace(QStringLiteral("VarPtr(DataArr(1).Key) - VarPtr(DataArr(1))"),
                         QStringLiteral("keyoffset"))
                .split(QStringLiteral("\r\n"));
        const qsizetype unique = run.indexOf(QStringLiteral("\t\t\tIf mUnique Then 'Unique Keys only"));
        const qsizetype store = run.indexOf(QStringLiteral("\t\t\tDataArr(Index).Key = Key"));
        ASSERT_GT(unique, 0);
        ASSERT_GT(store, unique);
        EXPECT_EQ(written.contains(QLatin1String("nFound")),
                  written.contains(QLatin1String("\t\t\t\tDim nFound As Long\r\n")));
        for (const int64_t isUnique : {-1, 0}) {
            for (const SortState& sort : sorts) {
                for (const vblines::Search& search : vblines::kSearches) {
                    SCOPED_TRACE(std::to_string(kind) + (isUnique ? " unique, " : " not unique, ") +
                                 search.holder + " holds the key, sorted by " + sort.by);
                    vblines::Variables v{{QStringLiteral("munique"), isUnique},
                                         {QStringLiteral("msorted"), sort.sorted},
                                         {QStringLiteral("msortbaseptr"), sort.basePtr},
                                         {QStringLiteral("msortaddressptr"), sort.addressPtr},
                                         {QStringLiteral("msortoffset"), sort.offset},
                                         {QStringLiteral("keyoffset"), keyOffset},
                                         {QStringLiteral("index"), 3},
                                         {QStringLiteral("found"), search.found},
                                         {QStringLiteral("nfound"), search.foundAt}};
                    // A hashed collection holds no key twice, unique or not.
                    const bool refuses = search.refuses && (isUnique || kind == 1);
                    const qsizetype stop = vblines::Walk(run, unique, v);
                    ASSERT_LT(stop, run.size());
                    EXPECT_EQ(run[stop].contains(QLatin1String("DoRaiseError 28501")), refuses)
                        << run[stop].toStdString();
                    EXPECT_EQ(v.value(QStringLiteral("msorted")), sort.sorted);
                    if (!refuses) {
                        EXPECT_TRUE(run[stop].trimmed().startsWith(QLatin1String("DataArr(Index).")))
                            << run[stop].toStdString();
                    }
                }
                SCOPED_TRACE(std::to_string(kind) + " sorted by " + sort.by);
                vblines::Variables v{{QStringLiteral("munique"), isUnique},
                                     {QStringLiteral("msorted"), sort.sorted},
                                     {QStringLiteral("msortbaseptr"), sort.basePtr},
                                     {QStringLiteral("msortaddressptr"), sort.addressPtr},
                                     {QStringLiteral("msortoffset"), sort.offset},
                                     {QStringLiteral("keyoffset"), keyOffset}};
                // The property bag has no Sort.
                EXPECT_EQ(CallsSort(run, store + 1, v), sort.sorts && kind != 5);
            }
        }
    }
}

// After On Error GoTo 0 the message of a missing item is built from vKeyIndex without a conversion
// that raises for an object, an array or Null: every such raise of the keyed kinds' List_Data
// properties, list methods and Remove.
TEST_F(KeyListCode, MissingItemMessagesNeverRaiseAnErrorOfTheirOwn) {
    const QString text = QStringLiteral("IIf(IsObject(vKeyIndex) Or IsArray(vKeyIndex) Or IsNull(vKeyIndex) "
                                        "Or IsError(vKeyIndex), \"\", vKeyIndex)");
    for (const int32_t kind : {1, 2, 5}) {
        SCOPED_TRACE(kind);
        ListClass keyed(kind);
        VXCodeLines lines;
        for (const int32_t code : {kLet, kSet, kGet})
            WriteProperty(generator, keyed, lines,
                          code == kLet ? QStringLiteral("Item")
                                       : QStringLiteral("Note") + QString::number(code),
                          QStringLiteral("Variant"), code);
        generator.ListMethod(keyed.C(), AddListMethod(keyed, QStringLiteral("Boolean")), lines,
                             QStringLiteral("Ship"), KeyAs(keyed), 2, false);
        generator.Remove(keyed.C(), keyed.M("Remove"), lines, QStringLiteral("Remove"), KeyAs(keyed),
                         keyed.C().ListDef(), QStringLiteral("Variant"), false);
        const QStringList raises = Lines(lines).filter(QStringLiteral("DoRaiseError 28500"));
        EXPECT_GE(raises.size(), 5);
        for (const QString& raise : raises) {
            EXPECT_FALSE(raise.contains(QStringLiteral("CStr(vKeyIndex)"))) << raise.toStdString();
            EXPECT_TRUE(raise.endsWith(text)) << raise.toStdString();
        }
    }
}

// The class-level members write exactly what the class generator writes.
TEST_F(KeyListCode, ClassMembersForwardAsTheClassGenerator) {
    for (const int32_t kind : {1, 2, 5}) {
        SCOPED_TRACE(kind);
        ListClass keyed(kind);
        keyed.C().Comment(true);
        VXClassCode classCode;
        VXCodeLines ours;
        VXCodeLines theirs;
        for (IVXClass* writer : {static_cast<IVXClass*>(&generator), static_cast<IVXClass*>(&classCode)}) {
            VXCodeLines& lines = writer == &generator ? ours : theirs;
            writer->Changed(keyed.C(), keyed.M("Changed"), lines, kAll);
            writer->ClassName(keyed.C(), keyed.M("ClassName"), lines);
            writer->Clear(keyed.C(), keyed.M("Clear"), lines, 2, true);
            writer->Clear(keyed.C(), keyed.M("Clear"), lines, 2, false);
            writer->CopyItemValue(keyed.C(), keyed.M("CopyItemValue"), lines, 1);
            writer->DoRaiseError(keyed.C(), lines);
        }
        EXPECT_GT(ours.Count(), 0);
        EXPECT_EQ(ours.ClassCodeText(), theirs.ClassCodeText());
    }
}

// The list members without keyed text of their own write exactly what the shared list template
// writes, comment forms and the Remove of every kind but the hashed one included.
TEST_F(KeyListCode, ListMembersForwardToTheSharedTemplates) {
    const VXmodListCode& list = VXTemplateObjects::ListCode();
    VXModClassCode& cls = VXTemplateObjects::ClassCode();
    for (const int32_t kind : {1, 2, 5}) {
        SCOPED_TRACE(kind);
        ListClass keyed(kind);
        keyed.C().Comment(true);
        VXComponent& c = keyed.C();
        const QString keyAs = c.ListKeyAs();
        VXMember& method = AddListMethod(keyed, QStringLiteral("Boolean"));
        VXMember& any = keyed.M("Count");
        VXCodeLines ours;
        VXCodeLines theirs;
        generator.Compare(c, any, ours, kAll);
        cls.StdCompare(c, any, theirs, kAll);
        generator.Count(c, any, ours, kAll);
        list.StdCount(c, any, theirs, kAll);
        generator.DataNull(c, ours);
        list.DataNull(c, theirs);
        generator.Descending(c, any, ours, kLet);
        list.StdDescending(c, any, theirs, kLet);
        generator.Granularity(c, keyed.M("Granularity"), ours, kAll);
        list.StdGranularity(c, keyed.M("Granularity"), theirs, kAll);
        generator.HeadTailProperty(c, any, ours, QStringLiteral("Head"), QStringLiteral("1"), c.ListDefAs(),
                                   kGet, false);
        list.HeadTail(any, theirs, QStringLiteral("Head"), QStringLiteral("1"), c.ListDefAs(), kGet, false);
        generator.RemoveHeadTail(c, any, ours, QStringLiteral("RemoveTail"), QStringLiteral("mCount"),
                                 c.ListDefAs(), kFn, false);
        list.RemoveHeadTail(any, theirs, QStringLiteral("RemoveTail"), QStringLiteral("mCount"),
                            c.ListDefAs(), kFn, false);
        generator.ListMethod(c, method, ours, QStringLiteral("Ship"), keyAs, 2, true);
        list.ListMethod(method, theirs, QStringLiteral("Ship"), keyAs, 2, true);
        generator.ListProperty(keyed.M("Item"), ours, QStringLiteral("Item"), QStringLiteral("Variant"),
                               keyAs, c.ListKey(), kFn, true);
        list.ListProperty(keyed.M("Item"), theirs, QStringLiteral("Item"), QStringLiteral("Variant"), keyAs,
                          c.ListKey(), kFn, true);
        generator.StdNewEnum(c, keyed.M("NewEnum"), ours, kAll);
        list.StdNewEnum(c, keyed.M("NewEnum"), theirs);
        for (const bool comment : {true, false}) {
            // The hashed Remove is the collection's own; its comment block is the shared one.
            if (comment || kind != 1) {
                generator.Remove(c, keyed.M("Remove"), ours, QStringLiteral("Remove"), keyAs, c.ListDef(),
                                 QStringLiteral("Variant"), comment);
                list.Remove(c, keyed.M("Remove"), theirs, QStringLiteral("Remove"), keyAs, c.ListDef(),
                            QStringLiteral("Variant"), comment);
            }
        }
        generator.BinaryExists(c, keyed.M("Exists"), ours, QStringLiteral("Exists"), keyAs, true);
        list.BinaryExists(c, keyed.M("Exists"), theirs, QStringLiteral("Exists"), keyAs, true);
        if (kind != 5) {
            generator.Sort(c, keyed.M("Sort"), ours, keyAs, kLet, false);
            list.Sort(c, keyed.M("Sort"), theirs, keyAs, kLet, false);
            generator.Sorted(c, keyed.M("Sorted"), ours, kAll);
            list.StdSorted(c, keyed.M("Sorted"), theirs, kAll);
            generator.SortBy(c, keyed.M("SortBy"), ours, 2);
            list.SortBy(c, keyed.M("SortBy"), theirs);
            generator.Unique(c, keyed.M("Unique"), ours, kAll);
            list.StdUnique(c, keyed.M("Unique"), theirs, kAll);
        }
        if (kind != 5) {
            VXMember& binary = kind == 1 ? keyed.M("BinaryExists") : keyed.M("Exists");
            generator.BinaryExists(c, binary, ours, binary.MemberName(), keyAs, false);
            list.BinaryExists(c, binary, theirs, binary.MemberName(), keyAs, false);
        }
        EXPECT_GT(ours.Count(), 100);
        EXPECT_EQ(ours.ClassCodeText(), theirs.ClassCodeText());
    }
}

// The factory gives the keyed kinds this generator, and the member dispatch reaches the Key writers
// from the generator it holds.
TEST_F(KeyListCode, FactoryServesTheKeyedKinds) {
    for (const int32_t kind : {1, 2, 5}) {
        SCOPED_TRACE(kind);
        const std::unique_ptr<IVXClass> made = VXGeneratorFactory::CreateGenerator(ClassType(kind));
        auto* keyed = dynamic_cast<VXKeyListCode*>(made.get());
        ASSERT_NE(keyed, nullptr);
        EXPECT_NE(dynamic_cast<IVXList*>(made.get()), nullptr);
        VXCodeLines lines;
        keyed->KeyComment(lines);
        EXPECT_EQ(lines.Count(), 8);
    }
}

} // namespace
