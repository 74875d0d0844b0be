#include "addin/generators/modVXCodeSections.h"

#include "addin/codetext/CodeRows.h"
#include "addin/codetext/modVXCode.h"
#include "addin/codetext/modVXCodeBuilders.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "addin/sort/modVexlane.h"
#include "platform/runtime/Compare.h"
#include "platform/runtime/LineTarget.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"

#include <algorithm>
#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

using modVexlaneMain::TypeCode;

namespace modVXCode {
namespace {

using CodeRows::CodeRow;

// Inserts one line after the other from the first line on and counts them.
// A run of lines a table leaves to code: one per member of a group, or a block only some classes have.
struct Group {
    std::string_view name;
    std::function<void()> write;
};

class LineWriter {
public:
    LineWriter(vb::ILineTarget& target, int32_t Line) : target_(target), first_(Line), line_(Line) {}

    void Put(int32_t nTabs, const QString& text) {
        line_ = InsertCodeLine(target_, line_, CodeRows::Indented(nTabs, text));
    }
    void Put(std::span<const CodeRow> rows, CodeRows::Values values = {}, int32_t extraIndent = 0) {
        line_ = CodeRows::Insert(target_, line_, rows, values, extraIndent);
    }
    // Writes the table's rows; a row "{@Name}" calls the group writer of that name instead, which puts
    // its own lines there. A group the table names but the caller does not give is a fault of the table.
    void PutTable(std::span<const CodeRow> rows, CodeRows::Values values,
                  std::initializer_list<Group> groups) {
        for (const CodeRow& row : rows) {
            if (!row.text.starts_with("{@")) {
                Put(std::span<const CodeRow>(&row, 1), values);
                continue;
            }
            const std::string_view name = row.text.substr(2, row.text.size() - 3);
            const auto group =
                std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.name == name; });
            if (group == groups.end())
                throw std::logic_error("table names an unknown group");
            group->write();
        }
    }
    int32_t Count() const { return line_ - first_; }

private:
    vb::ILineTarget& target_;
    int32_t first_;
    int32_t line_;
};

bool Active(const VXMember& m) {
    return m.Status() > 0;
}
bool Generated(const VXMember& m) {
    return m.IsVexlane() == Origin::Generated;
}
bool IsProperty(const VXMember& m) {
    return m.MemberType() == MemberKind::Property;
}

// The code a member's lines are written with: a type the project does not declare takes the kind the
// member's accessors say, as its procedures do.
vb::Variant TypeOf(const VXMember& m) {
    return vb::Variant(static_cast<int32_t>(m.ReturnTypeCode()));
}

TypeClass TypeClassOfMember(const VXMember& m) {
    return TypeClassOf(m.ReturnTypeCode());
}

// Calls fn(position, member) for every member in stored order.
template <class Fn> void ForEachMember(VXComponent& c, Fn fn) {
    const int32_t count = c.Count();
    for (int32_t i = 1; i <= count; ++i) {
        if (const std::shared_ptr<VXMember> member = c.Item(i))
            fn(i, *member);
    }
}

bool IsClassLevel(VXComponent& c, int32_t i, const VXMember& m) {
    return Active(m) && Generated(m) && IsProperty(m) &&
           (c.ClassMember(i) || c.StdListMember(i) || c.StdClassMember(i));
}

// The list option whose value the sort's comparers and the search hand to StrComp.
bool IsCompareOption(VXComponent& c, const VXMember& m) {
    return IsListKind(c.ClassType()) && m.StdListMember() &&
           vb::TextEqual(m.MemberName(), QStringLiteral("Compare"));
}

bool IsRecordField(VXComponent& c, int32_t i, const VXMember& m) {
    return c.ListDataMember(i) && Active(m) && Generated(m) && IsProperty(m);
}

std::vector<std::shared_ptr<VXMember>> ClassLevelMembers(VXComponent& c) {
    std::vector<std::shared_ptr<VXMember>> members;
    ForEachMember(c, [&](int32_t i, VXMember& m) {
        if (IsClassLevel(c, i, m))
            members.push_back(c.Item(i));
    });
    return members;
}

bool IsArrayMember(const VXMember& m) {
    return modVexlaneMain::IsArrayType(m.ReturnTypeCode());
}

bool IsRecordMember(const VXMember& m) {
    return m.ReturnTypeCode() == TypeCode::ProjectRecord;
}

// A record or an array of records: the bag and the copy routines take neither through their Variants.
bool IsRecordOrRecordsMember(const VXMember& m) {
    return modVexlaneMain::IsProjectRecordCode(m.ReturnTypeCode());
}

// Whether a class of the model, not an interface, is named by sType and implements IVXPropertyBag;
// nothing for an interface or an object type from outside the model, which may stand for any object.
std::optional<bool> ModelClassHasPropertyBag(VXComponent& c, const QString& sType) {
    const std::shared_ptr<VXComponents> model = c.VXComponentsPtr().lock();
    if (!model || !model->Exists(sType))
        return std::nullopt;
    const std::shared_ptr<VXComponent> typeClass = model->Item(sType);
    if (!typeClass || IsInterfaceKind(typeClass->ClassType()) || typeClass->IsVexlane() == Origin::Interface)
        return std::nullopt;
    const std::shared_ptr<VXKeyListGeneral> interfaces = typeClass->ImplementedList();
    return interfaces && interfaces->Exists(QStringLiteral("IVXPropertyBag"));
}

// The bag stores an object other than a font through the object's IVXPropertyBag and fails on one
// that lacks it. Only a class of the model is known not to have it.
bool IsClassWithoutPropertyBag(VXComponent& c, const QString& sType) {
    return ModelClassHasPropertyBag(c, sType) == false;
}

// Without a default object the bag re-creates a stored object by its class name, which works for a
// public creatable class alone; an object of a class of the model is read into a new object of its
// class instead. A stored Nothing stays Nothing, which a default object would not give back.
bool IsReadIntoItsClass(VXComponent& c, const VXMember& m) {
    return m.ReturnTypeCode() == TypeCode::Object &&
           ModelClassHasPropertyBag(c, m.ReturnTypeEx().trimmed()) == true;
}

