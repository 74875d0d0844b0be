/*
 * Tests the list template's code writers in two ways. Golden cases compare the text each writer
 * produces for a fixture list class against frozen files. Behaviour tests pick out generated
 * Visual Basic lines and run them through a small line interpreter with chosen variable values to
 * check what those lines do. The ListClass fixture builds a class of a given kind with its
 * members, and a case may remove, add or change members before writing. Each test holds an add-in
 * process state that registers the generators, and T returns the shared template object that every
 * writer is called on.
 */
#include "addin/generators/VXGeneratorFactory.h"
#include "addin/generators/VXmodListCode.h"

#include "GoldenText.h"
#include "ListClassFixture.h"
#include "VBLines.h"

#include "addin/generators/VXTemplateObjects.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/VXCodeLines.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"
#include "tests/support/AddInProcessState.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace {

using listfixture::kAll;
using listfixture::kFn;
using listfixture::kGet;
using listfixture::kLet;
using listfixture::kSet;
using listfixture::ListClass;

// Base fixture for the list template tests: it keeps the generator registration in force and gives
// access to the template.
class ListTemplate : public ::testing::Test {
protected:
    // Every call reaches the same template object held by VXTemplateObjects.
    const VXmodListCode& T() { return VXTemplateObjects::ListCode(); }

    testsupport::AddInProcessState state{{.registerGenerators = VXGeneratorFactory::Register}};
};

// One golden text: the kind and Comment switch of the class, and what is asked of the template.
struct GoldenCase {
    // Names both the golden file under listcode and the parameterized test instance, so it must be
    // unique.
    const char* name;
    // Class kind passed to the ListClass constructor.
    int32_t kind;
    // Set on the class's Comment switch before the writer runs.
    bool comment;
    // Writes into the buffer and may first change the fixture's members, since each case gets its
    // own ListClass.
    std::function<void(const VXmodListCode&, ListClass&, VXCodeLines&)> write;
};

// Lets gtest print a case by its name in failure messages instead of dumping its bytes.
void PrintTo(const GoldenCase& golden, std::ostream* out) {
    *out << golden.name;
}

// Shared by the head and tail cases, which pass the same name as both the member to look up and
// the written name.
const QString kHead = QStringLiteral("Head");
const QString kTail = QStringLiteral("Tail");

