/*
 * Golden-text tests for the class template generator returned by VXTemplateObjects::ClassCode().
 * GoldenCases joins titled blocks of generated lines into one text, and that text is compared with
 * one golden file for each template member. The ClassTemplate fixture builds components of a
 * numbered kind with two added data members and adds methods where a kind needs them. Most cases
 * write into a fresh VXCodeLines. Data writes into the component's own buffer instead. Some tests
 * check no golden file: they pick out generated lines with regular expressions and evaluate their
 * expressions with vblines::Evaluate, or they expect a vb::Error and an untouched buffer.
 */
#include "addin/generators/VXModClassCode.h"

#include "GeneratorFixture.h"
#include "GoldenText.h"
#include "VBLines.h"
#include "addin/generators/VXTemplateObjects.h"
#include "addin/model/writing/VXCodeLines.h"
#include "platform/runtime/VBError.h"

#include <QRegularExpression>

#include <functional>

namespace {

// The cases of one template member in one golden file: each case headed by its title and its line
// count (an empty buffer and a buffer of one empty line differ), then its lines.
class GoldenCases {
public:
    // Adds the header "#### <title> (<count> lines)" and, only when the count is above zero, the
    // body. An empty buffer gives "#### kind 8 (0 lines)" alone, and a buffer with one empty line
    // gives the header plus an empty line, so the two stay apart. Each line ends in "\r\n".
    void Add(const QString& title, const VXCodeLines& lines) {
        text_ += QStringLiteral("#### %1 (%2 lines)\r\n").arg(title).arg(lines.Count());
        if (lines.Count() > 0)
            text_ += lines.ClassCodeText() + QStringLiteral("\r\n");
    }
    // Each case gets a new buffer, so no case's lines carry over into the next title.
    template <class Writer> void Write(const QString& title, Writer write) {
        VXCodeLines lines;
        write(lines);
        Add(title, lines);
    }
    const QString& text() const { return text_; }

private:
    // Grows in call order, so the order of the Add and Write calls is part of the golden text.
    QString text_;
};

class ClassTemplate : public genfixture::GeneratorTest {
protected:
    // Every test uses the one shared template object; its calls are given the component, the
    // member and the buffer each time.
    VXModClassCode& Template() { return VXTemplateObjects::ClassCode(); }

    // A component of the kind with its standard members and two class data members: a Long and an
    // object field, so every type-dependent line appears.
    std::shared_ptr<VXComponent> Designed(int32_t kind, const QString& name = QStringLiteral("Orders")) {
        // Besides what AddComponent gives the kind, the component gets a Long field and an Object
        // field, so both kinds of type-dependent line are written.
        auto component = AddComponent(name, kind);
        AddDataMember(*component, QStringLiteral("Size"), QStringLiteral("Long"));
        AddDataMember(*component, QStringLiteral("Parent"), QStringLiteral("Object"));
        return component;
    }

    static std::shared_ptr<VXMember> AddDataMember(VXComponent& component, const QString& name,
                                                   const QString& type,
                                                   const QString& base = QStringLiteral("Class_Data")) {
        // Data members get their Let part (HasMemberLet = 1). The base defaults to "Class_Data"
        // unless the caller passes another, such as "StdProperty".
        auto member = AddMember(component, name, base, type);
        member->HasMemberLet = 1;
        return member;
    }

    static std::shared_ptr<VXMember> AddMethod(VXComponent& component, const QString& name,
                                               const QString& base, const QString& arguments,
                                               const QString& type = QString()) {
        // Methods pass a trailing 1 to AddMember and then set their argument list text, which may
        // be empty.
        auto member = AddMember(component, name, base, type, 1);
        member->Arguments(arguments);
        return member;
    }