// What the property bag cannot store of a member: a record of the project cannot pass through the
// bag's Variant, and a picture, a collection, a form, a control or a class without IVXPropertyBag is
// refused by the bag whenever it is set. The text says why the member is left out, or is empty for a
// member the bag stores.
QString LeftOutReason(VXComponent& c, const VXMember& m, const QString& sField) {
    if (const std::optional<QString> record = RecordThroughVariantLine(sField, TypeOf(m)))
        return *record;
    const QString type = m.ReturnTypeEx().trimmed();
    switch (m.ReturnTypeCode()) {
    case TypeCode::StdPicture:
    case TypeCode::Collection:
    case TypeCode::Form:
    case TypeCode::Control:
        return u'\'' + sField + QStringLiteral(" holds a ") + type +
               QStringLiteral(", which the property bag cannot store");
    case TypeCode::Object:
        if (IsClassWithoutPropertyBag(c, type))
            return u'\'' + sField + QStringLiteral(" holds a ") + type +
                   QStringLiteral(", which does not implement IVXPropertyBag");
        return QString();
    default:
        return QString();
    }
}

// The fields a property bag stores as one array each (values and strings), those it stores one record
// at a time (objects, Variants and arrays, which cannot be elements of an array of their type), and the
// records it cannot store at all.
struct RecordFields {
    std::vector<std::shared_ptr<VXMember>> arrays;
    std::vector<std::shared_ptr<VXMember>> objects;
    std::vector<std::shared_ptr<VXMember>> records;
    bool empty() const { return arrays.empty() && objects.empty(); }
};

RecordFields RecordFieldsOf(VXComponent& c) {
    RecordFields fields;
    ForEachMember(c, [&](int32_t i, VXMember& m) {
        if (!IsRecordField(c, i, m))
            return;
        if (IsRecordOrRecordsMember(m)) {
            fields.records.push_back(c.Item(i));
            return;
        }
        const TypeClass typeClass = TypeClassOfMember(m);
        const bool asArray =
            !IsArrayMember(m) && (typeClass == TypeClass::Value || typeClass == TypeClass::String);
        (asArray ? fields.arrays : fields.objects).push_back(c.Item(i));
    });
    return fields;
}

// A record of the project has no literal empty value; a local of its type that is never set is one.
// The clearing section declares one per record type under a name that no generated or user text
// takes, and assigns it to each record field of that type.
QString EmptyRecordName(const VXMember& m) {
    QString name = QStringLiteral("vxEmpty_");
    for (const QChar ch : m.ReturnTypeEx().trimmed())
        name += ch.isLetterOrNumber() ? ch : u'_';
    return name;
}

constexpr CodeRow kEmptyRecordDeclaration[] = {
    {0, "Dim {Empty} As {Type}"},
};

// Declares the empty record of each record type among the members, once per type.
void PutEmptyRecords(LineWriter& out, const std::vector<std::shared_ptr<VXMember>>& members, int32_t nTabs) {
    QStringList declared;
    for (const auto& m : members) {
        if (!IsRecordMember(*m))
            continue;
        const QString name = EmptyRecordName(*m);
        if (declared.contains(name, Qt::CaseInsensitive))
            continue;
        declared << name;
        out.Put(kEmptyRecordDeclaration, {{"Empty", name}, {"Type", m->ReturnTypeEx().trimmed()}}, nTabs);
    }
}

// The line that clears sField of the member's type in a clearing section.
QString SectionClearLine(const QString& sField, const VXMember& m, const QString& sBuilt) {
    return IsRecordMember(m) ? sField + QStringLiteral(" = ") + EmptyRecordName(m) : sBuilt;
}

template <class Select>
int32_t DeclarationOrClearLines(int32_t Line, VXComponent& c, vb::ILineTarget& target, int32_t nTabs,
                                SectionMode nMode, Select select) {
    LineWriter out(target, Line);
    if (nMode != SectionMode::Declare && nMode != SectionMode::Clear)
        return 0;
    std::vector<std::shared_ptr<VXMember>> members;
    ForEachMember(c, [&](int32_t i, VXMember& m) {
        if (select(i, m))
            members.push_back(c.Item(i));
    });
    if (nMode == SectionMode::Clear)
        PutEmptyRecords(out, members, nTabs);
    for (const auto& m : members)
        out.Put(nTabs, nMode == SectionMode::Declare
                           ? PrivateMemberDeclaration(*m)
                           : SectionClearLine(u'm' + m->MemberName(), *m,
                                              MemberClearLine(m->MemberName(), TypeOf(*m))));
    return out.Count();
}

constexpr CodeRow kObjPtrPrologue[] = {
    {0, "Dim nObjPtr As Long"},
    {0, "Dim Ptr1 As Long"},
    {0, "nObjPtr = ObjPtr({Key})"},
};

constexpr CodeRow kCompareObjectKey[] = {
    {2, "Ptr1 = ObjPtr(DataArr(SearchPos).{Key})"},
    {2, "If Ptr1 = nObjPtr Then"},
    {3, "nCompare = 0"},
    {2, "Else"},
    {3, "If Ptr1 < nObjPtr Then nCompare = -1 Else nCompare = 1"},
    {2, "End If"},
};
constexpr CodeRow kCompareVariantKey[] = {
    {2, "nCompare = VX_CompareVariant(DataArr(SearchPos).{Key}, {Key}, mCompare, 0&)"},
};
constexpr CodeRow kCompareStringKey[] = {
    {2, "nCompare = StrComp(DataArr(SearchPos).{Key}, {Key}, mCompare)"},
};
constexpr CodeRow kCompareValueKey[] = {
    {2, "If DataArr(SearchPos).{Key} = {Key} Then"},
    {3, "nCompare = 0"},
    {2, "Else"},
    {3, "If DataArr(SearchPos).{Key} < {Key} Then nCompare = -1 Else nCompare = 1"},
    {2, "End If"},
};