// Builds the whole case table. Cases that change members do so inside their lambda, on that case's
// own fixture, so no change carries over into another case.
std::vector<GoldenCase> GoldenCases() {
    using L = const VXmodListCode&;
    using K = ListClass&;
    using B = VXCodeLines&;
    // Reads the declarations at call time, after any member change the case made; the lambdas that
    // use them capture these helpers by value with [=].
    auto itemAs = [](K k) { return k.C().ListDefAs(); };
    auto keyAs = [](K k) { return k.C().ListKeyAs(); };
    return {
        // Options and sorting.
        {"count_comment", 3, true, [](L t, K k, B b) { t.StdCount(k.C(), k.M("Count"), b, kLet); }},
        {"count_nocomment", 4, false, [](L t, K k, B b) { t.StdCount(k.C(), k.M("Count"), b, kAll); }},
        {"descending_all", 3, true,
         [](L t, K k, B b) { t.StdDescending(k.C(), k.M("Descending"), b, kAll); }},
        {"descending_let", 3, false,
         [](L t, K k, B b) { t.StdDescending(k.C(), k.M("Descending"), b, kLet); }},
        {"descending_get", 3, false,
         [](L t, K k, B b) { t.StdDescending(k.C(), k.M("Descending"), b, kGet); }},
        {"descending_let_without_let", 3, true,
         [](L t, K k, B b) {
             // Clears HasMemberLet so that the Let request meets a member without a Let.
             k.M("Descending").HasMemberLet = 0;
             t.StdDescending(k.C(), k.M("Descending"), b, kLet);
         }},
        {"granularity_kind1", 1, true,
         [](L t, K k, B b) { t.StdGranularity(k.C(), k.M("Granularity"), b, kAll); }},
        {"granularity_kind3", 3, false,
         [](L t, K k, B b) { t.StdGranularity(k.C(), k.M("Granularity"), b, kAll); }},
        {"sorted_all", 4, true, [](L t, K k, B b) { t.StdSorted(k.C(), k.M("Sorted"), b, kAll); }},
        {"unique_all", 3, true, [](L t, K k, B b) { t.StdUnique(k.C(), k.M("Unique"), b, kAll); }},
        {"sort_comment", 3, true,
         [=](L t, K k, B b) { t.Sort(k.C(), k.M("Sort"), b, keyAs(k), kLet, true); }},
        {"sort_kind1", 1, false,
         [=](L t, K k, B b) { t.Sort(k.C(), k.M("Sort"), b, keyAs(k), kLet, false); }},
        {"sort_kind3", 3, false,
         [=](L t, K k, B b) { t.Sort(k.C(), k.M("Sort"), b, keyAs(k), kLet, false); }},
        {"sortby_kind2", 2, true, [](L t, K k, B b) { t.SortBy(k.C(), k.M("SortBy"), b); }},
        {"sortby_kind3_without_sort", 3, false,
         [](L t, K k, B b) {
             // Sort is removed before SortBy writes, giving the text for a class of kind 3 without
             // a Sort member.
             k.RemoveMember(QStringLiteral("Sort"));
             t.SortBy(k.C(), k.M("SortBy"), b);
         }},

        // Adding, searching and removing.
        {"add_comment", 3, true, [=](L t, K k, B b) { t.Add(k.C(), k.M("Add"), b, keyAs(k), true); }},
        {"add_kind3", 3, false, [=](L t, K k, B b) { t.Add(k.C(), k.M("Add"), b, keyAs(k), false); }},
        {"add_kind4", 4, false, [=](L t, K k, B b) { t.Add(k.C(), k.M("Add"), b, keyAs(k), false); }},
        {"add_kind3_without_index_argument", 3, false,
         [=](L t, K k, B b) {
             // Replaces Add's arguments with an item alone, giving the text for an Add without an
             // Index argument.
             k.M("Add").Arguments(QStringLiteral("Item As Variant"));
             t.Add(k.C(), k.M("Add"), b, keyAs(k), false);
         }},
        {"exists_comment", 3, true,
         [=](L t, K k, B b) {
             t.BinaryExists(k.C(), k.M("Exists"), b, QStringLiteral("Exists"), keyAs(k), true);
         }},
        {"exists_kind1", 1, false,
         [=](L t, K k, B b) {
             t.BinaryExists(k.C(), k.M("BinaryExists"), b, QStringLiteral("BinaryExists"), keyAs(k), false);
         }},
        {"exists_kind2", 2, false,
         [=](L t, K k, B b) {
             t.BinaryExists(k.C(), k.M("Exists"), b, QStringLiteral("Exists"), keyAs(k), false);
         }},
        {"exists_kind3", 3, false,
         [=](L t, K k, B b) {
             t.BinaryExists(k.C(), k.M("Exists"), b, QStringLiteral("Exists"), keyAs(k), false);
         }},
        {"exists_kind5", 5, false,
         [=](L t, K k, B b) {
             t.BinaryExists(k.C(), k.M("Exists"), b, QStringLiteral("Exists"), keyAs(k), false);
         }},
        {"exists_kind3_object_key_without_descending", 3, false,
         [](L t, K k, B b) {
             // Descending is removed and Item is retyped to Object, and the key declaration passed
             // below is an Object as well.
             k.RemoveMember(QStringLiteral("Descending"));
             k.M("Item").ReturnType(QStringLiteral("Object"));
             t.BinaryExists(k.C(), k.M("Exists"), b, QStringLiteral("Exists"),
                            QStringLiteral("Item As Object"), false);
         }},
        {"datanull_kind2", 2, true, [](L t, K k, B b) { t.DataNull(k.C(), b); }},
        {"datanull_kind4", 4, false, [](L t, K k, B b) { t.DataNull(k.C(), b); }},
        {"remove_comment", 3, true,
         [=](L t, K k, B b) {
             t.Remove(k.C(), k.M("Remove"), b, QStringLiteral("Remove"), keyAs(k), k.C().ListDef(),
                      k.M("Remove").ReturnType(), true);
         }},
        {"remove_kind2", 2, false,
         [=](L t, K k, B b) {
             t.Remove(k.C(), k.M("Remove"), b, QStringLiteral("Remove"), keyAs(k), k.C().ListDef(),
                      k.M("Remove").ReturnType(), false);
         }},
        {"remove_kind3", 3, false,
         [=](L t, K k, B b) {
             t.Remove(k.C(), k.M("Remove"), b, QStringLiteral("Remove"), keyAs(k), k.C().ListDef(),
                      k.M("Remove").ReturnType(), false);
         }},
        {"remove_kind4", 4, false,
         [=](L t, K k, B b) {
             t.Remove(k.C(), k.M("Remove"), b, QStringLiteral("Remove"), keyAs(k), k.C().ListDef(),
                      k.M("Remove").ReturnType(), false);
         }},
        {"remove_kind5_long_key", 5, false,
         [](L t, K k, B b) {
             t.Remove(k.C(), k.M("Remove"), b, QStringLiteral("Remove"), QStringLiteral("Key As Long"),
                      k.C().ListDef(), k.M("Remove").ReturnType(), false);
         }},
        {"findall_comment", 3, true,
         [](L t, K k, B b) {
             // FindAll is added to the fixture here, with its arguments and a Boolean return,
             // before FindAll writes it.
             auto& m = k.AddMember(
                 QStringLiteral("FindAll"), QStringLiteral("FindAll"), 1,
                 QStringLiteral("Item As Variant, Optional StartPos As Long, Optional EndPos As Long"),
                 QStringLiteral("Boolean"));
             t.FindAll(m, b, QStringLiteral("FindAll"), 2);
         }},
        {"subfindall_string_key", 3, false,
         [](L t, K k, B b) {
             auto& m = k.AddMember(
                 QStringLiteral("FindAll"), QStringLiteral("FindAll"), 1,
                 QStringLiteral("Item As String, Optional StartPos As Long, Optional EndPos As Long"),
                 QStringLiteral("Boolean"));
             // Item is retyped to String to match the String key declaration passed below.
             k.M("Item").ReturnType(QStringLiteral("String"));
             t.SubFindAll(k.C(), m, b, QStringLiteral("FindAll"), QStringLiteral("Item As String"), 2, false);
         }},
        {"subfindall_variant_key_with_notes", 3, false,
         [=](L t, K k, B b) {
             auto& m = k.AddMember(
                 QStringLiteral("FindAll"), QStringLiteral("FindAll"), 1,
                 QStringLiteral("Item As Variant, Optional StartPos As Long, Optional EndPos As Long"),
                 QStringLiteral("Boolean"));
             // Unlike the other SubFindAll cases, this one passes the fixture's item declaration
             // and true for the last argument.
             t.SubFindAll(k.C(), m, b, QStringLiteral("FindAll"), itemAs(k), 2, true);
         }},
        {"subfindall_object_key", 3, false,
         [](L t, K k, B b) {
             auto& m = k.AddMember(
                 QStringLiteral("FindAll"), QStringLiteral("FindAll"), 1,
                 QStringLiteral("Item As Object, Optional StartPos As Long, Optional EndPos As Long"),
                 QStringLiteral("Boolean"));
             k.M("Item").ReturnType(QStringLiteral("Object"));
             t.SubFindAll(k.C(), m, b, QStringLiteral("FindAll"), QStringLiteral("Item As Object"), 2, false);
         }},

        // Per-item members, head and tail, enumeration.
        {"listmethod_comment", 3, true,
         [=](L t, K k, B b) {
             auto& m = k.AddMember(QStringLiteral("Ship"), QStringLiteral("List_Method"), 1,
                                   QStringLiteral("ByVal Index As Long"), QStringLiteral("Boolean"));
             t.ListMethod(m, b, QStringLiteral("Ship"), keyAs(k), 2, true);
         }},
        {"listmethod_function", 3, false,
         [=](L t, K k, B b) {
             auto& m = k.AddMember(QStringLiteral("Ship"), QStringLiteral("List_Method"), 1,
                                   QStringLiteral("ByVal Index As Long"), QStringLiteral("Boolean"));
             t.ListMethod(m, b, QStringLiteral("Ship"), keyAs(k), 2, false);
         }},
        {"listmethod_sub", 4, false,
         [=](L t, K k, B b) {
             // An empty return type, where the other ListMethod cases give Boolean.
             auto& m = k.AddMember(QStringLiteral("Ship"), QStringLiteral("List_Method"), 1,
                                   QStringLiteral("ByVal Index As Long"), QString());
             t.ListMethod(m, b, QStringLiteral("Ship"), keyAs(k), 2, false);
         }},
        {"listproperty_comment", 3, true,
         [=](L t, K k, B b) {
             t.ListProperty(k.M("Item"), b, QStringLiteral("Item"), QStringLiteral("Variant"), keyAs(k),
                            k.C().ListKey(), kFn, true);
         }},
        {"listproperty_all_variant", 3, false,
         [=](L t, K k, B b) {
             t.ListProperty(k.M("Item"), b, QStringLiteral("Item"), QStringLiteral("Variant"), keyAs(k),
                            k.C().ListKey(), kAll, false);
         }},
        {"listproperty_all_object", 3, false,
         [=](L t, K k, B b) {
             auto& m = k.AddMember(QStringLiteral("Owner"), QStringLiteral("List_Data"), 2,
                                   QStringLiteral("ByVal Index As Long"), QStringLiteral("Collection"));
             // Both the Set and Fn flags are switched on for the new Collection field before the
             // kAll request.
             m.HasMemberSet = 1;
             m.HasMemberFn = 1;
             t.ListProperty(m, b, QStringLiteral("Owner"), QStringLiteral("Collection"), keyAs(k),
                            k.C().ListKey(), kAll, false);
         }},
        {"listproperty_set_long", 4, false,
         [=](L t, K k, B b) {
             auto& m = k.AddMember(QStringLiteral("Amount"), QStringLiteral("List_Data"), 2,
                                   QStringLiteral("ByVal Index As Long"), QStringLiteral("Long"));
             // Only the Set flag is switched on before the kSet request.
             m.HasMemberSet = 1;
             t.ListProperty(m, b, QStringLiteral("Amount"), QStringLiteral("Long"), keyAs(k), k.C().ListKey(),
                            kSet, false);
         }},
        {"listproperty_get_string", 3, false,
         [=](L t, K k, B b) {
             auto& m = k.AddMember(QStringLiteral("Note"), QStringLiteral("List_Data"), 2,
                                   QStringLiteral("ByVal Index As Long"), QStringLiteral("String"));
             t.ListProperty(m, b, QStringLiteral("Note"), QStringLiteral("String"), keyAs(k), k.C().ListKey(),
                            kGet, false);
         }},
        {"head_comment_get", 4, true,
         [=](L t, K k, B b) {
             t.HeadTail(k.M(kHead), b, kHead, QStringLiteral("1"), itemAs(k), kGet, true);
         }},
        {"head_comment_fn", 4, true,
         [=](L t, K k, B b) { t.HeadTail(k.M(kHead), b, kHead, QStringLiteral("1"), itemAs(k), kFn, true); }},
        {"head_get", 4, false,
         [=](L t, K k, B b) {
             t.HeadTail(k.M(kHead), b, kHead, QStringLiteral("1"), itemAs(k), kGet, false);
         }},
        {"tail_get", 3, false,
         [=](L t, K k, B b) {
             t.HeadTail(k.M(kTail), b, kTail, QStringLiteral("mCount"), itemAs(k), kGet, false);
         }},
        {"tail_fn_object_item", 4, false,
         [](L t, K k, B b) {
             // The item declaration is given directly as a Collection instead of being read from
             // the fixture.
             t.HeadTail(k.M(kTail), b, kTail, QStringLiteral("mCount"), QStringLiteral("Item As Collection"),
                        kFn, false);
         }},
        {"removehead_comment_get", 4, true,
         [=](L t, K k, B b) {
             t.RemoveHeadTail(k.M("RemoveHead"), b, QStringLiteral("RemoveHead"), QStringLiteral("1"),
                              itemAs(k), kGet, true);
         }},
        {"removehead_comment_fn", 4, true,
         [=](L t, K k, B b) {
             t.RemoveHeadTail(k.M("RemoveHead"), b, QStringLiteral("RemoveHead"), QStringLiteral("1"),
                              itemAs(k), kFn, true);
         }},
        {"removehead_get", 4, false,
         [=](L t, K k, B b) {
             t.RemoveHeadTail(k.M("RemoveHead"), b, QStringLiteral("RemoveHead"), QStringLiteral("1"),
                              itemAs(k), kGet, false);
         }},
        {"removetail_fn", 3, false,
         [=](L t, K k, B b) {
             t.RemoveHeadTail(k.M("RemoveTail"), b, QStringLiteral("RemoveTail"), QStringLiteral("mCount"),
                              itemAs(k), kFn, false);
         }},
        {"newenum_kind1", 1, false, [](L t, K k, B b) { t.StdNewEnum(k.C(), k.M("Count"), b); }},
        {"newenum_kind2", 2, false, [](L t, K k, B b) { t.StdNewEnum(k.C(), k.M("NewEnum"), b); }},
        {"newenum_kind3", 3, false, [](L t, K k, B b) { t.StdNewEnum(k.C(), k.M("Count"), b); }},
        {"newenum_kind5", 5, false, [](L t, K k, B b) { t.StdNewEnum(k.C(), k.M("NewEnum"), b); }},
    };
}

