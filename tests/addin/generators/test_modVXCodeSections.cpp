/*
 * Tests the writers that generate VB code sections for a component model. Each test builds
 * components and members through the generator fixture, then calls an Insert* writer at a line of
 * a VXCodeLines buffer or of a code module. It checks the returned line count and the text against
 * golden files, exact lines, or the order of certain lines. WriteAll runs every writer twice, once
 * into a buffer and once into a module seeded with the same two lines, so both kinds of line
 * target must give the same result. Other tests cross-check the entry numbers of the property-bag
 * write and read bodies, run one generated line through a small interpreter, and tie the section
 * table's indents to what the registry writes.
 */
#include "GeneratorFixture.h"
#include "GoldenText.h"
#include "VBLines.h"

#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/generators/modVXCodeSections.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/VXGeneratorRegistry.h"
#include "platform/ide/VBIDE.h"
#include "platform/runtime/VBError.h"

#include <QRegularExpression>

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace modVXCode;
using modVexlaneMain::TypeCode;

using Writer = std::function<int32_t(int32_t Line, vb::ILineTarget& target)>;

// Pairs a label with a writer. The label appears in gtest traces and in the golden output. The
// writer inserts at the given line of any line target and returns how many lines it inserted.
struct Call {
    QString label;
    Writer write;
};

// Fixture with helpers that build the model components several tests share, plus a helper that
// runs writers against both kinds of line target. It holds a reference to every project it creates
// for the rest of the test.
class Sections : public genfixture::GeneratorTest {
protected:
    // A class module of the environment stand-in holding the given lines.
    std::shared_ptr<VBIDE::CodeModule> NewModule(const QString& text) {
        auto project = VBIDE::VBProject::New();
        // The project is stored in projects and only its module is returned, so the fixture still
        // holds the project after this call ends.
        projects.push_back(project);
        auto module = project->VBComponents()->Add(VBIDE::ComponentType::ClassModule)->CodeModule();
        // The text is loaded in one call, so callers that want several lines pass them joined with
        // \r\n, as WriteAll does.
        module->AddFromString(text);
        return module;
    }

    // Runs each writer between two lines of a code buffer and of a code module; both must come out
    // the same. The result lists each call with the lines it inserted.
    QString WriteAll(const std::vector<Call>& calls) {
        QStringList out;
        for (const Call& call : calls) {
            SCOPED_TRACE(call.label.toStdString());
            // Position 0 of pTxt appends. The buffer therefore holds 'above, then 'below, which
            // are the same two lines the module below is seeded with.
            VXCodeLines buffer;
            buffer.pTxt(0, "'above");
            buffer.pTxt(0, "'below");
            const int32_t count = call.write(2, buffer);
            // The returned count must equal the number of lines actually added, which is the
            // buffer's count less the two seed lines.
            EXPECT_EQ(count, buffer.Count() - 2);
            auto module = NewModule(QStringLiteral("'above\r\n'below"));
            // The same writer runs again on a module. It must report the same count, so its output
            // must not depend on which kind of target it writes to.
            EXPECT_EQ(call.write(2, *module), count);
            // Lines(1, CountOfLines) reads back the whole module, and that text must equal the
            // buffer's joined text line for line.
            EXPECT_EQ(module->Lines(1, module->CountOfLines()), buffer.ClassCodeText())
                << "a code module receives the same text";
            // Each call's block in the golden text opens with a header naming the call and its
            // count. For example, a writer that inserted three lines for the label Event gives the
            // header '=== Event: 3 lines.
            out << QStringLiteral("'=== %1: %2 lines").arg(call.label).arg(count);
            // Splitting at \r\n and taking count lines from index 1 skips 'above and stops before
            // 'below, leaving only the inserted lines. With a count of 0, the block is the header
            // alone.
            out << buffer.ClassCodeText().split(QStringLiteral("\r\n")).mid(1, count);
        }
        // The blocks of all calls become one text, so a single golden file covers a whole test.
        return goldentext::JoinLines(out);
    }

    // The bag's read and write bodies of a new class of the given kind whose class data are A (Long),
    // X of `type` and Z (Long).
    std::pair<QString, QString> BagBodiesAroundX(const char* type, int32_t kind) {
        // The component name joins the type and the kind, for example HolderStdPicture7, so each
        // case of a loop gets a component of its own.
        auto holder =
            AddComponent(QStringLiteral("Holder%1%2").arg(QLatin1String(type)).arg(kind), kind, false);
        // X sits between A and Z. This lets the tests see whether the member after X keeps its
        // entry number, which is 3 in the numbered bags.
        AddMember(*holder, "A", "Class_Data", "Long");
        AddMember(*holder, "X", "Class_Data", QLatin1String(type));
        AddMember(*holder, "Z", "Class_Data", "Long");
        VXCodeLines read;
        InsertPropBagReadBody(1, *holder, read, 0);
        VXCodeLines written;
        InsertPropBagWriteBody(1, *holder, written, 0);
        return {read.ClassCodeText(), written.ClassCodeText()};
    }

    // A plain class with class data members of every type class, members that are not written, an
    // event and two implemented interfaces.
    std::shared_ptr<VXComponent> Account() {
        // Customer is added first so that the Owner member's type names a class of the model
        // rather than an unknown type.
        AddComponent("Customer", 7);
        auto account = AddComponent("Account", 7);
        AddMember(*account, "Size", "Class_Data", "Long");
        AddMember(*account, "Name", "Class_Data", "String");
        AddMember(*account, "Owner", "Class_Data", "Customer");
        AddMember(*account, "Tag", "Class_Data", "Variant");
        // Hidden and Legacy differ from Size only in their trailing numeric arguments; those
        // arguments make them the members that are not written.
        AddMember(*account, "Hidden", "Class_Data", "Long", 2, 0);
        AddMember(*account, "Legacy", "Class_Data", "Long", 2, 1, 0);
        // Updated is given an argument list so the event writer has arguments to emit, while
        // Closed below has none.
        auto updated = AddMember(*account, "Updated", "Event", "", 4);
        updated->Arguments("ByVal Amount As Long");
        AddMember(*account, "Closed", "Event", "", 4, 0);
        // Two names go into the implemented list, so the Implements writer is given a list of more
        // than one entry.
        account->ImplementedList()->AddItem(QStringLiteral("IVXPropertyBag"));
        account->ImplementedList()->AddItem(QStringLiteral("propertybag"));
        return account;
    }