// Neither an array nor a record can be handed to a comparer, so neither is a sort field.
bool IsSortField(const VXMember& m) {
    return !IsArrayMember(m) && !IsRecordMember(m);
}

constexpr CodeRow kSortByCase[] = {
    {0, "Case \"{LowerName}\""},
    {1, "nOffset = VarPtr(DataArr(1).{Name})"},
    {1, "mSortAddressPtr = VXGetAddressOfCompare(vb{Type})"},
};
constexpr CodeRow kSortByBase[] = {
    {1, "mSortBasePtr = VXGetAddressOfCompare(vb{BaseType})"},
};

// The bodies of ReadProperties and WriteProperties of the property-bag interface, as they read. A row
// "{@Name}" stands for the lines a group writes there (one per member, or a block that only some classes
// have); {Shift} is the caller's extra indent, which moves only the rows that carry it.
// clang-format off
constexpr CodeRow kReadBody[] = {
    {0, ""},
    {0, "'Read Class Property Data"},
    {0, "{@ClassMembers}"},
    {0, "{@ListData}"},
};
constexpr CodeRow kReadListData[] = {
    {0, "{@Notice}"},
    {1, "{Shift}'Read Count..is always Included with List Type Objects"},
    {1, "{Shift}mCount = PropBag.ReadProperty(\"\", 0, {CountEntry})"},
    {1, "{Shift}If mCount > 0 then"},
    {0, "{ReDim}"},
    {0, "{@ArrayDeclarations}"},
    {0, "{@Objects}"},
    {0, "{@Arrays}"},
    {0, "{@Records}"},
    {0, "{@HashTableReBuild}"},
    {0, "{@SortBy}"},
    {1, "{Shift}End If"},
};

constexpr CodeRow kWriteBody[] = {
    {0, ""},
    {0, "'Class Property Data"},
    {0, "{@ClassMembers}"},
    {0, "{@Rest}"},
};
constexpr CodeRow kWriteListData[] = {
    {0, "{@Notice}"},
    {1, "{Shift}'mCount is always Included with List Type Objects such as PropertyBags"},
    {1, "{Shift}PropBag.WriteProperty \"\", mCount, , {CountEntry}"},
    {1, "{Shift}If mCount > 0 Then"},
    {0, "{@ArrayDeclarations}"},
    {0, "{@ArrayDimensions}"},
    {0, "{@RecordsStart}"},
    {1, "For i = 1 to mCount"},
    {2, "With  DataArr(i)"},
    {0, "{@Fields}"},
    {2, "End With"},
    {0, "{@NextRecord}"},
    {1, "Next"},
    {0, "{@Arrays}"},
    {1, "End If"},
};

// Both bodies tell the reader of the class why the records are stored by number.
constexpr CodeRow kListDataNotice[] = {
    {0, ""},
    {0, "'List Data Property Data"},
    {0, ""},
    {1, "{Shift}'VXPropertyBag is now being accessed using Index and not PropertyName."},
    {1, "{Shift}'PropertyName is now Not Unique. Also Sorting by PropertyName is suspended."},
    {1, "{Shift}'This is a special use of VXPropertyBag for storing large amounts of data in known format."},
    {1, "{Shift}'Accessing the VXPropertyBag using an Index eliminates the need to search the"},
    {1, "{Shift}'VXPropertyBag for PropertyName matches and speed is increased dramatically."},
    {1, "{Shift}'The Object reading/writing to the VXPropertyBasg is responsible for accessing the Data correctly."},
    {0, ""},
};

// A class-level member: a list kind stores it by number under the empty name, any other kind by name.
constexpr CodeRow kReadValueByNumber[] = {
    {1, "{Shift}m{Name} = PropBag.ReadProperty(\"\", , {Number})"},
};
constexpr CodeRow kReadVariantByNumber[] = {
    {1, "{Shift}If PropBag.PropIsObject({Number}) Then Set m{Name} = PropBag.ReadProperty(\"\", , {Number}) Else m{Name} = PropBag.ReadProperty(\"\", , {Number})"},
};
constexpr CodeRow kReadObjectByNumber[] = {
    {1, "{Shift}If PropBag.PropIsObject({Number}) Then Set m{Name} = PropBag.ReadProperty(\"\", , {Number})"},
};
// The Compare setter keeps 0 and makes any other value vbTextCompare: a value loaded from a stream or
// another list would otherwise reach StrComp, which raises on it inside the sort's comparer.
constexpr CodeRow kCompareClamp[] = {
    {1, "{Shift}If m{Name} <> vbBinaryCompare Then m{Name} = vbTextCompare"},
};
constexpr CodeRow kReadValueByName[] = {
    {1, "{Shift}m{Name} = PropBag.ReadProperty(\"{Name}\" )"},
};
// By name, the object test names the property too: its number in the members' order matches the bag's
// order of names only while both sort the names alike.
constexpr CodeRow kReadVariantByName[] = {
    {1, "{Shift}If PropBag.PropIsObject(\"{Name}\") Then Set m{Name} = PropBag.ReadProperty(\"{Name}\" ) Else m{Name} = PropBag.ReadProperty(\"{Name}\" )"},
};
constexpr CodeRow kReadObjectByName[] = {
    {1, "{Shift}If PropBag.PropIsObject(\"{Name}\") Then Set m{Name} = PropBag.ReadProperty(\"{Name}\" )"},
};
constexpr CodeRow kReadIntoClassByNumber[] = {
    {1, "{Shift}If PropBag.PropIsObject({Number}) Then"},
    {2, "{Shift}If PropBag.ObjName({Number}) = vbCr Then Set m{Name} = Nothing Else Set m{Name} = PropBag.ReadProperty(\"\", New {Type}, {Number})"},
    {1, "{Shift}End If"},
};
constexpr CodeRow kReadIntoClassByName[] = {
    {1, "{Shift}If PropBag.PropIsObject(\"{Name}\") Then"},
    {2, "{Shift}If PropBag.ObjName(\"{Name}\") = vbCr Then Set m{Name} = Nothing Else Set m{Name} = PropBag.ReadProperty(\"{Name}\", New {Type})"},
    {1, "{Shift}End If"},
};
// A member the bag cannot store is left out with the reason; by number its entry is still written,
// empty, so the entries after it keep their numbers and streams written earlier read the same.
constexpr CodeRow kLeftOut[] = {
    {1, "{Shift}{Reason}"},
};
constexpr CodeRow kWriteLeftOutByNumber[] = {
    {1, "{Shift}{Reason}"},
    {1, "{Shift}PropBag.WriteProperty \"\", Empty, , {Number}"},
};
constexpr CodeRow kWriteByNumber[] = {
    {1, "{Shift}PropBag.WriteProperty \"\", m{Name}, , {Number}"},
};
constexpr CodeRow kWriteByName[] = {
    {1, "{Shift}PropBag.WriteProperty \"{Name}\", m{Name}"},
};
constexpr CodeRow kWritePropertyBagUserCode[] = {
    {1, "'Add Your Code Here to write to PropertyBag Object"},
};

