/*
 * Writes the generated VB source of a component's code sections into a line target: member
 * declarations and clears, copy cases, event declarations, Implements lines, key-search compares,
 * sort-by cases and the PropertyBag read and write bodies. Each public function writes at Line
 * through a LineWriter and returns how many lines it inserted, so the caller can move past them.
 * Members are chosen by the component's position tests (ClassMember, ListDataMember and the like)
 * combined with each member's status, origin and member type. The PropertyBag read and write
 * bodies number their entries the same way, class-level members from 1, the count next and records
 * after it, so data written by one can be read back by the other.
 */
#include "addin/model/modVXCodeSections.h"

#include "addin/codetext/CodeRows.h"
#include "addin/codetext/modVXCode.h"
#include "addin/model/modVXCodeComponent.h"
#include "addin/codetext/modVXCodeBuilders.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/model/VXComponent.h"
#include "addin/model/VXKeyListGeneral.h"
#include "addin/model/VXMember.h"
#include "addin/sort/modVexlane.h"
#include "platform/runtime/Compare.h"
#include "platform/runtime/LineTarget.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"

#include <span>
#include <vector>

using modVexlaneMain::TypeCode;

namespace modVXCode {
namespace {

using CodeRows::CodeRow;

// Inserts one line after the other from the first line on and counts them.
class LineWriter {
public:
    // Line is where the first inserted line goes; first_ stays fixed so Count can measure from it.
    LineWriter(vb::ILineTarget& target, int32_t Line) : target_(target), first_(Line), line_(Line) {}

