/*
 * Checks that the queue generator hands each class and list member on to the shared class and list
 * templates exactly as the list generator does, that it writes nothing for hash-table and
 * property-bag members, and that it puts its class header and declarations into the component's
 * own code buffer. A fixture builds one component named Jobs with default keys and comments
 * switched on, and files it in a fresh model, while the process state wires in the generator
 * registrations and a scripted message box service. For each forwarding row, the direct template
 * call fixes the expected text, and both generators, called through their class and list
 * interfaces, must reproduce it.
 */
#include "addin/generators/VXGeneratorFactory.h"
#include "addin/generators/VXQueueCode.h"

#include "addin/generators/VXListCode.h"
#include "addin/generators/VXModClassCode.h"
#include "addin/generators/VXTemplateObjects.h"
#include "addin/generators/VXmodListCode.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/VXCodeLines.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Variant.h"
#include "tests/support/AddInProcessState.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives every test one freshly built component, its model, and the add-in process state they run
// under.
class QueueGenerator : public ::testing::Test {
protected:
    // Runs before each test; the name is set before AddItem, which files the component under that
    // name.
    void SetUp() override {
        component = model->NewComponentObject();
        component->ClassTypeInitialize(ClassType(4));
        component->ComponentName(QStringLiteral("Jobs"));
        // The member lookups in the tests all run after this call and expect the names they ask
        // for to be present.
        component->LoadKeyDefault();
        // Comment blocks are on for every test in this fixture, so the templates write them too.
        component->Comment(true);
        model->AddItem(component, component->ComponentName());
    }
    // Fetches a member of the fixture's component by name, recording a non-fatal failure that
    // carries the name when the lookup reports false.
    VXMember& M(const QString& name) {
        std::shared_ptr<VXMember> member;
        EXPECT_TRUE(component->ItemFn(vb::Variant(name), member)) << name.toStdString();
        return *member;
    }

    // Holds the component set that SetUp adds the fixture's component to.
    std::shared_ptr<VXComponents> model = std::make_shared<VXComponents>();
    std::shared_ptr<VXComponent> component;
    // Handed to the process state below as its message box service.
    std::shared_ptr<vb::ScriptedMessageBoxService> messages =
        std::make_shared<vb::ScriptedMessageBoxService>();
    // Declared after model, component and messages, so it is built after them and destroyed before
    // them; it keeps the generator registration in force for the test's lifetime.
    testsupport::AddInProcessState state{
        {.registerGenerators = VXGeneratorFactory::Register, .boxes = messages}};
};

// One generator member: the call through the generator interfaces and the template call it stands for.
struct Forwarding {
    // Passed to SCOPED_TRACE, so a failing row names its member.
    const char* member;
    // Takes both interfaces; each row uses only the one its member belongs to and ignores the
    // other.
    std::function<void(IVXClass&, IVXList&, VXCodeLines&)> throughGenerator;
    // Writes the text that the generator call must match.
    std::function<void(VXCodeLines&)> direct;
};

// Runs a writer against a fresh empty buffer and returns the whole class text, so every call in a
// row starts from the same empty state.
QString TextOf(const std::function<void(VXCodeLines&)>& write) {
    VXCodeLines lines;
    write(lines);
    return lines.ClassCodeText();
}