// Values and strings travel as one array per field, objects and Variants one record at a time.
constexpr CodeRow kReadArrayDeclarations[] = {
    {1, "{Shift}'Dimension Variant Variables to hold arrays of VBData Types"},
    {0, "{@Each}"},
};
constexpr CodeRow kReadArrayDeclaration[] = {
    {0, "Dim {Name}Arr As Variant"},
};
constexpr CodeRow kReadObjects[] = {
    {2, "'Read Object and Variant Data"},
    {0, ""},
    {2, "nCount = {FirstRecordEntry}"},
    {2, "For i = 1 to mCount"},
    {3, "With  DataArr(i)"},
    {0, "{@Each}"},
    {3, "End With"},
    {3, "nCount = nCount + {ObjectCount}"},
    {2, "Next"},
    {0, ""},
};
constexpr CodeRow kReadObjectField[] = {
    {4, "If PropBag.PropIsObject(nCount + {Number}) Then Set .{Name} = PropBag.ReadProperty(\"\", , nCount + {Number})"},
};
constexpr CodeRow kReadIntoClassField[] = {
    {4, "If PropBag.PropIsObject(nCount + {Number}) Then"},
    {5, "If PropBag.ObjName(nCount + {Number}) = vbCr Then Set .{Name} = Nothing Else Set .{Name} = PropBag.ReadProperty(\"\", New {Type}, nCount + {Number})"},
    {4, "End If"},
};
constexpr CodeRow kReadArrayField[] = {
    {4, "If IsArray(PropBag.ReadProperty(\"\", , nCount + {Number})) Then .{Name} = PropBag.ReadProperty(\"\", , nCount + {Number})"},
};
constexpr CodeRow kReadObjectOrValueField[] = {
    {4, "If PropBag.PropIsObject(nCount + {Number}) Then Set .{Name} = PropBag.ReadProperty(\"\", , nCount + {Number}) Else .{Name} = PropBag.ReadProperty(\"\", , nCount + {Number})"},
};
constexpr CodeRow kReadArrays[] = {
    {2, "'List contains regular VBData Types..read data into Variant as an array"},
    {0, "{@Count}"},
    {0, "{@Reads}"},
    {2, "'Read VBDataTypes into List from Variant Arrays"},
    {0, ""},
    {2, "For i = 1 to mCount"},
    {3, "With  DataArr(i)"},
    {0, "{@Copies}"},
    {3, "End With"},
    {2, "Next"},
};
constexpr CodeRow kReadArraysCount[] = {
    {2, "nCount = {FirstRecordEntry}"},
};
constexpr CodeRow kReadArray[] = {
    {2, "{Name}Arr = PropBag.ReadProperty(\"\", , nCount + {Number})"},
};
constexpr CodeRow kReadArrayCopy[] = {
    {4, ".{Name} = {Name}Arr(i)"},
};
// The records of a hashed collection are found through its hash table, which must be rebuilt for the
// records read; the capacity keeps the record array and its bound in step, as the Granularity Let does.
constexpr CodeRow kReadHashTableReBuild[] = {
    {2, "'Rebuild mHashTable() for the Items read"},
    {2, "HashTableReBuild mCount + mGranularity"},
};
// The records come in the order they were saved in, which may be that of another sort field; the search
// of a sorted list needs them in the order of its base field again, as CopyFrom leaves them.
constexpr CodeRow kReadSortBy[] = {
    {2, "'Set SortBy before you do any action requiring a comparison"},
    {2, "SortBy \"{SortField}\", mSorted"},
};

constexpr CodeRow kWriteArrayDeclaration[] = {
    {0, "Dim {Name}Arr() As {Type}"},
};
constexpr CodeRow kWriteArrayDimension[] = {
    {1, "ReDim {Name}Arr(1 To mCount) As {Type}"},
};
constexpr CodeRow kWriteRecordsStart[] = {
    {1, "nCount = {FirstRecordEntry}"},
};
constexpr CodeRow kWriteArrayField[] = {
    {3, "{Name}Arr(i) = .{Name}"},
};
constexpr CodeRow kWriteObjectField[] = {
    {3, "PropBag.WriteProperty \"\", .{Name}, , nCount + {Number}"},
};
// A field the bag cannot store keeps its entry, written empty, as a class-level member does.
constexpr CodeRow kWriteLeftOutField[] = {
    {3, "{Reason}"},
    {3, "PropBag.WriteProperty \"\", Empty, , nCount + {Number}"},
};
constexpr CodeRow kWriteNextRecord[] = {
    {2, "nCount = nCount + {ObjectCount}"},
};
constexpr CodeRow kWriteArray[] = {
    {1, "PropBag.WriteProperty \"\", {Name}Arr, , nCount + {Number}"},
};
// clang-format on

