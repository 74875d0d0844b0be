// Which members an update visits: those that changed since the backup copy, with those whose texts
// refer to them. The walk over every member stays, so that the two can be compared.
#include "addin/model/writing/VXComponentWriter.h"

#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/modVexlaneMain.h"

namespace {

// Whether a member stands as its backup does in everything its candidate lines are built from.
bool SameDesign(const VXMember& oMember, const VXMember& oOld) {
    return oMember.MemberName() == oOld.MemberName() && oMember.Status() == oOld.Status() &&
           oMember.MemberType() == oOld.MemberType() && oMember.IsVexlane() == oOld.IsVexlane() &&
           oMember.AsKeyDef() == oOld.AsKeyDef() && oMember.HasMemberGet == oOld.HasMemberGet &&
           oMember.HasMemberLet == oOld.HasMemberLet && oMember.HasMemberSet == oOld.HasMemberSet &&
           oMember.HasMemberFn == oOld.HasMemberFn && oMember.ScopeGet == oOld.ScopeGet &&
           oMember.ScopeLet == oOld.ScopeLet && oMember.ScopeSet == oOld.ScopeSet &&
           oMember.ScopeFn == oOld.ScopeFn && oMember.BaseOn() == oOld.BaseOn() &&
           oMember.KeyAs() == oOld.KeyAs() && oMember.ItemAs() == oOld.ItemAs() &&
           oMember.ArgumentList()->SameRecords(*oOld.ArgumentList());
}

} // namespace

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
    const modVexlaneMain::ProjectTypeScope types(
        [&](const QString& sName) { return oVXComponentsObject.ProjectTypeCode(sName); });
    CandidateLines lines;
    const auto backup = PrepareUpdate(oVXComponentsObject);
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
