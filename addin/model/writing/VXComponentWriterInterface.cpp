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
#include "platform/ide/VBComponent.h"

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
    DeclarationsLeft refused = LeaveRefusedMembers(oCode, oVXComponentsObject, *backup, declarations);
    QStringList putBack;
    for (const DeclarationLeft& left : refused) {
        if (!putBack.contains(left.member))
            putBack << left.member;
    }
    for (const QString& member : putBack) {
        if (auto copies = PutBackCopies(oVXComponentsObject, member))
            refused.push_back(std::move(*copies));
    }
    VXKeyListGeneral deletions;
    CollectDeletions(*backup, deletions, true);
    const QStringList events = DeleteCollectedProcedures(oCode, deletions);
    FindReplaceMapping(oCode, Section::Event, 1, false);
    ReplaceDeclarations(oCode, declarations);
    QStringList left = MendProcedureKinds(oCode, *backup);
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
    ReportDeclarationsLeft(oCode, events, refused, left + cut);
}

namespace {

bool IsImplementedIn(VXComponents& oModel, const QString& sInterface) {
    for (int32_t i = 1; i <= oModel.Count(); ++i) {
        if (const auto component = oModel.Item(i); component && component->ImplementedList()->Exists(sInterface))
            return true;
    }
    return false;
}

// Puts back the copies of the interface's member in the classes that implement it (each class's own
// backup copy), and in theirs where such a class is an interface in turn; oClasses takes their names.
void PutBackCopiesOf(VXComponents& oModel, const QString& sInterface, const QString& sMember,
                     QStringList& oClasses) {
    const QString name = sInterface + u'_' + sMember;
    for (int32_t i = 1; i <= oModel.Count(); ++i) {
        const auto component = oModel.Item(i);
        std::shared_ptr<VXComponent> backup;
        std::shared_ptr<VXMember> copy;
        std::shared_ptr<VXMember> written;
        if (!component || oClasses.contains(component->ComponentName(), Qt::CaseInsensitive) ||
            !component->ImplementedList()->Exists(sInterface) || !component->ItemFn(vb::Variant(name), copy) ||
            !oModel.ItemBackUpFn(vb::Variant(i), backup) || !backup ||
            !backup->ItemFn(vb::Variant(name), written))
            continue;
        copy->CopyFrom(*written);
        oClasses << component->ComponentName();
        if (component->IsVexlane() == Origin::Interface)
            PutBackCopiesOf(oModel, component->ComponentName(), name, oClasses);
    }
}

} // namespace

std::optional<VXComponentWriter::DeclarationLeft> VXComponentWriter::PutBackCopies(VXComponents& oVXComponentsObject,
                                                                                   const QString& sMember) {
    QStringList classes;
    PutBackCopiesOf(oVXComponentsObject, mComponent.mComponentName, sMember, classes);
    if (classes.isEmpty())
        return std::nullopt;
    return DeclarationLeft{mComponent.mComponentName + u'_' + sMember, {}, VBIDE::ProcKind::Proc, {}, {}, {},
                           classes};
}

// The interface's update decides the same for each member as here, where no class is written yet: the
// module of the interface is not changed between the two.
void VXComponentWriter::LeaveRefusedCopies(VBIDE::VBE& VBInstance, VXComponents& oVXComponentsObject) {
    if (mComponent.mIsVexlane != Origin::Interface || !mComponent.Changed() || mComponent.mNewComponent ||
        mComponent.mClassType == ::ClassType::PropertyBag || !IsVexlaneKind(mComponent.mClassType) ||
        !IsImplementedIn(oVXComponentsObject, mComponent.mComponentName))
        return;
    const ProjectModules modules = FindProjectModules(VBInstance);
    if (!modules.existing)
        return;
    oVXComponentsObject.VBProjectPtr(modules.project);
    const modVexlaneMain::ProjectTypeScope types(oVXComponentsObject.TypeNames());
    const auto code = modules.existing->CodeModule();
    const auto backup = PrepareUpdate(oVXComponentsObject, code.get());
    if (!backup)
        return;
    for (int32_t i = 1; i <= mComponent.mCount; ++i) {
        const auto old = WrittenBefore(i, *backup);
        if (!old)
            continue;
        VXMember& member = *mComponent.RecordAt(i).Item;
        FitInterfaceMember(member);
        std::vector<std::pair<QString, QString>> changes;
        if (!RefusedDeclarations(*code, *old, member, changes).empty())
            static_cast<void>(PutBackCopies(oVXComponentsObject, member.MemberName()));
    }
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
