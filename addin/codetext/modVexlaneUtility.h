#pragma once
// Text routines shared by the model, when it reads marker comments and argument texts and builds
// declarations, and by the line builders of the generators. Texts are searched without regard to case.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace modVexlaneUtility {

// Splits sText at every sDelimiter into sParts (sParts[0] is part 1) and returns the number of parts.
// A part that a delimiter ends is trimmed of blanks and dropped when that leaves it empty; the rest
// after the last delimiter is kept as it stands, even when empty, so the count is never below 1.
// bTrim trims the whole text of blanks first. An empty delimiter splits nothing.
int32_t SplitText(const QString& sText, const QString& sDelimiter, QStringList& sParts, bool bTrim);

// Every occurrence of sFind replaced; the search goes on after the inserted text, so a replacement
// that holds sFind is not replaced again. An empty sFind changes nothing.
QString ReplaceText(const QString& sText, const QString& sFind, const QString& sReplace);

// The 1-based position of the last sFind that begins at or before nStart (the whole text when nStart
// is 0, negative or beyond the end), 0 when there is none.
int32_t InStrRevText(int32_t nStart, const QString& sText, const QString& sFind);

// The length of a code line's code: up to where its comment begins, at its first apostrophe outside a
// string literal or at a Rem that begins a statement: the line's first word, or the first after its
// line number, a colon (a label's too), or a Then or an Else outside a string.
qsizetype CodeLength(QStringView sLine);

// The length of the line number or label a line opens with, the blanks before it included; 0 when it
// opens with neither. A line number is digits, with or without a colon after them; a label is a name
// that begins with a letter and has a colon right after it, and is no keyword that is a statement of
// its own (as Else or Rem).
qsizetype LineLabelLength(QStringView sCode);

// Where the date literal that the "#" at nAt of a line's code opens ends: just after the next "#" on
// the line. -1 where that "#" opens none. Outside a string only a "#" that follows a "=" (blanks
// between) opens one, as a default's or an assigned value does; the "#" of a file number (Print #1),
// a type suffix (1#, dX#) or a directive (#If) does not, nor one the line never closes.
qsizetype DateLiteralEnd(QStringView sCode, qsizetype nAt);

// Where the statement that begins at nFrom in a line's code ends: at its first colon outside a string
// or date literal, or at the code's end. A string literal the line leaves open runs to its end.
qsizetype StatementEnd(QStringView sCode, qsizetype nFrom);

// The position of the parenthesis that closes the one at nOpen, or -1 where the line does not close
// it. Parentheses inside string literals (a default value) do not count.
qsizetype ClosingParenthesis(QStringView sLine, qsizetype nOpen);

// Where a line's End of a procedure stands: the offsets of "End", of the kind's word after it, and
// just after that word.
struct ProcedureEnd {
    qsizetype start = 0;
    qsizetype kind = 0;
    qsizetype end = 0;
};

// The End of a procedure a line holds, as it does where its last statement (its comment taken off) is
// "End Sub", "End Function" or "End Property", in any case, however spaced: after the line number or
// label the line may open with and after other statements, parted from it by colons. Statements are
// read forwards, as VB reads them. Nothing for any other line.
std::optional<ProcedureEnd> FindProcedureEnd(QStringView sLine);

// Whether a line ends a procedure: whether it holds the End FindProcedureEnd finds.
bool IsProcedureEnd(QStringView sLine);

// The type text without its marks "*", "?" and "()", trimmed of blanks.
QString StripTypeMarks(const QString& sText);

// The declaration of a name: "()" in the name or nArray above 0 makes it an array; a name marked "?"
// refers to another member and takes no type ("x?" or "x()?"); otherwise " As " and sType follow
// when sType is not empty. A blank name gives the empty text.
QString DecorateTypeName(const QString& sName, const QString& sType, int16_t nArray);

} // namespace modVexlaneUtility