    // A keyed list of orders with a class data member and record fields of each type class.
    std::shared_ptr<VXComponent> Orders() {
        // Customer is added before Buyer is typed with it, so Buyer is a record field of a class
        // of the model.
        AddComponent("Customer", 7);
        auto orders = AddComponent("Orders", 2);
        AddMember(*orders, "Title", "Class_Data", "String");
        // Price, Buyer and Note give record fields of a value type, a model class and Variant.
        // Draft's trailing arguments make it a field that is not written.
        AddMember(*orders, "Price", "List_Data", "Currency");
        AddMember(*orders, "Buyer", "List_Data", "Customer");
        AddMember(*orders, "Note", "List_Data", "Variant");
        AddMember(*orders, "Draft", "List_Data", "Long", 2, 0);
        return orders;
    }

    // One reference for every project NewModule creates, held until the fixture is destroyed.
    std::vector<std::shared_ptr<VBIDE::VBProject>> projects;
};

// Runs every section writer that applies to a plain class against Account and compares the
// combined output with one golden file.
TEST_F(Sections, PlainClass) {
    auto account = Account();
    VXComponent& c = *account;
    // The numeric argument and the mode choose between the text for a new module and the text for
    // an update. For example, the copy section uses 2 when new and 1 when updating, which matches
    // the section table checked at the end of this file.
    const std::vector<Call> calls = {
        {"ClassMemberInit",
         [&](int32_t l, vb::ILineTarget& t) { return InsertClassMemberLines(l, c, t, 0, SectionMode::Declare); }},
        {"ClassMemberNull",
         [&](int32_t l, vb::ILineTarget& t) { return InsertClassMemberLines(l, c, t, 2, SectionMode::Clear); }},
        {"StdMemberInit", [&](int32_t l, vb::ILineTarget& t) { return InsertStdMemberLines(l, c, t, 0, SectionMode::Declare); }},
        {"StdMember clearing",
         [&](int32_t l, vb::ILineTarget& t) { return InsertStdMemberLines(l, c, t, 0, SectionMode::Clear); }},
        {"ClassMemberCopyTo new",
         [&](int32_t l, vb::ILineTarget& t) { return InsertClassMemberCopyLines(l, c, t, 2, SectionMode::CopyFrom); }},
        {"ClassMemberCopyTo update",
         [&](int32_t l, vb::ILineTarget& t) { return InsertClassMemberCopyLines(l, c, t, 1, SectionMode::CopyFrom); }},
        {"ClassMemberCopyFrom new",
         [&](int32_t l, vb::ILineTarget& t) { return InsertClassMemberCopyLines(l, c, t, 2, SectionMode::CopyItemValue); }},
        {"ClassMemberCopyFrom update",
         [&](int32_t l, vb::ILineTarget& t) { return InsertClassMemberCopyLines(l, c, t, 1, SectionMode::CopyItemValue); }},
        {"DataCopyTo of a plain class",
         [&](int32_t l, vb::ILineTarget& t) { return InsertDataMemberCopyLines(l, c, t, 2, SectionMode::CopyFrom); }},
        {"Event", [&](int32_t l, vb::ILineTarget& t) { return InsertEventDeclarations(l, c, t); }},
        {"Implement", [&](int32_t l, vb::ILineTarget& t) { return InsertImplementsLines(l, c, t); }},
        {"PropBagReadProp new",
         [&](int32_t l, vb::ILineTarget& t) { return InsertPropBagReadBody(l, c, t, 0); }},
        {"PropBagWriteProp update",
         [&](int32_t l, vb::ILineTarget& t) { return InsertPropBagWriteBody(l, c, t, 1); }},
    };
    // A change in the text of any one writer fails this single comparison. The per-call trace from
    // WriteAll names the writer only for the count and module checks.
    EXPECT_TRUE(goldentext::MatchesGolden("sections_plain_class.txt", WriteAll(calls)));
}

TEST_F(Sections, KeyedList) {
    auto orders = Orders();
    VXComponent& c = *orders;
    // keyAs holds the key member's declaration text. modVarType and modMemberName split it into
    // the type code and the name that the prologue and comparison writers take.
    const QString keyAs = c.ListKeyAs();
    const std::vector<Call> calls = {
        {"DataInit new",
         [&](int32_t l, vb::ILineTarget& t) { return InsertDataMemberLines(l, c, t, 1, SectionMode::Declare, ""); }},
        {"DataInit update",
         [&](int32_t l, vb::ILineTarget& t) { return InsertDataMemberLines(l, c, t, 2, SectionMode::Declare, ""); }},
        {"DataNull",
         [&](int32_t l, vb::ILineTarget& t) { return InsertDataMemberLines(l, c, t, 1, SectionMode::Clear, "Index"); }},
        {"DataCopyTo new",
         [&](int32_t l, vb::ILineTarget& t) { return InsertDataMemberCopyLines(l, c, t, 2, SectionMode::CopyFrom); }},
        {"DataCopyTo update",
         [&](int32_t l, vb::ILineTarget& t) { return InsertDataMemberCopyLines(l, c, t, 1, SectionMode::CopyFrom); }},
        {"DataCopyFrom new",
         [&](int32_t l, vb::ILineTarget& t) { return InsertDataMemberCopyLines(l, c, t, 2, SectionMode::CopyItemValue); }},
        {"ClassMemberCopyTo new",
         [&](int32_t l, vb::ILineTarget& t) { return InsertClassMemberCopyLines(l, c, t, 2, SectionMode::CopyFrom); }},
        {"ClassMemberCopyFrom new",
         [&](int32_t l, vb::ILineTarget& t) { return InsertClassMemberCopyLines(l, c, t, 2, SectionMode::CopyItemValue); }},
        {"StdMemberInit", [&](int32_t l, vb::ILineTarget& t) { return InsertStdMemberLines(l, c, t, 0, SectionMode::Declare); }},
        {"ObjectRequired",
         [&](int32_t l, vb::ILineTarget& t) {
             // What the prologue writes depends only on the key's type code, as the prologue
             // checks in SearchComparisonAndObjectPrologueByKeyType show; a key type that needs
             // none still gives a header line in the golden text.
             return InsertObjPtrPrologue(l, t, modVexlaneMain::modVarType(keyAs), modMemberName(keyAs));
         }},
        {"Compare",
         [&](int32_t l, vb::ILineTarget& t) {
             // The comparison lines depend on the key's type code, and ListKey supplies the name
             // that is compared.
             return InsertSearchCompareLines(l, t, modVexlaneMain::modVarType(keyAs), c.ListKey());
         }},
        {"SortBy", [&](int32_t l, vb::ILineTarget& t) { return InsertSortByCases(l, c, t, 1); }},
        {"PropBagReadProp new",
         [&](int32_t l, vb::ILineTarget& t) { return InsertPropBagReadBody(l, c, t, 0); }},
        {"PropBagWriteProp new",
         [&](int32_t l, vb::ILineTarget& t) { return InsertPropBagWriteBody(l, c, t, 0); }},
    };
    EXPECT_TRUE(goldentext::MatchesGolden("sections_keyed_list.txt", WriteAll(calls)));
}

