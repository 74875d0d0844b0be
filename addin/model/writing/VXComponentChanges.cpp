// Which members an update visits: those that changed since the backup copy, with those whose texts
// refer to them. The walk over every member stays, so that the two can be compared.
#include "addin/model/writing/VXComponentWriter.h"

#include "addin/codetext/modVXCode.h"
#include "addin/codetext/modVXCodeBuilders.h"
#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/modVexlaneMain.h"
#include "platform/ide/VBIDE.h"
#include "platform/runtime/Compare.h"

using modVexlaneMain::TypeCode;
using modVXCode::TypeClass;

namespace {

// Whether a member stands as its backup does in everything its candidate lines are built from.
bool SameDesign(const VXMember& oMember, const VXMember& oOld) {
    return VXComponentWriter::SameOwnDesign(oMember, oOld) && oMember.KeyAs() == oOld.KeyAs() &&
           oMember.ItemAs() == oOld.ItemAs();
}

// The type code the procedures of a property were written for, when its written accessors no longer
// fit the type it names: a type declared in the project after it was written (an Enum or a record
// where an object was taken for granted, a class under a name that read as a value) changes the kind
// of its type, not its text. Set without Let was written for an object, Let without Set for a value
// and both for a Variant; a Variant takes either.
std::optional<TypeCode> AccessorsCode(const VXMember& oOld, TypeClass now) {
    const bool let = oOld.HasMemberLet > 0;
    const bool set = oOld.HasMemberSet > 0;
    switch (now) {
    case TypeClass::Value:
    case TypeClass::String:
        if (set)
            return let ? TypeCode::Variant : TypeCode::Object;
        break;
    case TypeClass::Object:
        if (let)
            return set ? TypeCode::Variant : TypeCode::Long;
        break;
    case TypeClass::Variant:
        break;
    }
    return std::nullopt;
}

// Whether a property returns a type of its own: the standard members take their types from the list's
// key and item, whose lines follow those types on their own.
bool TypedProperty(const VXMember& oMember) {
    if (oMember.MemberType() != MemberKind::Property || oMember.Status() <= 0 || !oMember.HasReturn() ||
        oMember.StdListMember() || oMember.StdClassMember() || oMember.ListDataMemberEx())
        return false;
    const QString base = oMember.BaseOn();
    return !vb::TextEqual(base, QStringLiteral("Item")) && !vb::TextEqual(base, QStringLiteral("Key"));
}

// The code of the type a property names now, when it returns a type of its own that the project's
// names, the language or a library know: a name known to none keeps what it was written with.
std::optional<TypeCode> PropertyCode(const VXMember& oMember, const modVexlaneMain::ProjectTypeNames& names) {
    if (!TypedProperty(oMember))
        return std::nullopt;
    const QString type = oMember.ReturnTypeEx();
    if (type.isEmpty())
        return std::nullopt;
    return modVexlaneMain::KnownTypeCode(type, names);
}

// The lines that clear the field in a Let part, as they read for another kind of value: a value, a
// text and a record take the same accessors, and only there does the part show which it was written
// for. A list's record fields are cleared in the marked sections alone.
QList<std::pair<QString, TypeCode>> OtherKindClears(const VXMember& oOld, TypeCode now) {
    QList<std::pair<QString, TypeCode>> lines;
    if (oOld.ListDataMember() || modVexlaneMain::IsArrayType(now))
        return lines;
    const QString N = oOld.MemberNameEx();
    const QString current = modVXCode::MemberClearLine(N, vb::Variant(static_cast<int32_t>(now)));
    for (const TypeCode code : {TypeCode::Long, TypeCode::String, TypeCode::ProjectRecord}) {
        const QString line = modVXCode::MemberClearLine(N, vb::Variant(static_cast<int32_t>(code)));
        if (line != current)
            lines.append({line, code});
    }
    return lines;
}

// The lines that return the field of a read-only property, as they read for another kind of type: a
// property without Let or Set shows the kind it was written for only there.
QList<std::pair<QString, TypeCode>> OtherKindReturns(const VXMember& oOld, TypeClass now) {
    QList<std::pair<QString, TypeCode>> lines;
    const QString N = oOld.MemberNameEx();
    const bool record = oOld.ListDataMember() || oOld.ListDataMemberEx();
    for (const TypeCode code : {TypeCode::Object, TypeCode::Variant, TypeCode::Long}) {
        if (modVXCode::TypeClassOf(code) == now ||
            (now == TypeClass::String && modVXCode::TypeClassOf(code) == TypeClass::Value))
            continue;
        const vb::Variant type(static_cast<int32_t>(code));
        if (!record) {
            lines.append({modVXCode::GetFromMemberLine(N, N, type), code});
            continue;
        }
        for (const char* index : {"Index", "mCount", "1"})
            lines.append({modVXCode::AssignFromDataArrLine(N, QLatin1String(index), N, type), code});
    }
    return lines;
}

} // namespace