using Members = std::vector<std::shared_ptr<VXMember>>;

// Writes a row per member of `members`, numbered from `first` on.
void PutEach(LineWriter& out, std::span<const CodeRow> row, const Members& members, const QString& shift,
             int32_t first = 1, const QString& sType = QString()) {
    int32_t number = first;
    for (const auto& m : members)
        out.Put(row, {{"Shift", shift},
                      {"Name", m->MemberName()},
                      {"Number", QString::number(number++)},
                      {"Type", sType.isNull() ? m->ReturnTypeEx() : sType}});
}

std::span<const CodeRow> ReadClassMemberRow(VXComponent& c, const VXMember& m, bool byNumber) {
    if (IsReadIntoItsClass(c, m))
        return byNumber ? std::span<const CodeRow>(kReadIntoClassByNumber) : kReadIntoClassByName;
    switch (TypeClassOfMember(m)) {
    case TypeClass::Variant:
        return byNumber ? std::span<const CodeRow>(kReadVariantByNumber) : kReadVariantByName;
    case TypeClass::Object:
        return byNumber ? std::span<const CodeRow>(kReadObjectByNumber) : kReadObjectByName;
    case TypeClass::Value:
    case TypeClass::String:
        break;
    }
    return byNumber ? std::span<const CodeRow>(kReadValueByNumber) : kReadValueByName;
}

void PutReadClassMembers(LineWriter& out, VXComponent& c, const Members& members, bool byNumber,
                         const QString& shift) {
    int32_t number = 0;
    for (const auto& m : members) {
        ++number;
        const QString reason = LeftOutReason(c, *m, QStringLiteral("m") + m->MemberName());
        if (!reason.isEmpty()) {
            out.Put(kLeftOut, {{"Shift", shift}, {"Reason", reason}});
            continue;
        }
        out.Put(ReadClassMemberRow(c, *m, byNumber), {{"Shift", shift},
                                                      {"Name", m->MemberName()},
                                                      {"Number", QString::number(number)},
                                                      {"Type", m->ReturnTypeEx().trimmed()}});
        if (IsCompareOption(c, *m))
            out.Put(kCompareClamp, {{"Shift", shift}, {"Name", m->MemberName()}});
    }
}

void PutWriteClassMembers(LineWriter& out, VXComponent& c, const Members& members, bool byNumber,
                          const QString& shift) {
    int32_t number = 0;
    for (const auto& m : members) {
        ++number;
        const QString reason = LeftOutReason(c, *m, QStringLiteral("m") + m->MemberName());
        const CodeRows::Values values = {{"Shift", shift},
                                         {"Name", m->MemberName()},
                                         {"Number", QString::number(number)},
                                         {"Reason", reason}};
        if (reason.isEmpty())
            out.Put(byNumber ? std::span<const CodeRow>(kWriteByNumber) : kWriteByName, values);
        else
            out.Put(byNumber ? std::span<const CodeRow>(kWriteLeftOutByNumber) : kLeftOut, values);
    }
}

void PutReadObjects(LineWriter& out, VXComponent& c, const Members& objects,
                    const QString& firstRecordEntry) {
    if (objects.empty())
        return;
    out.PutTable(
        kReadObjects,
        {{"FirstRecordEntry", firstRecordEntry}, {"ObjectCount", QString::number(objects.size())}},
        {{"Each", [&] {
              int32_t number = 0;
              for (const auto& m : objects) {
                  if (const QString reason = LeftOutReason(c, *m, u'.' + m->MemberName());
                      !reason.isEmpty()) {
                      out.Put(4, reason);
                      ++number;
                      continue;
                  }
                  const bool objectOnly = m->ReturnTypeCode() == TypeCode::Object;
                  std::span<const CodeRow> row =
                      objectOnly ? std::span<const CodeRow>(kReadObjectField) : kReadObjectOrValueField;
                  if (IsArrayMember(*m))
                      row = kReadArrayField;
                  else if (IsReadIntoItsClass(c, *m))
                      row = kReadIntoClassField;
                  out.Put(row, {{"Name", m->MemberName()},
                                {"Number", QString::number(number++)},
                                {"Type", m->ReturnTypeEx().trimmed()}});
              }
          }}});
}

void PutReadArrays(LineWriter& out, const RecordFields& fields, const QString& firstRecordEntry) {
    if (fields.arrays.empty())
        return;
    out.PutTable(kReadArrays, {},
                 {{"Count",
                   [&] {
                       if (fields.objects.empty())
                           out.Put(kReadArraysCount, {{"FirstRecordEntry", firstRecordEntry}});
                   }},
                  {"Reads", [&] { PutEach(out, kReadArray, fields.arrays, {}, 0); }},
                  {"Copies", [&] { PutEach(out, kReadArrayCopy, fields.arrays, {}); }}});
}

void PutReadListData(LineWriter& out, VXComponent& c, int32_t nMembers, const QString& shift) {
    const RecordFields fields = RecordFieldsOf(c);
    const QString firstRecordEntry = QString::number(nMembers + 2);
    out.PutTable(kReadListData,
                 {{"Shift", shift},
                  {"CountEntry", QString::number(nMembers + 1)},
                  {"ReDim", ReDimDataArrLine(c.ComponentName(), QStringLiteral("mCount"), 2, false)}},
                 {{"Notice",
                   [&] {
                       out.Put(kListDataNotice, {{"Shift", shift}});
                   }},
                  {"ArrayDeclarations",
                   [&] {
                       if (!fields.arrays.empty())
                           out.PutTable(kReadArrayDeclarations, {{"Shift", shift}},
                                        {{"Each", [&] {
                                              PutEach(out, kReadArrayDeclaration, fields.arrays, shift);
                                          }}});
                   }},
                  {"Objects", [&] { PutReadObjects(out, c, fields.objects, firstRecordEntry); }},
                  {"Arrays", [&] { PutReadArrays(out, fields, firstRecordEntry); }},
                  {"Records",
                   [&] {
                       for (const auto& m : fields.records)
                           out.Put(2, LeftOutReason(c, *m, QStringLiteral("DataArr(i).") + m->MemberName()));
                   }},
                  {"HashTableReBuild",
                   [&] {
                       if (c.ClassType() == ClassType::VXCollection)
                           out.Put(kReadHashTableReBuild);
                   }},
                  {"SortBy", [&] {
                       if (c.Exists(QStringLiteral("SortBy")))
                           out.Put(kReadSortBy, {{"SortField", IsPositionalListKind(c.ClassType())
                                                                   ? QStringLiteral("Item")
                                                                   : QStringLiteral("Key")}});
                   }}});
}