// Covers Lookup, of kind 1, whose read body rebuilds a hash table, and Names, of kind 3, whose
// Item member is given a String return type.
TEST_F(Sections, HashedCollectionAndList) {
    auto lookup = AddComponent("Lookup", 1);
    AddMember(*lookup, "Weight", "List_Data", "Double");
    auto names = AddComponent("Names", 3);
    // Setting the return type of the component's Item member to String fixes the type that
    // DataInit, SortBy and the read body use for it.
    names->Item(QStringLiteral("Item"))->ReturnType(QStringLiteral("String"));
    VXComponent& h = *lookup;
    VXComponent& n = *names;
    const std::vector<Call> calls = {
        {"Lookup SortBy", [&](int32_t l, vb::ILineTarget& t) { return InsertSortByCases(l, h, t, 1); }},
        {"Lookup PropBagReadProp",
         [&](int32_t l, vb::ILineTarget& t) { return InsertPropBagReadBody(l, h, t, 0); }},
        {"Lookup PropBagWriteProp",
         [&](int32_t l, vb::ILineTarget& t) { return InsertPropBagWriteBody(l, h, t, 0); }},
        {"Names DataInit",
         [&](int32_t l, vb::ILineTarget& t) { return InsertDataMemberLines(l, n, t, 1, SectionMode::Declare, ""); }},
        {"Names SortBy", [&](int32_t l, vb::ILineTarget& t) { return InsertSortByCases(l, n, t, 1); }},
        {"Names PropBagReadProp",
         [&](int32_t l, vb::ILineTarget& t) { return InsertPropBagReadBody(l, n, t, 1); }},
    };
    EXPECT_TRUE(goldentext::MatchesGolden("sections_collection_and_list.txt", WriteAll(calls)));
}

// Checks the order of steps in the hashed collection's read body by comparing the indexes of
// single lines: the array is resized, the records are read back, and then the hash table is
// rebuilt.
TEST_F(Sections, HashedCollectionReadsItsRecordsBackAndRebuildsTheHashTable) {
    auto lookup = AddComponent("Lookup", 1);
    VXCodeLines body;
    InsertPropBagReadBody(1, *lookup, body, 0);
    const QStringList lines = body.ClassCodeText().split("\r\n");
    const auto at = [&](const QString& line) { return lines.indexOf(line); };
    const qsizetype redim = at("\t\tReDim  DataArr(1 To mCount) as LookupUdt");
    const qsizetype copyLoop = at("\t\t'Read VBDataTypes into List from Variant Arrays");
    const qsizetype rebuild = at("\t\tHashTableReBuild mCount + mGranularity");
    // indexOf gives -1 for a missing line, so each of these assertions also proves its line is
    // present. Each later check compares with the index found before it.
    ASSERT_GT(redim, 0);
    ASSERT_GT(copyLoop, redim) << "the records are read back";
    ASSERT_GT(rebuild, copyLoop) << "then the hash table is rebuilt for them";
    // The body ends inside its If block, so the last line is that block's End If at one tab.
    EXPECT_EQ(lines.last(), "\tEnd If") << "inside the block that runs only when records were stored";

    VXCodeLines written;
    InsertPropBagWriteBody(1, *lookup, written, 0);
    // The Key, HashCode and HashIndex arrays are each written at an entry counted from nCount and
    // read back from an entry counted from nCount, so both bodies use the same numbering for the
    // hash table's arrays.
    for (const char* field : {"Key", "HashCode", "HashIndex"}) {
        const QString name = QString::fromLatin1(field);
        EXPECT_TRUE(
            written.ClassCodeText().contains("PropBag.WriteProperty \"\", " + name + "Arr, , nCount + "))
            << field;
        EXPECT_TRUE(
            body.ClassCodeText().contains("\t\t" + name + "Arr = PropBag.ReadProperty(\"\", , nCount + "))
            << field;
    }
}

TEST_F(Sections, PropertyBagEntriesOfWriteAndReadAgree) {
    // Pairs is given members whose roles are Compare, Changed and Key, plus an Object record
    // field. Its bag therefore has both class-level entries and per-record object entries.
    auto list = AddComponent("Pairs", 2, false);
    AddMember(*list, "Compare", "Compare", "Long");
    AddMember(*list, "Changed", "Changed", "Boolean");
    AddMember(*list, "Key", "Key", "String");
    AddMember(*list, "Item", "List_Data", "Object");
    VXCodeLines write;
    VXCodeLines read;
    InsertPropBagWriteBody(1, *list, write, 0);
    InsertPropBagReadBody(1, *list, read, 0);
    const QStringList w = write.ClassCodeText().split("\r\n");
    const QStringList r = read.ClassCodeText().split("\r\n");
    // Entries 1 and 2 the class-level members, 3 mCount, from 4 each record's objects, then the arrays.
    for (const char* line :
         {"\tPropBag.WriteProperty \"\", mChanged, , 1", "\tPropBag.WriteProperty \"\", mCompare, , 2",
          "\tPropBag.WriteProperty \"\", mCount, , 3", "\tnCount = 4",
          "\t\t\tPropBag.WriteProperty \"\", .Item, , nCount + 0", "\t\tnCount = nCount + 1",
          "\tPropBag.WriteProperty \"\", KeyArr, , nCount + 0"})
        EXPECT_TRUE(w.contains(QString::fromUtf8(line))) << line;
    // The read side must use the same numbers as the write side, with mCount read with a default
    // of 0. These lines sit one tab deeper than the written ones because they run inside the read
    // body's block.
    for (const char* line :
         {"\tmChanged = PropBag.ReadProperty(\"\", , 1)", "\tmCompare = PropBag.ReadProperty(\"\", , 2)",
          "\tmCount = PropBag.ReadProperty(\"\", 0, 3)", "\t\tnCount = 4",
          "\t\t\t\tIf PropBag.PropIsObject(nCount + 0) Then Set .Item = PropBag.ReadProperty(\"\", , nCount "
          "+ 0)",
          "\t\t\tnCount = nCount + 1", "\t\tKeyArr = PropBag.ReadProperty(\"\", , nCount + 0)"})
        EXPECT_TRUE(r.contains(QString::fromUtf8(line))) << line;

    // Values has no object field, so no per-record object entries come before the arrays. With
    // nCount = 2, ItemArr lands on entry 2 and KeyArr on entry 3.
    auto values = AddComponent("Values", 2, false);
    AddMember(*values, "Key", "Key", "String");
    AddMember(*values, "Item", "List_Data", "Long");
    VXCodeLines valuesRead;
    InsertPropBagReadBody(1, *values, valuesRead, 0);
    const QStringList v = valuesRead.ClassCodeText().split("\r\n");
    EXPECT_TRUE(v.contains("\t\tnCount = 2")) << "without objects the arrays start at entry n + 2";
    EXPECT_TRUE(v.contains("\t\tItemArr = PropBag.ReadProperty(\"\", , nCount + 0)"));
    EXPECT_TRUE(v.contains("\t\tKeyArr = PropBag.ReadProperty(\"\", , nCount + 1)"));
}

