/*
 * Serves one module's code lines from a shared ModuleText, whose hidden list runs parallel to code
 * and holds the attribute lines following each code line in the file. Reads build caches on
 * demand: a declaration scan, a name index, a map of attribute groups and per-line search
 * sketches. The reads that use these caches drop them when the text's revision differs from the
 * one this object last saw. Edits keep code, hidden and sketches in step, let FollowEdit patch the
 * scan when it can, then bump the revision. Member attributes of deleted or replaced lines are set
 * aside and re-placed under a same-named declaration at the next attribute or file-line read.
 */
#include "platform/ide/CodeModule.h"

#include "platform/ide/Attributes.h"
#include "platform/ide/CodePane.h"
#include "platform/ide/Errors.h"
#include "platform/ide/Members.h"
#include "platform/ide/VBComponent.h"

#include <algorithm>
#include <array>
#include <utility>

namespace VBIDE {

CodeModule::CodeModule(std::shared_ptr<ModuleText> text, std::weak_ptr<VBComponent> parent)
    : text_(std::move(text)), parent_(std::move(parent)) {}

QString CodeModule::Name() const {
    return text_->name();
}

int32_t CodeModule::CountOfLines() const {
    return static_cast<int32_t>(text_->code.size());
}

int32_t CodeModule::CountOfDeclarationLines() const {
    return Declarations().declarationLines;
}

// Built once and reused until an unfollowed edit or a change elsewhere resets it; the reference is
// only good until then.
const DeclarationScan& CodeModule::Declarations() const {
    dropIfChangedElsewhere();
    if (!scan_)
        scan_ = ScanDeclarations(text_->code);
    return *scan_;
}

// Without a built scan only ScanDeclarationSection runs and nothing is cached. The span points
// into the shared lines and must not outlive the next edit.
std::span<const QString> CodeModule::DeclarationSection() const {
    dropIfChangedElsewhere();
    const std::span<const QString> lines(text_->code);
    return lines.first(size_t(scan_ ? scan_->declarationLines : ScanDeclarationSection(lines)));
}

std::span<const QString> CodeModule::CodeLines() const {
    return text_->code;
}

// A differing revision means the text changed through another holder of it, so every cache goes,
// sketches included.
void CodeModule::dropIfChangedElsewhere() const {
    if (keptRevision_ == text_->revision)
        return;
    scan_.reset();
    names_.reset();
    passesWithoutNames_ = 0;
    attributeGroups_.reset();
    sketches_.clear();
    keptRevision_ = text_->revision;
}

// True only when a scan exists and FollowEdit updated it for the edit (first index, lines removed,
// lines inserted). Every caller calls this before changing the lines.
bool CodeModule::followEdit(int32_t first, int32_t removed, const std::vector<QString>& inserted) {
    dropIfChangedElsewhere();
    return scan_ && FollowEdit(*scan_, text_->code, first, removed, inserted);
}

// last is inclusive. Callers that accept the place just after the end, as InsertLines and Lines
// with Count 0 do, pass CountOfLines() + 1.
void CodeModule::checkLine(int32_t line, int32_t last, const char* what) const {
    if (line < 1 || line > last)
        Raise(ErrSubscriptOutOfRange,
              QStringLiteral("%1: line %2 is outside the module %3, which has %4 lines")
                  .arg(QLatin1String(what))
                  .arg(line)
                  .arg(Name())
                  .arg(CountOfLines()));
}

// A followed scan and its name index stay, but attribute groups always go, since line indices
// shifted. Storing the new revision keeps this object's own next read from discarding what it just
// updated.
void CodeModule::touchLines(bool scanFollowed) {
    touchAttributes();
    if (!scanFollowed) {
        scan_.reset();
        names_.reset();
        passesWithoutNames_ = 0;
    }
    attributeGroups_.reset();
    keptRevision_ = ++text_->revision;
}

// The parent is held weakly; once it is gone the change is only marked on the text.
void CodeModule::touchAttributes() {
    text_->changed = true;
    text_->dirty = true;
    if (const auto component = parent_.lock())
        component->NotifyChanged();
}

// Built from the current scan on first use. It maps a name to positions in declarations, in
// declaration order; an unknown name gets a shared empty list.
const std::vector<size_t>& CodeModule::declarationsNamed(const QString& name) const {
    static const std::vector<size_t> none;
    if (!names_) {
        const std::vector<Declaration>& declarations = Declarations().declarations;
        names_.emplace();
        for (size_t i = 0; i < declarations.size(); ++i)
            (*names_)[declarations[i].name].push_back(i);
    }
    const auto found = names_->find(name);
    return found == names_->end() ? none : found->second;
}

const std::vector<int32_t>& CodeModule::attributeGroupsOf(const QString& member) const {
    static const std::vector<int32_t> none;
    dropIfChangedElsewhere();
    if (!attributeGroups_) {
        attributeGroups_.emplace();
        for (size_t i = 0; i < text_->hidden.size(); ++i) {
            for (const QString& line : text_->hidden[i]) {
                if (const auto attribute = ParseAttributeLine(line)) {
                    std::vector<int32_t>& groups = (*attributeGroups_)[attribute->target];
                    if (groups.empty() || groups.back() != static_cast<int32_t>(i))
                        groups.push_back(static_cast<int32_t>(i));
                }
            }
        }
    }
    const auto found = attributeGroups_->find(member);
    return found == attributeGroups_->end() ? none : found->second;
}

// Keeps a built map sorted and unique. An unbuilt one needs nothing, since its next build reads
// the lines themselves.
void CodeModule::noteAttributeGroup(const QString& member, int32_t group) {
    if (!attributeGroups_)
        return;
    std::vector<int32_t>& groups = (*attributeGroups_)[member];
    const auto at = std::lower_bound(groups.begin(), groups.end(), group);
    if (at == groups.end() || *at != group)
        groups.insert(at, group);
}

QString CodeModule::Lines(int32_t StartLine, int32_t Count) const {
    if (Count < 0)
        Raise(ErrInvalidCall, QStringLiteral("Lines: the count %1 is negative").arg(Count));
    // Count 0 accepts StartLine up to one past the last line and returns an empty text.
    if (Count == 0) {
        checkLine(StartLine, CountOfLines() + 1, "Lines");
        return QString();
    }
    checkLine(StartLine, CountOfLines(), "Lines");
    const int32_t last = std::min(CountOfLines(), StartLine + Count - 1);
    if (last == StartLine)
        return text_->code[StartLine - 1];
    qsizetype length = 0;
    for (int32_t line = StartLine; line <= last; ++line)
        length += text_->code[line - 1].size() + 2;
    QString text;
    text.reserve(length);
    text += text_->code[StartLine - 1];
    for (int32_t line = StartLine + 1; line <= last; ++line) {
        text += QLatin1String("\r\n");
        text += text_->code[line - 1];
    }
    return text;
}

// index is 0-based. Sketches cover only a prefix, so lines inserted past it get none. Inserted
// sketches are all zero, which mayHold takes as not yet computed.
void CodeModule::insertAt(int32_t index, const std::vector<QString>& lines, bool scanFollowed) {
    if (static_cast<size_t>(index) <= sketches_.size())
        sketches_.insert(sketches_.begin() + index, lines.size(), Sketch{});
    text_->code.insert(text_->code.begin() + index, lines.begin(), lines.end());
    text_->hidden.insert(text_->hidden.begin() + index, lines.size(), AttributeLines());
    touchLines(scanFollowed);
}

void CodeModule::InsertLines(int32_t Line, const QString& String) {
    checkLine(Line, CountOfLines() + 1, "InsertLines");
    const std::vector<QString> lines = SplitCodeText(String);
    // followEdit runs as an argument, before insertAt changes the lines.
    insertAt(Line - 1, lines, followEdit(Line - 1, 0, lines));
}

void CodeModule::DeleteLines(int32_t StartLine, int32_t Count) {
    if (Count < 0)
        Raise(ErrInvalidCall, QStringLiteral("DeleteLines: the count %1 is negative").arg(Count));
    if (Count == 0)
        return;
    checkLine(StartLine, CountOfLines(), "DeleteLines");
    // Both ends are checked before anything changes, so an overlong range raises with the module
    // untouched.
    checkLine(StartLine + Count - 1, CountOfLines(), "DeleteLines");
    // Member attributes under the deleted lines are set aside first, so placeMemberAttributes can
    // move them under a surviving same-named declaration; other hidden lines go with their lines.
    for (int32_t line = StartLine; line < StartLine + Count; ++line)
        setAsideMemberAttributes(line - 1);
    const bool scanFollowed = followEdit(StartLine - 1, Count, {});
    const auto sketched = static_cast<int32_t>(sketches_.size());
    // Sketches exist only for a prefix, so the erase is clamped to it.
    if (StartLine - 1 < sketched)
        sketches_.erase(sketches_.begin() + (StartLine - 1),
                        sketches_.begin() + std::min(StartLine - 1 + Count, sketched));
    text_->code.erase(text_->code.begin() + (StartLine - 1), text_->code.begin() + (StartLine - 1 + Count));
    text_->hidden.erase(text_->hidden.begin() + (StartLine - 1),
                        text_->hidden.begin() + (StartLine - 1 + Count));
    touchLines(scanFollowed);
}

void CodeModule::ReplaceLine(int32_t Line, const QString& String) {
    checkLine(Line, CountOfLines(), "ReplaceLine");
    setAsideMemberAttributes(Line - 1);
    const std::vector<QString> lines = SplitCodeText(String);
    const bool scanFollowed = followEdit(Line - 1, 1, lines);
    text_->code[Line - 1] = lines.front();
    if (static_cast<size_t>(Line - 1) < sketches_.size())
        sketches_[Line - 1] = Sketch{};
    // A String of several lines replaces the one line and inserts the rest after it.
    if (lines.size() > 1) {
        // The attribute lines stay after the statement that replaced their line, with its continuations.
        size_t last = 0;
        // last stops at the first line for which ContinuesOnNextLine is false. If that holds for
        // the first of three new lines only, last is 1 and the hidden lines go under the second.
        while (last + 1 < lines.size() && ContinuesOnNextLine(lines[last]))
            ++last;
        // The slot is emptied before inserting, so the lines do not stay under the first line as
        // well when last is above 0.
        AttributeLines hidden = std::move(text_->hidden[Line - 1]);
        text_->hidden[Line - 1] = AttributeLines();
        insertAt(Line, std::vector<QString>(lines.begin() + 1, lines.end()), scanFollowed);
        text_->hidden[Line - 1 + last] = std::move(hidden);
    }
    touchLines(scanFollowed);
}

void CodeModule::AddFromString(const QString& String) {
    if (String.isEmpty())
        return;
    std::vector<QString> lines = SplitCodeText(String);
    // An empty last line, as a trailing line break may give, is dropped unless it is the only
    // line.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.pop_back();
    const DeclarationScan& scan = Declarations();
    int32_t at = CountOfLines();
    // Lines go just before the first procedure's startLine, staying in the declarations section;
    // with no procedure they go at the end.
    if (scan.hasProcedures) {
        for (const Declaration& declaration : scan.declarations) {
            if (declaration.isProcedure()) {
                at = declaration.startLine - 1;
                break;
            }
        }
    }
    insertAt(at, lines, followEdit(at, 0, lines));
}

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

// Sets one of 128 bits for each pair of adjacent FoldedUnit values. The pair is packed into 32
// bits and multiplied, and the product's top seven bits pick the bit: 0..63 in low, 64..127 in
// high. A text shorter than two characters sets none. Line and target are sketched alike.
CodeModule::Sketch CodeModule::sketchOf(const QString& text) {
    Sketch sketch;
    uint32_t previous = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const uint32_t unit = FoldedUnit(text[i]);
        if (i > 0) {
            const uint32_t bit = ((previous << 16 | unit) * 0x9E3779B1u) >> 25;
            (bit < 64 ? sketch.low : sketch.high) |= uint64_t(1) << (bit & 63);
        }
        previous = unit;
    }
    return sketch;
}

