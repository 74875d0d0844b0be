// Updating a generated class module in place. The component is compared with its backup copy (the
// class as last read or written); every generated line the change touches is found again by building
// it anew from the backup and replaced, the marked sections are written afresh, and the code of new
// members and new accessor parts goes to the end of the module. Every other line stays as it is.
#include "addin/model/writing/VXComponentWriter.h"

#include "addin/codetext/modVXCode.h"
#include "addin/codetext/modVXCodeBuilders.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/codetext/modVexlaneUtility.h"
#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/modVexlaneMain.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/VXGeneratorRegistry.h"
#include "addin/model/writing/VXModuleText.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "platform/ide/CodeModule.h"
#include "platform/runtime/Compare.h"
#include "platform/runtime/MsgBox.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

using modVexlaneMain::TypeCode;
using modVXCode::Section;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kSearchPos = QStringLiteral("DataArr(SearchPos)");

vb::Variant Code(TypeCode nCode) {
    return vb::Variant(static_cast<int32_t>(nCode));
}

TypeCode ReturnCode(const VXMember& oMember) {
    return oMember.ReturnTypeCode();
}

// The code a backup's member was written with: its lines keep it though its type may be known otherwise
// now.
TypeCode WrittenReturnCode(const VXMember& oOld) {
    return oOld.WrittenTypeCode();
}

// The type code of member sName's return type, when the component has that member.
std::optional<TypeCode> MemberCode(VXComponent& oComponent, const QString& sName,
                                   TypeCode (*code)(const VXMember&) = ReturnCode) {
    std::shared_ptr<VXMember> member;
    if (sName.isEmpty() || !oComponent.ItemFn(vb::Variant(sName), member))
        return std::nullopt;
    return code(*member);
}

// The tests of a record's item against the sought one, in the form of the old type and of the new.
void AddSearchTestPairs(VXKeyListGeneral& oPairs, const vb::Variant& vOld, const vb::Variant& vNew) {
    const QString item = QStringLiteral("Item");
    oPairs.AddIfChanged(modVXCode::MatchTestLine(kSearchPos, item, item, vOld),
                        modVXCode::MatchTestLine(kSearchPos, item, item, vNew));
    oPairs.AddIfChanged(modVXCode::MismatchTestLine(kSearchPos, item, item, vOld),
                        modVXCode::MismatchTestLine(kSearchPos, item, item, vNew));
}

// Runs a helper whose every failure the component reports as its 28502 "Unknown error".
template <class Body> auto Guarded(const VXComponent& oComponent, const char* sProcedure, Body&& body) {
    try {
        return body();
    } catch (const vb::Error&) {
        throw vb::Error(vb::ObjectErrorBase + 28502,
                        oComponent.ClassName() + QStringLiteral("::") + QLatin1String(sProcedure),
                        modVexlane::VXErrorText(modVexlane::err28502));
    }
}

// A member whose procedures the update rewrites in place: its procedures are not commented out, and it
// is no event (a class declares its own in its section, and an implementer holds no copy of an
// interface's).
bool SwitchedOnAndNoEvent(const VXMember& oMember) {
    return oMember.Status() > 0 && oMember.MemberType() != MemberKind::Event;
}

bool HasPart(const VXMember& oMember, int32_t nCode) {
    if (oMember.MemberType() != MemberKind::Property)
        return true;
    switch (nCode) {
    case 1:
        return oMember.HasMemberLet > 0;
    case 2:
        return oMember.HasMemberSet > 0;
    case 0:
        return oMember.HasMemberFn > 0;
    default:
        return oMember.HasMemberGet > 0;
    }
}