// Runs the ListTemplate fixture once for each GoldenCase.
class ListTemplateGolden : public ListTemplate, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(ListTemplateGolden, WritesTheFrozenText) {
    const GoldenCase& golden = GetParam();
    // A fresh fixture of the case's kind, so the member changes one case makes never reach
    // another.
    ListClass list(golden.kind);
    list.C().Comment(golden.comment);
    VXCodeLines lines;
    golden.write(T(), list, lines);
    // The file path is built from the case name, and the whole class text is compared with that
    // file.
    EXPECT_TRUE(goldentext::MatchesGolden(QStringLiteral("listcode/%1.txt").arg(QLatin1String(golden.name)),
                                          lines.ClassCodeText()));
}

// The name generator uses each case's name as its test name; gtest needs these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Members, ListTemplateGolden, ::testing::ValuesIn(GoldenCases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return std::string(info.param.name);
                         });

// A class that lacks the member whose type Add and Remove return cannot be generated: the call ends
// with an error that names the member, before a line is written.
TEST_F(ListTemplate, AddAndRemoveOfAClassWithoutItemEndWithAClearError) {
    // Kinds 3 and 4 are both checked, each on a fresh fixture.
    for (const int32_t kind : {3, 4}) {
        SCOPED_TRACE(kind);
        ListClass list(kind);
        list.C().Comment(true);
        // Item is removed, so Add and Remove cannot find the member whose type they return.
        list.RemoveMember(QStringLiteral("Item"));
        const QString keyAs = list.C().ListKeyAs();
        VXCodeLines lines;
        // A normal return counts as a failure; in either case the buffer, shared by both calls,
        // must still be empty afterwards.
        const auto expectMissingItem = [&](const std::function<void()>& call) {
            try {
                call();
                ADD_FAILURE() << "no error";
            } catch (const vb::Error& error) {
                // The error number is the object error base plus 28500, and the description must
                // end with the missing member's key.
                EXPECT_EQ(error.number(), vb::ObjectErrorBase + 28500);
                EXPECT_TRUE(error.description().endsWith(QStringLiteral("Key = Item")))
                    << error.description().toStdString();
            }
            EXPECT_EQ(lines.Count(), 0);
        };
        expectMissingItem([&] { T().Add(list.C(), list.M("Add"), lines, keyAs, false); });
        expectMissingItem([&] {
            T().Remove(list.C(), list.M("Remove"), lines, QStringLiteral("Remove"), keyAs,
                       QStringLiteral("Item"), QStringLiteral("Variant"), false);
        });
        // The comment blocks need no member.
        T().Add(list.C(), list.M("Add"), lines, keyAs, true);
        // With comments on, Add writes lines even though Item is gone.
        EXPECT_GT(lines.Count(), 0);
    }
}

