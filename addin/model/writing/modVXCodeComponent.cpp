/*
 * Applies the shared text builders to the model's component and member objects: each wrapper reads
 * the fields a builder needs and passes them on, so marker lines, the class header and a member's
 * private field come from the objects' current state. SearchKeyCode picks the type code a list's
 * search compares with, and FixPropertyAccessors clears the accessor flag that a member's return
 * type cannot use.
 */
#include "addin/model/writing/modVXCodeComponent.h"

#include "addin/codetext/modVXCode.h"
#include "addin/codetext/modVXCodeBuilders.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/modVexlaneMain.h"
#include "addin/model/writing/VXCodeLines.h"

using modVexlaneMain::TypeCode;

namespace modVXCode {

QString ClassMarkerLine(const VXComponent& oVXComponent) {
    return ClassMarkerLine({oVXComponent.ClassType(), oVXComponent.IsVexlane(), oVXComponent.ListOf()});
}

QString MemberMarkerLine(const VXMember& oVXMember) {
    return MemberMarkerLine(oVXMember.IsVexlane(), oVXMember.BaseOn(), oVXMember.ReturnType());
}

void WriteClassHeader(VXComponent& oVXComponent) {
    WriteClassHeader(static_cast<CodeRows::ICodeSink&>(*oVXComponent.CodeLines()), ClassMarkerLine(oVXComponent));
}

QString PrivateMemberDeclaration(const VXMember& oVXMember) {
    return PrivateMemberDeclaration(oVXMember.MemberAsEx());
}

TypeCode SearchKeyCode(VXComponent& oVXComponent, const QString& sKeyAs) {
    std::shared_ptr<VXMember> item;
    // Only positional list kinds ask for their Item member, and ItemFn must both succeed and give
    // a non-null member; otherwise the type of sKeyAs decides.
    if (IsPositionalListKind(oVXComponent.ClassType()) &&
        oVXComponent.ItemFn(vb::Variant(QStringLiteral("Item")), item) && item)
        return item->ReturnTypeCode();
    return modVexlaneMain::modVarType(sKeyAs);
}

void FixPropertyAccessors(VXMember& oMember) {
    if (!oMember.HasReturn())
        return;
    const QString type = oMember.ReturnTypeEx();
    if (type.isEmpty())
        return;
    // The project's own type names count only when the member's components can be reached;
    // otherwise only the types known without them are recognised.
    const auto model = modVexlaneMain::ComponentsFromPtr(oMember.VXComponentsPtr());
    const auto code =
        model ? modVexlaneMain::KnownTypeCode(type, model->TypeNames()) : modVexlaneMain::KnownTypeCode(type);
    if (!code)
        return;
    // A Variant type keeps both flags.
    switch (TypeClassOf(*code)) {
    case TypeClass::Value:
    case TypeClass::String:
        if (oMember.HasMemberSet > 0)
            oMember.HasMemberSet = 0;
        break;
    case TypeClass::Object:
        if (oMember.HasMemberLet > 0)
            oMember.HasMemberLet = 0;
        break;
    case TypeClass::Variant:
        break;
    }
}

} // namespace modVXCode