    static QString KindTitle(int32_t kind) { return QStringLiteral("kind %1").arg(kind); }
};

// Covers kinds 1 through 8. Each kind gets its own component, "Orders1" to "Orders8", and Data
// writes into that component's CodeLines rather than into a passed buffer.
TEST_F(ClassTemplate, DataOfEveryKind) {
    GoldenCases cases;
    for (int32_t kind = 1; kind <= 8; ++kind) {
        auto component = Designed(kind, QStringLiteral("Orders%1").arg(kind));
        Template().Data(*component);
        cases.Add(KindTitle(kind), *component->CodeLines());
    }
    EXPECT_TRUE(goldentext::MatchesGolden(QStringLiteral("classcode/Data.txt"), cases.text()));
}

TEST_F(ClassTemplate, ClearByKindAndListOptions) {
    GoldenCases cases;
    auto plain = Designed(7);
    // The final true asks for the comment block rather than the body; the later calls pass false.
    cases.Write(QStringLiteral("comment block"), [&](VXCodeLines& lines) {
        Template().Clear(*plain, *plain->Item(QStringLiteral("Clear")), lines, 2, true);
    });
    // Kinds 6 and 8 are not in this loop; kind 8 follows with a Clear method added to a plain
    // component.
    for (int32_t kind : {1, 2, 3, 4, 5, 7}) {
        auto component = Designed(kind, QStringLiteral("Orders%1").arg(kind));
        cases.Write(KindTitle(kind), [&](VXCodeLines& lines) {
            Template().Clear(*component, *component->Item(QStringLiteral("Clear")), lines, 2, false);
        });
    }
    // The bag is made with AddComponent alone, without the two data members, and is given a Clear
    // method explicitly.
    auto bag = AddComponent(QStringLiteral("Settings"), 8);
    auto bagClear = AddMethod(*bag, QStringLiteral("Clear"), QStringLiteral("Clear"), QString());
    cases.Write(QStringLiteral("kind 8"),
                [&](VXCodeLines& lines) { Template().Clear(*bag, *bagClear, lines, 2, false); });

    // Options opposite to the defaults: a list follows them, the property bag keeps its fixed values.
    for (int32_t kind : {3, 5}) {
        // Each of the four list options is set against its default before writing.
        auto component = Designed(kind, QStringLiteral("Flipped%1").arg(kind));
        component->ListCompare(false);
        component->ListDescending(true);
        component->ListSorted(false);
        component->ListUnique(false);
        cases.Write(KindTitle(kind) + QStringLiteral(" options flipped"), [&](VXCodeLines& lines) {
            Template().Clear(*component, *component->Item(QStringLiteral("Clear")), lines, 2, false);
        });
    }
    // Without the option members only the count and the granularity remain.
    for (int32_t kind : {1, 3}) {
        auto component = Designed(kind, QStringLiteral("Bare%1").arg(kind));
        // All five option members are removed, so what Clear writes then rests on the count and
        // the granularity alone.
        for (const char* option : {"Compare", "Descending", "Sorted", "Unique", "SortBy"})
            component->Remove(QLatin1String(option));
        cases.Write(KindTitle(kind) + QStringLiteral(" without option members"), [&](VXCodeLines& lines) {
            Template().Clear(*component, *component->Item(QStringLiteral("Clear")), lines, 2, false);
        });
    }
    EXPECT_TRUE(goldentext::MatchesGolden(QStringLiteral("classcode/Clear.txt"), cases.text()));
}

// Initialize and Terminate are written in the same loop into two golden texts, so their titles and
// order match case for case.
TEST_F(ClassTemplate, ClassInitializeAndTerminate) {
    GoldenCases initialize;
    GoldenCases terminate;
    auto plain = Designed(7);
    initialize.Write(QStringLiteral("comment block"),
                     [&](VXCodeLines& lines) { Template().ClassInitialize(*plain, lines, true); });
    terminate.Write(QStringLiteral("comment block"),
                    [&](VXCodeLines& lines) { Template().ClassTerminate(*plain, lines, true); });
    for (int32_t kind : {1, 3, 5, 7}) {
        auto component = Designed(kind, QStringLiteral("Orders%1").arg(kind));
        initialize.Write(KindTitle(kind),
                         [&](VXCodeLines& lines) { Template().ClassInitialize(*component, lines, false); });
        terminate.Write(KindTitle(kind),
                        [&](VXCodeLines& lines) { Template().ClassTerminate(*component, lines, false); });
    }
    EXPECT_TRUE(
        goldentext::MatchesGolden(QStringLiteral("classcode/ClassInitialize.txt"), initialize.text()));
    EXPECT_TRUE(goldentext::MatchesGolden(QStringLiteral("classcode/ClassTerminate.txt"), terminate.text()));
}

TEST_F(ClassTemplate, LifeCycleOfAComponentWithoutItsMemberEndsWithAClearError) {
    auto component = AddComponent(QStringLiteral("Orders"), 7);
    // Both life-cycle members are removed, so each call must fail before it writes anything.
    component->Remove(QStringLiteral("Class_Initialize"));
    component->Remove(QStringLiteral("Class_Terminate"));
    const std::function<void(VXCodeLines&)> calls[] = {
        [&](VXCodeLines& lines) { Template().ClassInitialize(*component, lines, false); },
        [&](VXCodeLines& lines) { Template().ClassTerminate(*component, lines, false); },
    };
    const char* names[] = {"Class_Initialize", "Class_Terminate"};
    // `calls` and `names` are parallel arrays indexed by `i`.
    for (size_t i = 0; i < std::size(calls); ++i) {
        SCOPED_TRACE(names[i]);
        VXCodeLines lines;
        try {
            calls[i](lines);
            // ADD_FAILURE, not FAIL, so the buffer count check below still runs after a missing
            // throw.
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& error) {
            // The error number is vb::ObjectErrorBase + 28500, and the description ends with the
            // missing key, for example "Key = Class_Terminate".
            EXPECT_EQ(error.number(), vb::ObjectErrorBase + 28500);
            EXPECT_TRUE(error.description().endsWith(QStringLiteral("Key = ") + QLatin1String(names[i])));
        }
        EXPECT_EQ(lines.Count(), 0);
    }
    // The comment call needs no member.
    VXCodeLines comment;
    Template().ClassInitialize(*component, comment, true);
    EXPECT_EQ(comment.Count(), 11);
}

TEST_F(ClassTemplate, DebugDeclarationsAndProperty) {
    GoldenCases cases;
    // DebugVar is given the name to declare; DebugProperty needs only a buffer.
    cases.Write(QStringLiteral("DebugVar Orders"),
                [&](VXCodeLines& lines) { Template().DebugVar(lines, QStringLiteral("Orders")); });
    cases.Write(QStringLiteral("DebugProperty"),
                [&](VXCodeLines& lines) { Template().DebugProperty(lines); });
    EXPECT_TRUE(goldentext::MatchesGolden(QStringLiteral("classcode/Debug.txt"), cases.text()));
}

TEST_F(ClassTemplate, StdCompareAndStdChangedChooseTheirPieces) {
    // `code` is the accessor code passed to the writer; hasLet and hasGet are copied to both
    // members before each case.
    struct Case {
        bool comment;
        int32_t code;
        int32_t hasLet;
        int32_t hasGet;
    };
    // Seven combinations, such as comment on with code -1, or code 3 without the Get part. Each
    // title reads like "comment off, code 3, let 1, get 0".
    const Case cases[] = {
        {true, -1, 1, 1}, {false, 1, 1, 1},  {false, 3, 1, 1}, {false, 2, 1, 1},
        {true, 1, 0, 1},  {false, -1, 0, 1}, {false, 3, 1, 0},
    };
    GoldenCases compare;
    GoldenCases changed;
    auto component = Designed(3);
    auto compareMember = component->Item(QStringLiteral("Compare"));
    auto changedMember = component->Item(QStringLiteral("Changed"));
    for (const Case& c : cases) {
        const QString title = QStringLiteral("comment %1, code %2, let %3, get %4")
                                  .arg(c.comment ? QStringLiteral("on") : QStringLiteral("off"))
                                  .arg(c.code)
                                  .arg(c.hasLet)
                                  .arg(c.hasGet);
        // The comment flag is set on the component, not passed to StdCompare or StdChanged.
        component->Comment(c.comment);
        for (auto* member : {compareMember.get(), changedMember.get()}) {
            member->HasMemberLet = c.hasLet;
            member->HasMemberGet = c.hasGet;
        }
        compare.Write(title, [&](VXCodeLines& lines) {
            Template().StdCompare(*component, *compareMember, lines, c.code);
        });
        changed.Write(title, [&](VXCodeLines& lines) {
            Template().StdChanged(*component, *changedMember, lines, c.code);
        });
    }
    // The pieces themselves: the comment block and an accessor code without a body of its own.
    compareMember->HasMemberFn = 1;
    // HasMemberFn is set first; codes -9 and 0 then call the Compare and Changed pieces directly,
    // after the seven Std cases in each golden text.
    for (int32_t code : {-9, 0}) {
        const QString title = QStringLiteral("piece %1").arg(code);
        compare.Write(
            title, [&](VXCodeLines& lines) { Template().Compare(*component, *compareMember, lines, code); });
        changed.Write(
            title, [&](VXCodeLines& lines) { Template().Changed(*component, *changedMember, lines, code); });
    }
    EXPECT_TRUE(goldentext::MatchesGolden(QStringLiteral("classcode/StdCompare.txt"), compare.text()));
    EXPECT_TRUE(goldentext::MatchesGolden(QStringLiteral("classcode/StdChanged.txt"), changed.text()));
}

TEST_F(ClassTemplate, CopyFromAndCopyItemValueByKind) {
    GoldenCases copyFrom;
    GoldenCases copyItemValue;
    for (int32_t kind : {1, 2, 3, 4, 5, 7}) {
        auto component = Designed(kind, QStringLiteral("Orders%1").arg(kind));
        copyFrom.Write(KindTitle(kind), [&](VXCodeLines& lines) {
            Template().CopyFrom(*component, *component->Item(QStringLiteral("CopyFrom")), lines, 2);
        });
    }
    // Same kind 3, but without SortBy, to show what CopyFrom writes when the sort member is
    // missing.
    auto unsorted = Designed(3, QStringLiteral("Unsorted"));
    unsorted->Remove(QStringLiteral("SortBy"));
    copyFrom.Write(QStringLiteral("kind 3 without SortBy"), [&](VXCodeLines& lines) {
        Template().CopyFrom(*unsorted, *unsorted->Item(QStringLiteral("CopyFrom")), lines, 2);
    });
    auto empty = AddComponent(QStringLiteral("Empty"), 7);
    // A kind 7 component without its Changed member and without the two data members.
    empty->Remove(QStringLiteral("Changed"));
    copyFrom.Write(QStringLiteral("kind 7 without class-level members"), [&](VXCodeLines& lines) {
        Template().CopyFrom(*empty, *empty->Item(QStringLiteral("CopyFrom")), lines, 2);
    });

    struct ScopeCase {
        int32_t kind;
        int32_t scope;
    };
    // The scope is passed as the last argument to CopyItemValue. Scopes 0 to 3 are written here;
    // scope 4 raises error 9 below. Names carry both numbers, for example "Values7_1".
    for (const ScopeCase& c : {ScopeCase{3, 3}, ScopeCase{5, 2}, ScopeCase{7, 1}, ScopeCase{7, 0}}) {
        auto component = Designed(c.kind, QStringLiteral("Values%1_%2").arg(c.kind).arg(c.scope));
        copyItemValue.Write(
            KindTitle(c.kind) + QStringLiteral(", scope %1").arg(c.scope), [&](VXCodeLines& lines) {
                Template().CopyItemValue(*component, *component->Item(QStringLiteral("CopyItemValue")), lines,
                                         c.scope);
            });
    }
    auto bag = AddComponent(QStringLiteral("Settings"), 8);
    // The bag gets a CopyItemValue method with a Long item-number argument and a Variant return.
    auto bagMember = AddMethod(*bag, QStringLiteral("CopyItemValue"), QStringLiteral("CopyItemValue"),
                               QStringLiteral("ByVal ItemNumber As Long"), QStringLiteral("Variant"));
    copyItemValue.Write(QStringLiteral("kind 8, scope 2"),
                        [&](VXCodeLines& lines) { Template().CopyItemValue(*bag, *bagMember, lines, 2); });
    EXPECT_TRUE(goldentext::MatchesGolden(QStringLiteral("classcode/CopyFrom.txt"), copyFrom.text()));
    EXPECT_TRUE(
        goldentext::MatchesGolden(QStringLiteral("classcode/CopyItemValue.txt"), copyItemValue.text()));
}

// A copy is sorted only when it is sorted, so a queue or an unsorted list keeps the original's order;
// a hashed collection rebuilds its table for the copied records at a capacity of at least Count. The
// generated SortBy and rebuild lines are read for each kind, sorted and not.
TEST_F(ClassTemplate, CopyFromSortsOnlyASortedCopy) {
    struct Case {
        // `sortField` is the field the generated SortBy must name; nullptr means no SortBy line
        // may appear.
        int32_t kind;
        const char* sortField;
    };
    // a property bag has no SortBy, so its copy is never sorted
    const Case cases[] = {{1, "Key"}, {2, "Key"}, {3, "Item"}, {4, "Item"}, {5, nullptr}};
    // Captures the quoted field name and the rest of the line as an expression. For `SortBy "Key",
    // msorted`, group 1 is Key and group 2 is msorted.
    const QRegularExpression sortBy(QString::fromLatin1(R"re(^\s*SortBy "(\w+)", (.+)$)re"));
    // Captures the capacity expression passed to HashTableReBuild.
    const QRegularExpression rebuild(QString::fromLatin1(R"(^\s*HashTableReBuild (.+)$)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto component = Designed(c.kind, QStringLiteral("Copies%1").arg(c.kind));
        VXCodeLines lines;
        Template().CopyFrom(*component, *component->Item(QStringLiteral("CopyFrom")), lines, 2);
        // The text is split on "\r\n" so the regular expressions can match line by line.
        const QStringList text = lines.ClassCodeText().split(QStringLiteral("\r\n"));
        const QStringList sortLines = text.filter(sortBy);
        if (!c.sortField) {
            EXPECT_TRUE(sortLines.isEmpty());
            continue;
        }
        // Exactly one SortBy line, so front() is that call.
        ASSERT_EQ(sortLines.size(), 1);
        const auto call = sortBy.match(sortLines.front());
        EXPECT_EQ(call.captured(1), QLatin1String(c.sortField));
        for (const bool sorted : {false, true}) {
            // msorted is set to -1 for sorted (Basic's True) and 0 for not sorted. The sort
            // argument must come out nonzero exactly when the copy is sorted.
            const vblines::Variables variables{{QStringLiteral("msorted"), sorted ? -1 : 0}};
            EXPECT_EQ(vblines::Evaluate(call.captured(2), variables) != 0, sorted) << "sorted " << sorted;
        }
        const QStringList rebuilds = text.filter(rebuild);
        // Of these kinds only kind 1 writes a table rebuild.
        ASSERT_EQ(rebuilds.size(), c.kind == 1 ? 1 : 0);
        if (c.kind != 1)
            continue;
        // The record loop comes before the rebuild, and the rebuild before the sort, so the table
        // holds the copied records before they are sorted.
        EXPECT_LT(text.indexOf(QRegularExpression(QString::fromLatin1(R"(^\s*For Index = 1 To mCount$)"))),
                  text.indexOf(rebuilds.front()));
        EXPECT_LT(text.indexOf(rebuilds.front()), text.indexOf(sortLines.front()));
        // With granularity 16, the rebuild capacity is evaluated for counts 0 to 3, and each
        // result must be at least the count.
        for (int64_t count = 0; count <= 3; ++count) {
            const vblines::Variables variables{{QStringLiteral("mcount"), count},
                                               {QStringLiteral("mgranularity"), 16}};
            EXPECT_GE(vblines::Evaluate(rebuild.match(rebuilds.front()).captured(1), variables), count);
        }
    }
}

TEST_F(ClassTemplate, CopyItemValueWithAScopeOutsideTheTableRaisesSubscriptOutOfRange) {
    auto component = Designed(7);
    VXCodeLines lines;
    try {
        // Scope 4 is outside the scopes written above and must raise Basic error 9.
        Template().CopyItemValue(*component, *component->Item(QStringLiteral("CopyItemValue")), lines, 4);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), 9);
    }
}