// Visual Basic names ignore case: a Remove whose arguments declare the flag in any spelling must not
// declare it again as a local, and one without it gets the local.
TEST_F(ListTemplate, ErrorFlagIsDeclaredOnlyWhereTheArgumentsLackIt) {
    struct Case {
        const char* arguments;
        bool declaresLocal;
    };
    // The second and third cases spell the flag in different case, to check that the match ignores
    // case; the first has no flag and must get the local.
    const Case cases[] = {
        {"ByVal Index As Long", true},
        {"ByVal Index As Long, Optional BVBERROR As Boolean = False", false},
        {"ByVal Index As Long, Optional bvberror As Boolean", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        ListClass list(3);
        list.C().Comment(false);
        // The case's arguments replace Remove's own arguments before Remove writes.
        list.M("Remove").Arguments(QString::fromLatin1(c.arguments));
        VXCodeLines lines;
        T().Remove(list.C(), list.M("Remove"), lines, QStringLiteral("Remove"), list.C().ListKeyAs(),
                   QStringLiteral("Item"), QStringLiteral("Variant"), false);
        // The local counts only as a whole line with CRLF on both sides, so a Dim with other text
        // on the same line would not match.
        EXPECT_EQ(lines.ClassCodeText().contains(QStringLiteral("\r\nDim bVBError As Boolean\r\n")),
                  c.declaresLocal);
    }
}

// Add's text for kinds 3 and 4 is split into lines and handed to ExpectCountRaisedLast.
TEST_F(ListTemplate, AddRaisesTheCountOnlyOnceNothingCanFail) {
    for (const int32_t kind : {3, 4}) {
        SCOPED_TRACE(kind);
        ListClass list(kind);
        VXCodeLines lines;
        T().Add(list.C(), list.M("Add"), lines, list.C().ListKeyAs(), false);
        listfixture::ExpectCountRaisedLast(lines.ClassCodeText().split(QStringLiteral("\r\n")));
    }
}

// A sorted list takes the place its search gives; a search that fails (the comparer of a support
// module written earlier raises on Null, and Exists swallows the error) leaves no place, whatever
// Index the caller passed, and the Add fails before anything changes.
TEST_F(ListTemplate, SortedAddFailsWhenItsSearchGivesNoPlace) {
    ListClass list(3);
    VXCodeLines lines;
    T().Add(list.C(), list.M("Add"), lines, list.C().ListKeyAs(), false);
    const QStringList text = lines.ClassCodeText().split(QStringLiteral("\r\n"));
    // Found by exact text, tabs included. The line just before it is the Index reset, and the
    // third line after it is the guard.
    const qsizetype search = text.indexOf(QStringLiteral("\t\tIf Exists(Item, Index) Then"));
    ASSERT_GT(search, 0);
    const QString reset = text[search - 1];
    // The guard's jump to the error handler is swapped for setting failed, so running the line
    // records whether the Add would fail.
    const QString guard =
        QString(text[search + 3]).replace(QStringLiteral("GoTo ehAdd"), QStringLiteral("failed = True"));
    // Pins the guard's exact text, so that the replacement above works on the line it is meant
    // for.
    EXPECT_EQ(text[search + 3], QStringLiteral("\t\tIf Index < 1 Then GoTo ehAdd"));
    struct Case {
        int64_t passedIn;
        int64_t found; // -1: the search failed and set nothing
        bool fails;
    };
    // Passing 3 with a failed search must still fail, so the reset has to clear the caller's Index
    // before the search runs. A search that sets 1 or 4 must pass.
    const Case cases[] = {{0, -1, true}, {3, -1, true}, {3, 1, false}, {0, 4, false}};
    for (const Case& c : cases) {
        // Packs both numbers into one trace value; for example, passed 3 and found -1 give 29.
        SCOPED_TRACE(c.passedIn * 10 + c.found);
        vblines::Variables v{{QStringLiteral("index"), c.passedIn},
                             {QStringLiteral("mcount"), 3},
                             {QStringLiteral("failed"), 0}};
        vblines::Run(reset, v);
        // Only a search that succeeds sets Index, and it does so between the reset and the guard,
        // in the same order as the generated lines.
        if (c.found >= 0)
            v[QStringLiteral("index")] = c.found;
        vblines::Run(guard, v);
        EXPECT_EQ(v.value(QStringLiteral("failed")) != 0, c.fails);
    }
}

// Exists sorts by the key first when the list was last sorted by another field: another comparer,
// or another field with the same comparer (SortBy "Nickname" after SortBy "Key"), told by the sort
// offset. The generated test runs here, the key's offset standing in for its VarPtr difference.
TEST_F(ListTemplate, ExistsSortsByTheKeyWhenSortedByAnyOtherField) {
    struct Case {
        const char* sortedBy;
        int64_t basePtr, addressPtr, offset, keyOffset;
        bool resorts;
    };
    // The key's own sort has equal base and address pointers and the key's offset. A same-type
    // field differs only in offset (32 against 16). Another comparer differs in address pointer.
    // Where nothing is sorted yet, a resort happens only when the key's offset is not 0.
    const Case cases[] = {
        {"the key", 8, 8, 16, 16, false},
        {"a field of the key's type", 8, 8, 32, 16, true},
        {"a field of another type", 8, 9, 0, 16, true},
        {"nothing yet, the key first in the record", 0, 0, 0, 0, false},
        {"nothing yet, the key behind another field", 0, 0, 0, 16, true},
    };
    // Captures the condition and the field from the only line that calls SortBy with True; the
    // pattern must match the whole line.
    static const QRegularExpression resort(QStringLiteral(R"re(^\s*If (.+) then SortBy "(\w+)", True$)re"));
    for (const int32_t kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        ListClass list(kind);
        // Kind 1 writes the member BinaryExists, and kinds 2 and 3 write Exists.
        VXMember& exists = kind == 1 ? list.M("BinaryExists") : list.M("Exists");
        VXCodeLines lines;
        T().BinaryExists(list.C(), exists, lines, exists.MemberName(), list.C().ListKeyAs(), false);
        const QStringList found = lines.ClassCodeText().split(QStringLiteral("\r\n")).filter(resort);
        // Each kind must write exactly one re-sort line.
        ASSERT_EQ(found.size(), 1);
        const auto m = resort.match(found.front());
        const QString field = m.captured(2);
        // Kind 3 re-sorts by Item, and kinds 1 and 2 by Key.
        EXPECT_EQ(field, kind == 3 ? QStringLiteral("Item") : QStringLiteral("Key"));
        QString condition = m.captured(1);
        // Replaces the key's offset expression with keyoffset, so the condition can run with the
        // offset taken from the case.
        condition.replace(QStringLiteral("VarPtr(DataArr(1).%1) - VarPtr(DataArr(1))").arg(field),
                          QStringLiteral("keyoffset"));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.sortedBy);
            vblines::Variables v{{QStringLiteral("msortbaseptr"), c.basePtr},
                                 {QStringLiteral("msortaddressptr"), c.addressPtr},
                                 {QStringLiteral("msortoffset"), c.offset},
                                 {QStringLiteral("keyoffset"), c.keyOffset},
                                 {QStringLiteral("resorts"), 0}};
            // Wraps the condition in an If that sets resorts, then runs it with the case's pointer
            // values.
            vblines::Run(QStringLiteral("If %1 Then resorts = True").arg(condition), v);
            EXPECT_EQ(v.value(QStringLiteral("resorts")) != 0, c.resorts);
        }
    }
}

