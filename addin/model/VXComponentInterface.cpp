// Interface classes hold declarations only: each member is an empty procedure with its member marker,
// for other classes to implement. Members a generated class takes over from an interface it
// implements are written the same way.
#include "addin/model/VXComponent.h"

#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/model/VXCodeLines.h"
#include "addin/model/VXComponents.h"
#include "addin/model/VXKeyListGeneral.h"
#include "addin/model/VXMember.h"
#include "addin/model/VXModuleText.h"
#include "addin/model/modVXCodeSections.h"
#include "addin/model/modVexlaneMain.h"
#include "platform/ide/CodeModule.h"

using modVXCode::Section;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

QString VXComponent::VirtualInterfaceCode() {
    try {
        LoadKeyDefault();
        QString text;
        {
            const auto scratch = NewMemberObject();
            VXCodeLines& lines = *scratch->CodeLines();
            lines.pTxt(0, QString());
            {
                const auto section = modVXCode::MarkSection(lines, Section::Implement);
                modVXCode::InsertImplementsLines(lines.Count() + 1, *this, lines);
            }
            lines.pTxt(0, QString());
            {
                const auto section = modVXCode::MarkSection(lines, Section::Event);
                modVXCode::InsertEventDeclarations(lines.Count() + 1, *this, lines);
            }
            lines.pTxt(0, QString());
            text = lines.ClassCodeText() + kCrLf + kCrLf;
        }
        for (int32_t i = 1; i <= mCount; ++i) {
            VXMember& member = *RecordAt(i).Item;
            if (member.Status() <= 0 || !member.Changed())
                continue;
            Events().StatusUpDate(i,
                                  QStringLiteral("Writing Member: ") + kCrLf + kCrLf + member.MemberName());
            if (mIsVexlane == 2)
                member.UpdateScope(
                    modVexlaneMain::IsImplementedProc(*mImplementedList, member.MemberName()) ? 1 : 2);
            member.CreateInterface(member.MemberType(), -1, true);
            text += member.ClassCodeText() + kCrLf;
        }
        return text;
    } catch (const vb::Error&) {
        vb::Err().Clear();
        return QString();
    }
}

bool VXComponent::UpDateInterfaceComponent(VBIDE::CodeModule& oCode, VXComponents& oVXComponentsObject) {
    try {
        UpdateInterfaceModule(oCode, oVXComponentsObject);
    } catch (const vb::Error&) {
        vb::Err().Clear();
    }
    return false;
}

void VXComponent::UpdateInterfaceModule(VBIDE::CodeModule& oCode, VXComponents& oVXComponentsObject) {
    int32_t position = 0;
    if (!oVXComponentsObject.Exists(mComponentName, position))
        return;
    const auto backup = oVXComponentsObject.ItemBackUp(vb::Variant(position));
    LoadKeyDefault();
    backup->LoadKeyDefault();
    VXKeyListGeneral declarations;
    VXKeyListGeneral deletions;

    Events().StatusClear(16);
    FindReplaceMapping(oCode, Section::Event, 10, false);
    FindReplaceMapping(oCode, Section::Implement, 11, false);
    if (mClassType == ::ClassType::PropertyBag || KindNumber(mClassType) < 1 || KindNumber(mClassType) > 9)
        return;

    const int32_t count = mCount;
    Events().StatusClear(count);
    for (int32_t i = 1; i <= count; ++i) {
        Events().StatusUpDate(i, QStringLiteral("Reading Members to be Deleted"));
        VXMember& member = *RecordAt(i).Item;
        std::shared_ptr<VXMember> old;
        if (!member.NewComponent() && backup->ItemFn(vb::Variant(member.MemberNameEx()), old))
            DeleteProcDecl(deletions, *old, member);
    }
    UpDateProcedureDeclaration(*backup, declarations);

    Events().StatusClear(deletions.Count());
    for (int32_t i = 1; i <= deletions.Count(); ++i) {
        Events().StatusUpDate(i, QStringLiteral("Updating Deleted Members: ") + kCrLf + kCrLf +
                                     deletions.Item(i));
        DeleteProcedures(oCode, deletions.Item(i));
    }
    FindReplaceMapping(oCode, Section::Event, 1, false);

    Events().StatusClear(declarations.Count());
    for (int32_t i = 1; i <= declarations.Count(); ++i) {
        Events().StatusUpDate(i, QStringLiteral("Updating Member Declaration: ") + kCrLf + kCrLf +
                                     declarations.Item(i));
        FindReplaceCode(oCode, declarations.Key(i), declarations.Item(i), false);
    }

    Events().StatusClear(count);
    for (int32_t i = 1; i <= count; ++i) {
        VXMember& member = *RecordAt(i).Item;
        member.CodeLines()->Clear();
        std::shared_ptr<VXMember> old;
        if (backup->ItemFn(vb::Variant(member.MemberNameEx()), old)) {
            Events().StatusUpDate(i, QStringLiteral("Checking for Changes to Member: ") + kCrLf + kCrLf +
                                         member.MemberName());
            if (member.Status() > 0) {
                // A member that was switched off when last written has none of its parts in the module.
                if (old->Status() == 0) {
                    member.CreateInterface(member.MemberType(), -1, false);
                } else {
                    if (old->HasMemberLet == 0 && member.HasMemberLet > 0)
                        member.CreateInterface(member.MemberType(), 1, false);
                    if (old->HasMemberSet == 0 && member.HasMemberSet > 0)
                        member.CreateInterface(member.MemberType(), 2, false);
                    if (old->HasMemberGet == 0 && member.HasMemberGet > 0)
                        member.CreateInterface(member.MemberType(), 3, false);
                    if (old->HasMemberFn == 0 && member.HasMemberFn > 0)
                        member.CreateInterface(member.MemberType(), 0, false);
                }
                VXModuleText::AppendLines(oCode, *member.CodeLines());
            }
        } else if (member.Status() > 0 && member.NewComponent()) {
            Events().StatusUpDate(i, QStringLiteral("Adding New Member: ") + kCrLf + kCrLf +
                                         member.MemberName());
            member.CreateInterface(member.MemberType(), -1, false);
            VXModuleText::AppendLines(oCode, *member.CodeLines());
        }
        member.Changed(false);
        member.NewComponent(false);
    }
    UpDateMemberAttributes(oCode);
}

bool VXComponent::IsInterfaceStub(VXMember& oMember) {
    if (mIsVexlane == 2)
        return true;
    const QString name = oMember.MemberName();
    if (name.startsWith(QStringLiteral("IVXPropertyBag"), Qt::CaseInsensitive))
        return false;
    if (name.startsWith(QStringLiteral("PropertyBag"), Qt::CaseInsensitive))
        return true;
    if (!name.contains(u'_'))
        return false;
    return mImplementedList->Count() > 0 && modVexlaneMain::IsImplementedProc(*mImplementedList, name);
}