// The table grows to at least index + 1, at least double its size, at least 32, and at most the
// line count. With none built, index 5 in a 40-line module makes 32 entries.
bool CodeModule::mayHold(size_t index, const Sketch& target) const {
    // The sketches cover the lines searches have reached so far, and grow as a search goes further.
    if (index >= sketches_.size())
        sketches_.resize(
            std::min(text_->code.size(), std::max({index + 1, 2 * sketches_.size(), size_t(32)})));
    Sketch& sketch = sketches_[index];
    // An all-zero sketch is recomputed at every visit, as for lines shorter than two characters.
    if (sketch.low == 0 && sketch.high == 0)
        sketch = sketchOf(text_->code[index]);
    return sketch.covers(target);
}

bool CodeModule::Find(const QString& Target, int32_t& StartLine, int32_t& StartColumn, int32_t& EndLine,
                      int32_t& EndColumn, bool WholeWord, bool MatchCase, bool PatternSearch) const {
    if (PatternSearch)
        Raise(ErrInvalidCall, QStringLiteral("Find: pattern search is not offered"));
    dropIfChangedElsewhere();
    const int32_t count = CountOfLines();
    if (Target.isEmpty() || count == 0)
        return false;
    // StartLine below 1 means 1; EndLine below 1 or past the end means the last line.
    const int32_t first = std::max(StartLine, 1);
    const int32_t last = EndLine < 1 || EndLine > count ? count : EndLine;
    const Qt::CaseSensitivity sensitivity = MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const Sketch target = sketchOf(Target);
    for (int32_t line = first; line <= last; ++line) {
        if (!mayHold(static_cast<size_t>(line - 1), target))
            continue;
        const QString& text = text_->code[line - 1];
        // StartColumn applies on StartLine itself only. When StartLine was below 1 no line equals
        // it, and every line is searched from column 1.
        qsizetype from = line == StartLine ? std::max(StartColumn, 1) - 1 : 0;
        // On the last line, an EndColumn of 2 or more is the last 1-based column a match may
        // reach, so 6 admits a match ending at column 6. 0 or 1 means the whole line.
        const qsizetype limit =
            line == last && EndColumn >= 2 ? std::min<qsizetype>(EndColumn, text.size()) : text.size();
        for (;;) {
            const qsizetype at = text.indexOf(Target, from, sensitivity);
            // Later matches on a line end later, so one past the limit ends that line.
            if (at < 0 || at + Target.size() > limit)
                break;
            const bool bounded =
                !WholeWord || ((at == 0 || !isWordChar(text[at - 1])) &&
                               (at + Target.size() >= text.size() || !isWordChar(text[at + Target.size()])));
            if (bounded) {
                StartLine = line;
                EndLine = line;
                // Columns return 1-based, with EndColumn just past the match: "x" in "Dim x As
                // Long" gives 5 and 6.
                StartColumn = static_cast<int32_t>(at + 1);
                EndColumn = static_cast<int32_t>(at + 1 + Target.size());
                return true;
            }
            // A match failing the word test is retried one position on, so overlapping occurrences
            // are seen.
            from = at + 1;
        }
    }
    return false;
}