    void Put(int32_t nTabs, const QString& text) {
        // Continues from the position InsertCodeLine returns, so each Put lands after the previous
        // one.
        line_ = InsertCodeLine(target_, line_, CodeRows::Indented(nTabs, text));
    }
    void Put(std::span<const CodeRow> rows, CodeRows::Values values = {}, int32_t extraIndent = 0) {
        line_ = CodeRows::Insert(target_, line_, rows, values, extraIndent);
    }
    // The number of lines inserted since construction. It is 0 when nothing was put.
    int32_t Count() const { return line_ - first_; }

private:
    vb::ILineTarget& target_;
    int32_t first_;
    int32_t line_;
};

// These three tests are combined by every member filter below. Status above 0 marks a member as
// active, and both comparisons use the numbers exactly as they stand.
bool Active(const VXMember& m) {
    return m.Status() > 0;
}
bool Generated(const VXMember& m) {
    return m.IsVexlane() == 1;
}
bool IsProperty(const VXMember& m) {
    return m.MemberType() == 2;
}

vb::Variant TypeOf(const VXMember& m) {
    return vb::Variant(m.ReturnTypeEx());
}

TypeClass TypeClassOfMember(const VXMember& m) {
    return TypeClassOf(modVexlaneMain::modVarType(m.ReturnTypeEx()));
}

// Calls fn(position, member) for every member in stored order.
template <class Fn> void ForEachMember(VXComponent& c, Fn fn) {
    const int32_t count = c.Count();
    for (int32_t i = 1; i <= count; ++i) {
        if (const std::shared_ptr<VXMember> member = c.Item(i))
            fn(i, *member);
    }
}

// A class-level member is an active, generated property stored at the class, standard-list or
// standard-class position. These members are the ones the PropertyBag bodies number from 1.
bool IsClassLevel(VXComponent& c, int32_t i, const VXMember& m) {
    return Active(m) && Generated(m) && IsProperty(m) &&
           (c.ClassMember(i) || c.StdListMember(i) || c.StdClassMember(i));
}

// A record field is an active, generated property at a list-data position, stored once per record
// in DataArr.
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

// The fields a property bag stores as one array each (values and strings), and those it stores one
// record at a time (objects and Variants).
struct RecordFields {
    std::vector<std::shared_ptr<VXMember>> arrays;
    std::vector<std::shared_ptr<VXMember>> objects;
    bool empty() const { return arrays.empty() && objects.empty(); }
};

// Sorts record fields by the TypeClass of their return type: Value and String go to arrays,
// Variant and Object to objects, each in member order. The read and write bodies rely on that
// shared order to give each field the same entry number.
RecordFields RecordFieldsOf(VXComponent& c) {
    RecordFields fields;
    ForEachMember(c, [&](int32_t i, VXMember& m) {
        if (!IsRecordField(c, i, m))
            return;
        const TypeClass typeClass = TypeClassOfMember(m);
        const bool asArray = typeClass == TypeClass::Value || typeClass == TypeClass::String;
        (asArray ? fields.arrays : fields.objects).push_back(c.Item(i));
    });
    return fields;
}

template <class Select>
int32_t DeclarationOrClearLines(int32_t Line, VXComponent& c, vb::ILineTarget& target, int32_t nTabs,
                                SectionMode nMode, Select select) {
    // Modes other than Declare and Clear return 0 without writing anything.
    LineWriter out(target, Line);
    if (nMode != SectionMode::Declare && nMode != SectionMode::Clear)
        return 0;
    ForEachMember(c, [&](int32_t i, VXMember& m) {
        if (!select(i, m))
            return;
        // Declare writes PrivateMemberDeclaration and Clear writes MemberClearLine for each member
        // the select test accepts.
        out.Put(nTabs, nMode == SectionMode::Declare ? PrivateMemberDeclaration(m) : MemberClearLine(m.MemberName(), TypeOf(m)));
    });
    return out.Count();
}

// Declares nObjPtr and Ptr1 and takes the address of the search key once, so kCompareObjectKey can
// compare objects by ObjPtr address.
constexpr CodeRow kObjPtrPrologue[] = {
    {0, "Dim nObjPtr As Long"},
    {0, "Dim Ptr1 As Long"},
    {0, "nObjPtr = ObjPtr({Key})"},
};

// Each compare block leaves nCompare at -1, 0 or 1 for the record at SearchPos against the key.
// Objects are ordered by address, Variants by VX_CompareVariant and Strings by StrComp, both with
// mCompare, and values by plain comparison.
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

// One Case per data field. The label is the field name in lower case. The case stores the offset
// of that field in DataArr(1) and the compare routine for the field's type.
constexpr CodeRow kSortByCase[] = {
    {0, "Case \"{LowerName}\""},
    {1, "nOffset = VarPtr(DataArr(1).{Name})"},
    {1, "mSortAddressPtr = VXGetAddressOfCompare(vb{Type})"},
};
constexpr CodeRow kSortByBase[] = {
    {1, "mSortBasePtr = VXGetAddressOfCompare(vb{BaseType})"},
};

// --- property-bag bodies ---------------------------------------------------------------------------

constexpr CodeRow kReadTitle[] = {
    {0, ""},
    {0, "'Read Class Property Data"},
};
constexpr CodeRow kWriteTitle[] = {
    {0, ""},
    {0, "'Class Property Data"},
};

// A list kind stores its class-level members by number under the empty name, any other kind by name.
constexpr char kReadArgsByNumber[] = "\"\", , {Number})";
constexpr char kReadArgsByName[] = "\"{Name}\" )";
constexpr CodeRow kReadValueMember[] = {
    {1, "m{Name} = PropBag.ReadProperty({Args}"},
};
// PropIsObject on the entry decides between Set and plain assignment, because a Variant may hold
// either an object or a value.
constexpr CodeRow kReadVariantMember[] = {
    {1, "If PropBag.PropIsObject({Number}) Then Set m{Name} = PropBag.ReadProperty({Args} Else m{Name} = "
        "PropBag.ReadProperty({Args}"},
};
constexpr CodeRow kReadObjectMember[] = {
    {1, "If PropBag.PropIsObject({Number}) Then Set m{Name} = PropBag.ReadProperty({Args}"},
};
constexpr CodeRow kWriteMemberByNumber[] = {
    {1, "PropBag.WriteProperty \"\", m{Name}, , {Number}"},
};
constexpr CodeRow kWriteMemberByName[] = {
    {1, "PropBag.WriteProperty \"{Name}\", m{Name}"},
};
constexpr CodeRow kWritePropertyBagUserCode[] = {
    {1, "'Add Your Code Here to write to PropertyBag Object"},
};

constexpr CodeRow kListDataTitle[] = {
    {0, ""},
    {0, "'List Data Property Data"},
    {0, ""},
};
constexpr CodeRow kListDataNotice[] = {
    {1, "'VXPropertyBag is now being accessed using Index and not PropertyName."},
    {1, "'PropertyName is now Not Unique. Also Sorting by PropertyName is suspended."},
    {1, "'This is a special use of VXPropertyBag for storing large amounts of data in known format."},
    {1, "'Accessing the VXPropertyBag using an Index eliminates the need to search the"},
    {1, "'VXPropertyBag for PropertyName matches and speed is increased dramatically."},
    {1, "'The Object reading/writing to the VXPropertyBasg is responsible for accessing the Data correctly."},
};
constexpr CodeRow kEmptyLine[] = {
    {0, ""},
};

// The count sits at the entry after the class-level members. The If opened here is closed by
// kEndIf, so records are read only when mCount is above 0.
constexpr CodeRow kReadCount[] = {
    {1, "'Read Count..is always Included with List Type Objects"},
    {1, "mCount = PropBag.ReadProperty(\"\", 0, {CountEntry})"},
    {1, "If mCount > 0 then"},
};
constexpr CodeRow kReadArrayDeclarationsTitle[] = {
    {1, "'Dimension Variant Variables to hold arrays of VBData Types"},
};
constexpr CodeRow kReadArrayDeclaration[] = {
    {0, "Dim {Name}Arr As Variant"},
};
// nCount starts at the first record entry. Each record's object and Variant fields are read at
// nCount plus their 0-based number, then nCount moves on by the number of such fields per record.
constexpr CodeRow kReadObjectsStart[] = {
    {2, "'Read Object and Variant Data"},
    {0, ""},
    {2, "nCount = {FirstRecordEntry}"},
    {2, "For i = 1 to mCount"},
    {3, "With  DataArr(i)"},
};
constexpr CodeRow kReadObjectField[] = {
    {4, "If PropBag.PropIsObject(nCount + {Number}) Then Set {Read}"},
};
constexpr CodeRow kReadObjectOrValueField[] = {
    {4, "If PropBag.PropIsObject(nCount + {Number}) Then Set {Read} Else {Read}"},
};
constexpr char kReadRecordField[] = ".{Name} = PropBag.ReadProperty(\"\", , nCount + {Number})";
constexpr CodeRow kReadObjectsEnd[] = {
    {3, "End With"},
    {3, "nCount = nCount + {ObjectCount}"},
    {2, "Next"},
    {0, ""},
};
constexpr CodeRow kReadArraysTitle[] = {
    {2, "'List contains regular VBData Types..read data into Variant as an array"},
};
constexpr CodeRow kReadArraysCount[] = {
    {2, "nCount = {FirstRecordEntry}"},
};
constexpr CodeRow kReadArray[] = {
    {2, "{Name}Arr = PropBag.ReadProperty(\"\", , nCount + {Number})"},
};
constexpr CodeRow kReadArraysLoopStart[] = {
    {2, "'Read VBDataTypes into List from Variant Arrays"},
    {0, ""},
    {2, "For i = 1 to mCount"},
    {3, "With  DataArr(i)"},
};
constexpr CodeRow kReadArrayCopy[] = {
    {4, ".{Name} = {Name}Arr(i)"},
};
constexpr CodeRow kReadArraysLoopEnd[] = {
    {3, "End With"},
    {2, "Next"},
};
// The records of a hashed collection are found through its hash table, which must be rebuilt for the
// records read; the capacity keeps the record array and its bound in step, as the Granularity Let does.
constexpr CodeRow kReadHashTableReBuild[] = {
    {2, "'Rebuild mHashTable() for the Items read"},
    {2, "HashTableReBuild mCount + mGranularity"},
};
constexpr CodeRow kEndIf[] = {
    {1, "End If"},
};

// Mirrors kReadCount: the count is written at the same entry number, and its If is closed by
// kWriteEndIf.
constexpr CodeRow kWriteCount[] = {
    {1, "'mCount is always Included with List Type Objects such as PropertyBags"},
    {1, "PropBag.WriteProperty \"\", mCount, , {CountEntry}"},
    {1, "If mCount > 0 Then"},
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
constexpr CodeRow kWriteLoopStart[] = {
    {1, "For i = 1 to mCount"},
    {2, "With  DataArr(i)"},
};
constexpr CodeRow kWriteArrayField[] = {
    {3, "{Name}Arr(i) = .{Name}"},
};
constexpr CodeRow kWriteObjectField[] = {
    {3, "PropBag.WriteProperty \"\", .{Name}, , nCount + {Number}"},
};
constexpr CodeRow kWriteLoopEndWith[] = {
    {2, "End With"},
};
constexpr CodeRow kWriteLoopNextRecord[] = {
    {2, "nCount = nCount + {ObjectCount}"},
};
constexpr CodeRow kWriteLoopEnd[] = {
    {1, "Next"},
};
constexpr CodeRow kWriteArray[] = {
    {1, "PropBag.WriteProperty \"\", {Name}Arr, , nCount + {Number}"},
};
constexpr CodeRow kWriteEndIf[] = {
    {1, "End If"},
};

// The list-data notice both bodies write before the records.
void PutListDataNotice(LineWriter& out, int32_t nTabs) {
    out.Put(kListDataTitle);
    out.Put(kListDataNotice, {}, nTabs);
    out.Put(kEmptyLine);
}

// Numbers the class-level members from 1 in stored order. InsertPropBagWriteBody numbers the same
// list the same way, so each value is read back from the entry it was written to. List kinds
// address entries by number, other kinds by member name.
void PutReadClassMembers(LineWriter& out, VXComponent& c, int32_t nTabs,
                         const std::vector<std::shared_ptr<VXMember>>& members) {
    const bool byNumber = IsListKind(c.ClassType());
    int32_t number = 0;
    for (const auto& m : members) {
        const QString sNumber = QString::number(++number);
        const QString name = m->MemberName();
        const QString args = CodeRows::Expand(byNumber ? kReadArgsByNumber : kReadArgsByName,
                                              {{"Number", sNumber}, {"Name", name}});
        const CodeRows::Values values = {{"Number", sNumber}, {"Name", name}, {"Args", args}};
        // The switch has a case for each of the four TypeClass values; each writes one read line.
        switch (TypeClassOfMember(*m)) {
        case TypeClass::Value:
        case TypeClass::String:
            out.Put(kReadValueMember, values, nTabs);
            break;
        case TypeClass::Variant:
            out.Put(kReadVariantMember, values, nTabs);
            break;
        case TypeClass::Object:
            out.Put(kReadObjectMember, values, nTabs);
            break;
        }
    }
}

// For example, with two class-level members, one object field and two array fields, the first
// record entry is 4. Record 1's object is at 4, record 2's at 5 and record 3's at 6 when mCount is
// 3. Both arrays come after all records, at 7 and 8, because nCount has moved past them.
void PutReadRecords(LineWriter& out, const RecordFields& fields, int32_t nTabs,
                    const QString& firstRecordEntry) {
    if (!fields.arrays.empty()) {
        out.Put(kReadArrayDeclarationsTitle, {}, nTabs);
        for (const auto& m : fields.arrays)
            out.Put(kReadArrayDeclaration, {{"Name", m->MemberName()}});
    }
    if (!fields.objects.empty()) {
        out.Put(kReadObjectsStart, {{"FirstRecordEntry", firstRecordEntry}});
        int32_t j = 0;
        for (const auto& m : fields.objects) {
            const QString sNumber = QString::number(j++);
            const QString read =
                CodeRows::Expand(kReadRecordField, {{"Name", m->MemberName()}, {"Number", sNumber}});
            // Only a member typed exactly as Object gets the Set-only read. A Variant gets the
            // Set-or-assign form.
            const bool objectOnly = modVexlaneMain::modVarType(m->ReturnTypeEx()) == TypeCode::Object;
            out.Put(objectOnly ? std::span<const CodeRow>(kReadObjectField)
                               : std::span<const CodeRow>(kReadObjectOrValueField),
                    {{"Number", sNumber}, {"Read", read}});
        }
        out.Put(kReadObjectsEnd, {{"ObjectCount", QString::number(fields.objects.size())}});
    }
    if (!fields.arrays.empty()) {
        out.Put(kReadArraysTitle);
        // With no object loop before it, nCount was never set, so the arrays start from the first
        // record entry. Otherwise they follow the last record's objects.
        if (fields.objects.empty())
            out.Put(kReadArraysCount, {{"FirstRecordEntry", firstRecordEntry}});
        int32_t a = 0;
        for (const auto& m : fields.arrays)
            out.Put(kReadArray, {{"Name", m->MemberName()}, {"Number", QString::number(a++)}});
        // The arrays are read whole first, then copied into DataArr one record at a time.
        out.Put(kReadArraysLoopStart);
        for (const auto& m : fields.arrays)
            out.Put(kReadArrayCopy, {{"Name", m->MemberName()}});
        out.Put(kReadArraysLoopEnd);
    }
}

// The write side of PutReadRecords. Array fields are copied into typed arrays sized 1 To mCount
// inside the record loop, object and Variant fields are written per record at nCount plus their
// number, and the arrays are written whole after the loop, in the same order as they are read.
void PutWriteRecords(LineWriter& out, const RecordFields& fields,
                     const std::vector<std::shared_ptr<VXMember>>& records, const QString& firstRecordEntry) {
    for (const auto& m : fields.arrays)
        out.Put(kWriteArrayDeclaration, {{"Name", m->MemberName()}, {"Type", m->ReturnTypeEx()}});
    for (const auto& m : fields.arrays)
        out.Put(kWriteArrayDimension, {{"Name", m->MemberName()}, {"Type", m->ReturnTypeEx()}});
    if (!fields.empty())
        out.Put(kWriteRecordsStart, {{"FirstRecordEntry", firstRecordEntry}});
    out.Put(kWriteLoopStart);
    int32_t j = 0;
    // records holds the same fields as fields, in member order, so the object numbers j given here
    // match the order PutReadRecords reads objects in.
    for (const auto& m : records) {
        const TypeClass typeClass = TypeClassOfMember(*m);
        if (typeClass == TypeClass::Value || typeClass == TypeClass::String)
            out.Put(kWriteArrayField, {{"Name", m->MemberName()}});
        else
            out.Put(kWriteObjectField, {{"Name", m->MemberName()}, {"Number", QString::number(j++)}});
    }
    out.Put(kWriteLoopEndWith);
    if (!fields.objects.empty())
        out.Put(kWriteLoopNextRecord, {{"ObjectCount", QString::number(fields.objects.size())}});
    out.Put(kWriteLoopEnd);
    int32_t a = 0;
    for (const auto& m : fields.arrays)
        out.Put(kWriteArray, {{"Name", m->MemberName()}, {"Number", QString::number(a++)}});
}

// Returns the named member, or raises error 28500 naming the key when the member is absent or Item
// gives nothing.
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

// Writes one copy line per class-level member, numbered from 1 in the same order as the
// PropertyBag entries. CopyFrom mode uses CopyMemberFromOriginalLine, and any other mode uses
// CopyItemValueCaseLine. Flags are cleared before and after the walk.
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
    });
    oVXComponent.ClearFlags();
    return out.Count();
}