// Each member reaches the template with its arguments, in the shape the template takes: the component
// dropped from the head and tail and list members, the scope dropped from SortBy, the accessor code
// from NewEnum, and ListMethod's scope handed on as the template's accessor code. The list generator
// forwards the same way, so both write the same text for a queue component.
TEST_F(QueueGenerator, ForwardsEveryMemberAsTheListGeneratorDoes) {
    VXComponent& c = *component;
    // Read once before the rows; the lambdas capture these strings by reference, so every row
    // passes the same key and item declarations.
    const QString keyAs = c.ListKeyAs();
    const QString itemAs = c.ListDefAs();
    // A method member built here, with its own arguments and a Boolean return type, for the
    // StdMethod and ListMethod rows in place of a looked-up member.
    const auto shipMember = component->NewMemberObject();
    VXMember& ship = *shipMember;
    ship.MemberName(QStringLiteral("Ship"));
    ship.MemberType(MemberKind::Method);
    ship.Arguments(QStringLiteral("ByVal Index As Long"));
    ship.ReturnType(QStringLiteral("Boolean"));
    // Both template objects come from VXTemplateObjects; the rows call them directly to fix the
    // expected text.
    VXModClassCode& cc = VXTemplateObjects::ClassCode();
    const VXmodListCode& listCode = VXTemplateObjects::ListCode();

    const Forwarding rows[] = {
        {"Changed", [&](IVXClass& g, IVXList&, VXCodeLines& l) { g.Changed(c, M("Changed"), l, -1); },
         [&](VXCodeLines& l) { cc.StdChanged(c, M("Changed"), l, -1); }},
        {"ClassName", [&](IVXClass& g, IVXList&, VXCodeLines& l) { g.ClassName(c, M("ClassName"), l); },
         [&](VXCodeLines& l) { cc.ClassName(c, M("ClassName"), l); }},
        {"XXPropBagClassName",
         [&](IVXClass& g, IVXList&, VXCodeLines& l) { g.XXPropBagClassName(c, M("ClassName"), l); },
         [&](VXCodeLines& l) { cc.ClassName(c, M("ClassName"), l); }},
        {"ClassInitialize", [&](IVXClass& g, IVXList&, VXCodeLines& l) { g.ClassInitialize(c, l, false); },
         [&](VXCodeLines& l) { cc.ClassInitialize(c, l, false); }},
        {"Clear", [&](IVXClass& g, IVXList&, VXCodeLines& l) { g.Clear(c, M("Clear"), l, 2, false); },
         [&](VXCodeLines& l) { cc.Clear(c, M("Clear"), l, 2, false); }},
        {"CopyItemValue",
         [&](IVXClass& g, IVXList&, VXCodeLines& l) { g.CopyItemValue(c, M("CopyItemValue"), l, 2); },
         [&](VXCodeLines& l) { cc.CopyItemValue(c, M("CopyItemValue"), l, 2); }},
        {"DoRaiseError", [&](IVXClass& g, IVXList&, VXCodeLines& l) { g.DoRaiseError(c, l); },
         [&](VXCodeLines& l) { cc.RaiseError(c, l); }},
        {"StdMethod",
         [&](IVXClass& g, IVXList&, VXCodeLines& l) {
             // The template's StdMethod takes no scope, so the Other passed here must have no
             // effect on the text.
             g.StdMethod(c, ship, l, QStringLiteral("Other"), false);
         },
         [&](VXCodeLines& l) { cc.StdMethod(c, ship, l, false); }},
        {"Add", [&](IVXClass&, IVXList& g, VXCodeLines& l) { g.Add(c, M("Add"), l, keyAs, false); },
         [&](VXCodeLines& l) { listCode.Add(c, M("Add"), l, keyAs, false); }},
        {"Compare", [&](IVXClass&, IVXList& g, VXCodeLines& l) { g.Compare(c, M("Compare"), l, -1); },
         [&](VXCodeLines& l) { cc.StdCompare(c, M("Compare"), l, -1); }},
        {"Count", [&](IVXClass&, IVXList& g, VXCodeLines& l) { g.Count(c, M("Count"), l, 3); },
         [&](VXCodeLines& l) { listCode.StdCount(c, M("Count"), l, 3); }},
        {"DataNull", [&](IVXClass&, IVXList& g, VXCodeLines& l) { g.DataNull(c, l); },
         [&](VXCodeLines& l) { listCode.DataNull(c, l); }},
        {"Descending", [&](IVXClass&, IVXList& g, VXCodeLines& l) { g.Descending(c, M("Descending"), l, 1); },
         [&](VXCodeLines& l) { listCode.StdDescending(c, M("Descending"), l, 1); }},
        {"Granularity",
         [&](IVXClass&, IVXList& g, VXCodeLines& l) { g.Granularity(c, M("Granularity"), l, -1); },
         [&](VXCodeLines& l) { listCode.StdGranularity(c, M("Granularity"), l, -1); }},
        {"HeadTailProperty",
         [&](IVXClass&, IVXList& g, VXCodeLines& l) {
             // Only the generator form takes the component; the template's HeadTail below starts
             // at the member.
             g.HeadTailProperty(c, M("Tail"), l, QStringLiteral("Tail"), QStringLiteral("mCount"), itemAs, 0,
                                false);
         },
         [&](VXCodeLines& l) {
             listCode.HeadTail(M("Tail"), l, QStringLiteral("Tail"), QStringLiteral("mCount"), itemAs, 0,
                               false);
         }},
        {"ListMethod",
         [&](IVXClass&, IVXList& g, VXCodeLines& l) {
             g.ListMethod(c, ship, l, QStringLiteral("Ship"), keyAs, 2, false);
         },
         [&](VXCodeLines& l) { listCode.ListMethod(ship, l, QStringLiteral("Ship"), keyAs, 2, false); }},
        {"ListProperty",
         [&](IVXClass&, IVXList& g, VXCodeLines& l) {
             // Neither form takes the component, so this row checks only that every argument
             // passes through unchanged.
             g.ListProperty(M("Item"), l, QStringLiteral("Item"), QStringLiteral("Variant"), keyAs,
                            c.ListKey(), -1, false);
         },
         [&](VXCodeLines& l) {
             listCode.ListProperty(M("Item"), l, QStringLiteral("Item"), QStringLiteral("Variant"), keyAs,
                                   c.ListKey(), -1, false);
         }},
        {"StdNewEnum", [&](IVXClass&, IVXList& g, VXCodeLines& l) { g.StdNewEnum(c, M("Count"), l, 3); },
         [&](VXCodeLines& l) { listCode.StdNewEnum(c, M("Count"), l); }},
        {"Remove",
         [&](IVXClass&, IVXList& g, VXCodeLines& l) {
             g.Remove(c, M("Remove"), l, QStringLiteral("Remove"), keyAs, c.ListDef(),
                      QStringLiteral("Variant"), false);
         },
         [&](VXCodeLines& l) {
             listCode.Remove(c, M("Remove"), l, QStringLiteral("Remove"), keyAs, c.ListDef(),
                             QStringLiteral("Variant"), false);
         }},
        {"RemoveHeadTail",
         [&](IVXClass&, IVXList& g, VXCodeLines& l) {
             g.RemoveHeadTail(c, M("RemoveHead"), l, QStringLiteral("RemoveHead"), QStringLiteral("1"),
                              itemAs, 3, false);
         },
         [&](VXCodeLines& l) {
             listCode.RemoveHeadTail(M("RemoveHead"), l, QStringLiteral("RemoveHead"), QStringLiteral("1"),
                                     itemAs, 3, false);
         }},
        {"Sort", [&](IVXClass&, IVXList& g, VXCodeLines& l) { g.Sort(c, M("Sort"), l, keyAs, 1, false); },
         [&](VXCodeLines& l) { listCode.Sort(c, M("Sort"), l, keyAs, 1, false); }},
        {"Sorted", [&](IVXClass&, IVXList& g, VXCodeLines& l) { g.Sorted(c, M("Sorted"), l, 3); },
         [&](VXCodeLines& l) { listCode.StdSorted(c, M("Sorted"), l, 3); }},
        {"SortBy", [&](IVXClass&, IVXList& g, VXCodeLines& l) { g.SortBy(c, M("SortBy"), l, 2); },
         [&](VXCodeLines& l) { listCode.SortBy(c, M("SortBy"), l); }},
        // A queue has no Unique member of its own; any member shows where the call goes.
        {"Unique", [&](IVXClass&, IVXList& g, VXCodeLines& l) { g.Unique(c, M("Sorted"), l, -1); },
         [&](VXCodeLines& l) { listCode.StdUnique(c, M("Sorted"), l, -1); }},
    };

    // Each generator is passed as both of its interfaces in every row.
    VXQueueCode queue;
    VXListCode list;
    for (const Forwarding& row : rows) {
        // Tags any failure inside this iteration with the row's member name.
        SCOPED_TRACE(row.member);
        // The non-empty check keeps a row from passing when the direct call and both generators
        // all write nothing.
        const QString expected = TextOf(row.direct);
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(TextOf([&](VXCodeLines& l) { row.throughGenerator(queue, queue, l); }), expected);
        EXPECT_EQ(TextOf([&](VXCodeLines& l) { row.throughGenerator(list, list, l); }), expected);
    }
}