namespace {

bool IsProcedureOfKind(const Declaration& declaration, ProcKind kind) {
    if (!declaration.isProcedure())
        return false;
    switch (kind) {
    case ProcKind::Proc:
        return declaration.kind == DeclarationKind::Sub || declaration.kind == DeclarationKind::Function;
    case ProcKind::Get:
        return declaration.kind == DeclarationKind::PropertyGet;
    case ProcKind::Let:
        return declaration.kind == DeclarationKind::PropertyLet;
    case ProcKind::Set:
        return declaration.kind == DeclarationKind::PropertySet;
    }
    return false;
}

} // namespace

// The first declaration of that name and kind in declaration order wins.
const Declaration* CodeModule::FindProcedure(const QString& ProcName, ProcKind ProcKind) const {
    for (const size_t at : declarationsNamed(ProcName)) {
        const Declaration& declaration = Declarations().declarations[at];
        if (IsProcedureOfKind(declaration, ProcKind))
            return &declaration;
    }
    return nullptr;
}

// The first two calls after the name index was dropped scan the declarations directly. The third
// builds the index through FindProcedure, and later calls reuse it.
const Declaration* CodeModule::FindProcedureOnce(const QString& ProcName, ProcKind ProcKind) const {
    const std::vector<Declaration>& declarations = Declarations().declarations;
    if (names_ || ++passesWithoutNames_ > 2)
        return FindProcedure(ProcName, ProcKind);
    for (const Declaration& declaration : declarations) {
        if (IsProcedureOfKind(declaration, ProcKind) && NameEqual()(declaration.name, ProcName))
            return &declaration;
    }
    return nullptr;
}