// A kind 7 class reads and writes its members by property name, so no entry numbers appear in its
// lines.
TEST_F(Sections, PlainClassPropertyBagReadsByName) {
    auto shape = AddComponent("Shape", 7, false);
    shape->Sorted(false);
    AddMember(*shape, "Size", "Class_Data", "Long");
    AddMember(*shape, "Parent", "Class_Data", "Object");
    VXCodeLines read;
    // The count of 4 is made of the leading empty line, the heading and one line for each of the
    // two members.
    EXPECT_EQ(InsertPropBagReadBody(1, *shape, read, 0), 4);
    EXPECT_EQ(read.ClassCodeText(),
              "\r\n'Read Class Property Data\r\n"
              "\tmSize = PropBag.ReadProperty(\"Size\" )\r\n"
              "\tIf PropBag.PropIsObject(\"Parent\") Then Set mParent = PropBag.ReadProperty(\"Parent\" )");
    VXCodeLines written;
    // An indent of 1 gives the member lines two tabs, one more than the read body's with 0, while
    // the heading keeps none.
    EXPECT_EQ(InsertPropBagWriteBody(1, *shape, written, 1), 4);
    EXPECT_EQ(written.ClassCodeText(), "\r\n'Class Property Data\r\n"
                                       "\t\tPropBag.WriteProperty \"Size\", mSize\r\n"
                                       "\t\tPropBag.WriteProperty \"Parent\", mParent");
}

// A member of a type the bag refuses whenever it is set (28502) is left out of both bodies with a
// comment. By name nothing else changes; by number its entry is written empty, so the members after
// it keep their numbers and streams written earlier read the same.
TEST_F(Sections, PropertyBagLeavesOutWhatItCannotStore) {
    // read and write are substrings each body must contain. For kind 2, write also includes the
    // empty entry that keeps number 2.
    struct Case {
        const char* type;
        int32_t kind;
        const char* read;
        const char* write;
    };
    const Case cases[] = {
        {"StdPicture", 7, "\t'mX holds a StdPicture, which the property bag cannot store",
         "\t'mX holds a StdPicture, which the property bag cannot store"},
        {"Collection", 7, "\t'mX holds a Collection, which the property bag cannot store",
         "\t'mX holds a Collection, which the property bag cannot store"},
        {"Form", 2, "\t'mX holds a Form, which the property bag cannot store",
         "\t'mX holds a Form, which the property bag cannot store\r\n\tPropBag.WriteProperty \"\", Empty, , "
         "2"},
        {"Control", 2, "\t'mX holds a Control, which the property bag cannot store",
         "\t'mX holds a Control, which the property bag cannot store\r\n\tPropBag.WriteProperty \"\", Empty, "
         ", 2"},
        {"Plain", 7, "\t'mX holds a Plain, which does not implement IVXPropertyBag",
         "\t'mX holds a Plain, which does not implement IVXPropertyBag"},
        {"Plain", 2, "\t'mX holds a Plain, which does not implement IVXPropertyBag",
         "\t'mX holds a Plain, which does not implement IVXPropertyBag\r\n\tPropBag.WriteProperty \"\", "
         "Empty, "
         ", 2"},
    };
    // Plain is a class of the model without IVXPropertyBag in its implemented list. X typed as
    // Plain is therefore refused for that reason, not as a type the bag cannot store.
    AddComponent("Plain", 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const auto [readText, writeText] = BagBodiesAroundX(c.type, c.kind);
        EXPECT_TRUE(readText.contains(QLatin1String(c.read))) << readText.toStdString();
        EXPECT_TRUE(writeText.contains(QLatin1String(c.write))) << writeText.toStdString();
        // Under either kind, X must be neither assigned from the bag nor passed to it.
        EXPECT_FALSE(readText.contains(QStringLiteral("mX =")));
        EXPECT_FALSE(writeText.contains(QStringLiteral(", mX")));
        // Kind 2 numbers its entries, so Z must still be read and written at 3 after X's empty
        // entry 2. Kind 7 reads Z by its name, which a left-out member cannot shift.
        if (c.kind == 2) {
            EXPECT_TRUE(readText.contains(QStringLiteral("\tmZ = PropBag.ReadProperty(\"\", , 3)")));
            EXPECT_TRUE(writeText.contains(QStringLiteral("\tPropBag.WriteProperty \"\", mZ, , 3")));
        } else {
            EXPECT_TRUE(readText.contains(QStringLiteral("\tmZ = PropBag.ReadProperty(\"Z\" )")));
        }
    }
}

// Without a default object the bag re-creates a stored object by its class name, which only a public
// creatable class allows: a member of a class of the model that implements IVXPropertyBag is read into
// a new object of its class, and a stored Nothing stays Nothing. A member typed with an interface or
// with an object type from outside the model may hold any object: it is stored and read as before.
TEST_F(Sections, ObjectsOfTheModelsClassesAreReadIntoAnObjectOfTheirClass) {
    struct Case {
        const char* type;
        int32_t kind;
        const char* read;
        const char* write;
    };
    // Each expected read text tests the stored object's name against vbCr before choosing between
    // Nothing and a new object of the class. IFace and Object keep the single guarded line.
    const Case cases[] = {
        {"Stored", 7,
         "\tIf PropBag.PropIsObject(\"X\") Then\r\n\t\tIf PropBag.ObjName(\"X\") = vbCr Then Set mX = "
         "Nothing Else Set mX = PropBag.ReadProperty(\"X\", New Stored)\r\n\tEnd If\r\n",
         "\tPropBag.WriteProperty \"X\", mX\r\n"},
        {"Stored", 2,
         "\tIf PropBag.PropIsObject(2) Then\r\n\t\tIf PropBag.ObjName(2) = vbCr Then Set mX = Nothing Else "
         "Set mX = PropBag.ReadProperty(\"\", New Stored, 2)\r\n\tEnd If\r\n",
         "\tPropBag.WriteProperty \"\", mX, , 2\r\n"},
        {"IFace", 7, "\tIf PropBag.PropIsObject(\"X\") Then Set mX = PropBag.ReadProperty(\"X\" )\r\n",
         "\tPropBag.WriteProperty \"X\", mX\r\n"},
        {"IFace", 2, "\tIf PropBag.PropIsObject(2) Then Set mX = PropBag.ReadProperty(\"\", , 2)\r\n",
         "\tPropBag.WriteProperty \"\", mX, , 2\r\n"},
        {"Object", 7, "\tIf PropBag.PropIsObject(\"X\") Then Set mX = PropBag.ReadProperty(\"X\" )\r\n",
         "\tPropBag.WriteProperty \"X\", mX\r\n"},
    };
    // Stored implements IVXPropertyBag, so a member of that type is read into New Stored. IFace is
    // added as kind 6, and Object is not a class of the model.
    AddComponent("Stored", 7)->ImplementedList()->AddItem(QStringLiteral("IVXPropertyBag"));
    AddComponent("IFace", 6, false);
    for (const Case& c : cases) {
        // Both type and kind go into the trace, because Stored and IFace each appear under two
        // kinds.
        SCOPED_TRACE(std::string(c.type) + " in kind " + std::to_string(c.kind));
        const auto [readText, writeText] = BagBodiesAroundX(c.type, c.kind);
        EXPECT_TRUE(readText.contains(QLatin1String(c.read))) << readText.toStdString();
        EXPECT_TRUE(writeText.contains(QLatin1String(c.write))) << writeText.toStdString();
    }
}