TEST_F(ClassTemplate, ClassPropertyByTypeAndAccessorCode) {
    auto component = Designed(7);
    // A String, a Variant and a Double with base "StdProperty" are added next to the Long and
    // Object fields.
    AddDataMember(*component, QStringLiteral("Title"), QStringLiteral("String"));
    AddDataMember(*component, QStringLiteral("Tag"), QStringLiteral("Variant"));
    AddDataMember(*component, QStringLiteral("Total"), QStringLiteral("Double"),
                  QStringLiteral("StdProperty"));
    struct Case {
        const char* member;
        int32_t code;
        bool comment;
    };
    // Each case names a member, an accessor code and the comment flag; Size is tried with the most
    // codes, including 0, 7 and -1.
    const Case cases[] = {
        {"Size", 1, true},    {"Size", 7, true},    {"Size", 0, false},  {"Size", 1, false},
        {"Size", 2, false},   {"Size", 3, false},   {"Size", 7, false},  {"Size", -1, false},
        {"Parent", 2, false}, {"Parent", 3, false}, {"Title", 1, false}, {"Title", 3, false},
        {"Tag", 1, false},    {"Tag", 3, false},    {"Total", 0, false}, {"Total", 1, false},
        {"Total", 3, false},
    };
    GoldenCases golden;
    for (const Case& c : cases) {
        auto member = component->Item(QString::fromLatin1(c.member));
        golden.Write(QStringLiteral("%1, code %2%3")
                         .arg(QLatin1String(c.member))
                         .arg(c.code)
                         .arg(c.comment ? QStringLiteral(", comment") : QString()),
                     [&](VXCodeLines& lines) {
                         // The template is given the member's own name and its ReturnTypeExAs text
                         // rather than the names used in the case.
                         Template().ClassProperty(*member, lines, member->MemberName(),
                                                  member->ReturnTypeExAs(), c.code, c.comment);
                     });
    }
    EXPECT_TRUE(goldentext::MatchesGolden(QStringLiteral("classcode/ClassProperty.txt"), golden.text()));
}