// Item Let and Set of a sorted list re-sort it, as Key Let does in the keyed kinds, so that Exists
// still finds the new item and Add refuses its duplicate. Only the list's item, only a list (a
// queue has no search), and only where the class has Sort. A Variant item that is Null or an array
// is not sorted: a support module written before its comparer took them would raise inside the
// sort, which ends the program; the list is no longer taken as sorted instead.
TEST_F(ListTemplate, ItemLetAndSetKeepASortedListInOrder) {
    struct Case {
        int32_t kind;
        const char* field;
        int32_t code;
        bool removeSort;
        const char* type;
        std::vector<const char*> resort;
    };
    // The re-sort for an item type without the Null and array guard: a single line at four tabs.
    const std::vector<const char*> plain = {"\t\t\t\tIf mSorted Then Sort"};
    // The Variant form: a Null or array item clears mSorted, and any other item re-sorts when the
    // list was sorted.
    const std::vector<const char*> guarded = {"\t\t\t\tIf IsNull(Item) Or IsArray(Item) Then",
                                              "\t\t\t\t\tmSorted = False", "\t\t\t\tElseIf mSorted Then",
                                              "\t\t\t\t\tSort", "\t\t\t\tEnd If"};
    // Only kind 3's Item Let and Set, with Sort present, re-sort; Variant gets the guarded form
    // and String the plain one. Get, Fn, a non-item field, a class without Sort, and kind 4 write
    // no re-sort at all.
    const Case cases[] = {
        {3, "Item", kLet, false, "Variant", guarded}, {3, "Item", kSet, false, "Variant", guarded},
        {3, "Item", kLet, false, "String", plain},    {3, "Item", kGet, false, "Variant", {}},
        {3, "Item", kFn, false, "Variant", {}},       {3, "Note", kLet, false, "Variant", {}},
        {3, "Item", kLet, true, "Variant", {}},       {4, "Item", kLet, false, "Variant", {}},
        {4, "Item", kSet, false, "Variant", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + c.field + std::to_string(c.code) + c.type +
                     (c.removeSort ? " no Sort" : ""));
        ListClass list(c.kind);
        if (c.removeSort)
            list.RemoveMember(QStringLiteral("Sort"));
        const QString field = QString::fromLatin1(c.field);
        // Item uses the fixture's member; any other field is added as a String List_Data member.
        VXMember& member =
            field == QLatin1String("Item")
                ? list.M(field)
                : list.AddMember(field, QStringLiteral("List_Data"), 2, QStringLiteral("ByVal Index As Long"),
                                 QStringLiteral("String"));
        VXCodeLines lines;
        T().ListProperty(member, lines, field, QLatin1String(c.type), list.C().ListKeyAs(),
                         list.C().ListKey(), c.code, false);
        const QStringList text = lines.ClassCodeText().split(QStringLiteral("\r\n"));
        // Where no re-sort is expected, no line may be a bare Sort or an If mSorted Then Sort.
        if (c.resort.empty()) {
            EXPECT_TRUE(
                text.filter(QRegularExpression(QStringLiteral(R"(^\s*(If mSorted Then )?Sort$)"))).isEmpty());
            continue;
        }
        // Finds the first line of the expected block; every later check counts from this line.
        const qsizetype sort = text.indexOf(QLatin1String(c.resort.front()));
        ASSERT_GT(sort, 0);
        // The re-sort must come right after the line that stores the new item.
        EXPECT_TRUE(text[sort - 1].endsWith(QStringLiteral("DataArr(Index).Item = Item")))
            << text[sort - 1].toStdString();
        for (size_t i = 0; i < c.resort.size(); ++i)
            EXPECT_EQ(text[sort + qsizetype(i)], QLatin1String(c.resort[i]));
        // The block must be followed directly by Exit Property, so no other line runs after the
        // re-sort.
        EXPECT_EQ(text[sort + qsizetype(c.resort.size())], QStringLiteral("\t\t\t\tExit Property"));
    }
}