// A record field the bag refuses whenever it is set keeps its entry in the records' numbering, written
// empty, and is not read back. The bag stores an object of a class through the class's IVXPropertyBag,
// so a class of the model without it is refused, and a class with it, an interface, or an object type
// the model does not know, is stored; an object of a class of the model is read into a new one.
TEST_F(Sections, RecordFieldsTheBagCannotStoreKeepTheirEntriesEmpty) {
    struct Case {
        const char* type;
        const char* reason; // nullptr: stored
    };
    const Case cases[] = {
        {"StdPicture", "'.X holds a StdPicture, which the property bag cannot store"},
        {"Collection", "'.X holds a Collection, which the property bag cannot store"},
        {"Form", "'.X holds a Form, which the property bag cannot store"},
        {"Control", "'.X holds a Control, which the property bag cannot store"},
        {"Plain", "'.X holds a Plain, which does not implement IVXPropertyBag"},
        {"Stored", nullptr},
        {"IFace", nullptr},
        {"Object", nullptr},
    };
    AddComponent("Plain", 7);
    AddComponent("Stored", 7)->ImplementedList()->AddItem(QStringLiteral("IVXPropertyBag"));
    AddComponent("IFace", 6, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The type goes into the component name so each case gets a new component with the same
        // four fields.
        auto rows = AddComponent(QStringLiteral("Rows%1").arg(QLatin1String(c.type)), 2, false);
        AddMember(*rows, "Key", "Key", "String");
        // A and Z are Variant fields on each side of X, so in every record X takes offset 1 and Z
        // offset 2, whatever X's type is.
        AddMember(*rows, "A", "List_Data", "Variant");
        AddMember(*rows, "X", "List_Data", QLatin1String(c.type));
        AddMember(*rows, "Z", "List_Data", "Variant");
        VXCodeLines read;
        InsertPropBagReadBody(1, *rows, read, 0);
        VXCodeLines written;
        InsertPropBagWriteBody(1, *rows, written, 0);
        const QStringList r = read.ClassCodeText().split("\r\n");
        const QStringList w = written.ClassCodeText().split("\r\n");
        // Z stays at offset 2 and each record still advances nCount by 3, also when X is refused,
        // so the record numbering does not change with X's type.
        EXPECT_TRUE(w.contains("\t\t\tPropBag.WriteProperty \"\", .Z, , nCount + 2"));
        EXPECT_TRUE(w.contains("\t\tnCount = nCount + 3"));
        EXPECT_TRUE(r.contains("\t\t\tnCount = nCount + 3"));
        EXPECT_TRUE(r.contains(
            "\t\t\t\tIf PropBag.PropIsObject(nCount + 2) Then Set .Z = PropBag.ReadProperty(\"\", , "
            "nCount + 2) Else .Z = PropBag.ReadProperty(\"\", , nCount + 2)"));
        // The pattern matches the write at offset 1 whatever value it writes, X or Empty. Both
        // branches can then check that line and the one before it.
        const qsizetype written1 =
            w.indexOf(QRegularExpression(R"(^\t\t\tPropBag.WriteProperty "", \S+, , nCount \+ 1$)"));
        ASSERT_GT(written1, 0);
        // readsX is true if any read line assigns to .X, with or without Set.
        const bool readsX = r.filter(QRegularExpression(R"(\.X = )")).size() > 0;
        if (c.reason) {
            // For a refused field, the reason comment stands on the line just before its empty
            // write.
            EXPECT_EQ(w[written1 - 1], "\t\t\t" + QLatin1String(c.reason));
            EXPECT_EQ(w[written1], "\t\t\tPropBag.WriteProperty \"\", Empty, , nCount + 1");
            EXPECT_TRUE(r.contains("\t\t\t\t" + QLatin1String(c.reason)));
            EXPECT_FALSE(readsX);
        } else {
            EXPECT_EQ(w[written1], "\t\t\tPropBag.WriteProperty \"\", .X, , nCount + 1");
            EXPECT_TRUE(readsX);
        }
        // Only Stored, a class of the model with IVXPropertyBag, is read into a new object of its
        // class; for every other case this text must be absent.
        const QString intoItsClass =
            "\t\t\t\tIf PropBag.PropIsObject(nCount + 1) Then\r\n\t\t\t\t\tIf "
            "PropBag.ObjName(nCount + 1) = vbCr Then Set .X = Nothing Else Set .X = "
            "PropBag.ReadProperty(\"\", New Stored, nCount + 1)\r\n\t\t\t\tEnd If\r\n";
        EXPECT_EQ(read.ClassCodeText().contains(intoItsClass), c.type == std::string("Stored"));
    }
}