TEST_F(ClassTemplate, PropertyBagInterfaceMembers) {
    // Kinds used here: 6 for the interface, 7 for a plain class, 2 for a list and 8 for the bag.
    auto iface = AddComponent(QStringLiteral("IVXPropertyBag"), 6);
    auto plain = Designed(7);
    auto list = Designed(2, QStringLiteral("Accounts"));
    auto bag = AddComponent(QStringLiteral("PropertyBag"), 8);
    const QString args = QStringLiteral("PropBag As VXPropertyBag");
    // The plain class and the list both get the four interface methods named with the
    // "IVXPropertyBag_" prefix.
    for (auto* component : {plain.get(), list.get()}) {
        AddMethod(*component, QStringLiteral("IVXPropertyBag_InitProperties"),
                  QStringLiteral("InitProperties"), QString());
        AddMethod(*component, QStringLiteral("IVXPropertyBag_ParentObject"), QStringLiteral("ParentObject"),
                  QString(), QStringLiteral("Variant"));
        AddMethod(*component, QStringLiteral("IVXPropertyBag_ReadProperties"),
                  QStringLiteral("ReadProperties"), args);
        AddMethod(*component, QStringLiteral("IVXPropertyBag_WriteProperties"),
                  QStringLiteral("WriteProperties"), args);
    }
    // The plain class also gets its own ReadProperties and WriteProperties under the names the
    // cases below look up, one in lower case.
    AddMethod(*plain, QStringLiteral("class_readproperties"), QStringLiteral("ReadProperties"),
              QStringLiteral("PropBag As PropertyBag"));
    AddMethod(*plain, QStringLiteral("Class_WriteProperties"), QStringLiteral("WriteProperties"),
              QStringLiteral("PropBag As PropertyBag"));
    AddMethod(*bag, QStringLiteral("ParentObject"), QStringLiteral("ParentObject"), QString(),
              QStringLiteral("Variant"));
    // The list's copy as it follows the interface's InitProperties given a return.
    list->Item(QStringLiteral("IVXPropertyBag_InitProperties"))->ReturnType(QStringLiteral("Currency"));

    using Writer = void (VXModClassCode::*)(VXComponent&, VXMember&, VXCodeLines&);
    struct Case {
        VXComponent* component;
        const char* member;
    };
    struct Golden {
        const char* file;
        Writer writer;
        std::vector<Case> cases;
    };
    // One golden file per writer. Each case names a component and the member looked up on it;
    // members not added above must come from AddComponent.
    const Golden goldens[] = {
        {"InitProperties",
         &VXModClassCode::XXPropBagInitProperties,
         {{iface.get(), "InitProperties"},
          {plain.get(), "IVXPropertyBag_InitProperties"},
          {list.get(), "IVXPropertyBag_InitProperties"}}},
        {"ParentObject",
         &VXModClassCode::XXPropBagParentObject,
         {{iface.get(), "ParentObject"},
          {plain.get(), "IVXPropertyBag_ParentObject"},
          {bag.get(), "ParentObject"}}},
        {"ReadProperties",
         &VXModClassCode::XXPropBagReadProperties,
         {{iface.get(), "ReadProperties"},
          {bag.get(), "Class_ReadProperties"},
          {plain.get(), "class_readproperties"},
          {plain.get(), "IVXPropertyBag_ReadProperties"},
          {list.get(), "IVXPropertyBag_ReadProperties"}}},
        {"WriteProperties",
         &VXModClassCode::XXPropBagWriteProperties,
         {{iface.get(), "WriteProperties"},
          {bag.get(), "Class_WriteProperties"},
          {plain.get(), "Class_WriteProperties"},
          {plain.get(), "IVXPropertyBag_WriteProperties"},
          {list.get(), "IVXPropertyBag_WriteProperties"}}},
    };
    for (const Golden& g : goldens) {
        SCOPED_TRACE(g.file);
        GoldenCases cases;
        for (const Case& c : g.cases) {
            auto member = c.component->Item(QString::fromLatin1(c.member));
            // ASSERT_TRUE ends the test if the lookup finds no member, so the dereference below
            // never runs on a missing one.
            ASSERT_TRUE(member) << c.member;
            // Titles read like "kind 6, InitProperties", with the kind number taken back from the
            // component's class type.
            cases.Write(KindTitle(KindNumber(c.component->ClassType())) + QStringLiteral(", ") +
                            QLatin1String(c.member),
                        [&](VXCodeLines& lines) { (Template().*g.writer)(*c.component, *member, lines); });
        }
        EXPECT_TRUE(goldentext::MatchesGolden(
            QStringLiteral("classcode/XXPropBag%1.txt").arg(QLatin1String(g.file)), cases.text()));
    }
}