bool VXComponentWriter::SameOwnDesign(const VXMember& oMember, const VXMember& oOld) {
    return oMember.MemberName() == oOld.MemberName() && oMember.Status() == oOld.Status() &&
           oMember.MemberType() == oOld.MemberType() && oMember.IsVexlane() == oOld.IsVexlane() &&
           oMember.AsKeyDef() == oOld.AsKeyDef() && oMember.HasMemberGet == oOld.HasMemberGet &&
           oMember.HasMemberLet == oOld.HasMemberLet && oMember.HasMemberSet == oOld.HasMemberSet &&
           oMember.HasMemberFn == oOld.HasMemberFn && oMember.ScopeGet == oOld.ScopeGet &&
           oMember.ScopeLet == oOld.ScopeLet && oMember.ScopeSet == oOld.ScopeSet &&
           oMember.ScopeFn == oOld.ScopeFn && oMember.BaseOn() == oOld.BaseOn() &&
           oMember.ArgumentList()->SameRecords(*oOld.ArgumentList());
}

// Members whose written procedures no longer fit the kind of their type (the fit to the project's
// types has brought their accessors to it) join the walk as changed, and their bodies are found by the
// lines of the kind they were written for. The accessors tell most. Only a type named by the project,
// or by nobody yet, can change its kind without changing its text, and a library's type written with
// the library's name, which earlier versions took for an object; the module is read, once, only when a
// property of such a type shows its kind in its body alone.
void VXComponentWriter::RefitToTypeKinds(VXComponents& oVXComponentsObject, VXComponent& oBackUp,
                                         const VBIDE::CodeModule* oCode) {
    mWrittenCodes.clear();
    bool named = false;
    const modVexlaneMain::ProjectTypeNames projectNames = oVXComponentsObject.TypeNames();
    const modVexlaneMain::ProjectTypeNames names = projectNames.Noting(named);
    const modVexlaneMain::ProjectTypeScope types(names);
    // Each line a property would hold had it been written for another kind, with its member.
    QHash<QString, std::pair<int32_t, TypeCode>> bodies;
    const auto refit = [&](int32_t i, TypeCode written) {
        VXMember& member = *mComponent.RecordAt(i).Item;
        mWrittenCodes.insert(member.MemberNameEx().toLower(), written);
        member.Changed(true);
    };
    for (int32_t i = 1; i <= mComponent.mCount; ++i) {
        const VXMember& member = *mComponent.RecordAt(i).Item;
        std::shared_ptr<VXMember> old;
        if (member.NewComponent() || !TypedProperty(member) ||
            !oBackUp.ItemFn(vb::Variant(member.MemberNameEx()), old))
            continue;
        named = false;
        const auto code = PropertyCode(*old, names);
        if (!code)
            continue;
        const TypeClass now = modVXCode::TypeClassOf(*code);
        // The code its lines were read back or written with tells what its accessors can only guess.
        const auto recorded = old->WrittenCode(old->ReturnTypeEx());
        if (recorded && modVXCode::TypeClassOf(*recorded) != now) {
            refit(i, *recorded);
            continue;
        }
        if (const auto written = AccessorsCode(*old, now)) {
            refit(i, *written);
            continue;
        }
        const bool mayHaveChanged = named || modVexlaneMain::IsLibraryQualified(old->ReturnTypeEx());
        if (!oCode || !mayHaveChanged || now == TypeClass::Variant || old->HasMemberSet > 0)
            continue;
        const auto lines = old->HasMemberLet > 0   ? OtherKindClears(*old, *code)
                           : old->HasMemberGet > 0 ? OtherKindReturns(*old, now)
                                                   : QList<std::pair<QString, TypeCode>>();
        for (const auto& [line, written] : lines)
            bodies.insert(line, {i, written});
    }
    if (bodies.isEmpty())
        return;
    const int32_t count = oCode->CountOfLines();
    for (int32_t line = 1; line <= count; ++line) {
        const auto found = bodies.constFind(oCode->Lines(line, 1).trimmed());
        if (found == bodies.constEnd())
            continue;
        const auto [i, written] = *found;
        if (!mWrittenCodes.contains(mComponent.RecordAt(i).Item->MemberNameEx().toLower()))
            refit(i, written);
    }
}