// A queue has no hash table and is no property bag: those members leave the buffer as it was.
TEST_F(QueueGenerator, HashAndPropertyBagMembersWriteNothing) {
    VXQueueCode queue;
    VXMember& member = M("Count");
    VXCodeLines lines;
    // A marker line written first; the final check that the text is exactly this line shows that
    // no call added, removed or changed a line.
    lines.pTxt(0, QStringLiteral("'kept"));
    queue.HashCodeCalc(*component, member, lines);
    queue.HashTableIndex(*component, member, lines);
    queue.HashTableReBuild(*component, member, lines);
    // Contents is tried with two different last arguments, 1 and 3, and must write nothing for
    // either.
    queue.Contents(*component, member, lines, 1);
    queue.Contents(*component, member, lines, 3);
    queue.GetIVXPropertyBag(*component, member, lines);
    queue.PropIsObject(*component, member, lines);
    queue.ReadProperty(*component, member, lines);
    queue.WriteProperty(*component, member, lines);
    EXPECT_EQ(lines.ClassCodeText(), QStringLiteral("'kept"));
}

// The class-level parts that go into the component's own buffer: the header through the header
// writer, the declarations through the class template.
TEST_F(QueueGenerator, ClassHeaderAndDataGoIntoTheComponentsOwnBuffer) {
    VXQueueCode queue;
    // ClassHeader takes only the component, so its output lands in the component's CodeLines.
    queue.ClassHeader(*component);
    const int32_t headerLines = component->CodeLines()->Count();
    // The header's length is pinned at 47 lines, so any change in the header writer shows up here
    // first.
    EXPECT_EQ(headerLines, 47);
    // The line at index 35 must be the warning marker, ending with the component's ListOf value.
    EXPECT_EQ(component->CodeLines()->Item(int32_t(35)).toString(),
              QStringLiteral("'//Warning - DO NOT Remove - Vexlane Class:4:1:") + component->ListOf());
    queue.ClassData(*component);
    // ClassData appends to the same buffer, so the count only has to rise above the header's.
    EXPECT_GT(component->CodeLines()->Count(), headerLines);
}

} // namespace
