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

// The line break used between generated code parts.
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

// A scratch member's code lines collect the Implements and Event sections. Each member with status
// above 0 that has changed is then appended as an empty declaration. Any vb::Error is cleared, and
// the text built so far is thrown away for an empty result.
QString VXComponent::VirtualInterfaceCode() {
    try {
        LoadKeyDefault();
        QString text;
        {
            // The scratch member lives only for the header block and is released before the
            // members are written.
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
            // In an interface, a member taken from an interface it implements is made Private, and
            // every other member is Public.
            if (mIsVexlane == Origin::Interface)
                member.UpdateScope(modVexlaneMain::IsImplementedProc(*mImplementedList, member.MemberName())
                                       ? Scope::Private
                                       : Scope::Public);
            member.CreateInterface(member.MemberType(), -1, true);
            text += member.ClassCodeText() + kCrLf;
        }
        return text;
    } catch (const vb::Error&) {
        vb::Err().Clear();
        return QString();
    }
}

// Returns false after clearing a vb::Error, and true otherwise, even when UpdateInterfaceModule
// returned early.
bool VXComponent::UpDateInterfaceComponent(VBIDE::CodeModule& oCode, VXComponents& oVXComponentsObject) {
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
void VXComponent::UpdateInterfaceModule(VBIDE::CodeModule& oCode, VXComponents& oVXComponentsObject) {
    const auto backup = PrepareUpdate(oVXComponentsObject);
    // Without a backup, the module is left untouched.
    if (!backup)
        return;
    Events().StatusClear(16);
    FindReplaceMapping(oCode, Section::Event, 10, false);
    FindReplaceMapping(oCode, Section::Implement, 11, false);
    // For PropertyBag classes and kinds outside Vexlane, only the Event and Implements sections
    // are remapped.
    if (mClassType == ::ClassType::PropertyBag || !IsVexlaneKind(mClassType))
        return;
    VXKeyListGeneral deletions;
    CollectDeletions(*backup, deletions, true);
    VXKeyListGeneral declarations;
    UpDateProcedureDeclaration(*backup, declarations);
    // Deleted procedures go before the declarations are replaced. Declarations that could not be
    // replaced are reported at the end.
    DeleteCollectedProcedures(oCode, deletions);
    FindReplaceMapping(oCode, Section::Event, 1, false);
    const QStringList left = ReplaceDeclarations(oCode, declarations);
    AppendNewParts(oCode, *backup, [](VXMember& member, int32_t nCode) {
        member.CreateInterface(member.MemberType(), nCode, false);
    });
    // After writing, every member counts as unchanged and not new. The member lists' Delete key
    // then refuses these members and asks for the check box to be cleared instead.
    for (int32_t i = 1; i <= mCount; ++i) {
        RecordAt(i).Item->Changed(false);
        RecordAt(i).Item->NewComponent(false);
    }
    UpDateMemberAttributes(oCode);
    ReportDeclarationsLeft(left);
}

bool VXComponent::IsInterfaceStub(VXMember& oMember) {
    // In an interface every member is a stub. Elsewhere, names starting with "IVXPropertyBag" are
    // not stubs, names starting with "PropertyBag" are, and otherwise a name needs an underscore
    // and a match in a non-empty implemented list.
    if (mIsVexlane == Origin::Interface)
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