TypeCode VXComponentWriter::WrittenCode(const VXMember& oOld) const {
    return mWrittenCodes.value(oOld.MemberNameEx().toLower(), oOld.WrittenTypeCode());
}

// A member whose own design is as its backup's still gets other lines when a member its texts refer to
// changed: a placeholder ("x?") or a type named after that member, and in a list the key's and the
// item's types, which every member's lines may name. So the changed members are found first, then
// those that refer to them, until no more join; a list whose key or item changed, or whose key and
// item texts differ from the backup's, is walked whole.
std::vector<bool> VXComponentWriter::MembersToWalk(VXComponent& oBackUp, Walk walk) {
    const int32_t count = mComponent.mCount;
    std::vector<bool> walked(size_t(count) + 1, true);
    const bool wholeList = mComponent.mClassType != oBackUp.mClassType ||
                           mComponent.mListKeyAs != oBackUp.mListKeyAs ||
                           mComponent.mListDefAs != oBackUp.mListDefAs ||
                           mComponent.mListKey != oBackUp.mListKey || mComponent.mListDef != oBackUp.mListDef;
    if (walk == Walk::AllMembers || wholeList)
        return walked;
    // The names of the changed members, and of the backup's members the component no longer has.
    QStringList changed;
    for (int32_t i = 1; i <= count; ++i) {
        VXMember& member = *mComponent.RecordAt(i).Item;
        std::shared_ptr<VXMember> old;
        walked[size_t(i)] = member.Changed() || member.NewComponent() ||
                            !oBackUp.ItemFn(vb::Variant(member.MemberNameEx()), old) ||
                            !SameDesign(member, *old);
        if (walked[size_t(i)])
            changed << member.MemberNameEx();
    }
    for (int32_t i = 1; i <= oBackUp.mCount; ++i) {
        const QString name = oBackUp.RecordAt(i).Item->MemberNameEx();
        if (!mComponent.Exists(name))
            changed << name;
    }
    if (IsListKind(mComponent.mClassType) && (changed.contains(QStringLiteral("Key"), Qt::CaseInsensitive) ||
                                              changed.contains(QStringLiteral("Item"), Qt::CaseInsensitive)))
        return std::vector<bool>(size_t(count) + 1, true);
    for (qsizetype followed = 0; followed < changed.size();) {
        const qsizetype known = changed.size();
        for (int32_t i = 1; i <= count; ++i) {
            if (walked[size_t(i)])
                continue;
            const VXMember& member = *mComponent.RecordAt(i).Item;
            for (qsizetype n = followed; n < known && !walked[size_t(i)]; ++n)
                walked[size_t(i)] = member.ArgumentList()->Mentions(changed[n]);
            if (walked[size_t(i)])
                changed << member.MemberNameEx();
        }
        followed = known;
    }
    return walked;
}

VXComponentWriter::CandidateLines VXComponentWriter::CandidateLinesOf(VXComponents& oVXComponentsObject,
                                                                      Walk walk) {
    const modVexlaneMain::ProjectTypeScope types(oVXComponentsObject.TypeNames());
    CandidateLines lines;
    std::shared_ptr<VBIDE::CodeModule> code;
    if (const auto project = oVXComponentsObject.VBProjectPtr().lock()) {
        try {
            code = project->VBComponents()->Item(mComponent.mComponentName)->CodeModule();
        } catch (const vb::Error&) {
            vb::Err().Clear();
        }
    }
    const auto backup = PrepareUpdate(oVXComponentsObject, code.get());
    if (!backup)
        return lines;
    mWalk = MembersToWalk(*backup, walk);
    VXKeyListGeneral deletions;
    CollectDeletions(*backup, deletions, false);
    VXKeyListGeneral declarations;
    UpDateProcedureDeclaration(*backup, declarations);
    VXKeyListGeneral typePairs;
    ChangedTypePairs(*backup, typePairs);
    for (int32_t i = 1; i <= deletions.Count(); ++i)
        lines.deletions << deletions.Item(i);
    for (int32_t i = 1; i <= declarations.Count(); ++i)
        lines.declarations << declarations.Key(i) << declarations.Item(i);
    for (int32_t i = 1; i <= typePairs.Count(); ++i)
        lines.types << typePairs.Key(i) << typePairs.Item(i);
    return lines;
}
