#pragma once
// A scanner of Visual Basic declarations over the code lines of a module (attribute lines already
// taken out): procedures, properties, events, constants, Declare statements, module-level variables,
// Enum and Type blocks, across line continuations, comments and #If blocks. The member list, the
// procedure lookups and the placing of text added in one piece all rest on it.
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace VBIDE {

enum class DeclarationKind {
    Sub,
    Function,
    PropertyGet,
    PropertyLet,
    PropertySet,
    Declare, // a Declare statement (Sub or Function in a library)
    Event,
    Const,
    Variable, // a module-level variable
    Enum,
    Type,
};

struct Declaration {
    DeclarationKind kind = DeclarationKind::Sub;
    QString name;         // as written, without brackets or type suffix
    int32_t line = 0;     // first line of the declaration statement (1-based)
    int32_t lastLine = 0; // last line of the statement, after its line continuations
    int32_t endLine = 0;  // the End line of a procedure, Enum or Type block; lastLine for the others
    // Procedures only: the first line that belongs to the procedure (the comments, blank lines and
    // compiler directives above it) and the last (its End line, or the module's last line for the
    // last procedure), as the environment counts them.
    int32_t startLine = 0;
    int32_t extentEnd = 0;
    QString scope; // "Public", "Private", "Friend", "Global", "Dim", or empty, as written
    bool withEvents = false;
    bool isStatic = false;

    bool isProcedure() const;
};

struct DeclarationScan {
    std::vector<Declaration> declarations; // in the order of the module
    // The last line of the declarations section: its last statement before the first procedure, or
    // every line when the module has no procedure.
    int32_t declarationLines = 0;
    bool hasProcedures = false;
};

DeclarationScan ScanDeclarations(std::span<const QString> lines);

// The declarationLines of ScanDeclarations, read only as far as the first procedure, where it is fixed.
int32_t ScanDeclarationSection(std::span<const QString> lines);

// Moves a scan of `lines` over an edit that replaces the `removed` lines from line index `first`
// (0-based) by `inserted`, when the edit leaves every declaration as it is: either the lines removed
// and inserted lie in the body of one procedure, between its header and its End, and none of them can
// start or end a procedure or goes on to the next line; or lines are replaced one for one by lines
// that declare the same (a declaration whose type changed). Returns false, leaving the scan untouched,
// when the edit may change what a fresh scan finds.
bool FollowEdit(DeclarationScan& scan, std::span<const QString> lines, int32_t first, int32_t removed,
                const std::vector<QString>& inserted);

// Whether the declarations section of `lines` may declare an event outside the lines `first` to
// `last` (1-based), read a line at a time only as far as the first procedure: false where each line of
// it is one statement that declares none. Much cheaper than a scan; a true asks ScanDeclarations.
bool MayDeclareEvent(std::span<const QString> lines, int32_t first, int32_t last);

// Whether a line goes on in the next one (it ends in a blank and an underscore).
bool ContinuesOnNextLine(const QString& line);

// An identifier as a member list names it: brackets and a type-declaration suffix removed.
QString BareIdentifier(const QString& text);

} // namespace VBIDE