// A record field or member of a record type takes an empty record of its type when it is cleared, so
// a record freed by Remove or Clear hands no values to the next one: one local per record type,
// declared in the section before the lines that use it.
TEST_F(Sections, ClearingSectionsResetRecordsToAnEmptyRecord) {
    // The lookup given to the scope resolves TRec and TSpan, in any letter case, to project record
    // types, and every other name to no type.
    const modVexlaneMain::ProjectTypeScope types([](const QString& sName) -> std::optional<TypeCode> {
        if (sName.compare("TRec", Qt::CaseInsensitive) == 0 ||
            sName.compare("TSpan", Qt::CaseInsensitive) == 0)
            return TypeCode::ProjectRecord;
        return std::nullopt;
    });
    auto diary = AddComponent("Diary", 2);
    // When and Since share TRec, so one local must serve both. Spans is an array of TSpan and is
    // cleared with Erase instead of a local.
    AddMember(*diary, "When", "List_Data", "TRec");
    AddMember(*diary, "Since", "List_Data", "TRec");
    AddMember(*diary, "Span", "List_Data", "TSpan");
    AddMember(*diary, "Spans", "List_Data", "TSpan()");
    AddMember(*diary, "Stamp", "Class_Data", "TRec");
    AddMember(*diary, "Size", "Class_Data", "Long");
    VXComponent& c = *diary;
    struct Case {
        const char* section;
        std::function<int32_t(VXCodeLines&)> write;
        std::vector<const char*> declarations;
        std::vector<const char*> clears;
    };
    // The DataNull case also expects Key to be cleared to vbNullString, although no Key member is
    // added here; it comes with the kind 2 component.
    const Case cases[] = {
        {"DataNull",
         [&](VXCodeLines& b) { return InsertDataMemberLines(1, c, b, 1, SectionMode::Clear, "Index"); },
         {"\t\tDim vxEmpty_TRec As TRec", "\t\tDim vxEmpty_TSpan As TSpan"},
         {"\t\tDataArr(Index).When = vxEmpty_TRec", "\t\tDataArr(Index).Since = vxEmpty_TRec",
          "\t\tDataArr(Index).Span = vxEmpty_TSpan", "\t\tErase DataArr(Index).Spans",
          "\t\tDataArr(Index).Key = vbNullString"}},
        {"ClassMemberNull",
         [&](VXCodeLines& b) { return InsertClassMemberLines(1, c, b, 2, SectionMode::Clear); },
         {"\t\tDim vxEmpty_TRec As TRec"},
         {"\t\tmStamp = vxEmpty_TRec", "\t\tmSize = 0"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.section);
        VXCodeLines buffer;
        k.write(buffer);
        const QStringList lines = buffer.ClassCodeText().split("\r\n");
        // The number of Dim lines must equal the number of expected declarations, so a record type
        // used by two fields still gets only one local.
        EXPECT_EQ(lines.filter(QRegularExpression("^\\s*Dim ")).size(), qsizetype(k.declarations.size()));
        // The declarations must be the first lines of the section, in the order listed.
        for (size_t i = 0; i < k.declarations.size(); ++i)
            EXPECT_EQ(lines.value(qsizetype(i)), QLatin1String(k.declarations[i]));
        // Each clearing line must come after the declarations, because its index must be at least
        // their count.
        for (const char* line : k.clears)
            EXPECT_GE(lines.indexOf(QLatin1String(line)), qsizetype(k.declarations.size())) << line;
        // Neither section may contain text saying that records keep their values.
        EXPECT_FALSE(buffer.ClassCodeText().contains("keep their values"));
    }
}

// Records read from a stream come in the order they were saved in, which may be that of another sort
// field: a list that can sort puts them in the order of its base field again once they are read (a
// hashed collection after its hash table is rebuilt), as CopyFrom does, inside the block that runs
// only when records were stored.
TEST_F(Sections, RecordsReadBackAreSortedByTheBaseFieldAgain) {
    struct Case {
        int32_t kind;
        bool removeSortBy;
        const char* sortBy; // nullptr: none
    };
    // Kinds 1 and 2 sort by Key and kind 3 by Item. The last case removes the SortBy member, so no
    // sort line may be written.
    const Case cases[] = {
        {1, false, "\t\tSortBy \"Key\", mSorted"},
        {2, false, "\t\tSortBy \"Key\", mSorted"},
        {3, false, "\t\tSortBy \"Item\", mSorted"},
        {2, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.removeSortBy ? " no SortBy" : ""));
        auto list = AddComponent(QStringLiteral("Read%1%2").arg(c.kind).arg(c.removeSortBy), c.kind);
        // Exists returns the SortBy member's index through its out argument, and the member is
        // removed only when the case asks for it.
        if (int32_t index = 0; c.removeSortBy && list->Exists(QStringLiteral("SortBy"), index))
            list->RemoveAt(index);
        VXCodeLines body;
        InsertPropBagReadBody(1, *list, body, 0);
        const QStringList lines = body.ClassCodeText().split("\r\n");
        // At least three lines are needed, because the checks below read both the last line and
        // the one before it.
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines.last(), "\tEnd If");
        if (!c.sortBy) {
            EXPECT_TRUE(lines.filter("SortBy").isEmpty());
            continue;
        }
        // The SortBy call is the line just before the final End If, so it runs only when records
        // were read.
        EXPECT_EQ(lines[lines.size() - 2], QLatin1String(c.sortBy));
        EXPECT_EQ(lines.filter("SortBy").size(), 2) << "the line and its comment";
        if (c.kind == 1) {
            // For the hashed collection, the rebuild line must come before the sort line at size -
            // 2.
            EXPECT_LT(lines.indexOf("\t\tHashTableReBuild mCount + mGranularity"), lines.size() - 2);
        }
    }
}

// Compare is loaded from a stream and from another list as it was saved; like the Compare setter, the
// section keeps 0 and makes any other value vbTextCompare, since StrComp raises on any other value inside
// the sort's comparer. Run here on the generated lines.
TEST_F(Sections, CompareIsKeptToTheSettersValuesWhereItIsLoaded) {
    auto list = AddComponent("Loads", 2);
    VXComponent& c = *list;
    // Each entry pairs a line that loads mCompare with the writer that emits it: the bag read
    // body, and the copy section as written for a new module.
    const std::pair<const char*, std::function<int32_t(VXCodeLines&)>> loads[] = {
        {"\tmCompare = PropBag.ReadProperty(\"\", , 2)",
         [&](VXCodeLines& b) { return InsertPropBagReadBody(1, c, b, 0); }},
        {"\t\t\tmCompare = .CopyItemValue(0, 2)",
         [&](VXCodeLines& b) { return InsertClassMemberCopyLines(1, c, b, 2, SectionMode::CopyFrom); }},
    };
    // Each pair holds a loaded value and the value it must become: 0 stays 0, and 1, 16, -1 and 2
    // all become 1.
    const std::pair<int64_t, int64_t> values[] = {{0, 0}, {1, 1}, {16, 1}, {-1, 1}, {2, 1}};
    for (const auto& [load, write] : loads) {
        SCOPED_TRACE(load);
        VXCodeLines buffer;
        write(buffer);
        const QStringList lines = buffer.ClassCodeText().split("\r\n");
        const qsizetype at = lines.indexOf(QLatin1String(load));
        ASSERT_GE(at, 0);
        ASSERT_LT(at + 1, lines.size());
        // The clamp is expected on the line right after the load.
        const QString clamp = lines[at + 1];
        EXPECT_EQ(clamp.trimmed(), "If mCompare <> vbBinaryCompare Then mCompare = vbTextCompare");
        // The clamp's indentation, the text before its I, must equal the load's indentation, the
        // text before its m, so both lines belong to the same block.
        EXPECT_EQ(clamp.left(clamp.indexOf(u'I')), lines[at].left(lines[at].indexOf(u'm')));
        for (const auto& [loaded, kept] : values) {
            // Variable names are given in lower case, with vbBinaryCompare as 0 and vbTextCompare
            // as 1, which are their VB values.
            vblines::Variables v{{"mcompare", loaded}, {"vbbinarycompare", 0}, {"vbtextcompare", 1}};
            // Runs the generated If line on these variables. For example, mcompare 16 makes 16 <>
            // 0 true, so it becomes 1, while 0 leaves the line without effect.
            vblines::Run(clamp, v);
            EXPECT_EQ(v.value("mcompare"), kept) << loaded;
        }
    }
}