const Declaration& CodeModule::procedure(const QString& name, ProcKind kind) const {
    if (const Declaration* declaration = FindProcedure(name, kind))
        return *declaration;
    static const std::array<const char*, 4> kinds = {"Sub or Function", "Property Let", "Property Set",
                                                     "Property Get"};
    Raise(ErrProcedureNotDefined, QStringLiteral("Sub or Function not defined: the module %1 has no %2 %3")
                                      .arg(Name(), QLatin1String(kinds[static_cast<int>(kind) & 3]), name));
}

int32_t CodeModule::ProcStartLine(const QString& ProcName, ProcKind ProcKind) const {
    return procedure(ProcName, ProcKind).startLine;
}

int32_t CodeModule::ProcBodyLine(const QString& ProcName, ProcKind ProcKind) const {
    return procedure(ProcName, ProcKind).line;
}

// Counts startLine to extentEnd inclusive: 10 to 14 gives 5.
int32_t CodeModule::ProcCountLines(const QString& ProcName, ProcKind ProcKind) const {
    const Declaration& declaration = procedure(ProcName, ProcKind);
    return declaration.extentEnd - declaration.startLine + 1;
}

// The first procedure whose startLine..extentEnd holds Line wins. Outside every procedure,
// ProcKind is set to Proc and an empty name is returned.
QString CodeModule::ProcOfLine(int32_t Line, ProcKind& ProcKind) const {
    checkLine(Line, CountOfLines(), "ProcOfLine");
    ProcKind = ProcKind::Proc;
    for (const Declaration& declaration : Declarations().declarations) {
        if (!declaration.isProcedure() || Line < declaration.startLine || Line > declaration.extentEnd)
            continue;
        ProcKind = declaration.kind == DeclarationKind::PropertyGet   ? ProcKind::Get
                   : declaration.kind == DeclarationKind::PropertyLet ? ProcKind::Let
                   : declaration.kind == DeclarationKind::PropertySet ? ProcKind::Set
                                                                      : ProcKind::Proc;
        return declaration.name;
    }
    return QString();
}

