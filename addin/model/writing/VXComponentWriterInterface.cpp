// Interface classes hold declarations only: each member is an empty procedure with its member marker,
// for other classes to implement. Members a generated class takes over from an interface it
// implements are written the same way.
#include "addin/model/writing/VXComponentWriter.h"

#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/modVexlaneMain.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/VXGeneratorRegistry.h"
#include "addin/model/writing/VXModuleText.h"
#include "platform/ide/CodeModule.h"

using modVXCode::Section;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

QString VXComponentWriter::VirtualInterfaceCode() {
    try {
        mComponent.LoadKeyDefault();
        QString text;
        {
            const auto scratch = mComponent.NewMemberObject();
            VXCodeLines& lines = *scratch->CodeLines();
            lines.pTxt(0, QString());
            {
                const auto section = modVXCode::MarkSection(lines, Section::Implement);
                VXGeneratorRegistry::WriteSection(Section::Implement, SectionUse::NewModule,
                                                  lines.Count() + 1, mComponent, lines);
            }
            lines.pTxt(0, QString());
            {
                const auto section = modVXCode::MarkSection(lines, Section::Event);
                VXGeneratorRegistry::WriteSection(Section::Event, SectionUse::NewModule, lines.Count() + 1,
                                                  mComponent, lines);
            }
            lines.pTxt(0, QString());
            text = lines.ClassCodeText() + kCrLf + kCrLf;
        }
        for (int32_t i = 1; i <= mComponent.mCount; ++i) {
            VXMember& member = *mComponent.RecordAt(i).Item;
            if (member.Status() <= 0 || !member.Changed())
                continue;
            Events().StatusUpDate(i,
                                  QStringLiteral("Writing Member: ") + kCrLf + kCrLf + member.MemberName());
            if (mComponent.mIsVexlane == Origin::Interface)
                FitInterfaceMember(member);
            member.CreateInterface(member.MemberType(), -1, true);
            text += member.ClassCodeText() + kCrLf;
        }
        return text;
    } catch (const vb::Error&) {
        vb::Err().Clear();
        return QString();
    }
}

// A member of an interface is public unless it implements another interface, and takes only the
// accessors its type allows: the same whether its module is new or updated. A procedure the user wrote
// into the module keeps the scope it was written with.
void VXComponentWriter::FitInterfaceMember(VXMember& oMember) {
    if (oMember.IsVexlane() == Origin::Not_Vexlane)
        return;
    oMember.UpdateScope(modVexlaneMain::IsImplementedProc(mComponent, oMember.MemberName()) ? Scope::Private
                                                                                            : Scope::Public);
}

bool VXComponentWriter::UpDateInterfaceComponent(VBIDE::CodeModule& oCode,
                                                 VXComponents& oVXComponentsObject) {
    try {
        UpdateInterfaceModule(oCode, oVXComponentsObject);
        return true;
    } catch (const vb::Error&) {
        vb::Err().Clear();
        return false;
    }
}

// An interface holds declarations only: its events and implemented interfaces, removed and renamed
// members, changed declarations and the parts that are new.
void VXComponentWriter::UpdateInterfaceModule(VBIDE::CodeModule& oCode, VXComponents& oVXComponentsObject) {
    const auto backup = PrepareUpdate(oVXComponentsObject, &oCode);
    if (!backup)
        return;
    Events().StatusClear(16);
    FindReplaceMapping(oCode, Section::Event, 10, false);
    FindReplaceMapping(oCode, Section::Implement, 11, false);
    if (mComponent.mClassType == ::ClassType::PropertyBag || !IsVexlaneKind(mComponent.mClassType))
        return;
    // The members are fitted before their declarations are built, so that the lines the update
    // rewrites carry the scopes the module is written with, and the next update finds them again.
    if (mComponent.mIsVexlane == Origin::Interface) {
        for (int32_t i = 1; i <= mComponent.mCount; ++i) {
            if (Walks(i))
                FitInterfaceMember(*mComponent.RecordAt(i).Item);
        }
    }
    const QStringList cut = MendCutDescriptions(oCode);
    MendArrayHeads(oCode, *backup);
    VXKeyListGeneral declarations;
    const QStringList refused = LeaveRefusedMembers(oCode, *backup, declarations);
    VXKeyListGeneral deletions;
    CollectDeletions(*backup, deletions, true);
    QStringList left = DeleteCollectedProcedures(oCode, deletions);
    FindReplaceMapping(oCode, Section::Event, 1, false);
    left << refused;
    ReplaceDeclarations(oCode, declarations);
    left << MendProcedureKinds(oCode, *backup);
    MendMemberMarkers(oCode, *backup);
    AppendNewParts(oCode, *backup, [&](VXMember& member, int32_t nCode) {
        if (mComponent.mIsVexlane == Origin::Interface)
            FitInterfaceMember(member);
        member.CreateInterface(member.MemberType(), nCode, false);
    });
    for (int32_t i = 1; i <= mComponent.mCount; ++i) {
        mComponent.RecordAt(i).Item->Changed(false);
        mComponent.RecordAt(i).Item->NewComponent(false);
    }
    UpDateMemberAttributes(oCode);
    ReportDeclarationsLeft(left + cut);
}

bool VXComponentWriter::IsInterfaceStub(VXMember& oMember) {
    if (mComponent.mIsVexlane == Origin::Interface)
        return true;
    const QString name = oMember.MemberName();
    if (name.startsWith(QStringLiteral("IVXPropertyBag"), Qt::CaseInsensitive))
        return false;
    if (name.startsWith(QStringLiteral("PropertyBag"), Qt::CaseInsensitive))
        return true;
    if (!name.contains(u'_'))
        return false;
    return mComponent.mImplementedList->Count() > 0 && modVexlaneMain::IsImplementedProc(mComponent, name);
}