// Item Let and Set of a unique list refuse an item that another record holds, with 28501 as Key Let
// does, before the old item is released or the new one stored; the record at Index may take its own
// item again, or the same text in another case under text compare. The search runs over the records as
// they stand when the list is sorted by another field, as in Key Let, and leaves mSorted as it was. The
// lines run from the test of mUnique to the first line that changes or raises, the search's answer
// standing in for the call.
TEST_F(ListTemplate, ItemLetAndSetOfAUniqueListRefuseAnotherRecordsItem) {
    struct Case {
        int32_t kind;
        int32_t code;
        bool removeUnique;
        bool tests;
    };
    // Only kind 3's Let and Set with Unique present write the test; Get, Fn, a class without
    // Unique, and kind 4 must not.
    const Case cases[] = {
        {3, kLet, false, true}, {3, kSet, false, true}, {3, kGet, false, false},
        {3, kFn, false, false}, {3, kLet, true, false}, {4, kLet, false, false},
    };
    struct SortState {
        const char* by;
        int64_t basePtr, addressPtr, offset;
    };
    const int64_t itemOffset = 16;
    // Sorted by Item: equal pointers and Item's offset. Sorted by another field: the address
    // pointer differs and the offset is 0.
    const SortState sorts[] = {{"Item", 8, 8, itemOffset}, {"another field", 8, 9, 0}};
    // The refusal line, compared after trimming; Exit Property must follow it.
    const QString raiseLine = QStringLiteral(
        "On Error GoTo 0: DoRaiseError 28501, ClassName & \"::Item\", err28501 & \"Index = \" & CStr(Index)");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.code) +
                     (c.removeUnique ? " no Unique" : ""));
        ListClass list(c.kind);
        if (c.removeUnique)
            list.RemoveMember(QStringLiteral("Unique"));
        VXCodeLines lines;
        T().ListProperty(list.M(QStringLiteral("Item")), lines, QStringLiteral("Item"),
                         QStringLiteral("Variant"), list.C().ListKeyAs(), list.C().ListKey(), c.code, false);
        const QString written = lines.ClassCodeText();
        const QStringList text = written.split(QStringLiteral("\r\n"));
        // The line where the walk starts; it is present only in the cases marked tests.
        const qsizetype unique = text.indexOf(QStringLiteral("\t\t\t\tIf mUnique Then"));
        EXPECT_EQ(unique >= 0, c.tests);
        if (unique < 0)
            continue;
        // The uniqueness test must be the first line inside the Index range check.
        EXPECT_EQ(unique, text.indexOf(QStringLiteral("\t\tIf Index > 0 And Index <= mCount Then")) + 1);
        // The first line that stores into the record; a search that accepts the item must reach
        // it.
        const qsizetype change =
            text.indexOf(QRegularExpression(QStringLiteral(R"(.*DataArr\(Index\)\.Item = .*)")));
        ASSERT_GT(change, unique);
        // Exists calls, with or without nFound, become the variable found, and the Item offset
        // expression becomes itemoffset, so the lines can run with the search answer set in the
        // variables.
        const QStringList run =
            QString(written)
                .replace(QRegularExpression(QStringLiteral(R"(Exists\(Item(, nFound)?\))")),
                         QStringLiteral("found"))
                .replace(QStringLiteral("VarPtr(DataArr(1).Item) - VarPtr(DataArr(1))"),
                         QStringLiteral("itemoffset"))
                .split(QStringLiteral("\r\n"));
        for (const SortState& sort : sorts) {
            // Each vblines search row gives who holds the item, the found value and position, and
            // whether the set must be refused.
            for (const vblines::Search& search : vblines::kSearches) {
                SCOPED_TRACE(std::string(search.holder) + " holds it, sorted by " + sort.by);
                // mUnique and mSorted start True (-1), Index is 3, and found and nfound come from
                // the search row.
                vblines::Variables v{{QStringLiteral("munique"), -1},
                                     {QStringLiteral("msorted"), -1},
                                     {QStringLiteral("msortbaseptr"), sort.basePtr},
                                     {QStringLiteral("msortaddressptr"), sort.addressPtr},
                                     {QStringLiteral("msortoffset"), sort.offset},
                                     {QStringLiteral("itemoffset"), itemOffset},
                                     {QStringLiteral("index"), 3},
                                     {QStringLiteral("found"), search.found},
                                     {QStringLiteral("nfound"), search.foundAt}};
                // Walk runs from the mUnique line and returns the index of the line where it
                // stopped; that index must lie within the text.
                const qsizetype stop = vblines::Walk(run, unique, v);
                ASSERT_LT(stop, run.size());
                if (search.refuses) {
                    EXPECT_EQ(run[stop].trimmed(), raiseLine);
                    EXPECT_EQ(run[stop + 1].trimmed(), QStringLiteral("Exit Property"));
                } else {
                    EXPECT_EQ(stop, change) << run[stop].toStdString();
                }
                // Whichever way the walk ends, mSorted must still be -1.
                EXPECT_EQ(v.value(QStringLiteral("msorted")), -1);
            }
        }
        // The search of a list sorted by another field scans: mSorted is False while it runs.
        const qsizetype call = text.indexOf(QRegularExpression(QStringLiteral(R"(\s*If Exists\(Item.*)")));
        ASSERT_GT(call, unique);
        // Sorted by another field (the address pointer differs, offset 0), with mSorted starting
        // True.
        vblines::Variables v{{QStringLiteral("msorted"), -1},
                             {QStringLiteral("msortbaseptr"), 8},
                             {QStringLiteral("msortaddressptr"), 9},
                             {QStringLiteral("msortoffset"), 0},
                             {QStringLiteral("itemoffset"), itemOffset},
                             {QStringLiteral("bsorted"), 0}};
        // Runs every line between the test and the call except Dim lines, which the interpreter is
        // not given.
        for (qsizetype i = unique + 1; i < call; ++i)
            if (!run[i].trimmed().startsWith(QLatin1String("Dim ")))
                vblines::Run(run[i], v);
        EXPECT_EQ(v.value(QStringLiteral("msorted")), 0);
        // Where nFound is used, it must be declared as a local at five tabs.
        if (written.contains(QLatin1String("nFound"))) {
            EXPECT_TRUE(text.contains(QStringLiteral("\t\t\t\t\tDim nFound As Long")));
        }
    }
}

