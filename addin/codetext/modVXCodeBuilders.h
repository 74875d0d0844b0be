#pragma once
// Lines of generated Visual Basic whose wording depends on the type of a field or key: how to assign,
// clear, release, copy, compare or convert a value of that type, and how to raise the generated
// classes' errors. The model builds the same lines once with the old and once with the new type to
// find and replace them in an existing class, so every builder's line depends on its arguments alone
// and generation and update share one builder per line (modStdConvert, given no type, also reports that
// in a message box).
//
// A type argument vType is a type name or declaration (a String, classified by modVarType) or a type
// code (any other value). The key builders take the key's declaration text and always classify it.
#include "addin/codetext/CodeRows.h"
#include "addin/codetext/VXCodes.h"
#include "addin/codetext/modVexlaneMainTypes.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vb {
class ILineTarget;
class Variant;
} // namespace vb

namespace modVXCode {

// Tab characters, then "ReDim Preserve DataArr(1 To " or "ReDim  DataArr(1 To " (two blanks), the
// bound, ") as ", the class name and "Udt".
QString ReDimDataArrLine(const QString& sClassName, const QString& sBound, int32_t nTabs, bool bPreserve);

// The If line that tests sPrefix.sField against sValue for equality (Match) or inequality (Mismatch);
// an object field is compared by address with nObjPtr.
QString MatchTestLine(const QString& sPrefix, const QString& sField, const QString& sValue,
                      const vb::Variant& vType);
QString MismatchTestLine(const QString& sPrefix, const QString& sField, const QString& sValue,
                         const vb::Variant& vType);

// DataArr(sIndex).sField = sValue, with Set for an object and the IsObject choice for a Variant.
QString DataArrAssignLine(const QString& sIndex, const QString& sField, const QString& sValue,
                          const vb::Variant& vType);
// DataArr(sIndex).sField set to 0, vbNullString or Nothing, or handed to DoVariantNull; an array
// is erased, and a record of the project gets a comment in place of a clear it cannot take.
QString DataArrClearLine(const QString& sIndex, const QString& sField, const vb::Variant& vType);
// The Set-to-Nothing line of an object or Variant field; a value field has nothing to release and
// gets the ItemNullPlaceHolder marker in its place.
QString DataArrReleaseLine(const QString& sIndex, const QString& sField, const vb::Variant& vType);
// sTarget = DataArr(sIndex).sField, with Set or the IsObject choice.
QString AssignFromDataArrLine(const QString& sTarget, const QString& sIndex, const QString& sField,
                              const vb::Variant& vType);

// m<sMember> = sValue, with Set or the IsObject choice.
QString MemberAssignLine(const QString& sMember, const QString& sValue, const vb::Variant& vType);
// m<sMember> cleared as DataArrClearLine clears a field.
QString MemberClearLine(const QString& sMember, const vb::Variant& vType);
// The Set-to-Nothing line of an object or Variant member; none (not an empty line) for values.
std::optional<QString> MemberReleaseLine(const QString& sMember, const vb::Variant& vType);
// sTarget = m<sMember>, with Set for an object and the IsObject choice for a Variant.
QString GetFromMemberLine(const QString& sTarget, const QString& sMember, const vb::Variant& vType);

// "Private m" and a member's declaration (its name and " As " type).
QString PrivateMemberDeclaration(const QString& sMemberAsEx);

// The copy lines below give a comment instead for a record of the project or an array of them, which
// cannot pass through a Variant.
// The n-th Case of CopyItemValue returning a class member: Case 3: CopyItemValue = mName.
QString CopyItemValueCaseLine(int32_t nNumber, const QString& sMember, const vb::Variant& vType);
// The n-th copy line of CopyFrom reading a class member from the original: mName = .CopyItemValue(3),
// with record index 0 for the list kinds; none for kind 8.
std::optional<QString> CopyMemberFromOriginalLine(int32_t nNumber, const QString& sMember,
                                                  const vb::Variant& vType, ClassType nClassType);
// The n-th Case of CopyItemValue returning a field of record Index.
QString CopyItemValueDataCaseLine(int32_t nNumber, const QString& sField, const vb::Variant& vType);
// The n-th copy line of CopyFrom reading a field of record Index from the original.
QString CopyDataFromOriginalLine(int32_t nNumber, const QString& sField, const vb::Variant& vType);

// The call of the generated class's DoRaiseError: On Error GoTo 0: DoRaiseError 28500,
// ClassName & "::Key", err28500 & "Index = " & CStr(Index); the last part only when sExtra is not
// empty. DoRaiseError raises in a called Sub, so the error goes to the calling procedure's handler
// first: switching that handler off on the same line lets the error reach the caller with its own
// number, also where the raise stands in a one-line If.
QString RaiseErrorLine(const QString& sErrNumber, const QString& sProcedure, const QString& sMessage,
                       const QString& sExtra);

// The text of a key or position held in a Variant, for an error message: empty for a value that has
// no text (an object, an array, Null, an error value), so that building the message never raises an
// error of its own in place of the one meant. Only built-in functions, which every module has.
QString IndexTextExpression(const QString& sVariant);

// The ElseIf branch for the numeric VarTypes other than the key's own.
QString NumericVarTypeBranchLine(const QString& sKeyType, const QString& sSuffix = QString());
// If Exists(<vKeyIndex converted to the key type>, Index) Then, and the same with Not.
QString ExistsTestLine(const QString& sKeyType, const QString& sSuffix = QString());
QString NotExistsTestLine(const QString& sKeyType, const QString& sSuffix = QString());
// The test of Add for a given key. IsMissing works on Variants only, so an omitted optional String
// key is told by its null string pointer (as is vbNullString or a String never assigned); keys of
// other types keep IsMissing.
QString KeyGivenTestLine(const QString& sKeyType);
// The same test in the Add of a hashed collection, where an empty String key is no key either. A key of
// another type is always given: an omitted one is its zero.
QString HashedKeyGivenTestLine(const QString& sKeyType);
// The comment that stands for a record of the project, or an array of them, where its value would pass
// through a Variant (the copy and the property-bag sections), or nothing for a value of any other type.
std::optional<QString> RecordThroughVariantLine(const QString& sField, const vb::Variant& vType);
// The three lines of HashCodeCalc that depend on the key's type: its declarations, the length of the
// key's text and the copy of its characters. A String key is read where it stands; a key of another
// type is hashed through its text held in a String of the procedure's own, since Len and StrPtr of the
// key itself would give the size of the number and the address of a temporary text of it.
QString HashKeyDimLine(const QString& sKeyType);
QString HashKeyLengthLine(const QString& sKeyType);
QString HashKeyCopyLine(const QString& sKeyType);
// If nVarType = <the type's constant> Then.
QString VarTypeTestLine(const vb::Variant& vType, const QString& sSuffix = QString());
// Index = the expression (Key when empty), through CLng for a Long key.
QString IndexFromKeyLine(const QString& sKeyType, const QString& sExpression);
// Index = vKeyIndex, through CLng for a Long key.
QString IndexFromKeyIndexLine(const QString& sKeyType);

// The conversion function of the type applied to the expression, which is bracketed in place (the
// caller's variable keeps the brackets). Code 0 is reported in a message box and leaves the
// expression as it was.
QString modStdConvert(const vb::Variant& vType, QString& sExpression);

// One step of the generated binary search: 11 lines at nTabs and nTabs + 1, acting on the compare
// expression sCompare being sFound, sAbove (search above SearchPos) or the remaining sBelow.
void WriteBinarySearchStep(CodeRows::ICodeSink& oCodeLines, const QString& sCompare, const QString& sFound,
                           const QString& sAbove, const QString& sBelow, int32_t nTabs);

// The lines of a scan loop around the one that takes the sought object's address, which only an object
// writes: the title before it, the address line, and the first line after it.
QString ScanLoopTitleLine();
QString ScanLoopObjectAddressLine(const QString& sObject);
QString ScanLoopStartLine();

// The generated linear scan of the records sStart to sEnd for a record whose field sField equals (or,
// with bNotEqual, differs from) the variable of the same name, between ScanEq or ScanNotEq markers.
// On a match it sets sIndexVar to the position and writes sFoundLine, each only when not empty.
void WriteScanLoop(CodeRows::ICodeSink& oCodeLines, const QString& sField, const QString& sObject,
                   modVexlaneMain::TypeCode nVarType, const QString& sFoundLine, const QString& sIndexVar,
                   const QString& sPosVar, const QString& sStart, const QString& sEnd, bool bNotEqual,
                   int32_t nTabs);

// Inserts the text as line Line of the target and returns Line + 1, so that a caller that keeps the
// result writes one line below the other.
int32_t InsertCodeLine(vb::ILineTarget& oTarget, int32_t Line, const QString& sText);

} // namespace modVXCode