TEST_F(ClassTemplate, ErrorRoutinesAndDoVariantNull) {
    GoldenCases raiseError;
    auto withData = Designed(7);
    // A kind 7 component with no added data members, to compare with `withData`.
    auto withoutData = AddComponent(QStringLiteral("Empty"), 7);
    raiseError.Write(QStringLiteral("class data members"),
                     [&](VXCodeLines& lines) { Template().RaiseError(*withData, lines); });
    raiseError.Write(QStringLiteral("no class data members"),
                     [&](VXCodeLines& lines) { Template().RaiseError(*withoutData, lines); });
    EXPECT_TRUE(goldentext::MatchesGolden(QStringLiteral("classcode/RaiseError.txt"), raiseError.text()));

    // RaiseError carries DoVariantNull exactly as VariantNull writes it.
    VXCodeLines variantNull;
    // VariantNull is written into its own buffer and must give 11 lines.
    Template().VariantNull(variantNull);
    EXPECT_EQ(variantNull.Count(), 11);
    EXPECT_TRUE(raiseError.text().contains(variantNull.ClassCodeText()));
}

TEST_F(ClassTemplate, StdMethodWithAndWithoutReturnValue) {
    auto component = Designed(7);
    // A Method without a return type, next to one returning Currency.
    auto sub = AddMethod(*component, QStringLiteral("Recalculate"), QStringLiteral("Method"),
                         QStringLiteral("ByVal Rate As Double"));
    auto function = AddMethod(*component, QStringLiteral("Total"), QStringLiteral("Method"), QString(),
                              QStringLiteral("Currency"));
    GoldenCases cases;
    cases.Write(QStringLiteral("comment call"),
                [&](VXCodeLines& lines) { Template().StdMethod(*component, *function, lines, true); });
    cases.Write(QStringLiteral("Sub"),
                [&](VXCodeLines& lines) { Template().StdMethod(*component, *sub, lines, false); });
    cases.Write(QStringLiteral("Function"),
                [&](VXCodeLines& lines) { Template().StdMethod(*component, *function, lines, false); });
    EXPECT_TRUE(goldentext::MatchesGolden(QStringLiteral("classcode/StdMethod.txt"), cases.text()));
}

