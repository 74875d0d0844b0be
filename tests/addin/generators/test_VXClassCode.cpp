/*
 * Tests the class and list generators by running each member once through the generator and once
 * through the shared class or list template, and expecting the same text from both. Each pair is a
 * Forward of two Write callbacks, and each callback fills a fresh VXCodeLines. Class-level members
 * are checked for both VXClassCode and VXListCode. List-only members are checked for VXListCode,
 * along with the members it must leave unwritten. Further tests cover which generator
 * VXGeneratorFactory gives for each kind, and the lifetime of the template objects across
 * InitModuleData and ReleaseModuleData.
 */
#include "addin/generators/VXClassCode.h"
#include "addin/model/writing/modVXCodeComponent.h"

#include "GeneratorFixture.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/generators/VXGeneratorFactory.h"
#include "addin/generators/VXKeyListCode.h"
#include "addin/generators/VXListCode.h"
#include "addin/generators/VXModClassCode.h"
#include "addin/generators/VXQueueCode.h"
#include "addin/generators/VXTemplateObjects.h"
#include "addin/generators/VXmodListCode.h"
#include "addin/model/writing/VXCodeLines.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VBError.h"
#include "tests/support/AddInProcessState.h"

#include <functional>
#include <typeinfo>

namespace {

using Write = std::function<void(VXCodeLines&)>;

// A generator member and the template call it stands for, with the text each writes.
struct Forward {
    // Used as the SCOPED_TRACE label, so a failing pair can be found in the table by name.
    const char* name;
    // Writes through the generator under test.
    Write generator;
    // Writes by calling the template directly, with the arguments the generator is expected to
    // pass on.
    Write target;
};

// Gives every write a new, empty VXCodeLines, so the two sides of a pair never share a buffer and
// the texts compare as whole modules.
QString Written(const Write& write) {
    VXCodeLines lines;
    write(lines);
    return lines.ClassCodeText();
}

// Fixture for the forwarding checks. The component each test makes comes from GeneratorTest, which
// supplies the standard members that Member looks up.
class Forwarding : public genfixture::GeneratorTest {
protected:
    // Both accessors return the shared template objects, so a generator and its template write
    // through the same instance.
    static VXModClassCode& Class() { return VXTemplateObjects::ClassCode(); }
    static VXmodListCode& List() { return VXTemplateObjects::ListCode(); }

    // Throws instead of returning null, so a member missing from the fixture stops the test with
    // its name rather than leading to a null dereference.
    static VXMember& Member(VXComponent& component, const char* name) {
        auto member = component.Item(QString::fromLatin1(name));
        if (!member)
            throw std::logic_error(std::string("fixture lacks member ") + name);
        return *member;
    }

    // What the class header and the declarations write into the component's own buffer.
    static Write OwnBuffer(VXComponent& component, std::function<void()> write) {
        return [&component, write](VXCodeLines& lines) {
            component.CodeLines()->Clear();
            write();
            lines.InsertLines(1, component.CodeLines()->ClassCodeText());
        };
    }

    // The non-empty check matters because two writes that both produce nothing would otherwise
    // pass as equal.
    static void ExpectSameText(const Forward& f) {
        SCOPED_TRACE(f.name);
        const QString viaGenerator = Written(f.generator);
        EXPECT_FALSE(viaGenerator.isEmpty());
        EXPECT_EQ(viaGenerator, Written(f.target));
    }

