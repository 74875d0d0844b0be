// A member writes its own code into its own buffer through the generator of its effective kind; which
// of the generator's members write it is the generators' concern, reached through the registry.
#include "addin/model/design/VXMember.h"

#include "addin/codetext/modVXCode.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/VXGeneratorRegistry.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "platform/runtime/VBError.h"

void VXMember::CreateProcedure(int32_t WhatPropertyCode, bool nInterfaceCode, bool bClear) {
    const auto component = Component();
    if (!component)
        return;
    try {
        const ClassType kind = component->ClassTypeEx(*this);
        const auto generator = VXGeneratorRegistry::CreateGenerator(kind);
        if (!generator)
            return;
        // A declaration written for an implemented interface uses no key or item: the list kind it takes
        // from the interface says nothing of this component's keys, which a plain class has none of.
        if (IsListKind(kind) && !nInterfaceCode) {
            if (mKeyAs.isEmpty() || mItemAs.isEmpty())
                component->LoadKeyDefault();
            mKeyName = modVXCode::modMemberName(mKeyAs);
            mItemName = modVXCode::modMemberName(mItemAs);
        }
        if (bClear)
            CodeLines()->Clear();
        modVXCode::FixPropertyAccessors(*this);
        if (nInterfaceCode) {
            CreateInterface(mMemberType, WhatPropertyCode, bClear);
            return;
        }
        VXGeneratorRegistry::WriteMember(*generator, kind, *component, *this, WhatPropertyCode);
    } catch (const vb::Error&) {
        vb::Err().Clear();
        return;
    }
    mNewComponent = true;
    Changed(true);
}

void VXMember::PropertyCode(const QString&, int32_t WhatPropertyCode, bool bClear, bool) {
    const auto component = Component();
    if (!component)
        return;
    if (bClear)
        CodeLines()->Clear();
    try {
        const auto generator = VXGeneratorRegistry::CreateGenerator(component->ClassTypeEx(*this));
        if (!generator)
            return;
        VXGeneratorRegistry::WriteMemberProperty(*generator, *component, *this, WhatPropertyCode);
    } catch (const vb::Error&) {
        vb::Err().Clear();
    }
}

void VXMember::CreateInterface(MemberKind MemberType, int32_t nGetLetSet, bool bClear) {
    const auto lines = CodeLines();
    if (bClear)
        lines->Clear();
    const auto body = [&](int32_t code, const QString& end) {
        lines->pTxt(0, QString());
        lines->pTxt(0, ProcedureDeclaration(code));
        lines->pTxt(0, modVXCode::MemberMarkerLine(*this));
        lines->pTxt(0, end);
    };
    if (MemberType == MemberKind::Method) {
        if (HasMemberGet)
            body(0, HasReturn() ? QStringLiteral("End Function") : QStringLiteral("End Sub"));
    } else if (MemberType == MemberKind::Property) {
        const bool all = nGetLetSet == -1;
        if ((all || nGetLetSet == 1) && HasMemberLet)
            body(1, QStringLiteral("End Property"));
        if ((all || nGetLetSet == 2) && HasMemberSet)
            body(2, QStringLiteral("End Property"));
        if ((all || nGetLetSet == 3) && HasMemberGet)
            body(3, QStringLiteral("End Property"));
        if ((all || nGetLetSet == 0) && HasMemberFn)
            body(0, QStringLiteral("End Function"));
    }
    mNewComponent = true;
    Changed(true);
}

QString VXMember::ClassCodeText() {
    if (!mChanged)
        return QString();
    const QString text = mStatus > 0 && mCodeLines ? mCodeLines->ClassCodeText() : QString();
    // The lines are in the module now; a member kept for the next update needs none of them.
    mCodeLines.reset();
    mNewComponent = false;
    mChanged = false;
    return text;
}