TEST_F(Sections, WritersWithNothingToWriteLeaveTheMarkersAdjacent) {
    for (int32_t kind : {2, 7}) {
        SCOPED_TRACE(kind);
        // No members are added to these components, so each writer should find nothing to write
        // for either kind.
        auto empty = AddComponent(QStringLiteral("Empty%1").arg(kind), kind, false);
        VXComponent& c = *empty;
        // Each writer inserts at Count() + 1, which is right after the start marker already in the
        // buffer.
        const std::pair<Section, std::function<int32_t(VXCodeLines&)>> sections[] = {
            {Section::ClassMemberInit,
             [&](VXCodeLines& b) { return InsertClassMemberLines(b.Count() + 1, c, b, 0, SectionMode::Declare); }},
            {Section::ClassMemberNull,
             [&](VXCodeLines& b) { return InsertClassMemberLines(b.Count() + 1, c, b, 2, SectionMode::Clear); }},
            {Section::StdMemberInit,
             [&](VXCodeLines& b) { return InsertStdMemberLines(b.Count() + 1, c, b, 0, SectionMode::Declare); }},
            {Section::ClassMemberCopyTo,
             [&](VXCodeLines& b) { return InsertClassMemberCopyLines(b.Count() + 1, c, b, 2, SectionMode::CopyFrom); }},
            {Section::ClassMemberCopyFrom,
             [&](VXCodeLines& b) { return InsertClassMemberCopyLines(b.Count() + 1, c, b, 2, SectionMode::CopyItemValue); }},
            {Section::DataInit,
             [&](VXCodeLines& b) { return InsertDataMemberLines(b.Count() + 1, c, b, 1, SectionMode::Declare, ""); }},
            {Section::DataCopyTo,
             [&](VXCodeLines& b) { return InsertDataMemberCopyLines(b.Count() + 1, c, b, 2, SectionMode::CopyFrom); }},
            {Section::DataNull,
             [&](VXCodeLines& b) { return InsertDataMemberLines(b.Count() + 1, c, b, 1, SectionMode::Clear, "Index"); }},
            {Section::Event, [&](VXCodeLines& b) { return InsertEventDeclarations(b.Count() + 1, c, b); }},
            {Section::Implement, [&](VXCodeLines& b) { return InsertImplementsLines(b.Count() + 1, c, b); }},
            {Section::ObjectRequired,
             [&](VXCodeLines& b) { return InsertObjPtrPrologue(b.Count() + 1, b, TypeCode::String, "Key"); }},
            {Section::SortBy, [&](VXCodeLines& b) { return InsertSortByCases(b.Count() + 1, c, b, 1); }},
        };
        for (const auto& [section, write] : sections) {
            SCOPED_TRACE(SectionName(section).toStdString());
            VXCodeLines buffer;
            {
                // MarkSection writes the start marker now and the end marker when marks leaves the
                // inner braces, so the writer runs between them.
                const auto marks = MarkSection(buffer, section);
                EXPECT_EQ(write(buffer), 0);
            }
            // Adjacent start and end lines show that the writer inserted nothing between the
            // markers.
            EXPECT_EQ(buffer.ClassCodeText(), SectionStartLine(section) + "\r\n" + SectionEndLine(section));
        }
        VXCodeLines body;
        // The read body is never empty: kind 7 still writes its 2 opening lines, and kind 2 writes
        // 17 lines in all.
        EXPECT_EQ(InsertPropBagReadBody(1, c, body, 0), kind == 7 ? 2 : 2 + 3 + 6 + 1 + 4 + 1)
            << "the bodies always write their first two lines";
        // The first 27 characters are the empty first line's \r\n and the 25-character heading.
        EXPECT_EQ(body.ClassCodeText().left(27), "\r\n'Read Class Property Data");
    }
}

TEST_F(Sections, SearchComparisonAndObjectPrologueByKeyType) {
    // Each pair gives a key's type code and the number of comparison lines expected: 6 for Object
    // and Collection, 1 for Variant and String, and 5 for Long and Date.
    const std::pair<TypeCode, int32_t> compares[] = {
        {TypeCode::Object, 6}, {TypeCode::Collection, 6}, {TypeCode::Variant, 1},
        {TypeCode::String, 1}, {TypeCode::Long, 5},       {TypeCode::Date, 5},
    };
    for (const auto& [code, lines] : compares) {
        SCOPED_TRACE(static_cast<int32_t>(code));
        VXCodeLines buffer;
        EXPECT_EQ(InsertSearchCompareLines(1, buffer, code, "Key"), lines);
        // The buffer's count must equal the returned count, so the writer reports exactly what it
        // inserted.
        EXPECT_EQ(buffer.Count(), lines);
    }
    // Keys of an object type, including a model class and a ByVal Collection, get a 3-line
    // prologue, while String and Long keys get none.
    const std::pair<const char*, int32_t> prologues[] = {
        {"Key As Object", 3}, {"Key As Customer", 3}, {"ByVal Key As Collection", 3},
        {"Key As String", 0}, {"Key As Long", 0},
    };
    for (const auto& [keyAs, lines] : prologues) {
        SCOPED_TRACE(keyAs);
        VXCodeLines buffer;
        EXPECT_EQ(InsertObjPtrPrologue(1, buffer, modVexlaneMain::modVarType(keyAs), modMemberName(keyAs)),
                  lines);
    }
    VXCodeLines buffer;
    const QString owner = "Optional ByVal Owner As Object";
    // From "Optional ByVal Owner As Object", the name Owner is taken, so the third prologue line
    // takes ObjPtr of Owner.
    InsertObjPtrPrologue(1, buffer, modVexlaneMain::modVarType(owner), modMemberName(owner));
    EXPECT_EQ(buffer.ClassCodeText(), "Dim nObjPtr As Long\r\nDim Ptr1 As Long\r\nnObjPtr = ObjPtr(Owner)");
}