void PutWriteListData(LineWriter& out, VXComponent& c, int32_t nMembers, const QString& shift) {
    const RecordFields fields = RecordFieldsOf(c);
    Members records;
    ForEachMember(c, [&](int32_t i, VXMember& m) {
        if (IsRecordField(c, i, m))
            records.push_back(c.Item(i));
    });
    out.PutTable(
        kWriteListData, {{"Shift", shift}, {"CountEntry", QString::number(nMembers + 1)}},
        {{"Notice",
          [&] {
              out.Put(kListDataNotice, {{"Shift", shift}});
          }},
         {"ArrayDeclarations", [&] { PutEach(out, kWriteArrayDeclaration, fields.arrays, shift); }},
         {"ArrayDimensions", [&] { PutEach(out, kWriteArrayDimension, fields.arrays, shift); }},
         {"RecordsStart",
          [&] {
              if (!fields.empty())
                  out.Put(kWriteRecordsStart, {{"FirstRecordEntry", QString::number(nMembers + 2)}});
          }},
         {"Fields",
          [&] {
              int32_t number = 0;
              for (const auto& m : records) {
                  const TypeClass typeClass = TypeClassOfMember(*m);
                  const QString reason = LeftOutReason(c, *m, u'.' + m->MemberName());
                  if (IsRecordOrRecordsMember(*m))
                      out.Put(3, reason);
                  else if (!reason.isEmpty())
                      out.Put(kWriteLeftOutField,
                              {{"Reason", reason}, {"Number", QString::number(number++)}});
                  else if (!IsArrayMember(*m) &&
                           (typeClass == TypeClass::Value || typeClass == TypeClass::String))
                      out.Put(kWriteArrayField, {{"Name", m->MemberName()}});
                  else
                      out.Put(kWriteObjectField,
                              {{"Name", m->MemberName()}, {"Number", QString::number(number++)}});
              }
          }},
         {"NextRecord",
          [&] {
              if (!fields.objects.empty())
                  out.Put(kWriteNextRecord, {{"ObjectCount", QString::number(fields.objects.size())}});
          }},
         {"Arrays", [&] { PutEach(out, kWriteArray, fields.arrays, shift, 0); }}});
}

std::shared_ptr<VXMember> RequiredMember(VXComponent& c, const QString& sName, const QString& sProcedure) {
    if (c.Exists(sName)) {
        if (std::shared_ptr<VXMember> member = c.Item(sName))
            return member;
    }
    throw vb::ObjectError(28500, sProcedure,
                          modVexlane::VXErrorText(modVexlane::err28500, QStringLiteral("Key = ") + sName));
}

} // namespace

int32_t InsertClassMemberLines(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget,
                               int32_t nTabs, SectionMode nMode) {
    return DeclarationOrClearLines(Line, oVXComponent, oTarget, nTabs, nMode,
                                   [&](int32_t i, const VXMember& m) {
                                       return oVXComponent.ClassMember(i) && Active(m) && Generated(m);
                                   });
}

int32_t InsertStdMemberLines(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget, int32_t nTabs,
                             SectionMode nMode) {
    return DeclarationOrClearLines(
        Line, oVXComponent, oTarget, nTabs, nMode, [&](int32_t i, const VXMember& m) {
            return (oVXComponent.StdListMember(i) || oVXComponent.StdClassMember(i)) && Active(m) &&
                   Generated(m);
        });
}

int32_t InsertClassMemberCopyLines(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget,
                                   int32_t nTabs, SectionMode nMode) {
    oVXComponent.ClearFlags();
    LineWriter out(oTarget, Line);
    const ClassType nClassType = oVXComponent.ClassType();
    int32_t number = 0;
    ForEachMember(oVXComponent, [&](int32_t i, VXMember& m) {
        if (!IsClassLevel(oVXComponent, i, m))
            return;
        ++number;
        out.Put(nTabs + 1, nMode == SectionMode::CopyFrom
                               ? CopyMemberFromOriginalLine(number, m.MemberName(), TypeOf(m), nClassType)
                                     .value_or(QString())
                               : CopyItemValueCaseLine(number, m.MemberName(), TypeOf(m)));
        if (nMode == SectionMode::CopyFrom && IsCompareOption(oVXComponent, m))
            out.Put(kCompareClamp, {{"Shift", QString()}, {"Name", m.MemberName()}}, nTabs);
    });
    oVXComponent.ClearFlags();
    return out.Count();
}

int32_t InsertDataMemberCopyLines(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget,
                                  int32_t nTabs, SectionMode nMode) {
    oVXComponent.ClearFlags();
    LineWriter out(oTarget, Line);
    if (IsListKind(oVXComponent.ClassType())) {
        int32_t number = 0;
        ForEachMember(oVXComponent, [&](int32_t i, VXMember& m) {
            if (!IsRecordField(oVXComponent, i, m))
                return;
            ++number;
            out.Put(nTabs + 1, nMode == SectionMode::CopyFrom
                                   ? CopyDataFromOriginalLine(number, m.MemberName(), TypeOf(m))
                                   : CopyItemValueDataCaseLine(number, m.MemberName(), TypeOf(m)));
        });
    }
    oVXComponent.ClearFlags();
    return out.Count();
}