    // The class-level members of any generator, checked against the class template.
    void ExpectClassForwarding(IVXClass& g, VXComponent& c) {
        // These members already exist in the fixture's component. Member throws if one is missing.
        auto& clear = Member(c, "Clear");
        auto& copyFrom = Member(c, "CopyFrom");
        auto& copyItemValue = Member(c, "CopyItemValue");
        auto& className = Member(c, "ClassName");
        auto& changed = Member(c, "Changed");
        // These members are not in the fixture, so they are added here. The Size property and the
        // four IVXPropertyBag_ members give ClassProperty and the XXPropBag writers a member of
        // their own kind.
        auto& size =
            *AddMember(c, QStringLiteral("Size"), QStringLiteral("Class_Data"), QStringLiteral("Long"));
        auto& method = *AddMember(c, QStringLiteral("Run"), QStringLiteral("Method"), QString(), 1);
        auto& read = *AddMember(c, QStringLiteral("IVXPropertyBag_ReadProperties"),
                                QStringLiteral("ReadProperties"), QString(), 1);
        auto& write = *AddMember(c, QStringLiteral("IVXPropertyBag_WriteProperties"),
                                 QStringLiteral("WriteProperties"), QString(), 1);
        auto& init = *AddMember(c, QStringLiteral("IVXPropertyBag_InitProperties"),
                                QStringLiteral("InitProperties"), QString(), 1);
        auto& parent = *AddMember(c, QStringLiteral("IVXPropertyBag_ParentObject"),
                                  QStringLiteral("ParentObject"), QStringLiteral("Variant"), 1);
        // Set once, before any write, so the generator and the template read the same Comment
        // setting.
        c.Comment(true);
        const QString sz = QStringLiteral("Size");
        const QString asLong = QStringLiteral(" As Long");
        // Some pairs call a template method under a different name: Changed goes to StdChanged,
        // DoRaiseError to RaiseError, and XXPropBagClassName to the same ClassName as ClassName
        // does.
        const Forward forwards[] = {
            {"Changed", [&](VXCodeLines& l) { g.Changed(c, changed, l, -1); },
             [&](VXCodeLines& l) { Class().StdChanged(c, changed, l, -1); }},
            {"ClassName", [&](VXCodeLines& l) { g.ClassName(c, className, l); },
             [&](VXCodeLines& l) { Class().ClassName(c, className, l); }},
            {"ClassData", OwnBuffer(c, [&] { g.ClassData(c); }), OwnBuffer(c, [&] { Class().Data(c); })},
            {"ClassHeader", OwnBuffer(c, [&] { g.ClassHeader(c); }),
             OwnBuffer(c, [&] { modVXCode::WriteClassHeader(c); })},
            {"ClassInitialize", [&](VXCodeLines& l) { g.ClassInitialize(c, l, false); },
             [&](VXCodeLines& l) { Class().ClassInitialize(c, l, false); }},
            {"ClassProperty", [&](VXCodeLines& l) { g.ClassProperty(size, l, sz, asLong, 1, false); },
             [&](VXCodeLines& l) { Class().ClassProperty(size, l, sz, asLong, 1, false); }},
            {"ClassTerminate", [&](VXCodeLines& l) { g.ClassTerminate(c, l, true); },
             [&](VXCodeLines& l) { Class().ClassTerminate(c, l, true); }},
            {"Clear", [&](VXCodeLines& l) { g.Clear(c, clear, l, 2, false); },
             [&](VXCodeLines& l) { Class().Clear(c, clear, l, 2, false); }},
            {"CopyFrom", [&](VXCodeLines& l) { g.CopyFrom(c, copyFrom, l, 2); },
             [&](VXCodeLines& l) { Class().CopyFrom(c, copyFrom, l, 2); }},
            {"DebugProperty", [&](VXCodeLines& l) { g.DebugProperty(l); },
             [&](VXCodeLines& l) { Class().DebugProperty(l); }},
            {"DebugVar", [&](VXCodeLines& l) { g.DebugVar(l, QStringLiteral("Orders")); },
             [&](VXCodeLines& l) { Class().DebugVar(l, QStringLiteral("Orders")); }},
            {"DoRaiseError", [&](VXCodeLines& l) { g.DoRaiseError(c, l); },
             [&](VXCodeLines& l) { Class().RaiseError(c, l); }},
            // The name in the text comes from the member, whatever sFunct says.
            {"StdMethod", [&](VXCodeLines& l) { g.StdMethod(c, method, l, QStringLiteral("Other"), false); },
             [&](VXCodeLines& l) { Class().StdMethod(c, method, l, false); }},
            {"VariantNull", [&](VXCodeLines& l) { g.VariantNull(l); },
             [&](VXCodeLines& l) { Class().VariantNull(l); }},
            {"CopyItemValue", [&](VXCodeLines& l) { g.CopyItemValue(c, copyItemValue, l, 3); },
             [&](VXCodeLines& l) { Class().CopyItemValue(c, copyItemValue, l, 3); }},
            {"XXPropBagClassName", [&](VXCodeLines& l) { g.XXPropBagClassName(c, className, l); },
             [&](VXCodeLines& l) { Class().ClassName(c, className, l); }},
            {"XXPropBagInitProperties", [&](VXCodeLines& l) { g.XXPropBagInitProperties(c, init, l); },
             [&](VXCodeLines& l) { Class().XXPropBagInitProperties(c, init, l); }},
            {"XXPropBagParentObject", [&](VXCodeLines& l) { g.XXPropBagParentObject(c, parent, l); },
             [&](VXCodeLines& l) { Class().XXPropBagParentObject(c, parent, l); }},
            {"XXPropBagReadProperties", [&](VXCodeLines& l) { g.XXPropBagReadProperties(c, read, l); },
             [&](VXCodeLines& l) { Class().XXPropBagReadProperties(c, read, l); }},
            {"XXPropBagWriteProperties", [&](VXCodeLines& l) { g.XXPropBagWriteProperties(c, write, l); },
             [&](VXCodeLines& l) { Class().XXPropBagWriteProperties(c, write, l); }},
        };
        // Every pair writes into its own fresh lines, so the order of this table does not affect
        // the result.
        for (const Forward& f : forwards)
            ExpectSameText(f);
        // StdMethod really drops sFunct: a different one changes nothing.
        EXPECT_EQ(
            Written([&](VXCodeLines& l) { g.StdMethod(c, method, l, QStringLiteral("Run"), false); }),
            Written([&](VXCodeLines& l) { g.StdMethod(c, method, l, QStringLiteral("Other"), false); }));
    }