// Each record field gets a Case with its lower-cased name, its offset in the first record and its
// compare routine. The key field adds a base compare line, giving 3 + 4 = 7 lines.
TEST_F(Sections, SortByCasesOfAKeyedList) {
    auto list = AddComponent("Pairs", 2, false);
    AddMember(*list, "Key", "Key", "String");
    AddMember(*list, "Item", "List_Data", "Long");
    VXCodeLines buffer;
    EXPECT_EQ(InsertSortByCases(1, *list, buffer, 1), 7);
    EXPECT_EQ(buffer.ClassCodeText(), "\tCase \"item\"\r\n"
                                      "\t\tnOffset = VarPtr(DataArr(1).Item)\r\n"
                                      "\t\tmSortAddressPtr = VXGetAddressOfCompare(vbLong)\r\n"
                                      "\tCase \"key\"\r\n"
                                      "\t\tnOffset = VarPtr(DataArr(1).Key)\r\n"
                                      "\t\tmSortAddressPtr = VXGetAddressOfCompare(vbString)\r\n"
                                      "\t\tmSortBasePtr = VXGetAddressOfCompare(vbString)");
}

// A field removed from the design has left the record; a sort case naming it would not compile.
TEST_F(Sections, SortByCasesLeaveOutRemovedFields) {
    auto list = AddComponent("Pairs", 2, false);
    AddMember(*list, "Key", "Key", "String");
    // Status(0) marks Nickname as removed, so only the Key case is left, 4 lines with its base
    // compare line.
    AddMember(*list, "Nickname", "List_Data", "String")->Status(0);
    VXCodeLines buffer;
    EXPECT_EQ(InsertSortByCases(1, *list, buffer, 1), 4);
    EXPECT_FALSE(buffer.ClassCodeText().contains("Nickname"));
}

// Only KeyCode exists and no member has the Key role, so the writer raises a vb::Error after it
// has inserted part of its output.
TEST_F(Sections, SortByFailsClearlyWhenTheKeyMemberIsMissing) {
    auto list = AddComponent("Codes", 2, false);
    AddMember(*list, "KeyCode", "List_Data", "Long");
    VXCodeLines buffer;
    try {
        InsertSortByCases(1, *list, buffer, 1);
        FAIL() << "no error";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), vb::ObjectErrorBase + 28500);
        EXPECT_EQ(error.source(), "InsertSortByCases");
        EXPECT_EQ(error.description(), "There is no item with the vKeyIndex specified.Key = Key");
    }
    EXPECT_EQ(buffer.Count(), 3) << "the lines inserted before the failure stay";
}

TEST_F(Sections, CopyWritersLeaveEveryFlagCleared) {
    auto account = Account();
    // Members are numbered from 1. Each Flag is set first, so the check below shows the copy
    // writer clears every member's flag, not only those it writes.
    for (int32_t i = 1; i <= account->Count(); ++i)
        account->Item(i)->Flag(true);
    VXCodeLines buffer;
    InsertClassMemberCopyLines(1, *account, buffer, 2, SectionMode::CopyFrom);
    for (int32_t i = 1; i <= account->Count(); ++i)
        EXPECT_FALSE(account->Item(i)->Flag()) << account->Item(i)->MemberName().toStdString();
}

TEST_F(Sections, AFailingTargetEndsTheWriterAndReachesTheCaller) {
    auto account = Account();
    auto module = NewModule("'only line");
    EXPECT_THROW(InsertClassMemberLines(5, *account, *module, 0, SectionMode::Declare), vb::Error);
}

// A regenerated section does not stand where the first one did; the templates and the updater both
// take the indent from the section's one row, the updater through the registry.
TEST_F(Sections, EachSectionHasOneIndentForANewModuleAndOneForAnUpdate) {
    struct Row {
        Section section;
        int32_t newTabs;
        int32_t updateTabs;
    };
    // Each row gives the tabs for a new module and for an update. For example, DataInit is written
    // at 1 tab when new and at 2 when updating.
    const Row expected[] = {
        {Section::ClassMemberInit, 0, 0}, {Section::ClassMemberCopyTo, 2, 1}, {Section::ClassMemberCopyFrom, 2, 1},
        {Section::ClassMemberNull, 2, 2}, {Section::Compare, 0, 0},           {Section::DataInit, 1, 2},
        {Section::DataCopyTo, 2, 1},      {Section::DataCopyFrom, 2, 1},      {Section::DataNull, 1, 1},
        {Section::Event, 0, 0},           {Section::Implement, 0, 0},         {Section::ObjectRequired, 0, 0},
        {Section::SortBy, 1, 1},          {Section::StdMemberInit, 0, 0},     {Section::PropBagReadProp, 0, 1},
        {Section::PropBagWriteProp, 0, 1},
    };
    const auto table = SectionTable();
    // The table must list exactly these sections, in this order, since rows are compared by
    // position.
    ASSERT_EQ(table.size(), std::size(expected));
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(SectionName(expected[i].section).toStdString());
        EXPECT_EQ(table[i].section, expected[i].section);
        EXPECT_EQ(table[i].newTabs, expected[i].newTabs);
        EXPECT_EQ(table[i].updateTabs, expected[i].updateTabs);
    }

    auto orders = Orders();
    struct Written {
        Section section;
        SectionUse use;
        const char* first;
    };
    // Buyer's line has two tabs when new and three on update, one tab deeper than DataInit's row,
    // while the copy and read sections step the other way.
    const Written written[] = {
        {Section::DataInit, SectionUse::NewModule, "\t\tBuyer As Customer"},
        {Section::DataInit, SectionUse::Update, "\t\t\tBuyer As Customer"},
        {Section::ClassMemberCopyTo, SectionUse::NewModule, "\t\t\tmChanged = .CopyItemValue(0, 1)"},
        {Section::ClassMemberCopyTo, SectionUse::Update, "\t\tmChanged = .CopyItemValue(0, 1)"},
        {Section::PropBagReadProp, SectionUse::NewModule, "\tmChanged = PropBag.ReadProperty(\"\", , 1)"},
        {Section::PropBagReadProp, SectionUse::Update, "\t\tmChanged = PropBag.ReadProperty(\"\", , 1)"},
        {Section::Compare, SectionUse::Update, "\t\tnCompare = StrComp(DataArr(SearchPos).Key, Key, mCompare)"},
    };
    for (const Written& w : written) {
        SCOPED_TRACE(SectionName(w.section).toStdString() + (w.use == SectionUse::Update ? " update" : " new"));
        VXCodeLines buffer;
        // WriteSection takes the tab count from the section's row according to the use, so a
        // changed row shows here as a changed indent.
        const int32_t count = VXGeneratorRegistry::WriteSection(w.section, w.use, 1, *orders, buffer);
        EXPECT_EQ(count, buffer.Count());
        const QStringList lines = buffer.ClassCodeText().split("\r\n");
        EXPECT_TRUE(lines.contains(QString::fromUtf8(w.first))) << buffer.ClassCodeText().toStdString();
    }
}

} // namespace