// Add of an unsorted list or a queue stores the item at the caller's position clamped to 1 .. Count + 1,
// and at the end for a position of 0 or less, an empty list included: the generated lines that set
// Index run for every count and position.
TEST_F(ListTemplate, AddClampsThePositionForEveryCount) {
    // expected Index by count (rows) and position -1 .. 5 (columns)
    const int64_t expected[4][7] = {
        {1, 1, 1, 1, 1, 1, 1},
        {2, 2, 1, 2, 2, 2, 2},
        {3, 3, 1, 2, 3, 3, 3},
        {4, 4, 1, 2, 3, 4, 4},
    };
    // Both kinds 3 and 4 must write the same placement lines.
    for (const int32_t kind : {3, 4}) {
        ListClass list(kind);
        VXCodeLines lines;
        T().Add(list.C(), list.M("Add"), lines, list.C().ListKeyAs(), false);
        // Picks the lines that can assign Index; each kind must write exactly two of them.
        const QStringList place =
            lines.ClassCodeText()
                .split(QStringLiteral("\r\n"))
                .filter(QRegularExpression(QString::fromLatin1(R"(^\s*If .* Then Index = )")));
        ASSERT_EQ(place.size(), 2) << "kind " << kind;
        // Worked example: with count 2, position 1 stays 1, while positions 0 and 5 both become 3,
        // which is Count + 1.
        for (int64_t count = 0; count <= 3; ++count) {
            for (int64_t position = -1; position <= 5; ++position) {
                vblines::Variables variables{{QStringLiteral("index"), position},
                                             {QStringLiteral("mcount"), count}};
                // The two lines run in the order they appear in the text, so the second acts on
                // the first's result.
                for (const QString& line : place)
                    vblines::Run(line, variables);
                // The column is position + 1, so position -1 reads column 0.
                EXPECT_EQ(variables.value(QStringLiteral("index")), expected[count][position + 1])
                    << "kind " << kind << ", count " << count << ", position " << position;
            }
        }
    }
}

} // namespace
