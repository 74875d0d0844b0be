// The component's share of reading a class module: the kind's standard members as a frame that the
// code then fills, the interfaces named in the Implement section, and the kinds its lines were written
// for.
#include "addin/model/design/VXComponent.h"

#include "addin/codetext/modVXCodeBuilders.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/VXTypeFit.h"
#include "addin/model/design/modVexlaneMain.h"
#include "addin/model/writing/VXModuleText.h"
#include "platform/ide/CodeModule.h"

#include <QHash>

using modVexlaneMain::TypeCode;

namespace {

// A type that neither the language nor a library knows, which only the project may declare.
bool ProjectMayDeclare(const QString& sType) {
    return !sType.trimmed().isEmpty() && !modVexlaneMain::KnownTypeCode(sType);
}

// A member the fit may change: one the add-in made that names such a type.
bool NamesProjectType(VXMember& oMember) {
    if (oMember.IsVexlane() == Origin::Not_Vexlane)
        return false;
    VXArguments& arguments = *oMember.ArgumentList();
    for (int32_t i = 1; i <= arguments.Count(); ++i)
        if (ProjectMayDeclare(arguments.ArgDataType(i)))
            return true;
    return false;
}

// A property whose type may change its kind without changing its text: one the add-in made and
// writes lines for, of such a type; an array is assigned as it is, whatever its elements.
bool MayChangeKind(const VXMember& oMember) {
    if (oMember.MemberType() != MemberKind::Property || oMember.Status() <= 0 ||
        oMember.IsVexlane() != Origin::Generated || !oMember.HasReturn() || oMember.StdListMember() ||
        oMember.StdClassMember() || oMember.StdProperty())
        return false;
    const QString type = oMember.ReturnTypeEx();
    return !type.endsWith(QStringLiteral("()")) && ProjectMayDeclare(type);
}

// The written codes a line stands for: each kind's clearing line of the field, and the record's.
constexpr TypeCode kWrittenKinds[] = {TypeCode::Object, TypeCode::Long, TypeCode::String, TypeCode::Variant};
const QString kEmptyRecord = QStringLiteral(" = vxEmpty_");

vb::Variant Code(TypeCode nCode) {
    return vb::Variant(static_cast<int32_t>(nCode));
}

// The clearing lines a field of a class (sIndex empty) or of a list's record may have been written
// with, one per kind; a record's ends in its type's name, which is left out.
void AddClearLines(QHash<QString, std::pair<int32_t, TypeCode>>& lines, int32_t nIndex, const QString& sName,
                   const QString& sIndex) {
    for (const TypeCode code : kWrittenKinds)
        lines.insert(sIndex.isEmpty() ? modVXCode::MemberClearLine(sName, Code(code))
                                      : modVXCode::DataArrClearLine(sIndex, sName, Code(code)),
                     {nIndex, code});
    const QString field =
        sIndex.isEmpty() ? u'm' + sName : QStringLiteral("DataArr(%1).%2").arg(sIndex, sName);
    lines.insert(field + kEmptyRecord, {nIndex, TypeCode::ProjectRecord});
}

// The line of a Get part that returns the field, as written for each kind; nothing where none is.
std::optional<TypeCode> ReturnedKind(const VBIDE::CodeModule& oCode, const VXMember& oMember) {
    const QString N = oMember.MemberName();
    const VBIDE::Declaration* get = oCode.FindProcedure(N, VBIDE::ProcKind::Get);
    if (!get)
        return std::nullopt;
    for (int32_t line = get->line + 1; line < get->endLine; ++line) {
        const QString text = oCode.Lines(line, 1).trimmed();
        for (const TypeCode code : {TypeCode::Variant, TypeCode::Object, TypeCode::Long}) {
            const QString returned =
                oMember.ListDataMember()
                    ? modVXCode::AssignFromDataArrLine(N, QStringLiteral("Index"), N, Code(code))
                    : modVXCode::GetFromMemberLine(N, N, Code(code));
            if (text == returned)
                return code;
        }
    }
    return std::nullopt;
}

// The lines of the section, trimmed; none where the module lacks it.
QStringList SectionLines(const VBIDE::CodeModule& oCode, modVXCode::Section section) {
    const auto start = VXModuleText::FindLine(oCode, modVXCode::SectionStartLine(section), 1, true);
    if (!start)
        return {};
    const auto end = VXModuleText::FindLine(oCode, modVXCode::SectionEndLine(section), *start + 1, true);
    QStringList lines;
    for (int32_t i = *start + 1; end && i < *end; ++i)
        lines << oCode.Lines(i, 1).trimmed();
    return lines;
}

} // namespace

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

// The clearing sections tell the kind of every field, a class's in ClassMemberNull ("Set mX = Nothing"
// an object, "mX = 0" a value, "mX = vxEmpty_..." a record), a list's record fields in DataNull; a
// member they do not clear tells it by the line of its Get part that returns the field.
void VXComponent::ReadWrittenCodes(const VBIDE::CodeModule& oCode) {
    VXTypesFitted fitted;
    std::vector<int32_t> candidates;
    for (int32_t i = 1; i <= mCount; ++i) {
        VXMember& member = *RecordAt(i).Item;
        if (!NamesProjectType(member))
            continue;
        fitted.readBackToFit.push_back(i);
        if (MayChangeKind(member))
            candidates.push_back(i);
    }
    if (candidates.empty()) {
        mTypesFitted = std::move(fitted);
        return;
    }
    // Each line a candidate may have been written with; the record's line ends in its type's name.
    QHash<QString, std::pair<int32_t, TypeCode>> clears;
    for (const int32_t i : candidates) {
        const VXMember& member = *RecordAt(i).Item;
        AddClearLines(clears, i, member.MemberName(),
                      member.ListDataMember() ? QStringLiteral("Index") : QString());
    }
    QHash<int32_t, TypeCode> written;
    for (const auto section : {modVXCode::Section::ClassMemberNull, modVXCode::Section::DataNull}) {
        for (const QString& line : SectionLines(oCode, section)) {
            const qsizetype record = line.indexOf(kEmptyRecord);
            const auto found = clears.constFind(record > 0 ? line.left(record + kEmptyRecord.size()) : line);
            if (found != clears.constEnd())
                written.insert(found->first, found->second);
        }
    }
    for (const int32_t i : candidates) {
        VXMember& member = *RecordAt(i).Item;
        const auto found = written.constFind(i);
        const auto code = found != written.constEnd() ? std::optional(*found) : ReturnedKind(oCode, member);
        if (!code)
            continue;
        fitted.codes.push_back({member.MemberNameEx(), *code, true});
        member.WrittenCode(*code);
    }
    mTypesFitted = std::move(fitted);
}