int32_t CodeModule::FileLine(int32_t Line) const {
    checkLine(Line, CountOfLines(), "FileLine");
    placeMemberAttributes();
    size_t above = text_->header.size() + text_->moduleAttributes.size();
    for (size_t i = 0; i + 1 < size_t(Line); ++i)
        above += size_t(text_->hidden[i].end() - text_->hidden[i].begin());
    return static_cast<int32_t>(above) + Line;
}

namespace {

MemberType memberTypeOf(DeclarationKind kind) {
    switch (kind) {
    case DeclarationKind::PropertyGet:
    case DeclarationKind::PropertyLet:
    case DeclarationKind::PropertySet:
        return MemberType::Property;
    case DeclarationKind::Event:
        return MemberType::Event;
    case DeclarationKind::Const:
        return MemberType::Const;
    case DeclarationKind::Variable:
        return MemberType::Variable;
    default:
        return MemberType::Method;
    }
}

} // namespace

// Enum and Type declarations are skipped. Each name gets one Member per member type, at its first
// declaration's line, so a Property Get and Let pair gives one Property member.
std::shared_ptr<Members> CodeModule::Members() {
    std::vector<std::shared_ptr<Member>> members;
    ByName<std::vector<MemberType>> listed; // the types listed under each name
    for (const Declaration& declaration : Declarations().declarations) {
        if (declaration.kind == DeclarationKind::Enum || declaration.kind == DeclarationKind::Type)
            continue;
        const MemberType type = memberTypeOf(declaration.kind);
        std::vector<MemberType>& types = listed[declaration.name];
        const bool known = std::find(types.begin(), types.end(), type) != types.end();
        if (!known) {
            types.push_back(type);
            members.push_back(
                std::make_shared<Member>(weak_from_this(), declaration.name, type, declaration.line));
        }
    }
    return std::make_shared<VBIDE::Members>(std::move(members));
}

