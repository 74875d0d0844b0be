// Every update must end where a fresh write of the same design ends. Each row designs classes, writes
// them, edits the design as the dialogs do, runs Update Project (and, where it says so, reopens the
// project, reads it back and updates it again); the modules are then compared with those a new project
// gets when the final design is written into it at once.
#include "MainRoadFixture.h"

#include "addin/codetext/modVXCodeMarkers.h"

#include <QRegularExpression>
#include <functional>
#include <map>

using namespace mainroad;

namespace {

// What a module is compared by: the lines of each regenerated section, and the procedures that are no
// comment, by their kind and name.
struct ModuleParts {
    std::map<QString, QStringList> sections;
    std::map<QString, QStringList> procedures;
};

const QRegularExpression& ProcedureStart() {
    static const QRegularExpression start(
        QStringLiteral(R"(^(?:(?:Public|Private|Friend)\s+)?(?:Static\s+)?(Sub|Function|Property\s+(?:Get|Let|Set))\s+(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    return start;
}

bool IsProcedureEnd(const QString& text) {
    static const QRegularExpression end(QStringLiteral(R"(^End\s+(Sub|Function|Property)\b)"),
                                        QRegularExpression::CaseInsensitiveOption);
    return end.match(text).hasMatch();
}

ModuleParts Parts(const QString& module) {
    ModuleParts parts;
    const QString prefix = QLatin1String(modVXCode::kMarkerPrefix) + u' ';
    QString section;
    QString procedure;
    for (const QString& line : module.split(QStringLiteral("\r\n"))) {
        const QString text = line.trimmed();
        if (text.startsWith(prefix, Qt::CaseInsensitive)) {
            const QString word = text.mid(prefix.size());
            if (word.endsWith(QLatin1String("Start"), Qt::CaseInsensitive)) {
                section = word.chopped(5);
                // A section written more than once in a module (Compare, ScanEq) keeps each copy.
                while (parts.sections.count(section))
                    section += u'+';
                parts.sections[section];
            } else {
                section.clear();
            }
            if (!procedure.isEmpty())
                parts.procedures[procedure] << text;
            continue;
        }
        // The first update indents a section as a new module does not: indentation is no part of
        // what is compared.
        if (!section.isEmpty())
            parts.sections[section] << text;
        if (procedure.isEmpty()) {
            const auto match = ProcedureStart().match(text);
            if (!match.hasMatch())
                continue;
            procedure = match.captured(1).simplified().toLower() + u' ' + match.captured(2).toLower();
        }
        parts.procedures[procedure] << text;
        if (IsProcedureEnd(text))
            procedure.clear();
    }
    return parts;
}

// The lines of a procedure that an update rewrites whatever its body holds: the declaration, the member
// marker, and every Exit and End of the procedure.
QStringList ClaimedLines(const QStringList& procedure) {
    static const QRegularExpression exitOrEnd(QStringLiteral(R"(\b(Exit|End)\s+(Sub|Function|Property)\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList claimed;
    for (qsizetype i = 0; i < procedure.size(); ++i) {
        const QString& line = procedure[i];
        if (i == 0 || line.contains(QLatin1String(modVXCode::kMemberMarkerText), Qt::CaseInsensitive) ||
            (!line.startsWith(u'\'') && exitOrEnd.match(line).hasMatch()))
            claimed << line;
    }
    return claimed;
}

// Equal lines, or the first place where they part.
::testing::AssertionResult SameLines(const QStringList& updated, const QStringList& fresh) {
    if (updated == fresh)
        return ::testing::AssertionSuccess();
    qsizetype at = 0;
    while (at < updated.size() && at < fresh.size() && updated[at] == fresh[at])
        ++at;
    return ::testing::AssertionFailure()
           << "from line " << at << " the update has\n  " << updated.mid(at, 4).join(QStringLiteral("\n  ")).toStdString()
           << "\nand a fresh write\n  " << fresh.mid(at, 4).join(QStringLiteral("\n  ")).toStdString();
}

struct Row {
    const char* name;
    std::function<void(VXComponents&)> design;
    // Each edit is followed by an Update Project.
    std::vector<std::function<void(VXComponents&)>> edits;
    bool readBackFirst = false; // the edit is made in a new session, on the project read back
    bool reopenAfter = false;   // the updated project is read back and every class updated again
    // Procedures ("function exists") whose bodies are written once: only the lines an update claims
    // are compared.
    QStringList writtenOnce = {};
    // What an earlier version left in the modules first written, before they are read back.
    std::function<void(MainRoadTest&)> earlier = {};
    // A procedure the user typed at the end of a module first written: every update keeps it as typed,
    // and it is no part of what is compared.
    const char* ownIn = "";
    QStringList own = {};
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class ConvergenceTable : public MainRoadTest, public ::testing::WithParamInterface<Row> {
public:
    // Interface and class designs in the dialogs' words.
    static std::shared_ptr<VXComponent> Interface(VXComponents& model, const QString& name) {
        auto component = model.NewComponentObject();
        component->ClassTypeInitialize(ClassType::IVXPropertyBag);
        component->ComponentName(name);
        EXPECT_GT(model.AddItem(component, name), 0);
        while (component->Count() > 0)
            component->RemoveAt(1);
        component->NewComponent(true);
        component->Changed(true);
        return component;
    }

    static std::shared_ptr<VXComponent> Class(VXComponents& model, const QString& name, int32_t kind) {
        auto component = model.NewComponentObject();
        component->ClassTypeInitialize(ClassType(kind));
        component->ComponentName(name);
        EXPECT_GT(model.AddItem(component, name), 0);
        component->NewComponent(true);
        component->Changed(true);
        return component;
    }

    static std::shared_ptr<VXMember> Member(VXComponents& model, const char* component, const char* member) {
        const auto owner = model.Item(QString::fromLatin1(component));
        owner->Changed(true);
        const auto item = owner->Item(QString::fromLatin1(member));
        item->Changed(true);
        return item;
    }

    // A method made a Sub as the member dialog leaves its list: the arguments with the return record
    // after them, then no return.
    static void MakeSub(VXMember& member) { member.HasReturn(false); }

    static std::vector<Row> Rows();

protected:
    // Every class module of the open project by name.
    std::map<QString, QString> ClassTexts() const {
        std::map<QString, QString> texts;
        for (const auto& component : project->VBComponents()->items()) {
            if (component->Type() == VBIDE::ComponentType::ClassModule)
                texts[component->Name()] = ModuleText(component->Name());
        }
        return texts;
    }

    std::map<QString, QString> Updated(const Row& row) {
        row.design(*model);
        model->AddModVexlane(*vbe);
        UpdateProject();
        if (row.earlier)
            row.earlier(*this);
        const QString own = row.own.join(QStringLiteral("\r\n"));
        if (!own.isEmpty()) {
            const auto code = Module(QLatin1String(row.ownIn));
            code->InsertLines(code->CountOfLines() + 1, own);
        }
        if (row.readBackFirst) {
            SaveAndReopen();
            model = ReadBack();
        }
        for (const auto& edit : row.edits) {
            edit(*model);
            UpdateProject();
        }
        if (row.reopenAfter) {
            SaveAndReopen();
            model = ReadBack();
            ForceUpdate();
        }
        auto texts = ClassTexts();
        if (!own.isEmpty()) {
            QString& text = texts[QLatin1String(row.ownIn)];
            EXPECT_EQ(text.count(own), 1) << "the user's procedure as typed";
            text.remove(own);
        }
        return texts;
    }

    // The final design written into a project that holds none of its modules.
    std::map<QString, QString> Fresh(const Row& row) {
        QFile file(ProjectFile());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("Type=Exe\r\nName=\"Project1\"\r\n");
        file.close();
        model = std::make_shared<VXComponents>();
        Reopen();
        row.design(*model);
        for (const auto& edit : row.edits)
            edit(*model);
        model->AddModVexlane(*vbe);
        UpdateProject();
        return ClassTexts();
    }
};

std::vector<Row> ConvergenceTable::Rows() {
    const auto person = [](VXComponents& m) {
        auto c = Class(m, QStringLiteral("CPerson"), 7);
        AddProperty(*c, QStringLiteral("FullName"), QStringLiteral("Class_Data"), QStringLiteral("String"));
        AddProperty(*c, QStringLiteral("Nick"), QStringLiteral("Class_Data"), QStringLiteral("FullName?"));
        AddProperty(*c, QStringLiteral("Born"), QStringLiteral("Class_Data"), QStringLiteral("Date"));
        AddMember(*c, QStringLiteral("Greet"), QStringLiteral("Method"), 1, QStringLiteral("sText As String"),
                  QStringLiteral("String"));
        AddMember(*c, QStringLiteral("Tidy"), QStringLiteral("Method"), 1, QStringLiteral("nLevel As Long"),
                  QString());
        AddMember(*c, QStringLiteral("Resize"), QStringLiteral("Method"), 1,
                  QStringLiteral("ByVal Index As Long, dWhen() As Variant, Optional sEnd As String = \")\""),
                  QString());
        AddMember(*c, QStringLiteral("Moved"), QStringLiteral("Event"), 4,
                  QStringLiteral("oOwner() As Variant, ByVal sWhere As String"), QString());
    };
    const auto lists = [](VXComponents& m) {
        auto tags = Class(m, QStringLiteral("HCTags"), 1);
        AddMember(*tags, QStringLiteral("Describe"), QStringLiteral("List_Method"), 1,
                  QStringLiteral("vKeyIndex As Variant"), QStringLiteral("String"));
        Class(m, QStringLiteral("CPerson"), 7);
        auto names = Class(m, QStringLiteral("LNames"), 3);
        AddMember(*names, QStringLiteral("Touch"), QStringLiteral("List_Method"), 1,
                  QStringLiteral("ByVal Index As Long"), QString());
    };
    const auto priced = [](VXComponents& m) {
        auto i = Interface(m, QStringLiteral("IPriced"));
        AddMember(*i, QStringLiteral("ComputeX"), QStringLiteral("Method"), 1, QStringLiteral("nBase As Long"),
                  QStringLiteral("Long"));
        AddProperty(*i, QStringLiteral("Note"), QStringLiteral("Property"), QStringLiteral("Byte"), false);
        AddProperty(*Class(m, QStringLiteral("CItem"), 7), QStringLiteral("Price"),
                    QStringLiteral("Class_Data"), QStringLiteral("Currency"));
    };
    // The item of a list made another kind of type, as the member dialog leaves it: the item's type,
    // and the list's item class when the type is one.
    const auto item = [](const char* type, const char* listOf) {
        return [=](VXComponents& m) {
            const auto member = Member(m, "LNames", "Item");
            member->ReturnType(QLatin1String(type));
            member->HasMemberLet = *listOf ? 0 : 1;
            member->HasMemberSet = *listOf ? 1 : 0;
            m.Item(QStringLiteral("LNames"))->ListOf(QLatin1String(listOf));
        };
    };
    const auto objectItem = [item](VXComponents& m) {
        Class(m, QStringLiteral("CPerson"), 7);
        Class(m, QStringLiteral("LNames"), 3);
        item("CPerson", "CPerson")(m);
    };
    const auto nickDate = [person](VXComponents& m) {
        person(m);
        m.Item(QStringLiteral("CPerson"))->Item(QStringLiteral("Nick"))->ReturnType(QStringLiteral("Date"));
    };
    // Earlier versions rewrote Nick's declarations when its placeholder type was replaced by Date, and
    // left its markers naming FullName.
    const auto staleMarkers = [](MainRoadTest& t) {
        const auto code = static_cast<ConvergenceTable&>(t).Module(QStringLiteral("CPerson"));
        const QString marker = QStringLiteral("'//Warning - DO NOT Remove - VexlaneMap:1:Class_Data");
        int32_t stale = 0;
        for (int32_t line = 2; line <= code->CountOfLines(); ++line) {
            if (code->Lines(line, 1) == marker && code->Lines(line - 1, 1).contains(QLatin1String(" Nick("))) {
                code->ReplaceLine(line, marker + QStringLiteral(":FullName"));
                ++stale;
            }
        }
        EXPECT_EQ(stale, 2);
    };
    // The colons of a time in a date default part no statement of a head.
    const auto dated = [](VXComponents& m) {
        auto c = Class(m, QStringLiteral("CD"), 7);
        AddMember(*c, QStringLiteral("Remind"), QStringLiteral("Method"), 1,
                  QStringLiteral("Optional ByVal dAt As Date = #10:30:00 AM#"), QStringLiteral("Long"));
        AddMember(*c, QStringLiteral("Alarm"), QStringLiteral("Method"), 1,
                  QStringLiteral("ByVal n As Long, Optional ByVal dAt As Date = #1/2/2003 4:05:06 PM#"),
                  QString());
    };
    return {
        {"stale_markers_of_an_earlier_version_read_back",
         nickDate,
         {[](VXComponents& m) { Member(m, "CPerson", "Nick"); }},
         true, false, {}, staleMarkers},
        {"sub_made_function_and_back",
         person,
         {[](VXComponents& m) {
             Member(m, "CPerson", "Tidy")->ReturnType(QStringLiteral("Boolean"));
             MakeSub(*Member(m, "CPerson", "Greet"));
         }},
         false, false, {"function tidy", "sub greet"}},
        {"list_method_sub_made_function_and_back",
         lists,
         {[](VXComponents& m) {
             MakeSub(*Member(m, "HCTags", "Describe"));
             Member(m, "LNames", "Touch")->ReturnType(QStringLiteral("Long"));
         }},
         false, false, {"sub describe", "function touch"}},
        {"interface_member_retyped_before_the_implementation_is_written",
         priced,
         {[](VXComponents& m) {
             const auto item = m.Item(QStringLiteral("CItem"));
             item->Interface_Add(QStringLiteral("IPriced"));
             const auto priced = m.Item(QStringLiteral("IPriced"));
             const auto compute = Member(m, "IPriced", "ComputeX");
             compute->ReturnType(QStringLiteral("Double"));
             m.Interface_MemberChanged(*priced, *compute);
             item->Changed(true);
         }}},
        // The interface's stub and the implementer's copy change kind together.
        {"interface_method_made_a_sub",
         [priced](VXComponents& m) {
             priced(m);
             m.Item(QStringLiteral("CItem"))->Interface_Add(QStringLiteral("IPriced"));
         },
         {[](VXComponents& m) {
             const auto compute = Member(m, "IPriced", "ComputeX");
             MakeSub(*compute);
             m.Interface_MemberChanged(*m.Item(QStringLiteral("IPriced")), *compute);
             m.Item(QStringLiteral("CItem"))->Changed(true);
         }}},
        // The Get keeps the scope the dialog gave it until the Let is added, and then the type changes.
        {"interface_property_given_a_let_then_retyped",
         priced,
         {[](VXComponents& m) {
              const auto note = Member(m, "IPriced", "Note");
              note->ScopeGet = note->ScopeLet = Scope::Friend;
              note->HasMemberLet = 1;
          },
          [](VXComponents& m) { Member(m, "IPriced", "Note")->ReturnType(QStringLiteral("Currency")); }}},
        // The same member as the last version left it: a Friend Get under a Public Let, read back.
        {"interface_property_left_with_a_friend_get_read_back",
         [priced](VXComponents& m) {
             priced(m);
             m.Item(QStringLiteral("IPriced"))->Item(QStringLiteral("Note"))->HasMemberLet = 1;
         },
         {[](VXComponents& m) { Member(m, "IPriced", "Note")->ReturnType(QStringLiteral("Currency")); }},
         true, false, {},
         [](MainRoadTest& t) {
             const auto code = static_cast<ConvergenceTable&>(t).Module(QStringLiteral("IPriced"));
             const QString get = QStringLiteral("Public Property Get Note() As Byte");
             for (int32_t line = 1; line <= code->CountOfLines(); ++line) {
                 if (code->Lines(line, 1) == get)
                     code->ReplaceLine(line, QStringLiteral("Friend Property Get Note() As Byte"));
             }
         }},
        {"placeholder_type_replaced_then_read_back",
         person,
         {[](VXComponents& m) { Member(m, "CPerson", "Nick")->ReturnType(QStringLiteral("Date")); }},
         false, true},
        {"type_made_a_placeholder_then_read_back",
         person,
         {[](VXComponents& m) { Member(m, "CPerson", "Born")->ReturnType(QStringLiteral("FullName?")); }},
         false, true},
        {"array_arguments_read_back_and_changed",
         person,
         {[](VXComponents& m) {
             Member(m, "CPerson", "Resize")->ReturnType(QStringLiteral("Long"));
             Member(m, "CPerson", "Moved")->Changed(true);
         }},
         true, false, {"function resize"}},
        // The user's own Private procedure in an interface keeps its scope when the interface is updated.
        {"users_procedure_in_an_interface_read_back",
         [](VXComponents& m) {
             const auto shape = m.NewComponentObject();
             ASSERT_TRUE(m.Interface_AddComponent(shape, QStringLiteral("VXList"), QStringLiteral("IShape")));
             shape->Changed(true);
         },
         {[](VXComponents& m) {
             const auto item = Member(m, "IShape", "Item");
             item->ReturnType(QStringLiteral("Integer"));
             item->HasMemberLet = 1;
             item->HasMemberSet = 0;
         }},
         true, false, {}, {}, "IShape",
         {"Private Function UserFn7(ByVal a As Long) As Long", "\tUserFn7 = a + 7", "End Function"}},
        // An implementer holds no copy of an interface's event: a changed event is no declaration left.
        {"interface_event_changed",
         [priced](VXComponents& m) {
             priced(m);
             AddMember(*m.Item(QStringLiteral("IPriced")), QStringLiteral("Touched"), QStringLiteral("Event"),
                       4, QStringLiteral("ByVal nAt As Long"), QString());
             m.Item(QStringLiteral("CItem"))->Interface_Add(QStringLiteral("IPriced"));
         },
         {[](VXComponents& m) {
             const auto touched = Member(m, "IPriced", "Touched");
             touched->Arguments(QStringLiteral("ByVal nAt As Long, sWhy As String"));
             m.Interface_MemberChanged(*m.Item(QStringLiteral("IPriced")), *touched);
             m.Item(QStringLiteral("CItem"))->Changed(true);
         }}},
        // An argument named like a property keeps the type the user gave it when its method is
        // written again.
        {"argument_named_like_a_property_of_another_type_read_back",
         [](VXComponents& m) {
             Class(m, QStringLiteral("CHand"), 7);
             // Beside the class's own Changed As Boolean.
             auto c = Class(m, QStringLiteral("CPerson"), 7);
             AddMember(*c, QStringLiteral("Summarise"), QStringLiteral("Method"), 1,
                       QStringLiteral("Changed As CHand"), QStringLiteral("Long"));
         },
         {[](VXComponents& m) { Member(m, "CPerson", "Summarise")->ReturnType(QStringLiteral("Double")); }},
         true, false},
        // An own member whose name begins with an implemented interface's is no copy of that
        // interface's members: it stores its value, also after a reopen.
        {"own_member_named_like_an_interface_copy_read_back",
         [](VXComponents& m) {
             auto i = Interface(m, QStringLiteral("I_A"));
             AddMember(*i, QStringLiteral("Run"), QStringLiteral("Method"), 1, QString(),
                       QStringLiteral("Long"));
             auto c = Class(m, QStringLiteral("CA"), 7);
             c->Interface_Add(QStringLiteral("I_A"));
             AddProperty(*c, QStringLiteral("I_A_Extra"), QStringLiteral("Class_Data"),
                         QStringLiteral("Long"));
         },
         {},
         false, true},
        // The kind of a list is the list's own: its record and class properties are written with their
        // property procedures, not as copies of the interface's members, and read back.
        {"keyed_list_own_member_named_like_an_interface_copy_read_back",
         [](VXComponents& m) {
             auto i = Interface(m, QStringLiteral("I_A"));
             AddMember(*i, QStringLiteral("Run"), QStringLiteral("Method"), 1, QString(),
                       QStringLiteral("Long"));
             auto c = Class(m, QStringLiteral("KLA"), 2);
             c->Interface_Add(QStringLiteral("I_A"));
             AddProperty(*c, QStringLiteral("I_A_Note"), QStringLiteral("Class_Data"),
                         QStringLiteral("Long"));
             AddRecordProperty(*c, QStringLiteral("I_A_Tag"), QStringLiteral("String"));
         },
         {},
         false, true},
        // An interface's own member named like an internal routine of the kind it was made from stays
        // the interface's after a reopen: a class implementing the interface then, and an interface
        // made from an implementer, take its copy, and the copies follow it when it changes.
        {"interface_member_named_like_an_internal_routine_read_back",
         [](VXComponents& m) {
             Class(m, QStringLiteral("KLPeople"), 2);
             Class(m, QStringLiteral("CBox"), 7);
             Class(m, QStringLiteral("CBox2"), 7);
             const auto made = m.NewComponentObject();
             ASSERT_TRUE(m.Interface_AddComponent(made, QStringLiteral("KLPeople"), QStringLiteral("IL")));
             made->Changed(true);
             AddMember(*made, QStringLiteral("SortBy"), QStringLiteral("Method"), 1,
                       QStringLiteral("sField As String"), QString());
             m.Item(QStringLiteral("CBox"))->Interface_Add(QStringLiteral("IL"));
         },
         {[](VXComponents& m) {
              m.Item(QStringLiteral("CBox2"))->Interface_Add(QStringLiteral("IL"));
              const auto made = m.NewComponentObject();
              ASSERT_TRUE(m.Interface_AddComponent(made, QStringLiteral("CBox"), QStringLiteral("IX")));
              made->Changed(true);
          },
          [](VXComponents& m) {
              const auto sortBy = Member(m, "IL", "SortBy");
              sortBy->Arguments(QStringLiteral("sField As String, Optional bDown As Boolean = False"));
              m.Interface_MemberChanged(*m.Item(QStringLiteral("IL")), *sortBy);
          }},
         true, true},
        {"interface_property_named_like_a_hashed_lists_routine_read_back",
         [](VXComponents& m) {
             const auto made = m.NewComponentObject();
             ASSERT_TRUE(
                 m.Interface_AddComponent(made, QStringLiteral("VXCollection"), QStringLiteral("IHashed")));
             made->Changed(true);
             AddProperty(*made, QStringLiteral("HashCode"), QStringLiteral("List_Data"),
                         QStringLiteral("Long"));
             Class(m, QStringLiteral("CBox"), 7)->Interface_Add(QStringLiteral("IHashed"));
         },
         {[](VXComponents& m) {
             const auto hashCode = Member(m, "IHashed", "HashCode");
             hashCode->ReturnType(QStringLiteral("Currency"));
             hashCode->HasMemberLet = 0;
             m.Interface_MemberChanged(*m.Item(QStringLiteral("IHashed")), *hashCode);
         }},
         true, true},
        {"date_default_heads_implemented_after_a_reopen",
         [dated](VXComponents& m) {
             dated(m);
             const auto made = m.NewComponentObject();
             ASSERT_TRUE(m.Interface_AddComponent(made, QStringLiteral("CD"), QStringLiteral("IDt")));
             made->Changed(true);
         },
         {[](VXComponents& m) { Class(m, QStringLiteral("CDI"), 7)->Interface_Add(QStringLiteral("IDt")); }},
         true},
        {"date_default_method_given_an_argument_after_a_reopen",
         dated,
         {[](VXComponents& m) {
             Member(m, "CD", "Alarm")
                 ->Arguments(QStringLiteral("ByVal n As Long, Optional ByVal dAt As Date = "
                                            "#1/2/2003 4:05:06 PM#, Optional ByVal nTimes As Long = 1"));
         }},
         true},
        // A list whose Item takes a date default stays a list of its item's type when read back.
        {"list_item_with_a_date_default_read_back",
         [](VXComponents& m) {
             Class(m, QStringLiteral("LDates"), 3)
                 ->Item(QStringLiteral("Item"))
                 ->Arguments(QStringLiteral(
                     "*ByVal Index As Long, Optional dWhen As Date = #12/31/1999 10:00:00 AM#"));
         },
         {},
         false, true},
        {"object_item_made_a_value",
         objectItem,
         {item("String", "")}},
        {"value_item_made_an_object",
         lists,
         {item("CPerson", "CPerson")},
         false, false,
         // The re-sort of a Variant item stays under an object item: it runs and is written once.
         {"property set item"}},
    };
}

TEST_P(ConvergenceTable, AnUpdateEndsWhereAFreshWriteEnds) {
    const Row& row = GetParam();
    const auto updated = Updated(row);
    EXPECT_TRUE(messages->shown().empty()) << messages->shown().front().Prompt.toStdString();
    const auto fresh = Fresh(row);
    std::vector<QString> names;
    for (const auto& entry : fresh)
        names.push_back(entry.first);
    std::vector<QString> updatedNames;
    for (const auto& entry : updated)
        updatedNames.push_back(entry.first);
    ASSERT_EQ(updatedNames, names);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const ModuleParts before = Parts(updated.at(name));
        const ModuleParts after = Parts(fresh.at(name));
        EXPECT_EQ(before.sections, after.sections);
        std::vector<QString> procedures;
        for (const auto& entry : after.procedures)
            procedures.push_back(entry.first);
        std::vector<QString> updatedProcedures;
        for (const auto& entry : before.procedures)
            updatedProcedures.push_back(entry.first);
        EXPECT_EQ(updatedProcedures, procedures);
        for (const auto& [key, lines] : after.procedures) {
            const auto found = before.procedures.find(key);
            if (found == before.procedures.end())
                continue;
            SCOPED_TRACE(key.toStdString());
            if (row.writtenOnce.contains(key))
                EXPECT_EQ(ClaimedLines(found->second), ClaimedLines(lines));
            else
                EXPECT_TRUE(SameLines(found->second, lines));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ConvergenceTable, ::testing::ValuesIn(ConvergenceTable::Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

} // namespace
