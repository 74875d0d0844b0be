#pragma once
// A module's code as the environment shows it: numbered lines without the attribute lines, text
// search, procedure lookups and the member list.
#include "platform/ide/Attributes.h"
#include "platform/ide/DeclarationScanner.h"
#include "platform/ide/Enums.h"
#include "platform/ide/ModuleFile.h"
#include "platform/ide/NameKey.h"
#include "platform/runtime/LineTarget.h"
#include "platform/runtime/Object.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace VBIDE {

class CodePane;
class Members;
class VBComponent;

class CodeModule : public vb::ILineTarget,
                   public vb::Object,
                   public std::enable_shared_from_this<CodeModule> {
public:
    CodeModule(std::shared_ptr<ModuleText> text, std::weak_ptr<VBComponent> parent);
    QString TypeName() const override { return QStringLiteral("CodeModule"); }

    QString Name() const;
    std::shared_ptr<VBComponent> Parent() const { return parent_.lock(); }

    int32_t CountOfLines() const;
    int32_t CountOfDeclarationLines() const;

    // `Count` lines from `StartLine`, joined with CR LF; a count past the last line stops there.
    QString Lines(int32_t StartLine, int32_t Count) const;
    // The text (CR LF, CR or LF making several lines) becomes line `Line` (1 to CountOfLines + 1).
    void InsertLines(int32_t Line, const QString& String) override;
    void DeleteLines(int32_t StartLine, int32_t Count = 1);
    void ReplaceLine(int32_t Line, const QString& String);
    // Adds the text where the environment puts it: before the first procedure (after the
    // declarations section), or at the end when the module has no procedure. A line end at the very
    // end of the text closes its last line and adds no empty line.
    void AddFromString(const QString& String);

    // Searches from (StartLine, StartColumn) to (EndLine, EndColumn), without patterns. EndLine past
    // the last line means the last line; an EndColumn below 2 means the end of EndLine. When found,
    // the four arguments give the match: its first column and the column after its last character.
    bool Find(const QString& Target, int32_t& StartLine, int32_t& StartColumn, int32_t& EndLine,
              int32_t& EndColumn, bool WholeWord = false, bool MatchCase = false,
              bool PatternSearch = false) const;

    // The procedure of that name and kind: its first line (the comments and blank lines above its
    // declaration belong to it), the line of its declaration, and its number of lines (the last
    // procedure also owns the lines after its End). Error 35 when there is no such procedure.
    int32_t ProcStartLine(const QString& ProcName, ProcKind ProcKind) const;
    int32_t ProcBodyLine(const QString& ProcName, ProcKind ProcKind) const;
    int32_t ProcCountLines(const QString& ProcName, ProcKind ProcKind) const;
    // The declaration of that procedure, or none: the lookup above without the error.
    const Declaration* FindProcedure(const QString& ProcName, ProcKind ProcKind) const;
    // The same, for a caller that looks up one or two procedures of the module: the declarations are
    // read in one pass where no name index is kept, which costs less than building one. The third such
    // lookup of the same text builds the index, so that a caller with many pays no pass for each.
    const Declaration* FindProcedureOnce(const QString& ProcName, ProcKind ProcKind) const;
    // The procedure a line belongs to; empty in the declarations section.
    QString ProcOfLine(int32_t Line, ProcKind& ProcKind) const;
    // The line of the module's file that holds code line `Line` as the module is saved: the header,
    // the module attributes and the member attribute lines above it are lines of the file too.
    int32_t FileLine(int32_t Line) const;

    std::shared_ptr<VBIDE::Members> Members();
    std::shared_ptr<VBIDE::CodePane> CodePane();

    // The declarations the member list and the lookups rest on, for the current text.
    const DeclarationScan& Declarations() const;
    // The lines of the declarations section, which hold until the module next changes. Where no scan
    // of the whole module is kept, the lines are read only as far as its first procedure.
    std::span<const QString> DeclarationSection() const;
    // Every code line, which hold until the module next changes.
    std::span<const QString> CodeLines() const;

private:
    friend class Member;
    friend class VBComponent;

    const Declaration& procedure(const QString& name, ProcKind kind) const;
    void checkLine(int32_t line, int32_t last, const char* what) const;
    void insertAt(int32_t index, const std::vector<QString>& lines, bool scanFollowed);
    // Whether the kept scan was moved over an edit about to replace `removed` lines from index `first`
    // by `inserted` (see FollowEdit); false when there is none to move or it must be made anew.
    bool followEdit(int32_t first, int32_t removed, const std::vector<QString>& inserted);
    // The code lines changed: the places of attribute lines are found anew, and the declarations too
    // unless the scan followed the edit.
    void touchLines(bool scanFollowed);
    // Drops what is kept about the lines when something else changed them.
    void dropIfChangedElsewhere() const;
    // Only attribute lines changed: the declarations stand.
    void touchAttributes();

    // The declarations of a name (any case), as positions in Declarations(), in module order.
    const std::vector<size_t>& declarationsNamed(const QString& name) const;
    // The code lines (0-based) whose attribute lines name the member, in module order; a line that
    // no longer holds one of its attributes may stay listed.
    const std::vector<int32_t>& attributeGroupsOf(const QString& member) const;
    void noteAttributeGroup(const QString& member, int32_t group);

    // The pairs of neighbouring characters of a line, case folded and hashed into 128 bits: a line
    // holds a text only if its sketch has every bit of the text's, so a search passes over most lines
    // without reading them. All bits clear: not made yet (or a line too short to have a pair).
    struct Sketch {
        uint64_t low = 0;
        uint64_t high = 0;
        bool covers(const Sketch& other) const {
            return (low & other.low) == other.low && (high & other.high) == other.high;
        }
    };
    static Sketch sketchOf(const QString& text);
    // Whether line `index` (0-based) may hold text of that sketch; makes the line's sketch as needed.
    bool mayHold(size_t index, const Sketch& target) const;

    // Attributes belong to their member, not to a line: an edit that replaces or deletes the line
    // they stand under sets them aside, and they are written again under the member's first
    // declaration in the module, or dropped with its last, before attributes are next read or written.
    void setAsideMemberAttributes(int32_t index);
    void placeMemberAttributes() const;

    // Member attributes, by member name; a missing value removes the line.
    std::optional<QString> memberAttribute(const QString& member, const QString& key) const;
    std::optional<AttributeLine> memberAttributeLine(const QString& member, const QString& key) const;
    void setMemberAttribute(const QString& member, MemberType type, const QString& key,
                            const std::optional<QString>& valueAsWritten);

    std::shared_ptr<ModuleText> text_;
    std::weak_ptr<VBComponent> parent_;
    std::shared_ptr<VBIDE::CodePane> pane_;
    mutable std::optional<DeclarationScan> scan_;
    // The revision of the lines that scan_, names_ and attributeGroups_ describe.
    mutable uint64_t keptRevision_ = 0;
    // Lookups by name, built on first use: a member's attributes and procedures are found without
    // reading the whole module each time.
    template <class Value> using ByName = std::unordered_map<QString, Value, NameHash, NameEqual>;
    mutable std::optional<ByName<std::vector<size_t>>> names_;
    // The lookups FindProcedureOnce made by a pass since names_ was last dropped.
    mutable int32_t passesWithoutNames_ = 0;
    mutable std::optional<ByName<std::vector<int32_t>>> attributeGroups_;
    // The member attribute lines set aside by edits, not yet placed again.
    mutable std::vector<QString> asideAttributes_;
    // Beside the first code lines, as far as searches have gone; kept in step as lines come and go.
    mutable std::vector<Sketch> sketches_;
};

} // namespace VBIDE