int32_t InsertDataMemberCopyLines(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget,
                                  int32_t nTabs, SectionMode nMode) {
    oVXComponent.ClearFlags();
    LineWriter out(oTarget, Line);
    // Only list kinds have record fields to copy. For any other kind only the flags are cleared,
    // and 0 is returned.
    if (IsListKind(oVXComponent.ClassType())) {
        int32_t number = 0;
        ForEachMember(oVXComponent, [&](int32_t i, VXMember& m) {
            if (!IsRecordField(oVXComponent, i, m))
                return;
            ++number;
            out.Put(nTabs + 1, nMode == SectionMode::CopyFrom ? CopyDataFromOriginalLine(number, m.MemberName(), TypeOf(m))
                                          : CopyItemValueDataCaseLine(number, m.MemberName(), TypeOf(m)));
        });
    }
    oVXComponent.ClearFlags();
    return out.Count();
}

// Writes record-field declarations (MemberAsEx) or clears of DataArr at sIndex. Unlike
// IsRecordField, the test here does not require a property member.
int32_t InsertDataMemberLines(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget,
                              int32_t nTabs, SectionMode nMode, const QString& sIndex) {
    LineWriter out(oTarget, Line);
    const bool declarations = nMode == SectionMode::Declare;
    if (!declarations && nMode != SectionMode::Clear)
        return 0;
    ForEachMember(oVXComponent, [&](int32_t i, VXMember& m) {
        if (!(oVXComponent.ListDataMember(i) && Active(m) && Generated(m)))
            return;
        out.Put(nTabs + 1,
                declarations ? m.MemberAsEx() : DataArrClearLine(sIndex, m.MemberName(), TypeOf(m)));
    });
    return out.Count();
}

