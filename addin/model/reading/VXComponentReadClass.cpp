// The component's share of reading a class module: the kind's standard members as a frame that the
// code then fills, and the interfaces named in the Implement section.
#include "addin/model/design/VXComponent.h"

#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/modVexlaneMain.h"
#include "addin/model/writing/VXModuleText.h"
#include "platform/ide/CodeModule.h"

void VXComponent::InitExistingClass(const QString& sComponentName, ::ClassType nClassType, const QString& sListOf,
                                    std::weak_ptr<VXComponents> nVXComponentsPtr) {
    try {
        IsVexlane(Origin::Not_Vexlane);
        ComponentName(sComponentName);
        VXComponentsPtr(std::move(nVXComponentsPtr));
        ClassTypeInitialize(nClassType);
        mListOf = sListOf;
        // The accessors stay as the kind designs them: a member the module does not hold keeps them,
        // and the reader clears them on a member it finds before it reads what the module holds.
        for (int32_t i = 1; i <= mCount; ++i) {
            VXMember& member = *RecordAt(i).Item;
            member.Changed(false);
            if (member.Status() < 2)
                member.Status(0);
        }
        NewComponent(false);
    } catch (const vb::Error&) {
        RaiseError(28502, QStringLiteral("InitiExistingClass"),
                   modVexlane::VXErrorText(modVexlane::err28502));
    }
}

void VXComponent::ReadImplements(VBIDE::CodeModule& oCode) {
    using modVXCode::Section;
    const auto start =
        VXModuleText::FindLine(oCode, modVXCode::SectionStartLine(Section::Implement), 1, true);
    if (!start)
        return;
    const auto end =
        VXModuleText::FindLine(oCode, modVXCode::SectionEndLine(Section::Implement), *start + 1, true);
    if (!end)
        return;
    for (int32_t i = *start + 1; i < *end; ++i) {
        const QString line = oCode.Lines(i, 1).trimmed();
        if (!line.contains(QStringLiteral("Implements"), Qt::CaseInsensitive))
            continue;
        const bool platformBag =
            line.startsWith(QLatin1String(modVXCode::kImplementsVBPropertyBag), Qt::CaseInsensitive);
        mImplementedList->AddItem(platformBag ? QStringLiteral("PropertyBag") : line.mid(11));
        mImplementedList->Changed(false);
        for (int32_t j = 1; j <= mCount; ++j) {
            VXMember& member = *RecordAt(j).Item;
            const QString name = member.MemberName();
            const bool demanded =
                platformBag
                    ? (name.startsWith(QStringLiteral("Class_WriteProperties"), Qt::CaseInsensitive) ||
                       name.startsWith(QStringLiteral("Class_ReadProperties"), Qt::CaseInsensitive))
                    : modVexlaneMain::IsImplementedProc(*this, name);
            if (!demanded)
                continue;
            member.Status(2);
            member.Required(Requirement::Required);
            member.IsVexlane(Origin::Interface);
        }
    }
}