int32_t InsertDataMemberLines(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget,
                              int32_t nTabs, SectionMode nMode, const QString& sIndex) {
    LineWriter out(oTarget, Line);
    const bool declarations = nMode == SectionMode::Declare;
    if (!declarations && nMode != SectionMode::Clear)
        return 0;
    std::vector<std::shared_ptr<VXMember>> fields;
    ForEachMember(oVXComponent, [&](int32_t i, VXMember& m) {
        if (oVXComponent.ListDataMember(i) && Active(m) && Generated(m))
            fields.push_back(oVXComponent.Item(i));
    });
    if (!declarations)
        PutEmptyRecords(out, fields, nTabs + 1);
    for (const auto& m : fields)
        out.Put(nTabs + 1, declarations
                               ? m->MemberAsEx()
                               : SectionClearLine(QStringLiteral("DataArr(") + sIndex + QStringLiteral(").") +
                                                      m->MemberName(),
                                                  *m, DataArrClearLine(sIndex, m->MemberName(), TypeOf(*m))));
    return out.Count();
}

int32_t InsertEventDeclarations(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget) {
    LineWriter out(oTarget, Line);
    // An interface declares its events as it declares its other members (mode 2).
    const bool interfaceClass = oVXComponent.IsVexlane() == Origin::Interface;
    ForEachMember(oVXComponent, [&](int32_t, VXMember& m) {
        const QString base = m.BaseOn();
        if (Active(m) && (Generated(m) || (interfaceClass && m.IsVexlane() == Origin::Interface)) &&
            (vb::TextEqual(base, QStringLiteral("Event")) ||
             vb::TextEqual(base, QStringLiteral("List_Event"))))
            out.Put(0, m.ProcedureDeclaration(3));
    });
    return out.Count();
}

int32_t InsertImplementsLines(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget) {
    LineWriter out(oTarget, Line);
    const std::shared_ptr<VXKeyListGeneral> list = oVXComponent.ImplementedList();
    const int32_t count = list ? list->Count() : 0;
    for (int32_t i = 1; i <= count; ++i) {
        const QString entry = list->Item(i);
        out.Put(0, vb::TextEqual(entry, QStringLiteral("PropertyBag"))
                       ? QString::fromLatin1(kImplementsVBPropertyBag)
                       : QStringLiteral("Implements ") + entry);
    }
    return out.Count();
}

int32_t InsertObjPtrPrologue(int32_t Line, vb::ILineTarget& oTarget, TypeCode nKeyType, const QString& sKey) {
    LineWriter out(oTarget, Line);
    if (TypeClassOf(nKeyType) == TypeClass::Object)
        out.Put(kObjPtrPrologue, {{"Key", sKey}});
    return out.Count();
}

int32_t InsertSearchCompareLines(int32_t Line, vb::ILineTarget& oTarget, TypeCode nKeyType,
                                 const QString& sKey) {
    LineWriter out(oTarget, Line);
    std::span<const CodeRow> rows;
    switch (TypeClassOf(nKeyType)) {
    case TypeClass::Object:
        rows = kCompareObjectKey;
        break;
    case TypeClass::Variant:
        rows = kCompareVariantKey;
        break;
    case TypeClass::String:
        rows = kCompareStringKey;
        break;
    case TypeClass::Value:
        rows = kCompareValueKey;
        break;
    }
    out.Put(rows, {{"Key", sKey}});
    return out.Count();
}

int32_t InsertSortByCases(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget, int32_t nTabs) {
    LineWriter out(oTarget, Line);
    const ClassType nClassType = oVXComponent.ClassType();
    const bool byItem = IsPositionalListKind(nClassType);
    const bool byKey = TakesKeyIndex(nClassType);
    const QString baseField = byItem ? QStringLiteral("Item") : QStringLiteral("Key");
    ForEachMember(oVXComponent, [&](int32_t i, VXMember& m) {
        // A removed field has left the record, and a case naming it would not compile.
        if (!(oVXComponent.ListDataMember(i) && Active(m) && Generated(m)) || !IsSortField(m))
            return;
        const QString name = m.MemberName();
        out.Put(kSortByCase,
                {{"LowerName", name.toLower()}, {"Name", name}, {"Type", ModDataType(TypeOf(m))}}, nTabs);
        if ((byKey || byItem) && name.contains(baseField, Qt::CaseInsensitive)) {
            const auto base = RequiredMember(oVXComponent, baseField, QStringLiteral("InsertSortByCases"));
            out.Put(kSortByBase, {{"BaseType", ModDataType(TypeOf(*base))}}, nTabs);
        }
    });
    return out.Count();
}

int32_t InsertPropBagReadBody(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget,
                              int32_t nTabs) {
    LineWriter out(oTarget, Line);
    const QString shift = CodeRows::Indented(nTabs, QString());
    const Members members = ClassLevelMembers(oVXComponent);
    const bool listKind = IsListKind(oVXComponent.ClassType());
    out.PutTable(kReadBody, {},
                 {{"ClassMembers", [&] { PutReadClassMembers(out, oVXComponent, members, listKind, shift); }},
                  {"ListData", [&] {
                       if (listKind)
                           PutReadListData(out, oVXComponent, static_cast<int32_t>(members.size()), shift);
                   }}});
    return out.Count();
}

int32_t InsertPropBagWriteBody(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget,
                               int32_t nTabs) {
    LineWriter out(oTarget, Line);
    const QString shift = CodeRows::Indented(nTabs, QString());
    const Members members = ClassLevelMembers(oVXComponent);
    const bool listKind = IsListKind(oVXComponent.ClassType());
    out.PutTable(
        kWriteBody, {},
        {{"ClassMembers", [&] { PutWriteClassMembers(out, oVXComponent, members, listKind, shift); }},
         {"Rest", [&] {
              if (listKind)
                  PutWriteListData(out, oVXComponent, static_cast<int32_t>(members.size()), shift);
              else if (oVXComponent.ClassType() == ClassType::PropertyBag)
                  out.Put(kWritePropertyBagUserCode);
          }}});
    return out.Count();
}