int32_t InsertEventDeclarations(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget) {
    LineWriter out(oTarget, Line);
    // An interface declares its events as it declares its other members (mode 2).
    const bool interfaceClass = oVXComponent.IsVexlane() == 2;
    ForEachMember(oVXComponent, [&](int32_t, VXMember& m) {
        const QString base = m.BaseOn();
        // Writes Event and List_Event members that are active and generated. In an interface
        // class, members with origin 2 are written as well.
        if (Active(m) && (Generated(m) || (interfaceClass && m.IsVexlane() == 2)) &&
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
        // The entry PropertyBag is written as the text kImplementsVBPropertyBag; every other entry
        // becomes Implements followed by its name. A missing list writes nothing.
        out.Put(0, vb::TextEqual(entry, QStringLiteral("PropertyBag"))
                       ? QString::fromLatin1(kImplementsVBPropertyBag)
                       : QStringLiteral("Implements ") + entry);
    }
    return out.Count();
}

int32_t InsertObjPtrPrologue(int32_t Line, vb::ILineTarget& oTarget, const QString& sKeyAs) {
    LineWriter out(oTarget, Line);
    // Only an object key needs the address variables. For other key types no lines are written,
    // and 0 is returned.
    if (TypeClassOf(modVexlaneMain::modVarType(sKeyAs)) == TypeClass::Object)
        out.Put(kObjPtrPrologue, {{"Key", modMemberName(sKeyAs)}});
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
    // VXList and VXQueue sort relative to Item, keyed kinds and UnnamedList relative to Key.
    const bool byItem = nClassType == ClassType::VXList || nClassType == ClassType::VXQueue;
    const bool byKey = IsKeyedKind(nClassType) || nClassType == ClassType::UnnamedList;
    const QString baseField = byItem ? QStringLiteral("Item") : QStringLiteral("Key");
    ForEachMember(oVXComponent, [&](int32_t i, VXMember& m) {
        if (!(oVXComponent.ListDataMember(i) && Generated(m)))
            return;
        const QString name = m.MemberName();
        out.Put(kSortByCase,
                {{"LowerName", name.toLower()}, {"Name", name}, {"Type", ModDataType(TypeOf(m))}}, nTabs);
        // The match is a case-insensitive substring, so in a VXList a field named ItemCount also
        // gets the base compare from the Item member. RequiredMember raises error 28500 if that
        // member is missing.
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
    out.Put(kReadTitle);
    const auto members = ClassLevelMembers(oVXComponent);
    PutReadClassMembers(out, oVXComponent, nTabs, members);
    // A non-list kind stores only its class-level members, so the body ends after them.
    if (!IsListKind(oVXComponent.ClassType()))
        return out.Count();

    // n class-level members occupy entries 1 to n, the count goes at n + 1 and records start at n
    // + 2. InsertPropBagWriteBody uses the same layout.
    const auto n = static_cast<int32_t>(members.size());
    PutListDataNotice(out, nTabs);
    out.Put(kReadCount, {{"CountEntry", QString::number(n + 1)}}, nTabs);
    // The ReDim line comes before the records are read into DataArr. It is built from the
    // component's name and mCount.
    out.Put(0, ReDimDataArrLine(oVXComponent.ComponentName(), QStringLiteral("mCount"), 2, false));
    const RecordFields fields = RecordFieldsOf(oVXComponent);
    PutReadRecords(out, fields, nTabs, QString::number(n + 2));
    if (oVXComponent.ClassType() == ClassType::VXCollection)
        out.Put(kReadHashTableReBuild);
    out.Put(kEndIf, {}, nTabs);
    return out.Count();
}

int32_t InsertPropBagWriteBody(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget,
                               int32_t nTabs) {
    LineWriter out(oTarget, Line);
    out.Put(kWriteTitle);
    const auto members = ClassLevelMembers(oVXComponent);
    const bool byNumber = IsListKind(oVXComponent.ClassType());
    int32_t number = 0;
    for (const auto& m : members)
        out.Put(byNumber ? std::span<const CodeRow>(kWriteMemberByNumber)
                         : std::span<const CodeRow>(kWriteMemberByName),
                {{"Name", m->MemberName()}, {"Number", QString::number(++number)}}, nTabs);
    // Non-list kinds write only by name. A PropertyBag kind also gets a placeholder line for user
    // code.
    if (!byNumber) {
        if (oVXComponent.ClassType() == ClassType::PropertyBag)
            out.Put(kWritePropertyBagUserCode);
        return out.Count();
    }

    const auto n = static_cast<int32_t>(members.size());
    PutListDataNotice(out, nTabs);
    out.Put(kWriteCount, {{"CountEntry", QString::number(n + 1)}}, nTabs);
    // Collects every record field in member order for the loop in PutWriteRecords, alongside the
    // split by type from RecordFieldsOf.
    std::vector<std::shared_ptr<VXMember>> records;
    ForEachMember(oVXComponent, [&](int32_t i, VXMember& m) {
        if (IsRecordField(oVXComponent, i, m))
            records.push_back(oVXComponent.Item(i));
    });
    PutWriteRecords(out, RecordFieldsOf(oVXComponent), records, QString::number(n + 2));
    out.Put(kWriteEndIf);
    return out.Count();
}

} // namespace modVXCode