// Made on first use; the same pane is returned afterwards.
std::shared_ptr<CodePane> CodeModule::CodePane() {
    if (!pane_)
        pane_ = std::make_shared<VBIDE::CodePane>(weak_from_this(), std::make_shared<Window>(Name()));
    return pane_;
}

std::optional<QString> CodeModule::memberAttribute(const QString& member, const QString& key) const {
    const auto attribute = memberAttributeLine(member, key);
    return attribute ? std::optional(attribute->value) : std::nullopt;
}

std::optional<AttributeLine> CodeModule::memberAttributeLine(const QString& member,
                                                             const QString& key) const {
    placeMemberAttributes();
    for (const int32_t group : attributeGroupsOf(member)) {
        for (const QString& line : text_->hidden[group]) {
            auto attribute = ParseAttributeLine(line);
            if (attribute && attribute->target.compare(member, Qt::CaseInsensitive) == 0 &&
                attribute->key.compare(key, Qt::CaseInsensitive) == 0)
                return attribute;
        }
    }
    return std::nullopt;
}

namespace {

// The environment's order of member attributes; others keep their places.
int rankOf(const QString& key) {
    static const std::array<const char*, 4> order = {"Description", "HelpID", "UserMemId", "MemberFlags"};
    // "VB_Var" is tested before "VB_", so VB_VarDescription ranks as Description, 0. Keys outside
    // the four get -1.
    QString bare = key;
    if (bare.startsWith(QLatin1String("VB_Var"), Qt::CaseInsensitive))
        bare = bare.mid(6);
    else if (bare.startsWith(QLatin1String("VB_"), Qt::CaseInsensitive))
        bare = bare.mid(3);
    for (int i = 0; i < static_cast<int>(order.size()); ++i)
        if (bare.compare(QLatin1String(order[i]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Where a member's attribute of that key goes among the attribute lines under its declaration: after
// the member's lines of lower rank, else before its others; a key of no rank after the member's lines.
qsizetype insertionPoint(const QStringList& lines, const QString& member, const QString& key) {
    // For Foo holding Description (0) and UserMemId (2): HelpID (1) goes between them at
    // afterLower, and a rank -1 key goes after UserMemId. With only UserMemId present, Description
    // goes before it at firstOwn.
    const int rank = rankOf(key);
    qsizetype firstOwn = -1;
    qsizetype lastOwn = -1;
    qsizetype afterLower = -1;
    for (qsizetype j = 0; j < lines.size(); ++j) {
        const auto attribute = ParseAttributeLine(lines[j]);
        if (!attribute || attribute->target.compare(member, Qt::CaseInsensitive) != 0)
            continue;
        if (firstOwn < 0)
            firstOwn = j;
        lastOwn = j;
        const int other = rankOf(attribute->key);
        if (rank >= 0 && other >= 0 && other < rank)
            afterLower = j + 1;
    }
    if (firstOwn < 0)
        return lines.size();
    return rank < 0 ? lastOwn + 1 : afterLower >= 0 ? afterLower : firstOwn;
}

bool holdsAttribute(const QStringList& lines, const QString& member, const QString& key) {
    return std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
        const auto attribute = ParseAttributeLine(line);
        return attribute && attribute->target.compare(member, Qt::CaseInsensitive) == 0 &&
               attribute->key.compare(key, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

// index is 0-based. Only lines with a target leave, in order; module lines and unparsable lines
// stay.
void CodeModule::setAsideMemberAttributes(int32_t index) {
    if (text_->hidden[index].isEmpty())
        return;
    QStringList& lines = text_->hidden[index].lines();
    for (qsizetype j = 0; j < lines.size();) {
        const auto attribute = ParseAttributeLine(lines[j]);
        if (attribute && !attribute->target.isEmpty())
            asideAttributes_.push_back(lines.takeAt(j));
        else
            ++j;
    }
}

void CodeModule::placeMemberAttributes() const {
    if (asideAttributes_.empty())
        return;
    // The list is moved into a local and cleared first, so it ends empty even for lines that find
    // no declaration.
    const std::vector<QString> aside = std::move(asideAttributes_);
    asideAttributes_.clear();
    for (const QString& line : aside) {
        const auto attribute = ParseAttributeLine(line);
        const std::vector<size_t>& named = declarationsNamed(attribute->target);
        const auto first = std::find_if(named.begin(), named.end(), [&](size_t at) {
            const DeclarationKind kind = Declarations().declarations[at].kind;
            return kind != DeclarationKind::Enum && kind != DeclarationKind::Type;
        });
        // A line whose member has no declaration other than an Enum or Type is dropped.
        if (first == named.end())
            continue;
        // What the declaration already carries for the member stays; a line set aside only fills in.
        QStringList& lines = text_->hidden[Declarations().declarations[*first].lastLine - 1].lines();
        if (!holdsAttribute(lines, attribute->target, attribute->key))
            lines.insert(insertionPoint(lines, attribute->target, attribute->key), line);
    }
    attributeGroups_.reset();
}

void CodeModule::setMemberAttribute(const QString& member, MemberType type, const QString& key,
                                    const std::optional<QString>& valueAsWritten) {
    placeMemberAttributes();
    // Where the member's attribute lines are: the line of the key, and the group holding the others.
    int32_t group = -1;
    for (const int32_t i : attributeGroupsOf(member)) {
        QStringList& lines = text_->hidden[i].lines();
        for (qsizetype j = 0; j < lines.size(); ++j) {
            const auto attribute = ParseAttributeLine(lines[j]);
            if (!attribute || attribute->target.compare(member, Qt::CaseInsensitive) != 0)
                continue;
            // The first group holding any of the member's lines; a missing key is added there.
            if (group < 0)
                group = i;
            if (attribute->key.compare(key, Qt::CaseInsensitive) != 0)
                continue;
            // An empty optional removes only this first line of the key.
            if (!valueAsWritten) {
                lines.removeAt(j);
                touchAttributes();
                return;
            }
            const QString line = FormatAttributeLine(attribute->target, attribute->key, *valueAsWritten);
            // The formatted line keeps the stored target and key spelling. It replaces the old one
            // only when value or quoting differ or the old line is cut, so spacing alone changes
            // nothing.
            if (line != lines[j]) {
                const auto parsed = ParseAttributeLine(line);
                if (parsed->value != attribute->value || parsed->quoted != attribute->quoted ||
                    attribute->cut) {
                    lines[j] = line;
                    touchAttributes();
                }
            }
            return;
        }
    }
    if (!valueAsWritten)
        return;
    if (group < 0) {
        // Under the member's first declaration, after the lines of its continuations.
        for (const size_t at : declarationsNamed(member)) {
            const Declaration& declaration = Declarations().declarations[at];
            if (declaration.kind != DeclarationKind::Enum && declaration.kind != DeclarationKind::Type &&
                memberTypeOf(declaration.kind) == type) {
                // lastLine - 1 is the 0-based index of the declaration's last line, under whose
                // hidden entry its attributes stand.
                group = declaration.lastLine - 1;
                break;
            }
        }
        if (group < 0)
            Raise(ErrSubscriptOutOfRange,
                  QStringLiteral("the module %1 has no member %2").arg(Name(), member));
    }
    QStringList& lines = text_->hidden[group].lines();
    const qsizetype at = insertionPoint(lines, member, key);
    const std::vector<size_t>& namesakes = declarationsNamed(member);
    // The target is spelled as the first declaration spells the name, else as given.
    const QString target = namesakes.empty() ? member : Declarations().declarations[namesakes.front()].name;
    lines.insert(at, FormatAttributeLine(target, key, *valueAsWritten));
    // Tells the cached group map about the new group without a rebuild.
    noteAttributeGroup(target, group);
    touchAttributes();
}

} // namespace VBIDE