namespace {

// clang-format off
constexpr SectionRow kSectionTable[] = {
    {.section = Section::ClassMemberInit, .newTabs = 0, .updateTabs = 0,
     .write = [](int32_t Line, VXComponent& c, vb::ILineTarget& t, int32_t nTabs) {
         return InsertClassMemberLines(Line, c, t, nTabs, SectionMode::Declare); }},
    {.section = Section::ClassMemberCopyTo, .newTabs = 2, .updateTabs = 1,
     .write = [](int32_t Line, VXComponent& c, vb::ILineTarget& t, int32_t nTabs) {
         return InsertClassMemberCopyLines(Line, c, t, nTabs, SectionMode::CopyFrom); }},
    {.section = Section::ClassMemberCopyFrom, .newTabs = 2, .updateTabs = 1,
     .write = [](int32_t Line, VXComponent& c, vb::ILineTarget& t, int32_t nTabs) {
         return InsertClassMemberCopyLines(Line, c, t, nTabs, SectionMode::CopyItemValue); }},
    {.section = Section::ClassMemberNull, .newTabs = 2, .updateTabs = 2,
     .write = [](int32_t Line, VXComponent& c, vb::ILineTarget& t, int32_t nTabs) {
         return InsertClassMemberLines(Line, c, t, nTabs, SectionMode::Clear); }},
    {.section = Section::Compare, .newTabs = 0, .updateTabs = 0,
     .write = [](int32_t Line, VXComponent& c, vb::ILineTarget& t, int32_t) {
         return InsertSearchCompareLines(Line, t, SearchKeyCode(c, c.ListKeyAs()), c.ListKey()); }},
    {.section = Section::DataInit, .newTabs = 1, .updateTabs = 2,
     .write = [](int32_t Line, VXComponent& c, vb::ILineTarget& t, int32_t nTabs) {
         return InsertDataMemberLines(Line, c, t, nTabs, SectionMode::Declare, QString()); }},
    {.section = Section::DataCopyTo, .newTabs = 2, .updateTabs = 1,
     .write = [](int32_t Line, VXComponent& c, vb::ILineTarget& t, int32_t nTabs) {
         return InsertDataMemberCopyLines(Line, c, t, nTabs, SectionMode::CopyFrom); }},
    {.section = Section::DataCopyFrom, .newTabs = 2, .updateTabs = 1,
     .write = [](int32_t Line, VXComponent& c, vb::ILineTarget& t, int32_t nTabs) {
         return InsertDataMemberCopyLines(Line, c, t, nTabs, SectionMode::CopyItemValue); }},
    {.section = Section::DataNull, .newTabs = 1, .updateTabs = 1,
     .write = [](int32_t Line, VXComponent& c, vb::ILineTarget& t, int32_t nTabs) {
         return InsertDataMemberLines(Line, c, t, nTabs, SectionMode::Clear, QStringLiteral("Index")); }},
    {.section = Section::Event, .newTabs = 0, .updateTabs = 0,
     .write = [](int32_t Line, VXComponent& c, vb::ILineTarget& t, int32_t) {
         return InsertEventDeclarations(Line, c, t); }},
    {.section = Section::Implement, .newTabs = 0, .updateTabs = 0,
     .write = [](int32_t Line, VXComponent& c, vb::ILineTarget& t, int32_t) {
         return InsertImplementsLines(Line, c, t); }},
    {.section = Section::ObjectRequired, .newTabs = 0, .updateTabs = 0,
     .write = [](int32_t Line, VXComponent& c, vb::ILineTarget& t, int32_t) {
         return InsertObjPtrPrologue(Line, t, SearchKeyCode(c, c.ListKeyAs()),
                                     modMemberName(c.ListKeyAs())); }},
    {.section = Section::SortBy, .newTabs = 1, .updateTabs = 1,
     .write = [](int32_t Line, VXComponent& c, vb::ILineTarget& t, int32_t nTabs) {
         return InsertSortByCases(Line, c, t, nTabs); }},
    {.section = Section::StdMemberInit, .newTabs = 0, .updateTabs = 0,
     .write = [](int32_t Line, VXComponent& c, vb::ILineTarget& t, int32_t nTabs) {
         return InsertStdMemberLines(Line, c, t, nTabs, SectionMode::Declare); }},
    {.section = Section::PropBagReadProp, .newTabs = 0, .updateTabs = 1,
     .write = [](int32_t Line, VXComponent& c, vb::ILineTarget& t, int32_t nTabs) {
         return InsertPropBagReadBody(Line, c, t, nTabs); }},
    {.section = Section::PropBagWriteProp, .newTabs = 0, .updateTabs = 1,
     .write = [](int32_t Line, VXComponent& c, vb::ILineTarget& t, int32_t nTabs) {
         return InsertPropBagWriteBody(Line, c, t, nTabs); }},
};
// clang-format on

constexpr bool FollowsRegeneratedSections() {
    if (std::size(kSectionTable) != kRegeneratedSections.size())
        return false;
    for (size_t i = 0; i < kRegeneratedSections.size(); ++i) {
        if (kSectionTable[i].section != kRegeneratedSections[i])
            return false;
    }
    return true;
}
static_assert(FollowsRegeneratedSections(), "one row per regenerated section, in the updater's order");

} // namespace

std::span<const SectionRow> SectionTable() {
    return kSectionTable;
}

int32_t WriteSection(Section section, SectionUse nUse, int32_t Line, VXComponent& oVXComponent,
                     vb::ILineTarget& oTarget) {
    for (const SectionRow& row : kSectionTable) {
        if (row.section == section)
            return row.write(Line, oVXComponent, oTarget,
                             nUse == SectionUse::Update ? row.updateTabs : row.newTabs);
    }
    return 0;
}

} // namespace modVXCode