    // Both writes in a pair read this fixed clock, so any text taken from the clock comes out
    // equal on the two sides.
    testsupport::AddInProcessState clock{
        {.moduleData = false,
         .clock = std::make_shared<vb::FixedClock>(QDateTime(QDate(2026, 3, 1), QTime(9, 30)))}};
};

// Kind 7 is one of the kinds that the factory test below maps to VXClassCode.
TEST_F(Forwarding, ClassGeneratorPassesEveryMemberToTheClassTemplate) {
    VXClassCode generator;
    auto component = AddComponent(QStringLiteral("Orders"), 7);
    ExpectClassForwarding(generator, *component);
}

// Kind 3 is the kind the factory maps to VXListCode. The same class-level helper applies to it
// because VXListCode is also an IVXClass.
TEST_F(Forwarding, ListGeneratorPassesItsClassMembersOnAsTheClassGeneratorDoes) {
    VXListCode generator;
    auto component = AddComponent(QStringLiteral("Orders"), 3);
    ExpectClassForwarding(generator, *component);
}

// The calls go through IVXList. Several template calls take fewer arguments than the generator's
// member: HeadTail and ListMethod drop the component, StdNewEnum drops the 3 and SortBy drops the
// 2. This table fixes which arguments reach the template.
TEST_F(Forwarding, ListGeneratorPassesItsListMembersToTheTemplatesWithTheirArgumentsShuffled) {
    VXListCode concrete;
    IVXList& g = concrete;
    auto component = AddComponent(QStringLiteral("Orders"), 3);
    VXComponent& c = *component;
    c.Comment(true);
    // NewEnum is added here, unlike the members read with Member. The table passes it to
    // StdNewEnum.
    auto& newEnum =
        *AddMember(c, QStringLiteral("NewEnum"), QStringLiteral("NewEnum"), QStringLiteral("IUnknown"), 1);
    auto& item = Member(c, "Item");
    const QString itemAs = QStringLiteral("Item As Variant");
    const QString indexAs = QStringLiteral("ByVal Index As Long");
    const QString one = QStringLiteral("1");
    const Forward forwards[] = {
        {"Add", [&](VXCodeLines& l) { g.Add(c, Member(c, "Add"), l, itemAs, false); },
         [&](VXCodeLines& l) { List().Add(c, Member(c, "Add"), l, itemAs, false); }},
        {"BinaryExists",
         [&](VXCodeLines& l) {
             // The same member and the same arguments appear on both sides, so any difference in
             // text must come from the generator.
             g.BinaryExists(c, Member(c, "Exists"), l, QStringLiteral("Exists"), itemAs, false);
         },
         [&](VXCodeLines& l) {
             List().BinaryExists(c, Member(c, "Exists"), l, QStringLiteral("Exists"), itemAs, false);
         }},
        {"Compare", [&](VXCodeLines& l) { g.Compare(c, Member(c, "Compare"), l, 1); },
         [&](VXCodeLines& l) { Class().StdCompare(c, Member(c, "Compare"), l, 1); }},
        {"Count", [&](VXCodeLines& l) { g.Count(c, Member(c, "Count"), l, 3); },
         [&](VXCodeLines& l) { List().StdCount(c, Member(c, "Count"), l, 3); }},
        {"DataNull", [&](VXCodeLines& l) { g.DataNull(c, l); },
         [&](VXCodeLines& l) { List().DataNull(c, l); }},
        {"Descending", [&](VXCodeLines& l) { g.Descending(c, Member(c, "Descending"), l, 1); },
         [&](VXCodeLines& l) { List().StdDescending(c, Member(c, "Descending"), l, 1); }},
        {"Granularity", [&](VXCodeLines& l) { g.Granularity(c, Member(c, "Granularity"), l, 3); },
         [&](VXCodeLines& l) { List().StdGranularity(c, Member(c, "Granularity"), l, 3); }},
        {"HeadTailProperty",
         [&](VXCodeLines& l) {
             // Head with index expression "1" and width 3.
             g.HeadTailProperty(c, Member(c, "Head"), l, QStringLiteral("Head"), one, itemAs, 3, false);
         },
         [&](VXCodeLines& l) {
             List().HeadTail(Member(c, "Head"), l, QStringLiteral("Head"), one, itemAs, 3, false);
         }},
        // The scope argument arrives as the template's accessor code.
        {"ListMethod",
         [&](VXCodeLines& l) { g.ListMethod(c, item, l, QStringLiteral("Item"), indexAs, 2, true); },
         [&](VXCodeLines& l) { List().ListMethod(item, l, QStringLiteral("Item"), indexAs, 2, true); }},
        {"ListProperty",
         [&](VXCodeLines& l) {
             g.ListProperty(item, l, QStringLiteral("Item"), QStringLiteral(" As Variant"), indexAs,
                            QStringLiteral("Index"), 3, false);
         },
         [&](VXCodeLines& l) {
             List().ListProperty(item, l, QStringLiteral("Item"), QStringLiteral(" As Variant"), indexAs,
                                 QStringLiteral("Index"), 3, false);
         }},
        {"StdNewEnum", [&](VXCodeLines& l) { g.StdNewEnum(c, newEnum, l, 3); },
         [&](VXCodeLines& l) { List().StdNewEnum(c, newEnum, l); }},
        {"Remove",
         [&](VXCodeLines& l) {
             g.Remove(c, Member(c, "Remove"), l, QStringLiteral("Remove"), indexAs, QStringLiteral("Item"),
                      QStringLiteral("Variant"), true);
         },
         [&](VXCodeLines& l) {
             List().Remove(c, Member(c, "Remove"), l, QStringLiteral("Remove"), indexAs,
                           QStringLiteral("Item"), QStringLiteral("Variant"), true);
         }},
        {"RemoveHeadTail",
         [&](VXCodeLines& l) {
             // RemoveTail reads from index expression "mCount".
             g.RemoveHeadTail(c, Member(c, "RemoveTail"), l, QStringLiteral("RemoveTail"),
                              QStringLiteral("mCount"), itemAs, 0, false);
         },
         [&](VXCodeLines& l) {
             List().RemoveHeadTail(Member(c, "RemoveTail"), l, QStringLiteral("RemoveTail"),
                                   QStringLiteral("mCount"), itemAs, 0, false);
         }},
        {"Sort", [&](VXCodeLines& l) { g.Sort(c, Member(c, "Sort"), l, itemAs, 1, false); },
         [&](VXCodeLines& l) { List().Sort(c, Member(c, "Sort"), l, itemAs, 1, false); }},
        // Sorted's and Unique's scope-named parameters carry the accessor code.
        {"Sorted", [&](VXCodeLines& l) { g.Sorted(c, Member(c, "Sorted"), l, 1); },
         [&](VXCodeLines& l) { List().StdSorted(c, Member(c, "Sorted"), l, 1); }},
        {"SortBy", [&](VXCodeLines& l) { g.SortBy(c, Member(c, "SortBy"), l, 2); },
         [&](VXCodeLines& l) { List().SortBy(c, Member(c, "SortBy"), l); }},
        {"Unique", [&](VXCodeLines& l) { g.Unique(c, Member(c, "Unique"), l, 3); },
         [&](VXCodeLines& l) { List().StdUnique(c, Member(c, "Unique"), l, 3); }},
    };
    for (const Forward& f : forwards)
        ExpectSameText(f);
}

// These members are expected to write nothing and to remove nothing for a list.
TEST_F(Forwarding, ListGeneratorWritesNothingForHashTableAndPropertyBagMembers) {
    VXListCode concrete;
    IVXList& g = concrete;
    auto component = AddComponent(QStringLiteral("Orders"), 3);
    VXComponent& c = *component;
    c.Comment(true);
    VXMember& m = Member(c, "Item");
    // Contents is called with two different values, 1 and 3, so that both must leave the lines
    // unchanged.
    const Write silent[] = {
        [&](VXCodeLines& l) { g.HashCodeCalc(c, m, l); },
        [&](VXCodeLines& l) { g.HashTableIndex(c, m, l); },
        [&](VXCodeLines& l) { g.HashTableReBuild(c, m, l); },
        [&](VXCodeLines& l) { g.Contents(c, m, l, 1); },
        [&](VXCodeLines& l) { g.Contents(c, m, l, 3); },
        [&](VXCodeLines& l) { g.GetIVXPropertyBag(c, m, l); },
        [&](VXCodeLines& l) { g.PropIsObject(c, m, l); },
        [&](VXCodeLines& l) { g.ReadProperty(c, m, l); },
        [&](VXCodeLines& l) { g.WriteProperty(c, m, l); },
    };
    for (const Write& write : silent) {
        VXCodeLines lines;
        // The lines are seeded with "kept" so that a write that adds text, or clears what is
        // there, changes the result and fails the check.
        lines.pTxt(0, QStringLiteral("kept"));
        write(lines);
        EXPECT_EQ(lines.ClassCodeText(), QStringLiteral("kept"));
    }
}

// The cases check every kind from 1 to 8, plus the values just outside that range: 0 and 9, and
// also -1 and 10.
TEST(GeneratorFactory, GivesTheGeneratorOfEachKindAndNoneForOthers) {
    struct Case {
        int32_t kind;
        const std::type_info* generator;
    };
    const Case cases[] = {
        {1, &typeid(VXKeyListCode)},
        {2, &typeid(VXKeyListCode)},
        {3, &typeid(VXListCode)},
        {4, &typeid(VXQueueCode)},
        {5, &typeid(VXKeyListCode)},
        {6, &typeid(VXClassCode)},
        {7, &typeid(VXClassCode)},
        {8, &typeid(VXClassCode)},
        {0, nullptr},
        {9, nullptr},
        {-1, nullptr},
        {10, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // ClassType is built straight from the int, so even kinds that no case maps to still reach
        // the factory.
        const std::unique_ptr<IVXClass> generator = VXGeneratorFactory::CreateGenerator(ClassType(c.kind));
        if (!c.generator) {
            EXPECT_EQ(generator, nullptr);
            continue;
        }
        ASSERT_NE(generator, nullptr);
        // typeid on the dereferenced pointer gives the dynamic type, so this tells the concrete
        // generators apart even though all are held as IVXClass.
        EXPECT_EQ(typeid(*generator), *c.generator);
        // The list kinds answer IVXList as well.
        const bool listKind = c.kind >= 1 && c.kind <= 5;
        // Kinds 1 to 5 are the key list, list and queue kinds. Each of them must also cast to
        // IVXList, and kinds 6 to 8 must not.
        EXPECT_EQ(dynamic_cast<IVXList*>(generator.get()) != nullptr, listKind);
    }
}

// Starts from a state with no module data in use, so that neither template object exists yet.
TEST(TemplateObjects, LiveFromTheFirstStartToTheLastRelease) {
    ASSERT_EQ(modVexlaneMain::ModuleDataUseCount(), 0);
    EXPECT_EQ(VXTemplateObjects::ClassCodeObject(), nullptr);
    EXPECT_EQ(VXTemplateObjects::ListCodeObject(), nullptr);

    VXClassCode generator;
    VXCodeLines lines;
    // Before InitModuleData, VariantNull fails with vb::Error 91 instead of writing lines.
    try {
        generator.VariantNull(lines);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), 91);
    }