TEST_F(ClassTemplate, ClassNameByKind) {
    GoldenCases cases;
    // Kinds 6, 7, 8 and 3; a ClassName method is added only where the component has none.
    for (int32_t kind : {6, 7, 8, 3}) {
        auto component = AddComponent(QStringLiteral("Named%1").arg(kind), kind);
        auto member = component->Item(QStringLiteral("ClassName"));
        if (!member)
            member = AddMethod(*component, QStringLiteral("ClassName"), QStringLiteral("ClassName"),
                               QString(), QStringLiteral("String"));
        cases.Write(KindTitle(kind),
                    [&](VXCodeLines& lines) { Template().ClassName(*component, *member, lines); });
    }
    EXPECT_TRUE(goldentext::MatchesGolden(QStringLiteral("classcode/ClassName.txt"), cases.text()));
}

// The unnamed list kind is written exactly as the keyed list.
TEST_F(ClassTemplate, KindNineWritesTheTextOfKindTwo) {
    auto component = Designed(2);
    AddMethod(*component, QStringLiteral("IVXPropertyBag_ReadProperties"), QStringLiteral("ReadProperties"),
              QStringLiteral("PropBag As VXPropertyBag"));
    // Looks a member up by name on the one component all the writers share.
    auto member = [&](const char* name) { return component->Item(QString::fromLatin1(name)); };
    const std::function<void(VXCodeLines&)> writers[] = {
        [&](VXCodeLines& lines) { Template().Clear(*component, *member("Clear"), lines, 2, false); },
        [&](VXCodeLines& lines) { Template().ClassInitialize(*component, lines, false); },
        [&](VXCodeLines& lines) { Template().ClassTerminate(*component, lines, false); },
        [&](VXCodeLines& lines) { Template().CopyFrom(*component, *member("CopyFrom"), lines, 2); },
        [&](VXCodeLines& lines) { Template().CopyItemValue(*component, *member("CopyItemValue"), lines, 2); },
        [&](VXCodeLines& lines) { Template().ClassName(*component, *member("ClassName"), lines); },
        [&](VXCodeLines& lines) {
            Template().XXPropBagReadProperties(*component, *member("IVXPropertyBag_ReadProperties"), lines);
        },
        [&](VXCodeLines&) { Template().Data(*component); },
    };
    // Switches the component's kind and clears its buffer, so Data text from the previous run is
    // not kept. It returns the eight writer texts and then the Data text.
    auto run = [&](int32_t kind) {
        component->ClassType(ClassType(kind));
        component->CodeLines()->Clear();
        QStringList texts;
        for (const auto& write : writers) {
            VXCodeLines lines;
            write(lines);
            texts << lines.ClassCodeText();
        }
        texts << component->CodeLines()->ClassCodeText();
        return texts;
    };
    const QStringList keyed = run(2);
    // Kind 9 must give the same nine texts as kind 2, in the same order.
    EXPECT_EQ(run(9), keyed);
}

} // namespace