bool StandsAsLine(const VBIDE::CodeModule& oCode, const QString& sText) {
    int32_t from = 1;
    while (const auto line = VXModuleText::FindLine(oCode, sText, from, false)) {
        if (oCode.Lines(*line, 1).trimmed().compare(sText.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
        from = *line + 1;
    }
    return false;
}

// The kind and name of the procedure a line belongs to, as VB declares it ("Property Get Age"), or
// nothing in the declarations section.
QString ProcedureOfLine(const VBIDE::CodeModule& oCode, int32_t nLine) {
    VBIDE::ProcKind kind = VBIDE::ProcKind::Proc;
    const QString name = oCode.ProcOfLine(nLine, kind);
    if (name.isEmpty())
        return {};
    switch (kind) {
    case VBIDE::ProcKind::Get:
        return QStringLiteral("Property Get ") + name;
    case VBIDE::ProcKind::Let:
        return QStringLiteral("Property Let ") + name;
    case VBIDE::ProcKind::Set:
        return QStringLiteral("Property Set ") + name;
    default: {
        const VBIDE::Declaration* procedure = oCode.FindProcedure(name, kind);
        const bool function = procedure && procedure->kind == VBIDE::DeclarationKind::Function;
        return (function ? QStringLiteral("Function ") : QStringLiteral("Sub ")) + name;
    }
    }
}

// A line of the module as a refusal names it: as the module's file numbers it, which a user may edit
// with the environment closed, and by its procedure where it stands in one.
QString LineNamed(const VBIDE::CodeModule& oCode, int32_t nLine) {
    const QString procedure = ProcedureOfLine(oCode, nLine);
    return QStringLiteral("line %1 of the module's file").arg(oCode.FileLine(nLine)) +
           (procedure.isEmpty() ? QString() : QStringLiteral(" (in ") + procedure + u')');
}

// Why the old declaration is not where it can be replaced: a line of the head of its procedure, found
// by name and kind where the module holds it now, that holds it and more (a comment the user added), or
// none that holds it as written. Lines that hold it commented out do not count.
QString WhyDeclarationStays(const VBIDE::CodeModule& oCode, const QString& sProcedure, VBIDE::ProcKind nKind,
                            const QString& sOld) {
    if (const VBIDE::Declaration* head = oCode.FindProcedure(sProcedure, nKind)) {
        for (int32_t line = head->line; line <= head->lastLine; ++line) {
            const QString text = oCode.Lines(line, 1);
            if (!text.trimmed().startsWith(u'\'') && text.contains(sOld, Qt::CaseInsensitive))
                return LineNamed(oCode, line) +
                       QStringLiteral(" holds more than its declaration \"%1\"").arg(sOld);
        }
    }
    return QStringLiteral("its declaration \"%1\" was not found as it was written").arg(sOld);
}

// Whether the code of a line starts a procedure of any kind: met before the End looked for, it tells
// that End was changed.
bool IsProcedureHead(const QString& sCode) {
    static const QRegularExpression head(
        QStringLiteral(
            R"(^\s*((Public|Private|Friend)\s+)?(Static\s+)?(Sub|Function|Property\s+(Get|Let|Set))\s+\w)"),
        QRegularExpression::CaseInsensitiveOption);
    return head.match(sCode).hasMatch();
}

// The code of a line, its comment left out.
QString CodeOf(const QString& sLine) {
    return sLine.left(modVexlaneUtility::CodeLength(sLine));
}

// Adds the pair of an item line's old and new text, unless the two are one or the pair is there.
void AddItemLinePair(VXComponentWriter::ItemLinePairs& oPairs, const QString& sOld, const QString& sNew) {
    if (sOld != sNew && !oPairs.contains(std::pair(sOld, sNew)))
        oPairs.append({sOld, sNew});
}

// The event a line declares, in lower case, or nothing.
QString DeclaredEvent(const QString& sLine) {
    const VBIDE::DeclarationScan scan = VBIDE::ScanDeclarations(std::span<const QString>(&sLine, 1));
    for (const VBIDE::Declaration& declaration : scan.declarations) {
        if (declaration.kind == VBIDE::DeclarationKind::Event)
            return declaration.name.toLower();
    }
    return {};
}

// The events the user declares outside the Event section (nStart to nEnd). VB takes them in the
// declarations section alone, which is scanned only where a line of it may declare one: most modules
// declare none of their own.
QSet<QString> UsersEvents(const VBIDE::CodeModule& oCode, int32_t nStart, int32_t nEnd) {
    QSet<QString> events;
    if (!VBIDE::MayDeclareEvent(oCode.CodeLines(), nStart, nEnd))
        return events;
    for (const VBIDE::Declaration& declaration :
         VBIDE::ScanDeclarations(oCode.DeclarationSection()).declarations) {
        if (declaration.kind == VBIDE::DeclarationKind::Event &&
            (declaration.line < nStart || declaration.line > nEnd))
            events.insert(declaration.name.toLower());
    }
    return events;
}

// The first and last line of the event of that name (in lower case) the module declares, or none.
std::optional<std::pair<int32_t, int32_t>> UsersEvent(const VBIDE::CodeModule& oCode, const QString& sEvent) {
    for (const VBIDE::Declaration& declaration : oCode.Declarations().declarations) {
        if (declaration.kind == VBIDE::DeclarationKind::Event &&
            declaration.name.compare(sEvent, Qt::CaseInsensitive) == 0)
            return std::pair(declaration.line, declaration.lastLine);
    }
    return std::nullopt;
}

// What write puts in an Event section, less the declarations of the events named; the lines written.
int32_t WriteEventsBut(vb::ILineTarget& oTarget, int32_t Line, const QSet<QString>& events,
                       const std::function<int32_t(vb::ILineTarget&)>& write) {
    struct Gathered : vb::ILineTarget {
        QStringList lines;
        void InsertLines(int32_t at, const QString& text) override {
            lines.insert(std::clamp<qsizetype>(at - 1, 0, lines.size()), text);
        }
    } gathered;
    write(gathered);
    int32_t written = 0;
    for (const QString& line : gathered.lines) {
        if (!events.contains(DeclaredEvent(line)))
            oTarget.InsertLines(Line + written++, line);
    }
    return written;
}

// The procedure a member's part heads in the module: its name and kind.
std::pair<QString, VBIDE::ProcKind> ProcedureOfPart(const VXMember& oMember, int32_t nCode) {
    if (oMember.MemberType() != MemberKind::Property)
        return {oMember.MemberName(), VBIDE::ProcKind::Proc};
    switch (nCode) {
    case 0:
        return {VXMember::FunctionNameOf(oMember.MemberName()), VBIDE::ProcKind::Proc};
    case 1:
        return {oMember.MemberName(), VBIDE::ProcKind::Let};
    case 2:
        return {oMember.MemberName(), VBIDE::ProcKind::Set};
    default:
        return {oMember.MemberName(), VBIDE::ProcKind::Get};
    }
}

// Whether the member's part, found by its name and kind, has its head on a line of its own that is the
// declaration and nothing else: most are, and the module's declarations answer that without a search
// of its text, before the update has moved a line. An update asks this of a part or two, which the
// declarations read as they stand answer for less than an index of their names would cost.
bool HeadStandsAlone(const VBIDE::CodeModule& oCode, const VXMember& oMember, int32_t nCode,
                     const QString& sDeclaration) {
    const auto [name, kind] = ProcedureOfPart(oMember, nCode);
    const VBIDE::Declaration* procedure = oCode.FindProcedureOnce(name, kind);
    return procedure && procedure->line == procedure->lastLine &&
           oCode.Lines(procedure->line, 1).trimmed().compare(sDeclaration, Qt::CaseInsensitive) == 0;
}

// The line that is the declaration and nothing else, not commented out.
std::optional<int32_t> DeclarationLine(const VBIDE::CodeModule& oCode, const QString& sDeclaration) {
    int32_t from = 1;
    while (const auto line = VXModuleText::FindLine(oCode, sDeclaration, from, false)) {
        if (oCode.Lines(*line, 1).trimmed().compare(sDeclaration, Qt::CaseInsensitive) == 0)
            return line;
        from = *line + 1;
    }
    return std::nullopt;
}

} // namespace

template <class Visit> void VXComponentWriter::ForEachDeclaration(VXMember& oOld, VXMember& oNew, Visit visit) {
    Guarded(mComponent, "UpDateProcDeclare", [&] {
        if (oOld.Status() == 0 || oNew.StdListMember() || oNew.StdClassMember())
            return;
        const auto pair = [&](int32_t VXMember::*has, int32_t code) {
            if (oOld.*has > 0)
                visit(code, oOld.ProcedureDeclaration(code), oNew.ProcedureDeclaration(code));
        };
        pair(&VXMember::HasMemberGet, 3);
        if (oOld.MemberType() != MemberKind::Property)
            return;
        pair(&VXMember::HasMemberLet, 1);
        pair(&VXMember::HasMemberSet, 2);
        pair(&VXMember::HasMemberFn, 0);
    });
}

bool VXComponentWriter::UpDateComponentCode(VBIDE::CodeModule& oCode, VXComponents& oVXComponentsObject) {
    try {
        UpdateClassModule(oCode, oVXComponentsObject);
        return true;
    } catch (const vb::Error&) {
        vb::Err().Clear();
        return false;
    }
}

// An existing generated class is brought to the model in the order the text depends on: the removed
// and renamed members first, then the lines that follow the key and item types, the marked sections,
// the declarations, the variables whose types changed, and last the parts that are new.
void VXComponentWriter::UpdateClassModule(VBIDE::CodeModule& oCode, VXComponents& oVXComponentsObject) {
    const auto backup = PrepareUpdate(oVXComponentsObject, &oCode);
    if (!backup || !IsVexlaneKind(mComponent.mClassType))
        return;
    const QStringList cut = MendCutDescriptions(oCode);
    FollowClassMarker(oCode);
    MendArrayHeads(oCode, *backup);
    VXKeyListGeneral declarations;
    const DeclarationsLeft refused = LeaveRefusedMembers(oCode, oVXComponentsObject, *backup, declarations);
    VXKeyListGeneral deletions;
    CollectDeletions(*backup, deletions, false);
    Events().StatusClear(mComponent.mCount);
    Events().StatusUpDate(1, QStringLiteral("Updating Member Declarations"));
    if (IsListKind(mComponent.mClassType))
        ReplaceKeyAndItemLines(oCode, *backup);
    RegenerateSections(oCode);
    const QStringList events = DeleteCollectedProcedures(oCode, deletions);
    ReplaceDeclarations(oCode, declarations);
    QStringList left = MendProcedureKinds(oCode, *backup);
    MendMemberMarkers(oCode, *backup);
    ReplaceChangedTypes(oCode, *backup);
    if (IsListKind(mComponent.mClassType)) {
        MendItemLines(oCode, *backup);
        left << MendExistsScan(oCode, *backup);
    }
    AppendNewParts(oCode, *backup, [&](VXMember& member, int32_t nCode) {
        member.CreateProcedure(nCode, IsInterfaceStub(member), false);
    });
    UpDateMemberAttributes(oCode);
    mComponent.Changed(false);
    ReportDeclarationsLeft(oCode, events, refused, left + cut);
}

std::shared_ptr<VXComponent> VXComponentWriter::PrepareUpdate(VXComponents& oVXComponentsObject,
                                                              const VBIDE::CodeModule* oCode) {
    int32_t position = 0;
    if (!oVXComponentsObject.Exists(mComponent.mComponentName, position))
        return nullptr;
    MendCopiedArguments(oVXComponentsObject);
    const auto backup = oVXComponentsObject.ItemBackUp(vb::Variant(position));
    backup->LoadKeyDefault();
    // A class read back keeps the scopes its module gave; one that an earlier version wrote may hold
    // a Public procedure with a record of a standard module, which never compiled. Its update writes
    // the Friend line in its place.
    TakeMemberTypes(oVXComponentsObject, *backup, oCode, !mFitted);
    return backup;
}

void VXComponentWriter::TakeMemberTypes(VXComponents& oVXComponentsObject, VXComponent& oBackUp,
                                        const VBIDE::CodeModule* oCode, bool bFit) {
    mComponent.LoadKeyDefault();
    if (bFit && mFitted)
        mComponent.FitForUpdateAgain(oVXComponentsObject);
    else if (bFit)
        mComponent.FitToProjectTypes(oVXComponentsObject);
    RefitToTypeKinds(oVXComponentsObject, oBackUp, oCode);
    mWalk = MembersToWalk(oBackUp, Walk::ChangedMembers);
}

void VXComponentWriter::CollectDeletions(VXComponent& oBackUp, VXKeyListGeneral& oDeletions,
                                         bool bReportEach) {
    const int32_t count = mComponent.mCount;
    if (bReportEach)
        Events().StatusClear(count);
    for (int32_t i = 1; i <= count; ++i) {
        if (bReportEach)
            Events().StatusUpDate(i, QStringLiteral("Reading Members to be Deleted"));
        if (const auto old = WrittenBefore(i, oBackUp))
            DeleteProcDecl(oDeletions, *old, *mComponent.RecordAt(i).Item);
    }
}

// The lines that depend on the key's or the item's type, found by building them with the old types.
void VXComponentWriter::ReplaceKeyAndItemLines(VBIDE::CodeModule& oCode, VXComponent& oBackUp) {
    VXKeyListGeneral typePairs;
    typePairs.Descending(true);
    AddTypePairs(oBackUp, typePairs);
    for (int32_t i = 1; i <= typePairs.Count(); ++i) {
        Events().StatusUpDate(i, typePairs.Item(i));
        FindReplaceCode(oCode, typePairs.Key(i), typePairs.Item(i), false);
    }
    if (mComponent.mClassType == ::ClassType::VXQueue)
        MendQueueTail(oCode);
}

// Earlier versions left the lines that return a queue's last item in the form of the item type it was
// first written with when that type changed: a queue's module is mended whenever it is updated, in one
// pass over its lines, in the add-in's own procedures of the tail. Each procedure takes the form of its
// own member's type, which a module may declare apart from the Item's: a value is never Set.
void VXComponentWriter::MendQueueTail(VBIDE::CodeModule& oCode) {
    const QString item = QStringLiteral("Item");
    const QString last = QStringLiteral("mCount");
    for (const char* name : {"Tail", "RemoveTail"}) {
        std::shared_ptr<VXMember> member;
        if (!mComponent.ItemFn(vb::Variant(QLatin1String(name)), member) || member->Status() <= 0)
            continue;
        const TypeCode now = member->ReturnTypeCode();
        ItemLinePairs stale;
        for (const TypeCode other : {TypeCode::Object, TypeCode::Variant, TypeCode::Long}) {
            // The Get hands the item back under its own name, the Function in its argument.
            for (const QString& target : {member->MemberName(), item})
                AddItemLinePair(stale, modVXCode::AssignFromDataArrLine(target, last, item, Code(other)),
                                modVXCode::AssignFromDataArrLine(target, last, item, Code(now)));
        }
        MendLinesOf(oCode, *member, stale);
    }
}

// The marker a line holds: the word after the marker prefix ("ClassMemberInitStart"), or empty.
QString MarkerWord(const QString& line) {
    static const QString prefix = QLatin1String(modVXCode::kMarkerPrefix) + u' ';
    const qsizetype at = line.indexOf(prefix, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const qsizetype from = at + prefix.size();
    qsizetype to = from;
    while (to < line.size() && line.at(to).isLetterOrNumber())
        ++to;
    return line.mid(from, to - from);
}

// The marker words of each regenerated section, as its start and end lines end.
struct SectionWords {
    Section section;
    QString start;
    QString end;
};

const std::vector<SectionWords>& RegeneratedSectionWords() {
    static const std::vector<SectionWords> words = [] {
        std::vector<SectionWords> all;
        for (const Section section : modVXCode::kRegeneratedSections)
            all.push_back({section, MarkerWord(modVXCode::SectionStartLine(section)),
                           MarkerWord(modVXCode::SectionEndLine(section))});
        return all;
    }();
    return words;
}

// Sections do not nest: each start is followed by its end before the next start. A missing end, a start
// met again before its end and an end met before its start each leave a section the updater would write
// only half of, or into the code of another; the CopyTo end line closes CopyItemValue's section too.
QStringList VXComponentWriter::DamagedSections(const VBIDE::CodeModule& oCode) {
    QStringList damaged;
    const auto note = [&](Section section) {
        const QString name = modVXCode::SectionName(section);
        if (!damaged.contains(name))
            damaged << name;
    };
    // The section whose start was met last and whose end is still to come; isOpen tells whether any.
    Section open = Section::ClassMemberInit;
    bool isOpen = false;
    for (const MarkerLines::Line& line : Markers(oCode).Lines()) {
        const QString word = MarkerWord(line.text);
        if (word.isEmpty())
            continue;
        Section closed = open;
        bool isEnd = false;
        for (const SectionWords& words : RegeneratedSectionWords()) {
            if (vb::TextEqual(word, words.start)) {
                if (isOpen)
                    note(open);
                open = words.section;
                isOpen = true;
            } else if (vb::TextEqual(word, words.end) && (!isEnd || (isOpen && open == words.section))) {
                closed = words.section;
                isEnd = true;
            }
        }
        if (!isEnd)
            continue;
        if (!isOpen || open != closed) {
            note(closed);
            if (isOpen)
                note(open);
        }
        isOpen = false;
    }
    if (isOpen)
        note(open);
    return damaged;
}

void VXComponentWriter::RegenerateSections(VBIDE::CodeModule& oCode) {
    Events().StatusClear(static_cast<int32_t>(modVXCode::kRegeneratedSections.size()));
    int32_t number = 0;
    for (const Section section : modVXCode::kRegeneratedSections)
        FindReplaceMapping(oCode, section, ++number, false);
}

QStringList VXComponentWriter::DeleteCollectedProcedures(VBIDE::CodeModule& oCode,
                                                         VXKeyListGeneral& oDeletions) {
    Events().StatusClear(oDeletions.Count());
    QStringList left;
    for (int32_t i = 1; i <= oDeletions.Count(); ++i) {
        const QString declaration = oDeletions.Item(i);
        Events().StatusUpDate(i, QStringLiteral("Updating Deleted Members: ") + kCrLf + kCrLf + declaration);
        const QString event = DeclaredEvent(declaration);
        if (event.isEmpty())
            DeleteProcedures(oCode, declaration);
        else if (const auto refused = SwitchOffEvent(oCode, event))
            left << *refused;
    }
    return left;
}

// An event is found by its name, as the user may have written it without its scope or over
// continuation lines; each line of its statement is commented out. A line that holds another
// statement after a colon would lose that one too: it stays as it is, the event stays on, and the user
// is told.
std::optional<QString> VXComponentWriter::SwitchOffEvent(VBIDE::CodeModule& oCode, const QString& sEvent) {
    return Guarded(mComponent, "SwitchOffEvent", [&]() -> std::optional<QString> {
        const auto live = UsersEvent(oCode, sEvent);
        if (!live)
            return std::nullopt;
        const auto [first, last] = *live;
        for (int32_t line = first; line <= last; ++line) {
            const QString code = CodeOf(oCode.Lines(line, 1));
            const qsizetype colon = code.indexOf(u':');
            if (colon < 0 || QStringView(code).sliced(colon + 1).trimmed().isEmpty())
                continue;
            std::shared_ptr<VXMember> member;
            if (mComponent.ItemFn(vb::Variant(sEvent), member))
                member->Status(1);
            return (member ? member->MemberName() : sEvent) + QStringLiteral(": ") + LineNamed(oCode, line) +
                   QStringLiteral(" holds another statement beside the event: \"%1\".")
                       .arg(oCode.Lines(line, 1).trimmed()) +
                   kCrLf + QStringLiteral("It stays declared until that line holds the event alone.");
        }
        for (int32_t line = first; line <= last; ++line)
            ReplaceLine(oCode, line, u'\'' + oCode.Lines(line, 1));
        return std::nullopt;
    });
}

std::shared_ptr<VXMember> VXComponentWriter::WrittenBefore(int32_t Index, VXComponent& oBackUp) const {
    if (!Walks(Index))
        return nullptr;
    const VXMember& member = *mComponent.RecordAt(Index).Item;
    std::shared_ptr<VXMember> old;
    if (member.NewComponent() || !oBackUp.ItemFn(vb::Variant(member.MemberNameEx()), old))
        return nullptr;
    return old;
}

std::shared_ptr<VXMember> VXComponentWriter::WrittenForm(int32_t Index, VXComponent& oBackUp) const {
    if (!SwitchedOnAndNoEvent(*mComponent.RecordAt(Index).Item))
        return nullptr;
    return WrittenBefore(Index, oBackUp);
}

// A member's declarations are replaced together or not at all: where one of them is not the whole line
// that holds it (the user wrote more on it, or wrote it otherwise), a line half rewritten, or a Property
// Get of one type beside a Let of another, would not compile. Such a member keeps every line the
// update would give it, its field and Function too, and its design goes back to what the module holds,
// so that the window shows that and an update after the line is mended takes the change; the user is
// told which line and why. What the class takes from its members (the key's and the item's types, the
// accessors a placeholder's type allows) is taken again from them as they then stand, and their
// declarations gathered again: only where a member was put back, as a pass that puts back none leaves
// them as they were. A member put back is refused at every pass; a pass is made again only while one
// puts back a member the last did not, so that it ends.
VXComponentWriter::DeclarationsLeft VXComponentWriter::LeaveRefusedMembers(const VBIDE::CodeModule& oCode,
                                                                           VXComponents& oVXComponentsObject,
                                                                           VXComponent& oBackUp,
                                                                           VXKeyListGeneral& oDeclarations) {
    DeclarationsLeft left;
    QSet<QString> putBack;
    auto kept = PutBackRefusedMembers(oCode, oBackUp, putBack, left);
    for (qsizetype count = 0; putBack.size() > count;) {
        count = putBack.size();
        TakeMemberTypes(oVXComponentsObject, oBackUp, &oCode, true);
        kept = PutBackRefusedMembers(oCode, oBackUp, putBack, left);
    }
    for (const auto& [before, after] : kept)
        oDeclarations.AddIfChanged(before, after);
    return left;
}

// A member switched off (its procedures are commented out), a part removed, an event (a class declares
// its own in its section, and an implementer holds no copy of an interface's) and a declaration that
// stands already in its new form leave nothing to refuse.
VXComponentWriter::DeclarationsLeft VXComponentWriter::RefusedDeclarations(
    const VBIDE::CodeModule& oCode, VXMember& oOld, VXMember& oNew,
    std::vector<std::pair<QString, QString>>& oChanges) {
    const bool refusable = SwitchedOnAndNoEvent(oNew);
    DeclarationsLeft refused;
    ForEachDeclaration(oOld, oNew, [&](int32_t nCode, const QString& sOld, const QString& sNew) {
        if (sOld == sNew)
            return;
        oChanges.emplace_back(sOld, sNew);
        if (!refusable || !HasPart(oNew, nCode) || HeadStandsAlone(oCode, oOld, nCode, sOld) ||
            DeclarationLine(oCode, sOld) || StandsAsLine(oCode, sNew))
            return;
        const auto [procedure, kind] = ProcedureOfPart(oOld, nCode);
        refused.push_back({oNew.MemberName(), procedure, kind, sOld, sNew, {}, {}});
    });
    return refused;
}

std::vector<std::pair<QString, QString>> VXComponentWriter::PutBackRefusedMembers(const VBIDE::CodeModule& oCode,
                                                                                  VXComponent& oBackUp,
                                                                                  QSet<QString>& oPutBack,
                                                                                  DeclarationsLeft& oLeft) {
    std::vector<std::pair<QString, QString>> kept;
    for (int32_t i = 1; i <= mComponent.mCount; ++i) {
        const auto old = WrittenBefore(i, oBackUp);
        if (!old)
            continue;
        VXMember& member = *mComponent.RecordAt(i).Item;
        std::vector<std::pair<QString, QString>> changes;
        const DeclarationsLeft refused = RefusedDeclarations(oCode, *old, member, changes);
        if (refused.empty()) {
            kept.insert(kept.end(), changes.begin(), changes.end());
            continue;
        }
        const QString name = member.MemberNameEx().toLower();
        if (!oPutBack.contains(name)) {
            oPutBack.insert(name);
            oLeft.insert(oLeft.end(), refused.begin(), refused.end());
        }
        member.CopyFrom(*old);
        CarryBackFollowed(member, *old, oBackUp, oPutBack, oLeft);
    }
    return kept;
}

// A head put back still changes where a member it follows changed (the list's Key or Item, or the
// member a placeholder names, in its turn following others): that member is put back too, or the head
// would change with it and be refused again at every pass.
void VXComponentWriter::CarryBackFollowed(VXMember& oMember, VXMember& oOld, VXComponent& oBackUp,
                                          QSet<QString>& oPutBack, DeclarationsLeft& oLeft) {
    bool changes = false;
    ForEachDeclaration(oOld, oMember, [&](int32_t, const QString& sOld, const QString& sNew) {
        changes = changes || sOld != sNew;
    });
    if (!changes)
        return;
    QStringList followed = oMember.ArgumentList()->PlaceholderNames();
    for (qsizetype n = 0; n < followed.size(); ++n) {
        std::shared_ptr<VXMember> member;
        std::shared_ptr<VXMember> old;
        if (!mComponent.ItemFn(vb::Variant(followed[n]), member) ||
            !oBackUp.ItemFn(vb::Variant(member->MemberNameEx()), old))
            continue;
        for (const QString& name : member->ArgumentList()->PlaceholderNames()) {
            if (!followed.contains(name, Qt::CaseInsensitive))
                followed << name;
        }
        const QString name = member->MemberNameEx().toLower();
        if (oPutBack.contains(name) || SameOwnDesign(*member, *old))
            continue;
        member->CopyFrom(*old);
        oPutBack.insert(name);
        oLeft.push_back({member->MemberName(), {}, VBIDE::ProcKind::Proc, {}, {}, oMember.MemberName(), {}});
    }
}

// Every declaration left to replace is the whole line that holds it, or stands in its new form already.
// Each line that is the declaration is replaced: the user may keep a head twice, under #If and #Else.
void VXComponentWriter::ReplaceDeclarations(VBIDE::CodeModule& oCode, VXKeyListGeneral& oDeclarations) {
    Events().StatusClear(oDeclarations.Count());
    for (int32_t i = 1; i <= oDeclarations.Count(); ++i) {
        const QString newDeclaration = oDeclarations.Item(i);
        Events().StatusUpDate(i, QStringLiteral("Updating Member Declaration: ") + kCrLf + kCrLf +
                                     newDeclaration);
        FindReplaceCode(oCode, oDeclarations.Key(i), newDeclaration, false);
    }
}

// A method given a return or rid of it changes from Sub to Function or back: its declaration is
// rewritten with the others, and its Exit and End statements here, as VB compiles none of the old kind
// under the new header. Every other line of its body stays. An End line the user changed leaves the
// procedure as it is, and the user is told.
QStringList VXComponentWriter::MendProcedureKinds(VBIDE::CodeModule& oCode, VXComponent& oBackUp) {
    QStringList left;
    for (int32_t i = 1; i <= mComponent.mCount; ++i) {
        if (!Walks(i))
            continue;
        VXMember& member = *mComponent.RecordAt(i).Item;
        std::shared_ptr<VXMember> old;
        if (member.NewComponent() || member.Status() <= 0 ||
            !oBackUp.ItemFn(vb::Variant(member.MemberNameEx()), old) || old->Status() <= 0 ||
            member.MemberType() != MemberKind::Method || old->MemberType() != MemberKind::Method ||
            member.StdListMember() || member.StdClassMember() || old->HasReturn() == member.HasReturn())
            continue;
        const QString declaration = member.ProcedureDeclaration(3);
        const auto start = DeclarationLine(oCode, declaration);
        // A declaration left as it was is named already.
        if (!start)
            continue;
        const QString from = old->HasReturn() ? QStringLiteral("Function") : QStringLiteral("Sub");
        const QString to = member.HasReturn() ? QStringLiteral("Function") : QStringLiteral("Sub");
        if (!MendProcedureKind(oCode, *start, from, to))
            left << member.MemberName() + QStringLiteral(": the end of its procedure \"") + declaration +
                        QStringLiteral("\" was not found as it was written.") + kCrLf +
                        QStringLiteral("It should end with \"End ") + to + QStringLiteral("\".");
    }
    return left;
}

// Rewrites the Exit and End statements of the procedure declared at line nStart; false when its end
// is not the old kind's End line.
bool VXComponentWriter::MendProcedureKind(VBIDE::CodeModule& oCode, int32_t nStart, const QString& sFrom,
                                          const QString& sTo) {
    const QRegularExpression exit(QStringLiteral(R"(\bExit\s+)") + sFrom + QStringLiteral(R"(\b)"),
                                  QRegularExpression::CaseInsensitiveOption);
    // Quotes part code into what stands outside string literals (the even parts) and their texts, as
    // CodeLength reads them; only a statement outside is rewritten.
    const auto rewriteExits = [&](const QString& sCode) {
        QStringList parts = sCode.split(u'"');
        for (qsizetype i = 0; i < parts.size(); i += 2)
            parts[i].replace(exit, QStringLiteral("Exit ") + sTo);
        return parts.join(u'"');
    };
    std::vector<std::pair<int32_t, QString>> edits;
    const int32_t count = oCode.CountOfLines();
    for (int32_t line = nStart + 1; line <= count; ++line) {
        const QString text = oCode.Lines(line, 1);
        const QString code = CodeOf(text);
        // A procedure's head met first means its end was changed: the search stops there, in its own
        // procedure.
        if (IsProcedureHead(code))
            return false;
        // The End the end rule finds is the one rewritten, with the statements before it on its line;
        // what follows it (empty statements, a comment) stays.
        if (const auto end = modVexlaneUtility::FindProcedureEnd(text)) {
            const QStringView kind = QStringView(text).sliced(end->kind, end->end - end->kind);
            if (kind.compare(sFrom, Qt::CaseInsensitive) != 0)
                return false;
            edits.emplace_back(line, rewriteExits(text.left(end->start)) + QStringLiteral("End ") + sTo +
                                         text.mid(end->end));
            for (const auto& [at, replacement] : edits)
                ReplaceLine(oCode, at, replacement);
            return true;
        }
        const QString mended = rewriteExits(code);
        if (mended != code)
            edits.emplace_back(line, mended + text.mid(code.size()));
    }
    return false;
}

// A member marker names the member whose type a placeholder type stands for. When the placeholder is
// replaced by a type of its own, or a type by a placeholder, the markers of the member's procedures are
// rewritten with it; a marker found in a form an earlier version wrote for the same member (its mode
// and base, with or without a placeholder) counts as written.
void VXComponentWriter::MendMemberMarkers(VBIDE::CodeModule& oCode, VXComponent& oBackUp) {
    const QString markerText = QLatin1String(modVXCode::kMemberMarkerText);
    for (int32_t i = 1; i <= mComponent.mCount; ++i) {
        const auto old = WrittenForm(i, oBackUp);
        if (!old || old->Status() <= 0)
            continue;
        VXMember& member = *mComponent.RecordAt(i).Item;
        const QString wanted = modVXCode::MemberMarkerLine(member);
        const QString lead = modVXCode::MemberMarkerLine(member.IsVexlane(), member.BaseOn(), QString());
        // The parts of a member are written with one marker: when the first holds it as wanted, so do
        // the others, and they are not looked for.
        bool done = false;
        for (const int32_t code : {3, 1, 2, 0}) {
            if (done)
                break;
            if (!HasPart(member, code) || !HasPart(*old, code) ||
                (code != 3 && member.MemberType() != MemberKind::Property))
                continue;
            const auto start = DeclarationLine(oCode, member.ProcedureDeclaration(code));
            if (!start)
                continue;
            for (int32_t line = *start + 1; line <= oCode.CountOfLines(); ++line) {
                const QString text = oCode.Lines(line, 1);
                if (!text.contains(markerText, Qt::CaseInsensitive)) {
                    if (modVexlaneUtility::IsProcedureEnd(text))
                        break;
                    continue;
                }
                const QString marker = text.trimmed();
                const bool written = marker.compare(lead, Qt::CaseInsensitive) == 0 ||
                                     (marker.startsWith(lead + u':', Qt::CaseInsensitive) &&
                                      !marker.mid(lead.size() + 1).contains(u':'));
                if (written && marker != wanted)
                    ReplaceLine(oCode, line, text.left(text.indexOf(marker)) + wanted);
                done = marker == wanted;
                break;
            }
        }
    }
}

namespace {

// The members whose procedures store or hand back a list's item, and the position each reads it at.
struct ItemProcedure {
    const char* name;
    const char* position;
};
constexpr ItemProcedure kItemProcedures[] = {
    {"Add", "Index"},    {"Remove", "Index"}, {"Head", "1"},
    {"RemoveHead", "1"}, {"Tail", "mCount"},  {"RemoveTail", "mCount"},
};

} // namespace

// Earlier versions wrote the lines that store a list's item and hand it back in the form the type words
// guess on its declaration, which takes a library's Enum for an object; the search is mended from that
// form as well. The add-in's own procedures of those members are brought to the Item member's code at
// the class's next update: only their lines are read, so a user's procedure holding such a line keeps it.
void VXComponentWriter::MendItemLines(VBIDE::CodeModule& oCode, VXComponent& oBackUp) {
    const QString item = QStringLiteral("Item");
    const auto now = MemberCode(mComponent, item);
    if (!now)
        return;
    std::vector<TypeCode> written = {modVexlaneMain::modVarType(oBackUp.ListDefAs())};
    if (const auto code = MemberCode(oBackUp, item, WrittenReturnCode))
        written.push_back(*code);
    const QString field = mComponent.ListDef();
    for (const auto& [name, position] : kItemProcedures) {
        std::shared_ptr<VXMember> member;
        if (!mComponent.ItemFn(vb::Variant(QLatin1String(name)), member) || member->Status() <= 0 ||
            member->NewComponent())
            continue;
        const QString at = QLatin1String(position);
        // The head and tail read the item their own type names, with the kind their accessors say.
        const bool headOrTail = at != QLatin1String("Index");
        const QString read =
            headOrTail
                ? modVexlaneUtility::StripTypeMarks(modVXCode::modMemberName(member->DeReferenceMember()))
                : item;
        const TypeCode code =
            headOrTail ? modVexlaneMain::MemberTypeCode(member->DeReferenceMember(), member->AccessorsSay())
                       : *now;
        const QString N = member->MemberName();
        ItemLinePairs stale;
        const auto pair = [&](const QString& sOld, const QString& sNew) {
            AddItemLinePair(stale, sOld, sNew);
        };
        for (const TypeCode old : written) {
            // A line's form follows only its code's kind.
            if (modVXCode::TypeClassOf(old) == modVXCode::TypeClassOf(code))
                continue;
            pair(modVXCode::AssignFromDataArrLine(N, at, read, Code(old)),
                 modVXCode::AssignFromDataArrLine(N, at, read, Code(code)));
            pair(modVXCode::AssignFromDataArrLine(read, at, read, Code(old)),
                 modVXCode::AssignFromDataArrLine(read, at, read, Code(code)));
            if (N.compare(QLatin1String("Add"), Qt::CaseInsensitive) == 0)
                pair(modVXCode::DataArrAssignLine(at, field, field, Code(old)),
                     modVXCode::DataArrAssignLine(at, field, field, Code(code)));
        }
        if (!stale.isEmpty())
            MendLinesOf(oCode, *member, stale);
    }
}

// Replaces, in the add-in's own procedures that store or hand back the member's item (a method's own,
// or a property's Get and Function), each line that is an old text of the pairs and nothing else after
// the line number or label it may open with; blanks around it stay. No part of a line the user split
// is such a text.
void VXComponentWriter::MendLinesOf(VBIDE::CodeModule& oCode, const VXMember& oMember,
                                    const ItemLinePairs& oPairs) {
    std::vector<std::pair<QString, VBIDE::ProcKind>> procedures;
    if (oMember.MemberType() != MemberKind::Property)
        procedures.emplace_back(oMember.MemberName(), VBIDE::ProcKind::Proc);
    else if (HasPart(oMember, 3))
        procedures.emplace_back(oMember.MemberName(), VBIDE::ProcKind::Get);
    if (const QString function = oMember.FunctionName(); !function.isEmpty())
        procedures.emplace_back(function, VBIDE::ProcKind::Proc);
    for (const auto& [name, kind] : procedures) {
        const auto body = VXModuleText::OwnProcedureBody(oCode, name, kind);
        if (!body)
            continue;
        for (int32_t line = body->first; line <= body->last; ++line) {
            const QString text = oCode.Lines(line, 1);
            const qsizetype label = modVexlaneUtility::LineLabelLength(text);
            const QStringView statement = QStringView(text).sliced(label).trimmed();
            for (const auto& [from, to] : oPairs) {
                if (statement.compare(from, Qt::CaseInsensitive) == 0) {
                    ReplaceLine(oCode, line,
                                text.left(label) + modVexlaneUtility::ReplaceText(text.mid(label), from, to));
                    break;
                }
            }
        }
    }
}

// Exists scans a list that is not sorted, and under an object item its scan first takes the sought
// object's address: a line written once, which compiles under no other kind of item, and without which
// the scan of an object never finds it. It is taken out or put in, each only where the lines around it
// stand as they were written; otherwise the user is told.
QStringList VXComponentWriter::MendExistsScan(VBIDE::CodeModule& oCode, VXComponent& oBackUp) {
    const QString name = QStringLiteral("Exists");
    std::shared_ptr<VXMember> member;
    std::shared_ptr<VXMember> old;
    if (!mComponent.ItemFn(vb::Variant(name), member) || !oBackUp.ItemFn(vb::Variant(name), old) ||
        member->Status() <= 0 || old->Status() <= 0 || member->NewComponent())
        return {};
    const auto isObject = [](TypeCode nCode) {
        return modVXCode::TypeClassOf(nCode) == modVXCode::TypeClass::Object;
    };
    const bool nowObject = isObject(modVXCode::SearchKeyCode(mComponent, member->KeyAs()));
    // The module holds the form of the type words' guess on the old declaration where an earlier version
    // wrote it, and a list or queue the form of the code its Item was written with where this one did:
    // which it holds is told by the line itself, and where the two differ, lines the user changed may
    // stand in the new form already.
    const bool guessChanges = isObject(modVexlaneMain::modVarType(old->KeyAs())) != nowObject;
    bool writtenChanges = guessChanges;
    if (IsPositionalListKind(mComponent.mClassType)) {
        if (const auto written = MemberCode(oBackUp, QStringLiteral("Item"), WrittenReturnCode))
            writtenChanges = isObject(*written) != nowObject;
    }
    if (!guessChanges && !writtenChanges)
        return {};
    const QString oldAddress = modVXCode::ScanLoopObjectAddressLine(modVXCode::modMemberName(old->KeyAs()));
    const QString newAddress =
        modVXCode::ScanLoopObjectAddressLine(modVXCode::modMemberName(member->KeyAs()));
    const QString declaration = member->ProcedureDeclaration(3);
    const auto start = DeclarationLine(oCode, declaration);
    if (!start)
        return {};
    const QString title = modVXCode::ScanLoopTitleLine();
    const QString next = modVXCode::ScanLoopStartLine();
    const auto is = [](const QString& text, const QString& form) {
        return text.trimmed().compare(form, Qt::CaseInsensitive) == 0;
    };
    for (int32_t line = *start + 1; line < oCode.CountOfLines(); ++line) {
        const QString text = oCode.Lines(line, 1);
        if (modVexlaneUtility::IsProcedureEnd(text))
            break;
        if (!is(text, title))
            continue;
        const QString after = oCode.Lines(line + 1, 1);
        if (is(after, oldAddress) || is(after, newAddress)) {
            if (!nowObject) {
                oCode.DeleteLines(line + 1, 1);
                mMarkers.reset();
            }
            return {};
        }
        if (is(after, next)) {
            if (nowObject) {
                qsizetype indent = 0;
                while (indent < text.size() && text[indent].isSpace())
                    ++indent;
                oCode.InsertLines(line + 1, text.left(indent) + newAddress);
                mMarkers.reset();
            }
            return {};
        }
        break;
    }
    if (guessChanges != writtenChanges)
        return {};
    return {name + QStringLiteral(": the lines after \"") + title +
            QStringLiteral("\" were not found as they were written.") + kCrLf +
            (nowObject
                 ? QStringLiteral("The line \"") + newAddress + QStringLiteral("\" should follow it.")
                 : QStringLiteral("The line \"") + oldAddress + QStringLiteral("\" should be removed."))};
}

void VXComponentWriter::ReportDeclarationsLeft(const VBIDE::CodeModule& oCode, const QStringList& sFirst,
                                               const DeclarationsLeft& oLeft, const QStringList& sThen) const {
    QStringList sLeft = sFirst;
    for (const DeclarationLeft& left : oLeft) {
        if (!left.implementers.isEmpty())
            sLeft << left.member + QStringLiteral(": left as it was in ") + left.implementers.join(QStringLiteral(", ")) +
                         QStringLiteral(", since an implementation declares what its interface declares.");
        else if (!left.follower.isEmpty())
            sLeft << left.member + QStringLiteral(": left as it was, since the declaration of ") + left.follower +
                         QStringLiteral(" follows it.");
        else
            sLeft << left.member + QStringLiteral(": ") +
                         WhyDeclarationStays(oCode, left.procedure, left.kind, left.oldDeclaration) +
                         QStringLiteral(".") + kCrLf + QStringLiteral("It should read \"") + left.newDeclaration +
                         QStringLiteral("\".");
    }
    sLeft << sThen;
    if (sLeft.isEmpty())
        return;
    vb::MsgBox(QStringLiteral("Class ") + mComponent.mComponentName +
                   QStringLiteral(": the declarations of these members were left as they were.") + kCrLf +
                   kCrLf + sLeft.join(kCrLf + kCrLf),
               vb::vbOKOnly | vb::vbExclamation);
}

// The fields, returns and assignments of the methods and properties whose types changed.
void VXComponentWriter::ReplaceChangedTypes(VBIDE::CodeModule& oCode, VXComponent& oBackUp) {
    VXKeyListGeneral typePairs;
    ChangedTypePairs(oBackUp, typePairs);
    Events().StatusClear(typePairs.Count());
    for (int32_t i = 1; i <= typePairs.Count(); ++i) {
        Events().StatusUpDate(i, QStringLiteral("Updating Changes to Variables: ") + kCrLf + kCrLf +
                                     typePairs.Key(i));
        FindReplaceCode(oCode, typePairs.Key(i), typePairs.Item(i), false);
    }
}

void VXComponentWriter::ChangedTypePairs(VXComponent& oBackUp, VXKeyListGeneral& typePairs) {
    for (int32_t i = 1; i <= mComponent.mCount; ++i) {
        const auto old = WrittenBefore(i, oBackUp);
        if (!old)
            continue;
        VXMember& member = *mComponent.RecordAt(i).Item;
        if (old->MemberType() != MemberKind::Method && old->MemberType() != MemberKind::Property)
            continue;
        UpDateFunctionReturns(oBackUp, typePairs, *old, member);
        UpDateReturns(oBackUp, typePairs, *old, member, member.MemberName());
    }
}

// The parts each member gained since it was last written, or the whole of a member the module was not
// written with (an interface's copy may have taken the written interface member's flags); a member that
// was switched off when last written has none of its parts in the module.
void VXComponentWriter::AppendNewParts(VBIDE::CodeModule& oCode, VXComponent& oBackUp,
                                       const std::function<void(VXMember&, int32_t)>& write) {
    // The lines appended are not followed: nothing looks for a section after them.
    mMarkers.reset();
    const int32_t count = mComponent.mCount;
    Events().StatusClear(count);
    for (int32_t i = 1; i <= count; ++i) {
        VXMember& member = *mComponent.RecordAt(i).Item;
        member.ReleaseCodeLines();
        std::shared_ptr<VXMember> old;
        if (oBackUp.ItemFn(vb::Variant(member.MemberNameEx()), old)) {
            Events().StatusUpDate(i, QStringLiteral("Checking for Changes to Member: ") + kCrLf + kCrLf +
                                         member.MemberName());
            if (member.Status() <= 0)
                continue;
            if (old->Status() == 0) {
                write(member, -1);
            } else {
                if (old->HasMemberLet == 0 && member.HasMemberLet > 0)
                    write(member, 1);
                if (old->HasMemberSet == 0 && member.HasMemberSet > 0)
                    write(member, 2);
                if (old->HasMemberGet == 0 && member.HasMemberGet > 0)
                    write(member, 3);
                if (old->HasMemberFn == 0 && member.HasMemberFn > 0)
                    write(member, 0);
            }
            VXModuleText::AppendLines(oCode, *member.CodeLines());
        } else if (member.Status() > 0) {
            Events().StatusUpDate(i, QStringLiteral("Adding New Member: ") + kCrLf + kCrLf +
                                         member.MemberName());
            write(member, -1);
            VXModuleText::AppendLines(oCode, *member.CodeLines());
        }
        member.ReleaseCodeLines(); // in the module now
    }
}

// The class marker keeps the item class the module was read with; a list whose item class changed
// would otherwise read back with the old one. Only the marker is rewritten: what stands before it on
// its line stays.
void VXComponentWriter::FollowClassMarker(VBIDE::CodeModule& oCode) {
    const QString markerText = QLatin1String(modVXCode::kClassMarkerText);
    const auto line = Markers(oCode).Find(markerText, 1);
    if (!line)
        return;
    const QString text = oCode.Lines(*line, 1);
    const QString followed =
        text.left(text.indexOf(markerText, 0, Qt::CaseInsensitive)) + modVXCode::ClassMarkerLine(mComponent);
    if (text.trimmed() != followed.trimmed())
        ReplaceLine(oCode, *line, followed);
}

void VXComponentWriter::AddTypePairs(VXComponent& oOld, VXKeyListGeneral& oPairs) {
    const QString oldKey = oOld.ListKeyAs();
    const QString newKey = mComponent.mListKeyAs;
    oPairs.AddIfChanged(modVXCode::IndexFromKeyLine(oldKey, QStringLiteral("Before")),
                        modVXCode::IndexFromKeyLine(newKey, QStringLiteral("Before")));
    oPairs.AddIfChanged(modVXCode::IndexFromKeyLine(oldKey, QStringLiteral("After + 1")),
                        modVXCode::IndexFromKeyLine(newKey, QStringLiteral("After + 1")));
    oPairs.AddIfChanged(modVXCode::VarTypeTestLine(vb::Variant(oldKey)),
                        modVXCode::VarTypeTestLine(vb::Variant(newKey)));
    oPairs.AddIfChanged(modVXCode::NumericVarTypeBranchLine(oldKey),
                        modVXCode::NumericVarTypeBranchLine(newKey));
    oPairs.AddIfChanged(modVXCode::ExistsTestLine(oldKey), modVXCode::ExistsTestLine(newKey));
    // A hashed collection's Add tests its key in a form of its own, which the keyed lists' form must not
    // replace.
    if (mComponent.mClassType == ::ClassType::VXCollection)
        oPairs.AddIfChanged(modVXCode::HashedKeyGivenTestLine(oldKey),
                            modVXCode::HashedKeyGivenTestLine(newKey));
    else
        oPairs.AddIfChanged(modVXCode::KeyGivenTestLine(oldKey), modVXCode::KeyGivenTestLine(newKey));
    oPairs.AddIfChanged(modVXCode::HashKeyDimLine(oldKey), modVXCode::HashKeyDimLine(newKey));
    oPairs.AddIfChanged(modVXCode::HashKeyLengthLine(oldKey), modVXCode::HashKeyLengthLine(newKey));
    oPairs.AddIfChanged(modVXCode::HashKeyCopyLine(oldKey), modVXCode::HashKeyCopyLine(newKey));
    // Earlier versions wrote these lines in their String form whatever the key's type: a module of a
    // hashed collection with another key type is mended whenever it is updated.
    if (mComponent.mClassType == ::ClassType::VXCollection) {
        const QString written = QStringLiteral("Key As String");
        oPairs.AddIfChanged(modVXCode::HashedKeyGivenTestLine(written),
                            modVXCode::HashedKeyGivenTestLine(newKey));
        oPairs.AddIfChanged(modVXCode::HashKeyDimLine(written), modVXCode::HashKeyDimLine(newKey));
        oPairs.AddIfChanged(modVXCode::HashKeyLengthLine(written), modVXCode::HashKeyLengthLine(newKey));
        oPairs.AddIfChanged(modVXCode::HashKeyCopyLine(written), modVXCode::HashKeyCopyLine(newKey));
    }
    const QString raise = QStringLiteral("GoTo ehRaiseError");
    oPairs.AddIfChanged(modVXCode::NotExistsTestLine(oldKey, raise),
                        modVXCode::NotExistsTestLine(newKey, raise));
    oPairs.AddIfChanged(modVXCode::IndexFromKeyIndexLine(oldKey), modVXCode::IndexFromKeyIndexLine(newKey));
    const QString key = QStringLiteral("Key");
    const QString item = QStringLiteral("Item");
    const bool keyed = TakesKeyIndex(mComponent.mClassType);
    if (keyed && mComponent.Exists(key)) {
        const QString oldMatch = oOld.Exists(key)
                                     ? modVXCode::MatchTestLine(kSearchPos, key, key, vb::Variant(oldKey))
                                     : QString();
        oPairs.AddIfChanged(oldMatch, modVXCode::MatchTestLine(kSearchPos, key, key, vb::Variant(newKey)));
        oPairs.AddIfChanged(modVXCode::MismatchTestLine(kSearchPos, key, key, vb::Variant(oldKey)),
                            modVXCode::MismatchTestLine(kSearchPos, mComponent.mListKey, mComponent.mListKey,
                                                        vb::Variant(newKey)));
    }
    if (!mComponent.Exists(item))
        return;
    if (!IsPositionalListKind(mComponent.mClassType)) {
        const vb::Variant oldItem(oOld.ListDefAs());
        const vb::Variant newItem(mComponent.mListDefAs);
        AddSearchTestPairs(oPairs, oldItem, newItem);
        return;
    }
    // A list or queue searches by its item, written with the Item member's code; a module an earlier
    // version wrote holds the type words' guess on its declaration instead.
    const vb::Variant newItem = Code(modVXCode::SearchKeyCode(mComponent, mComponent.mListKeyAs));
    const vb::Variant guessed = Code(modVexlaneMain::modVarType(oOld.ListDefAs()));
    AddSearchTestPairs(oPairs, guessed, newItem);
    const auto written = MemberCode(oOld, item, WrittenReturnCode);
    if (written && modVXCode::MatchTestLine(kSearchPos, item, item, Code(*written)) !=
                       modVXCode::MatchTestLine(kSearchPos, item, item, guessed))
        AddSearchTestPairs(oPairs, Code(*written), newItem);
}

void VXComponentWriter::DeleteProcDecl(VXKeyListGeneral& DeleteProcs, VXMember& oOldMember,
                                       VXMember& oNewMember) {
    Guarded(mComponent, "DeleteProcDecl", [&] {
        if (oNewMember.IsVexlane() == Origin::Generated &&
            (oNewMember.StdListMember() || oNewMember.StdClassMember()))
            return;
        modVXCode::FixPropertyAccessors(oNewMember);
        const bool switchedOff = oNewMember.Status() == 0 && oOldMember.Status() > 0;
        const auto removePart = [&](int32_t VXMember::*has, int32_t code) {
            if (oOldMember.*has > 0 && (oNewMember.*has == 0 || switchedOff)) {
                DeleteProcs.AddItem(oOldMember.ProcedureDeclaration(code), QString(), 0);
                oNewMember.Changed(true);
            }
        };
        removePart(&VXMember::HasMemberGet, 3);
        if (oOldMember.MemberType() != MemberKind::Property)
            return;
        removePart(&VXMember::HasMemberLet, 1);
        removePart(&VXMember::HasMemberSet, 2);
        removePart(&VXMember::HasMemberFn, 0);
    });
}

void VXComponentWriter::UpDateProcedureDeclaration(VXComponent& oOldVXComponent,
                                                   VXKeyListGeneral& oMemberDeclare) {
    Guarded(mComponent, "UpDateProcedureDeclaration", [&] {
        for (int32_t i = 1; i <= mComponent.mCount; ++i) {
            if (const auto old = WrittenBefore(i, oOldVXComponent))
                UpDateProcDeclare(oMemberDeclare, *old, *mComponent.RecordAt(i).Item);
        }
    });
}

void VXComponentWriter::UpDateProcDeclare(VXKeyListGeneral& oList, VXMember& oOld, VXMember& oNew) {
    ForEachDeclaration(oOld, oNew, [&](int32_t, const QString& sOld, const QString& sNew) {
        oList.AddIfChanged(sOld, sNew);
    });
}

// Replaces the lines that are the find text and nothing else; blanks and tabs around either do not
// count, so a line the user indented differently is still found.
int32_t VXComponentWriter::FindReplaceCode(VBIDE::CodeModule& oCode, const QString& sFind,
                                           const QString& sReplace, bool bWholeWord) {
    return Guarded(mComponent, "FindReplaceCode", [&] {
        int32_t replaced = 0;
        if (sFind.isEmpty() || sReplace.isEmpty())
            return replaced;
        const qsizetype length = sFind.trimmed().size();
        int32_t from = 1;
        while (const auto found = VXModuleText::FindLine(oCode, sFind, from, bWholeWord)) {
            const int32_t line = *found;
            if (line > oCode.CountOfLines())
                break;
            const QString text = oCode.Lines(line, 1);
            if (text.trimmed().size() == length) {
                ReplaceLine(oCode, line, modVexlaneUtility::ReplaceText(text, sFind, sReplace));
                ++replaced;
            }
            from = line + 1;
            if (from > oCode.CountOfLines())
                break;
        }
        return replaced;
    });
}

void VXComponentWriter::FindReplaceMapping(VBIDE::CodeModule& oCode, Section section, int32_t nNumber,
                                           bool bWholeWord) {
    Guarded(mComponent, "FindReplaceMapping", [&] {
        const QString start = modVXCode::SectionStartLine(section);
        const QString end = modVXCode::SectionEndLine(section);
        // The first occurrence with its end marker.
        const auto next = [&](int32_t from, int32_t& s, int32_t& e) {
            while (const auto found = bWholeWord ? VXModuleText::FindLine(oCode, start, from, bWholeWord)
                                                 : Markers(oCode).Find(start, from)) {
                if (const auto close = Markers(oCode).SectionEnd(end, *found)) {
                    s = *found;
                    e = *close;
                    return true;
                }
                from = *found + 1;
            }
            return false;
        };
        int32_t s = 0;
        int32_t e = 0;
        if (!next(1, s, e))
            return;
        Events().StatusUpDate(nNumber, QStringLiteral("Updating Member Mappings ") + kCrLf + kCrLf + start);
        for (;;) {
            if (s >= oCode.CountOfLines())
                return;
            // An event the module declares elsewhere is the user's: declared again here, VB would refuse
            // its name as ambiguous.
            const QSet<QString> users =
                section == Section::Event ? UsersEvents(oCode, s, e) : QSet<QString>();
            if (e - s > 1) {
                oCode.DeleteLines(s + 1, e - s - 1);
                Markers(oCode).Deleted(s + 1, e - s - 1);
            }
            s += 1;
            const int32_t before = oCode.CountOfLines();
            const int32_t written = VXModuleText::WriteRun(oCode, [&](vb::ILineTarget& target) {
                if (users.isEmpty())
                    return WriteSection(target, section, s);
                return WriteEventsBut(target, s, users, [&](vb::ILineTarget& events) {
                    return WriteSection(events, section, 1);
                });
            });
            if (oCode.CountOfLines() - before == written)
                Markers(oCode).Inserted(oCode, s, written);
            else
                mMarkers.reset();
            s += written + 1;
            if (s >= oCode.CountOfLines() || !next(s, s, e))
                return;
        }
    });
}

int32_t VXComponentWriter::WriteSection(vb::ILineTarget& oCode, Section section, int32_t Line) {
    return VXGeneratorRegistry::WriteSection(section, SectionUse::Update, Line, mComponent, oCode);
}

// A part switched off before and on again has its earlier copy commented out above the live one: the
// live procedure is the first that is no comment. The procedure is commented out to its own End
// statement; an End or Exit in a comment or a string of its body is none. Where the user changed its
// End, the next procedure's head ends it, and that procedure stays.
void VXComponentWriter::DeleteProcedures(VBIDE::CodeModule& oCode, const QString& sDeclaration) {
    Guarded(mComponent, "DeleteProcedures", [&] {
        auto found = VXModuleText::FindLine(oCode, sDeclaration, 1, true);
        while (found && oCode.Lines(*found, 1).trimmed().startsWith(u'\''))
            found = VXModuleText::FindLine(oCode, sDeclaration, *found + 1, true);
        if (!found)
            return;
        ReplaceLine(oCode, *found, u'\'' + oCode.Lines(*found, 1));
        // Only a procedure goes on past its head.
        if (!IsProcedureHead(sDeclaration))
            return;
        for (int32_t line = *found + 1; line <= oCode.CountOfLines(); ++line) {
            const QString text = oCode.Lines(line, 1);
            const QString code = CodeOf(text);
            if (IsProcedureHead(code))
                return;
            ReplaceLine(oCode, line, u'\'' + text);
            if (modVexlaneUtility::IsProcedureEnd(code))
                return;
        }
    });
}

void VXComponentWriter::UpDateFunctionReturns(VXComponent& oOld, VXKeyListGeneral& oList,
                                              VXMember& oOldMember, VXMember& oNewMember) {
    Guarded(mComponent, "UpDateFunctionReturns", [&] {
        if (oOldMember.Status() == 0 || oNewMember.StdListMember() || oNewMember.ClassMember() ||
            oNewMember.StdClassMember() || oNewMember.MemberType() != MemberKind::Method ||
            !oOldMember.HasReturn() || !oNewMember.HasReturn())
            return;
        const QString oldField = modVexlaneUtility::StripTypeMarks(oOldMember.ReturnType());
        const QString newField = modVexlaneUtility::StripTypeMarks(oNewMember.ReturnType());
        TypeCode oldCode = WrittenReturnCode(oOldMember);
        TypeCode newCode = ReturnCode(oNewMember);
        if (const auto code = MemberCode(mComponent, newField)) {
            newCode = *code;
            oldCode = MemberCode(oOld, oldField, WrittenReturnCode).value_or(TypeCode::Empty);
        }
        const QString N = oNewMember.MemberName();
        if (!IsVexlaneKind(mComponent.mClassType))
            return;
        if (IsListKind(mComponent.mClassType)) {
            const auto oldItem = MemberCode(oOld, QStringLiteral("Item"), WrittenReturnCode);
            const auto newItem = MemberCode(mComponent, QStringLiteral("Item"));
            for (const char* index : {"Index", "mCount", "1"}) {
                const QString x = QLatin1String(index);
                oList.AddIfChanged(modVXCode::AssignFromDataArrLine(N, x, oldField, Code(oldCode)),
                                   modVXCode::AssignFromDataArrLine(N, x, newField, Code(newCode)));
                if (oldItem && newItem)
                    oList.AddIfChanged(
                        modVXCode::AssignFromDataArrLine(N, x, QStringLiteral("Item"), Code(*oldItem)),
                        modVXCode::AssignFromDataArrLine(N, x, QStringLiteral("Item"), Code(*newItem)));
            }
        }
        oList.AddIfChanged(modVXCode::GetFromMemberLine(N, N, Code(oldCode)),
                           modVXCode::GetFromMemberLine(N, N, Code(newCode)));
    });
}

void VXComponentWriter::UpDateReturns(VXComponent& oOld, VXKeyListGeneral& oList, VXMember& oOldMember,
                                      VXMember& oNewMember, const QString& sMemberName) {
    Guarded(mComponent, "UpDateReturns", [&] {
        if (oOldMember.Status() == 0 || oNewMember.StdListMember() || oNewMember.StdClassMember() ||
            !oOldMember.HasReturn() || !oNewMember.HasReturn())
            return;
        const vb::Variant oldCode = Code(WrittenCode(oOldMember));
        const vb::Variant newCode = Code(ReturnCode(oNewMember));
        const QString& N = sMemberName;
        const auto pair = [&](const QString& sOld, const QString& sNew) { oList.AddIfChanged(sOld, sNew); };
        if ((oOldMember.ListDataMember() || oOldMember.ListDataMemberEx()) &&
            oOldMember.MemberType() == MemberKind::Property) {
            const auto oldItem = MemberCode(oOld, QStringLiteral("Item"), WrittenReturnCode);
            const auto newItem = MemberCode(mComponent, QStringLiteral("Item"));
            for (const char* index : {"Index", "mCount", "1"}) {
                const QString x = QLatin1String(index);
                pair(modVXCode::DataArrClearLine(x, N, oldCode), modVXCode::DataArrClearLine(x, N, newCode));
                pair(modVXCode::DataArrReleaseLine(x, N, oldCode),
                     modVXCode::DataArrReleaseLine(x, N, newCode));
                pair(modVXCode::DataArrAssignLine(x, N, N, oldCode),
                     modVXCode::DataArrAssignLine(x, N, N, newCode));
                pair(modVXCode::AssignFromDataArrLine(N, x, N, oldCode),
                     modVXCode::AssignFromDataArrLine(N, x, N, newCode));
                if (oldItem && newItem)
                    pair(modVXCode::AssignFromDataArrLine(N, x, QStringLiteral("Item"), Code(*oldItem)),
                         modVXCode::AssignFromDataArrLine(N, x, QStringLiteral("Item"), Code(*newItem)));
            }
            pair(oOldMember.MemberAsEx(), oNewMember.MemberAsEx());
        } else if (oOldMember.MemberType() == MemberKind::Property) {
            pair(modVXCode::MemberClearLine(N, oldCode), modVXCode::MemberClearLine(N, newCode));
            pair(modVXCode::MemberReleaseLine(N, oldCode).value_or(QString()),
                 modVXCode::MemberReleaseLine(N, newCode).value_or(QString()));
            pair(modVXCode::GetFromMemberLine(N, N, oldCode), modVXCode::GetFromMemberLine(N, N, newCode));
            pair(modVXCode::MemberAssignLine(N, N, oldCode), modVXCode::MemberAssignLine(N, N, newCode));
            pair(oOldMember.MemberAsEx(), oNewMember.MemberAsEx());
        }
    });
}