    // Register and InitModuleData are called twice and ReleaseModuleData only once. The template
    // objects are the same ones afterwards, so one release per init is needed before they go.
    VXGeneratorFactory::Register();
    modVexlaneMain::InitModuleData();
    const auto classCode = VXTemplateObjects::ClassCodeObject();
    const auto listCode = VXTemplateObjects::ListCodeObject();
    ASSERT_NE(classCode, nullptr);
    ASSERT_NE(listCode, nullptr);
    VXGeneratorFactory::Register();
    modVexlaneMain::InitModuleData();
    modVexlaneMain::ReleaseModuleData();
    EXPECT_EQ(VXTemplateObjects::ClassCodeObject(), classCode);
    EXPECT_EQ(VXTemplateObjects::ListCodeObject(), listCode);
    // With the templates alive, the same generator that threw before now writes VariantNull, and
    // the lines hold 11 entries.
    generator.VariantNull(lines);
    EXPECT_EQ(lines.Count(), 11);

    // The second release matches the second init, and only then do both template objects return to
    // null.
    modVexlaneMain::ReleaseModuleData();
    EXPECT_EQ(VXTemplateObjects::ClassCodeObject(), nullptr);
    EXPECT_EQ(VXTemplateObjects::ListCodeObject(), nullptr);
}

} // namespace
