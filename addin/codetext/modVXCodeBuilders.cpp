/*
 * Produces single lines and short runs of generated Basic code for record fields and member
 * variables: compare tests, assignments, clears, releases, copies, error raises, key handling and
 * scan loops. Each line picks one of four wordings from a TypeForms table by the TypeClass of its
 * type, then fills {Field}, {Value}, {Line} or {Target} through CodeRows::Expand. Project records
 * and arrays are first turned aside into comment lines or Erase. The multi-line writers emit
 * CodeRows tables to a sink, and the scan loop wraps its compare line in a marked section.
 */
#include "addin/codetext/modVXCodeBuilders.h"

#include "addin/codetext/CodeRows.h"
#include "addin/codetext/modVXCode.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "platform/runtime/LineTarget.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Variant.h"

#include <string_view>

using modVexlaneMain::TypeCode;

namespace modVXCode {
namespace {

using CodeRows::CodeRow;
using CodeRows::Expand;

// The wording of one line for each class of type, in the order Variant, object, String, plain value.
struct TypeForms {
    std::string_view variant;
    std::string_view object;
    std::string_view string;
    std::string_view value;
};

// Maps a TypeClass to its field of the table; the Value class, and any value the switch does not
// name, give the value form.
std::string_view FormOf(const TypeForms& forms, TypeClass typeClass) {
    switch (typeClass) {
    case TypeClass::Variant:
        return forms.variant;
    case TypeClass::Object:
        return forms.object;
    case TypeClass::String:
        return forms.string;
    case TypeClass::Value:
        break;
    }
    return forms.value;
}

// Objects are compared by address: the object form ignores {Value} and uses an nObjPtr local set
// before the test, as the scan loop does with ObjPtr of the object.
constexpr TypeForms kMatchTest = {
    "If (VX_CompareVariant({Field}, {Value}, mCompare, 0)) = 0 Then",
    "If ObjPtr({Field}) = nObjPtr Then",
    "If (StrComp({Field}, {Value}, mCompare)) = 0 Then",
    "If {Field} = {Value} Then",
};
constexpr TypeForms kMismatchTest = {
    "If (VX_CompareVariant({Field}, {Value}, mCompare, 0)) <> 0 Then",
    "If ObjPtr({Field}) <> nObjPtr Then",
    "If (StrComp({Field}, {Value}, mCompare)) <> 0 Then",
    "If {Field} <> {Value} Then",
};
// {Line} is the plain assignment of {Value}.
constexpr TypeForms kAssign = {
    "If IsObject({Value}) Then Set {Line} Else {Line}",
    "Set {Line}",
    "{Line}",
    "{Line}",
};
// For the field "mName": a Variant gives "DoVariantNull mName", an object "Set mName = Nothing", a
// String "mName = vbNullString", and any other value "mName = 0".
constexpr TypeForms kClear = {
    "DoVariantNull {Field}",
    "Set {Field} = Nothing",
    "{Field} = vbNullString",
    "{Field} = 0",
};
// String and plain-value fields hold nothing to release, so they get the placeholder comment line
// instead of code.
constexpr TypeForms kDataArrRelease = {
    "If IsObject({Field}) Then Set {Field} = Nothing",
    "Set {Field} = Nothing",
    "'//Warning - DO NOT Remove - Vexlane ItemNullPlaceHolder",
    "'//Warning - DO NOT Remove - Vexlane ItemNullPlaceHolder",
};
// Keeps the placeholder text here identical to kItemNullPlaceHolder; the build fails if the two
// differ.
static_assert(kDataArrRelease.string == kItemNullPlaceHolder &&
              kDataArrRelease.value == kItemNullPlaceHolder);
// For a Variant field both Set and plain assignment are written, and IsObject on the field chooses
// between them at run time.
constexpr TypeForms kAssignFromField = {
    "If IsObject({Field}) Then Set {Target} = {Field} Else {Target} = {Field}",
    "Set {Target} = {Field}",
    "{Target} = {Field}",
    "{Target} = {Field}",
};
// {Line} is the plain assignment of {Field} to the target.
constexpr TypeForms kGetFromMember = {
    "If IsObject({Field}) Then Set {Line} Else {Line}",
    "Set {Line}",
    "{Line}",
    "{Line}",
};

// clang-format off
constexpr CodeRow kBinarySearchStep[] = {
    {0, "If {Compare} = {Found} then"},
    {0, "'We've found it! Stop the loop and remember SearchPos."},
    {1, "fFound = True"},
    {1, "Exit Do"},
    {0, "ElseIf {Compare} = {Above} then"},
    {0, "'Narrow the search to the items above SearchPos"},
    {1, "nLBound = SearchPos + 1"},
    {0, "Else '{Compare} = {Below} then"},
    {0, "'Narrow the search to the items below SearchPos"},
    {1, "nUBound = SearchPos - 1"},
    {0, "End if"},
};

constexpr CodeRow kScanLoopTitle[] = {
    {0, "'Scan the List for a match starting at StartPos"},
};
constexpr CodeRow kScanLoopObjectAddress[] = {
    {0, "nObjPtr = ObjPtr({Object})"},
};
// Index starts at mCount + 1, one past the last item, before the loop runs from {Start} to {End}
// inclusive.
constexpr CodeRow kScanLoopStart[] = {
    {0, "'Find first instances of Item in List between StartPos and EndPos, inclusive"},
    {0, "{Pos} = {Start}"},
    {0, "Index = mCount + 1"},
    {0, "Do Until {Pos} > {End}"},
};
constexpr CodeRow kScanLoopMatchComment[] = {
    {2, "'get out of loop if items were sorted in List"},
};
constexpr CodeRow kScanLoopIndex[] = {
    {2, "{IndexVar} = {Pos}"},
};
constexpr CodeRow kScanLoopFound[] = {
    {2, "{FoundLine}"},
};
// A match leaves with exit do; otherwise the position advances by one, so items are tried in
// ascending order.
constexpr CodeRow kScanLoopEnd[] = {
    {2, "exit do"},
    {1, "End If"},
    {1, "{Pos} = {Pos} + 1"},
    {0, "Loop"},
};
// clang-format on

TypeCode CodeOf(const vb::Variant& vType) {
    // A name text is resolved through modVarType; any other Variant is taken as a numeric code.
    if (const QString* text = vType.asString())
        return modVexlaneMain::modVarType(*text);
    return static_cast<TypeCode>(vType.toLong());
}

TypeClass ClassOf(const vb::Variant& vType) {
    return TypeClassOf(CodeOf(vType));
}

// An array is emptied with Erase; a record of the project has no empty value to assign, so its fields
// keep theirs. Every other type takes the clear form of its class.
QString ClearLine(const QString& sField, const vb::Variant& vType) {
    // The array test comes before the record test, so a code that passes IsArrayType always gets
    // Erase.
    const TypeCode code = CodeOf(vType);
    if (modVexlaneMain::IsArrayType(code))
        return QStringLiteral("Erase ") + sField;
    if (code == TypeCode::ProjectRecord)
        return u'\'' + sField + QStringLiteral(" holds a record: its fields keep their values");
    return Expand(FormOf(kClear, TypeClassOf(code)), {{"Field", sField}});
}

// A record of the project, or an array of them, cannot pass through CopyItemValue's Variant, so its
// copy line says so instead of failing to compile.
std::optional<QString> RecordCopyLine(const QString& sField, const vb::Variant& vType) {
    // An empty result tells the caller to write its normal copy line.
    if (!modVexlaneMain::IsProjectRecordCode(CodeOf(vType)))
        return std::nullopt;
    return u'\'' + sField + QStringLiteral(" holds a record, which is not copied through a Variant");
}

QString FieldOf(const QString& sIndex, const QString& sField) {
    // For sIndex "Index" and sField "Name", this gives "DataArr(Index).Name".
    return QStringLiteral("DataArr(") + sIndex + QStringLiteral(").") + sField;
}

QString AssignLine(const QString& sTarget, const QString& sValue, TypeClass typeClass) {
    // For a Variant, "x = v" becomes "If IsObject(v) Then Set x = v Else x = v"; an object gets
    // "Set x = v".
    const QString line = sTarget + QStringLiteral(" = ") + sValue;
    return Expand(FormOf(kAssign, typeClass), {{"Value", sValue}, {"Line", line}});
}

QString WithSuffix(QString sLine, const QString& sSuffix) {
    // A blank or empty suffix adds nothing; any other suffix is trimmed and joined with one space,
    // so "If a Then" with " 'note " gives "If a Then 'note".
    const QString suffix = sSuffix.trimmed();
    if (!suffix.isEmpty())
        sLine += u' ' + suffix;
    return sLine;
}

bool IsLongKey(const QString& sKeyType) {
    return modVexlaneMain::modVarType(sKeyType) == TypeCode::Long;
}

QString ExistsCall(const QString& sOpening, const QString& sKeyType, const QString& sSuffix) {
    const TypeCode code = modVexlaneMain::modVarType(sKeyType);
    QString sKey = QStringLiteral("vKeyIndex");
    // A key is never an object in practice; should one be, Exists looks it up by its address.
    const QString converted = TypeClassOf(code) == TypeClass::Object
                                  ? QStringLiteral("ObjPtr(vKeyIndex)")
                                  : modStdConvert(vb::Variant(int32_t(code)), sKey);
    return WithSuffix(sOpening + converted + QStringLiteral(", Index) Then"), sSuffix);
}

QString ConversionFunction(TypeCode code) {
    switch (code) {
    case TypeCode::Integer:
        return QStringLiteral("CInt");
    case TypeCode::Long:
        return QStringLiteral("CLng");
    case TypeCode::Single:
        return QStringLiteral("CSng");
    case TypeCode::Double:
        return QStringLiteral("CDbl");
    case TypeCode::Currency:
        return QStringLiteral("CCur");
    case TypeCode::Date:
        return QStringLiteral("CDate");
    case TypeCode::String:
        return QStringLiteral("CStr");
    case TypeCode::Boolean:
        return QStringLiteral("CBool");
    case TypeCode::Variant:
        return QStringLiteral("CVar");
    case TypeCode::Byte:
        return QStringLiteral("CByte");
    default:
        // Types with no conversion here give the empty text, so modStdConvert then returns only
        // the parenthesized expression.
        return QString();
    }
}

} // namespace

// The bound is written as given, and the element type is the class name with "Udt" appended:
// ("Foo", "mCount", 1, true) gives a tab, then "ReDim Preserve DataArr(1 To mCount) as FooUdt".
QString ReDimDataArrLine(const QString& sClassName, const QString& sBound, int32_t nTabs, bool bPreserve) {
    const QString redim =
        bPreserve ? QStringLiteral("ReDim Preserve DataArr(1 To ") : QStringLiteral("ReDim  DataArr(1 To ");
    return CodeRows::Indented(nTabs,
                              redim + sBound + QStringLiteral(") as ") + sClassName + QStringLiteral("Udt"));
}

QString MatchTestLine(const QString& sPrefix, const QString& sField, const QString& sValue,
                      const vb::Variant& vType) {
    // sPrefix names the record, for example "DataArr(i)", and the field is joined to it with a dot
    // before the form is filled.
    return Expand(FormOf(kMatchTest, ClassOf(vType)),
                  {{"Field", sPrefix + u'.' + sField}, {"Value", sValue}});
}

QString MismatchTestLine(const QString& sPrefix, const QString& sField, const QString& sValue,
                         const vb::Variant& vType) {
    return Expand(FormOf(kMismatchTest, ClassOf(vType)),
                  {{"Field", sPrefix + u'.' + sField}, {"Value", sValue}});
}

QString DataArrAssignLine(const QString& sIndex, const QString& sField, const QString& sValue,
                          const vb::Variant& vType) {
    return AssignLine(FieldOf(sIndex, sField), sValue, ClassOf(vType));
}

QString DataArrClearLine(const QString& sIndex, const QString& sField, const vb::Variant& vType) {
    return ClearLine(FieldOf(sIndex, sField), vType);
}

QString DataArrReleaseLine(const QString& sIndex, const QString& sField, const vb::Variant& vType) {
    return Expand(FormOf(kDataArrRelease, ClassOf(vType)), {{"Field", FieldOf(sIndex, sField)}});
}

QString AssignFromDataArrLine(const QString& sTarget, const QString& sIndex, const QString& sField,
                              const vb::Variant& vType) {
    return Expand(FormOf(kAssignFromField, ClassOf(vType)),
                  {{"Field", FieldOf(sIndex, sField)}, {"Target", sTarget}});
}

// Member lines address the private field, which is the member name with "m" in front, matching
// PrivateMemberDeclaration.
QString MemberAssignLine(const QString& sMember, const QString& sValue, const vb::Variant& vType) {
    return AssignLine(u'm' + sMember, sValue, ClassOf(vType));
}

QString MemberClearLine(const QString& sMember, const vb::Variant& vType) {
    return ClearLine(u'm' + sMember, vType);
}

std::optional<QString> MemberReleaseLine(const QString& sMember, const vb::Variant& vType) {
    const TypeClass typeClass = ClassOf(vType);
    // Strings and plain values hold no reference, so no release line is produced at all, rather
    // than the placeholder comment that the data-array form uses.
    if (typeClass == TypeClass::String || typeClass == TypeClass::Value)
        return std::nullopt;
    return Expand(FormOf(kDataArrRelease, typeClass), {{"Field", u'm' + sMember}});
}

QString GetFromMemberLine(const QString& sTarget, const QString& sMember, const vb::Variant& vType) {
    // For a Variant member "Item" read into "CopyItemValue", this gives "If IsObject(mItem) Then
    // Set CopyItemValue = mItem Else CopyItemValue = mItem".
    const QString field = u'm' + sMember;
    return Expand(FormOf(kGetFromMember, ClassOf(vType)),
                  {{"Field", field}, {"Line", sTarget + QStringLiteral(" = ") + field}});
}

QString PrivateMemberDeclaration(const QString& sMemberAsEx) {
    return QStringLiteral("Private m") + sMemberAsEx;
}

QString CopyItemValueCaseLine(int32_t nNumber, const QString& sMember, const vb::Variant& vType) {
    // A record member yields its comment line in place of a Case line, so that member's number
    // gets no Case.
    if (const auto record = RecordCopyLine(u'm' + sMember, vType))
        return *record;
    return QStringLiteral("Case ") + QString::number(nNumber) + QStringLiteral(": ") +
           GetFromMemberLine(QStringLiteral("CopyItemValue"), sMember, vType);
}

std::optional<QString> CopyMemberFromOriginalLine(int32_t nNumber, const QString& sMember,
                                                  const vb::Variant& vType, ClassType nClassType) {
    // The platform's PropertyBag kind gets no copy line.
    if (nClassType == ClassType::PropertyBag)
        return std::nullopt;
    if (const auto record = RecordCopyLine(u'm' + sMember, vType))
        return record;
    // List kinds pass a 0 before the member number: member 3 of a list reads ".CopyItemValue(0,
    // 3)", while other kinds read ".CopyItemValue(3)".
    const QString index = IsListKind(nClassType) ? QStringLiteral("0, ") : QString();
    return MemberAssignLine(
        sMember, QStringLiteral(".CopyItemValue(") + index + QString::number(nNumber) + u')', vType);
}

QString CopyItemValueDataCaseLine(int32_t nNumber, const QString& sField, const vb::Variant& vType) {
    if (const auto record = RecordCopyLine(FieldOf(QStringLiteral("Index"), sField), vType))
        return *record;
    // Reads the field of the record at Index; for a String field numbered 2 this gives "Case 2:
    // CopyItemValue = DataArr(Index).Name".
    return QStringLiteral("Case ") + QString::number(nNumber) + QStringLiteral(": ") +
           AssignFromDataArrLine(QStringLiteral("CopyItemValue"), QStringLiteral("Index"), sField, vType);
}

QString CopyDataFromOriginalLine(int32_t nNumber, const QString& sField, const vb::Variant& vType) {
    if (const auto record = RecordCopyLine(FieldOf(QStringLiteral("Index"), sField), vType))
        return *record;
    // Copies from the same item and field number of the original, for example "DataArr(Index).Name
    // = .CopyItemValue(Index, 2)".
    return DataArrAssignLine(QStringLiteral("Index"), sField,
                             QStringLiteral(".CopyItemValue(Index, ") + QString::number(nNumber) + u')',
                             vType);
}

QString RaiseErrorLine(const QString& sErrNumber, const QString& sProcedure, const QString& sMessage,
                       const QString& sExtra) {
    // For ("5", "Add", "Bad key", "") the text is: On Error GoTo 0: DoRaiseError 5, ClassName &
    // "::Add", err5 & "Bad key".
    QString line = QStringLiteral("On Error GoTo 0: DoRaiseError ") + sErrNumber +
                   QStringLiteral(", ClassName & \"::") + sProcedure + QStringLiteral("\", err") +
                   sErrNumber + QStringLiteral(" & \"") + sMessage + u'"';
    // sExtra is appended as a further concatenated expression and is not quoted.
    if (!sExtra.isEmpty())
        line += QStringLiteral(" & ") + sExtra;
    return line;
}

QString IndexTextExpression(const QString& sVariant) {
    // Objects, arrays, Null and error values give the empty string; any other value is returned as
    // it is.
    return QStringLiteral("IIf(IsObject(%1) Or IsArray(%1) Or IsNull(%1) Or IsError(%1), \"\", %1)")
        .arg(sVariant);
}

QString NumericVarTypeBranchLine(const QString& sKeyType, const QString& sSuffix) {
    // With a Long key, the branch tests Double, Single and Currency; with any other key type, it
    // tests Long and Integer.
    return WithSuffix(
        IsLongKey(sKeyType)
            ? QStringLiteral(
                  "ElseIf nVarType = vbDouble or nVarType = vbSingle or nVarType = vbCurrency Then")
            : QStringLiteral("ElseIf nVarType = vbLong or nVarType = vbInteger Then"),
        sSuffix);
}

QString ExistsTestLine(const QString& sKeyType, const QString& sSuffix) {
    return ExistsCall(QStringLiteral("If Exists("), sKeyType, sSuffix);
}

QString KeyGivenTestLine(const QString& sKeyType) {
    // A String key counts as given when its string pointer is nonzero; any other type relies on
    // IsMissing to detect an omitted Optional.
    if (modVexlaneMain::modVarType(sKeyType) == TypeCode::String)
        return QStringLiteral("If StrPtr(Key) <> 0 Then");
    return QStringLiteral("If Not IsMissing(Key) Then");
}

std::optional<QString> RecordThroughVariantLine(const QString& sField, const vb::Variant& vType) {
    return RecordCopyLine(sField, vType);
}

static bool IsStringKey(const QString& sKeyType) {
    return modVexlaneMain::modVarType(sKeyType) == TypeCode::String;
}

QString HashedKeyGivenTestLine(const QString& sKeyType) {
    // Hashed lists also treat an empty String key as not given, which a StrPtr test alone would
    // not catch.
    return IsStringKey(sKeyType) ? QStringLiteral("If Len(Key) > 0 Then") : KeyGivenTestLine(sKeyType);
}

QString HashKeyDimLine(const QString& sKeyType) {
    const QString locals = QStringLiteral("Dim strLen As Long, nHashCode As Long, i As Long");
    // A non-String key needs the extra sKey local, which HashKeyLengthLine fills by assigning the
    // key to text.
    return IsStringKey(sKeyType) ? locals : locals + QStringLiteral(", sKey As String");
}

QString HashKeyLengthLine(const QString& sKeyType) {
    return IsStringKey(sKeyType) ? QStringLiteral("strLen = Len(Key)")
                                 : QStringLiteral("sKey = Key: strLen = Len(sKey)");
}

QString HashKeyCopyLine(const QString& sKeyType) {
    // Copies strLen * 2 bytes, two bytes per character, from the key text into Buffer starting at
    // its first element.
    return QStringLiteral("VX_CopyMemory ByVal VarPtr(Buffer(1)), ByVal StrPtr(%1), strLen * 2")
        .arg(IsStringKey(sKeyType) ? QStringLiteral("Key") : QStringLiteral("sKey"));
}

QString NotExistsTestLine(const QString& sKeyType, const QString& sSuffix) {
    return ExistsCall(QStringLiteral("If Not Exists("), sKeyType, sSuffix);
}

QString VarTypeTestLine(const vb::Variant& vType, const QString& sSuffix) {
    return WithSuffix(QStringLiteral("If nVarType = ") + modVexlaneMain::vbVarTypeString(vType) +
                          QStringLiteral(" Then"),
                      sSuffix);
}

QString IndexFromKeyLine(const QString& sKeyType, const QString& sExpression) {
    // An empty expression defaults to Key, and a Long key type wraps it in CLng, giving "Index =
    // CLng(Key)".
    const QString expression = sExpression.isEmpty() ? QStringLiteral("Key") : sExpression;
    if (IsLongKey(sKeyType))
        return QStringLiteral("Index = CLng(") + expression + u')';
    return QStringLiteral("Index = ") + expression;
}

QString IndexFromKeyIndexLine(const QString& sKeyType) {
    return IsLongKey(sKeyType) ? QStringLiteral("Index = CLng(vKeyIndex)")
                               : QStringLiteral("Index = vKeyIndex");
}

QString modStdConvert(const vb::Variant& vType, QString& sExpression) {
    const TypeCode code = CodeOf(vType);
    // The Empty code is reported, and sExpression is returned untouched and without parentheses.
    if (code == TypeCode::Empty) {
        vb::MsgBox(QStringLiteral("Function modStdConvert\r\n\r\nNo Variable Specified"), vb::vbOKOnly);
        return sExpression;
    }
    // sExpression is rewritten in place to its parenthesized form, so the caller's variable
    // changes too; an empty one stays empty and the result is the bare function name.
    if (!sExpression.isEmpty())
        sExpression = u'(' + sExpression + u')';
    return ConversionFunction(code) + sExpression;
}

void WriteBinarySearchStep(CodeRows::ICodeSink& oCodeLines, const QString& sCompare, const QString& sFound,
                           const QString& sAbove, const QString& sBelow, int32_t nTabs) {
    // Each row of the step is indented by nTabs more than the tabs given in its table.
    CodeRows::Emit(oCodeLines, kBinarySearchStep,
                   {{"Compare", sCompare}, {"Found", sFound}, {"Above", sAbove}, {"Below", sBelow}}, nTabs);
}

QString ScanLoopTitleLine() {
    // Returns the first row's text only, without its indent.
    return CodeRows::Expand(kScanLoopTitle[0].text, {});
}

QString ScanLoopObjectAddressLine(const QString& sObject) {
    return CodeRows::Expand(kScanLoopObjectAddress[0].text, {{"Object", sObject}});
}

QString ScanLoopStartLine() {
    return CodeRows::Expand(kScanLoopStart[0].text, {});
}

void WriteScanLoop(CodeRows::ICodeSink& oCodeLines, const QString& sField, const QString& sObject,
                   TypeCode nVarType, const QString& sFoundLine, const QString& sIndexVar,
                   const QString& sPosVar, const QString& sStart, const QString& sEnd, bool bNotEqual,
                   int32_t nTabs) {
    const CodeRows::Values values = {{"Object", sObject}, {"Pos", sPosVar},        {"Start", sStart},
                                     {"End", sEnd},       {"IndexVar", sIndexVar}, {"FoundLine", sFoundLine}};
    CodeRows::Emit(oCodeLines, kScanLoopTitle, values, nTabs);
    // Only an object type needs nObjPtr, which the object form of the match test compares against.
    if (TypeClassOf(nVarType) == TypeClass::Object)
        CodeRows::Emit(oCodeLines, kScanLoopObjectAddress, values, nTabs);
    CodeRows::Emit(oCodeLines, kScanLoopStart, values, nTabs);
    {
        // The guard writes the section's start marker here and its end marker when the block
        // closes, so the marked section holds exactly the one test line.
        const auto marks = MarkSection(oCodeLines, bNotEqual ? Section::ScanNotEq : Section::ScanEq, nTabs);
        const QString record = QStringLiteral("DataArr(") + sPosVar + u')';
        const vb::Variant type(static_cast<int32_t>(nVarType));
        // The field is compared with a value of the same name: for a plain type and sPosVar
        // "nPos", this gives "If DataArr(nPos).Name = Name Then".
        oCodeLines.pTxt(nTabs, bNotEqual ? MismatchTestLine(record, sField, sField, type)
                                         : MatchTestLine(record, sField, sField, type));
    }
    CodeRows::Emit(oCodeLines, kScanLoopMatchComment, values, nTabs);
    // An empty sIndexVar or sFoundLine leaves out its row, so the match branch may hold only the
    // comment and exit do.
    if (!sIndexVar.isEmpty())
        CodeRows::Emit(oCodeLines, kScanLoopIndex, values, nTabs);
    if (!sFoundLine.isEmpty())
        CodeRows::Emit(oCodeLines, kScanLoopFound, values, nTabs);
    CodeRows::Emit(oCodeLines, kScanLoopEnd, values, nTabs);
}

int32_t InsertCodeLine(vb::ILineTarget& oTarget, int32_t Line, const QString& sText) {
    // Returns the line after the inserted one, so that calls can be chained down a target.
    oTarget.InsertLines(Line, sText);
    return Line + 1;
}

} // namespace modVXCode
