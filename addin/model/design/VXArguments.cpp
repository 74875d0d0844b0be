#include "addin/model/design/VXArguments.h"

#include "addin/codetext/modVXCode.h"
#include "addin/codetext/modVexlaneUtility.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/modVexlaneMain.h"
#include "addin/model/writing/modVXCodeComponent.h"

#include <QVarLengthArray>
#include <vector>

using modVexlaneUtility::StripTypeMarks;

namespace {

constexpr VXSortField<VXArgumentsRecord> kSortFields[] = {
    VXField<&VXArgumentsRecord::Key>("key"),
    VXField<&VXArgumentsRecord::Item>("item"),
    VXField<&VXArgumentsRecord::Default>("default"),
    VXField<&VXArgumentsRecord::AsArray>("asarray"),
    VXField<&VXArgumentsRecord::AsByVal>("asbyval"),
    VXField<&VXArgumentsRecord::AsOptional>("asoptional"),
    VXField<&VXArgumentsRecord::AsParamArray>("asparamarray"),
};

constexpr VXKeyedListOptions<VXArgumentsRecord> kOptions{.Compare = 1,
                                                         .Descending = false,
                                                         .Sorted = false,
                                                         .Unique = true,
                                                         .CopyKeySort = VXCopyKeySort::BeforeCopy,
                                                         .SortFields = kSortFields};

const QString kArrayMark = QStringLiteral("()");

// A text that holds "()" is an array; the marks themselves are not stored, not even one that taking
// another out leaves behind ("a(())"), so that a name prints back as it reads.
int16_t TakeArrayMark(QString& text) {
    if (!text.contains(kArrayMark))
        return 0;
    while (text.contains(kArrayMark))
        text = modVexlaneUtility::ReplaceText(text, kArrayMark, QString());
    return 1;
}

Qt::CaseSensitivity SensitivityOf(vb::CompareMethod mode) {
    return mode == vb::CompareMethod::Binary ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// The keyword, bare or with the "*" mark of a required argument in front.
bool IsKeyword(QStringView token, const char* keyword, vb::CompareMethod mode) {
    const QLatin1String bare(keyword);
    if (token.startsWith(u'*'))
        token = token.sliced(1);
    return token.compare(bare, SensitivityOf(mode)) == 0;
}

// The end of the string or date literal that opens at `at` (the position after its closing mark), or
// -1 when the text never closes it. A doubled quote inside a string is a quote, not its end.
qsizetype LiteralEnd(QStringView text, qsizetype at) {
    if (text[at] == u'#')
        return modVexlaneUtility::DateLiteralEnd(text, at);
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        if (text[i] != u'"')
            continue;
        if (i + 1 < text.size() && text[i + 1] == u'"') {
            ++i;
            continue;
        }
        return i + 1;
    }
    return -1;
}

// The words of one argument text. Blanks separate words; a word that follows a "=" and opens a
// string or date literal runs to the literal's end, blanks and commas included, so that a default such
// as "hello, world" or #1/1/2000 10:00:00 AM# stays one word. "()" outside literals marks an array and
// is taken out (a word that was nothing else is dropped). With bStopAtComma the scan ends after the
// first comma outside a literal, which is how a list is cut into its arguments.
struct ArgumentWords {
    // Views into the text, or into `unmarked` for a word whose array marks were taken out.
    QVarLengthArray<QStringView, 8> words;
    std::vector<QString> unmarked;
    int16_t asArray = 0;
};

// The words are added to `scanned`; only those that held an array mark are copied.
void ScanArgument(QStringView text, qsizetype& pos, bool bStopAtComma, ArgumentWords& scanned) {
    QStringView previous;
    const auto ends = [&](qsizetype at) {
        return at >= text.size() || text[at].isSpace() || (bStopAtComma && text[at] == u',');
    };
    while (pos < text.size()) {
        if (bStopAtComma && text[pos] == u',') {
            ++pos;
            break;
        }
        if (text[pos].isSpace()) {
            ++pos;
            continue;
        }
        const qsizetype start = pos;
        const bool afterEquals = previous == u"=";
        bool literal = false;
        if (afterEquals && (text[pos] == u'"' || text[pos] == u'#')) {
            const qsizetype end = LiteralEnd(text, pos);
            literal = end > 0;
            if (literal)
                pos = end;
        }
        while (!ends(pos))
            ++pos;
        QStringView word = text.sliced(start, pos - start);
        if (!literal && word.contains(kArrayMark)) {
            QString unmarked = word.toString();
            scanned.asArray = TakeArrayMark(unmarked);
            scanned.unmarked.push_back(std::move(unmarked));
            word = scanned.unmarked.back();
        }
        if (!word.isEmpty()) {
            previous = word;
            scanned.words.append(word);
        }
    }
}

// Calls `part` with each argument of a list, trimmed: the list cut at the commas that stand outside
// literal defaults.
template <class Part> void ForEachArgument(QStringView sArgs, Part part) {
    qsizetype pos = 0;
    ArgumentWords scanned;
    while (pos < sArgs.size()) {
        const qsizetype start = pos;
        scanned.words.clear();
        scanned.unmarked.clear();
        ScanArgument(sArgs, pos, true, scanned);
        const qsizetype end = pos > start && sArgs[pos - 1] == u',' ? pos - 1 : pos;
        part(sArgs.sliced(start, end - start).trimmed());
    }
}

// Whether a word can name an argument: no keyword, and a "?" only at its end (the placeholder mark).
bool IsArgumentName(QStringView word, vb::CompareMethod mode) {
    for (const char* keyword : {"paramarray", "optional", "byval", "byref"}) {
        if (IsKeyword(word, keyword, mode))
            return false;
    }
    const qsizetype mark = word.indexOf(u'?');
    return mark < 0 || mark == word.size() - 1;
}

} // namespace

VXArguments::VXArguments() : VXKeyedList(kOptions) {
    Clear();
}

int32_t VXArguments::AddItem(const QString& Item, const QString& Key, int16_t iByVal, int16_t iOptional,
                             int16_t iParamArray, int16_t iArray, const QString& sDefault, int32_t Index) {
    VXArgumentsRecord record;
    record.AsArray = iArray;
    record.AsByVal = iByVal;
    record.AsOptional = iOptional;
    record.AsParamArray = iParamArray;
    record.Default = sDefault;
    record.Item = Item;
    record.Key = Key;
    return AddRecordIgnoringErrors(std::move(record), Index);
}

int32_t VXArguments::AddRecordIgnoringErrors(VXArgumentsRecord record, int32_t Index) {
    try {
        return AddRecord(std::move(record), Index);
    } catch (const vb::Error&) {
        vb::Err().Clear();
        return 0;
    }
}

// The return-type record goes in even when an argument has the same key.
void VXArguments::AddAlways(VXArgumentsRecord record, int32_t Index) {
    Unique(false);
    AddRecordIgnoringErrors(std::move(record), Index);
    Unique(true);
}

void VXArguments::CopyFrom(const VXArguments& oOriginal, bool bChanged) {
    VXKeyedList::CopyFrom(oOriginal, false);
    mHasReturn = oOriginal.mHasReturn;
    mMemberName = oOriginal.mMemberName;
    if (bChanged)
        Changed(true);
}

vb::Variant VXArguments::CopyItemValue(int32_t Index, int32_t ItemNumber) const {
    if (Index < 1) {
        switch (ItemNumber) {
        case 1:
            return vb::Variant(mChanged);
        case 2:
            return vb::Variant(mCompare);
        case 3:
            return vb::Variant(mDescending);
        case 4:
            return vb::Variant(mHasReturn);
        case 5:
            return vb::Variant(mMemberName);
        case 6:
            return vb::Variant(mSorted);
        case 7:
            return vb::Variant(mUnique);
        default:
            return vb::Variant();
        }
    }
    if (Index > mCount)
        return vb::Variant();
    const VXArgumentsRecord& record = RecordAt(Index);
    switch (ItemNumber) {
    case 1:
        return vb::Variant(record.AsArray);
    case 2:
        return vb::Variant(record.AsByVal);
    case 3:
        return vb::Variant(record.AsOptional);
    case 4:
        return vb::Variant(record.AsParamArray);
    case 5:
        return vb::Variant(record.Default);
    case 6:
        return vb::Variant(record.Item);
    case 7:
        return vb::Variant(record.Key);
    default:
        return vb::Variant();
    }
}

// Per-record accessors.

VXArgumentsRecord* VXArguments::RecordOf(const vb::Variant& vKeyIndex) {
    const int32_t Index = ResolveIndex(vKeyIndex);
    return Index > 0 ? &RecordAt(Index) : nullptr;
}

int16_t VXArguments::AsArray(const vb::Variant& vKeyIndex) {
    const VXArgumentsRecord* record = RecordOf(vKeyIndex);
    return record ? record->AsArray : 0;
}
void VXArguments::AsArray(const vb::Variant& vKeyIndex, int16_t value) {
    if (VXArgumentsRecord* record = RecordOf(vKeyIndex))
        record->AsArray = value;
}
int16_t VXArguments::AsByVal(const vb::Variant& vKeyIndex) {
    const VXArgumentsRecord* record = RecordOf(vKeyIndex);
    return record ? record->AsByVal : 0;
}
void VXArguments::AsByVal(const vb::Variant& vKeyIndex, int16_t value) {
    if (VXArgumentsRecord* record = RecordOf(vKeyIndex))
        record->AsByVal = value;
}
int16_t VXArguments::AsOptional(const vb::Variant& vKeyIndex) {
    const VXArgumentsRecord* record = RecordOf(vKeyIndex);
    return record ? record->AsOptional : 0;
}
void VXArguments::AsOptional(const vb::Variant& vKeyIndex, int16_t value) {
    if (VXArgumentsRecord* record = RecordOf(vKeyIndex))
        record->AsOptional = value;
}
int16_t VXArguments::AsParamArray(const vb::Variant& vKeyIndex) {
    const VXArgumentsRecord* record = RecordOf(vKeyIndex);
    return record ? record->AsParamArray : 0;
}
void VXArguments::AsParamArray(const vb::Variant& vKeyIndex, int16_t value) {
    if (VXArgumentsRecord* record = RecordOf(vKeyIndex))
        record->AsParamArray = value;
}
QString VXArguments::AsDefault(const vb::Variant& vKeyIndex) {
    const VXArgumentsRecord* record = RecordOf(vKeyIndex);
    return record ? record->Default : QString();
}
void VXArguments::AsDefault(const vb::Variant& vKeyIndex, const QString& value) {
    if (VXArgumentsRecord* record = RecordOf(vKeyIndex))
        record->Default = value;
}

// How the list differs from the shared design.

VXArguments::ItemType VXArguments::ItemOf(const VXArgumentsRecord& record) const {
    return record.AsArray > 0 ? record.Item + kArrayMark : record.Item;
}

void VXArguments::StoreItem(VXArgumentsRecord& record, ItemType NewItem) {
    record.AsArray = TakeArrayMark(NewItem);
    record.Item = std::move(NewItem);
}

void VXArguments::StoreKey(VXArgumentsRecord& record, const QString& NewKey) {
    QString key = NewKey;
    record.AsArray = TakeArrayMark(key);
    record.Key = key;
}

void VXArguments::RemovingAt(int32_t Index) {
    if (Index == mCount)
        mHasReturn = false;
}

void VXArguments::ChangedWritten() {
    if (const auto component = modVexlaneMain::ComponentFromPtr(mVXComponentPtr))
        component->Changed(true);
}

// Arguments and return type.

bool VXArguments::HasArguments() {
    return HasReturn() ? mCount > 1 : mCount > 0;
}

bool VXArguments::HasReturn() {
    if (mCount == 0)
        mHasReturn = false;
    return mHasReturn;
}

// A list without a return holds no return record: one left behind would be printed as a last argument
// without a name.
void VXArguments::HasReturn(bool bHasReturn) {
    if (!bHasReturn && HasReturn())
        RemoveAt(mCount);
    mHasReturn = bHasReturn && mCount != 0;
}

// Keywords, name, type and default, in that order. The default is one word: a literal whole, anything
// else up to its first blank. A name or type that holds "=" (a default written without blanks) has no
// default of its own, since the declaration printed from it could not show one.
VXArgumentsRecord VXArguments::ParseArgument(QStringView sText) const {
    VXArgumentsRecord parsed;
    const QStringView text = sText.trimmed();
    qsizetype pos = 0;
    ArgumentWords scanned;
    ScanArgument(text, pos, false, scanned);
    const auto& words = scanned.words;
    const qsizetype count = words.size();
    if (count == 0)
        return parsed;
    parsed.AsArray = scanned.asArray;
    const vb::CompareMethod mode = Mode();
    qsizetype i = 0;
    if (IsKeyword(words[0], "paramarray", mode)) {
        parsed.AsArray = 1;
        parsed.AsParamArray = 1;
        ++i;
    }
    if (i < count && IsKeyword(words[i], "optional", mode)) {
        parsed.AsOptional = 1;
        parsed.AsParamArray = 0;
        ++i;
    }
    if (i < count && IsKeyword(words[i], "byval", mode)) {
        parsed.AsByVal = 1;
        parsed.AsParamArray = 0;
        ++i;
    } else if (i < count && IsKeyword(words[i], "byref", mode)) {
        parsed.AsParamArray = 0;
        ++i;
    }
    if (i >= count || !IsArgumentName(words[i], mode))
        return parsed;
    parsed.Key = words[i++].toString();
    if (i < count && words[i].compare(QLatin1String("as"), SensitivityOf(mode)) == 0) {
        if (++i >= count)
            return parsed;
        parsed.Item = words[i++].toString();
    }
    if (parsed.Key.contains(u'=') || parsed.Item.contains(u'='))
        return parsed;
    if (i + 1 < count && words[i] == u"=")
        parsed.Default = words[i + 1].toString();
    return parsed;
}

// A text without a name (blank, keywords only, or a keyword or stray "?" where the name belongs)
// declares nothing and adds no record.
void VXArguments::AddArgumentText(QStringView sText, int32_t Index) {
    VXArgumentsRecord parsed = ParseArgument(sText);
    if (parsed.Key.isEmpty() || Exists(parsed.Key))
        return;
    AddRecordIgnoringErrors(std::move(parsed), Index);
}

// A parameter array can only be the last argument, and only there is it printed; the arguments before
// it keep their array mark.
void VXArguments::Arguments(const QString& sNewArgs) {
    const bool keepReturn = HasReturn();
    const VXArgumentsRecord returnRecord = keepReturn ? RecordAt(mCount) : VXArgumentsRecord{};
    Clear();
    int32_t position = 0;
    ForEachArgument(sNewArgs, [&](QStringView part) { AddArgumentText(part, ++position); });
    for (int32_t i = 1; i < mCount; ++i)
        RecordAt(i).AsParamArray = 0;
    // At the end, also when an argument has the same key: the return record is always the last one.
    if (keepReturn) {
        AddAlways(returnRecord, mCount + 1);
        HasReturn(true);
    }
}

QString VXArguments::ArgumentText(int32_t Index, bool bExpanded) {
    const auto component = modVexlaneMain::ComponentFromPtr(mVXComponentPtr);
    if (!component || mCount == 0 || Index < 1 || Index > mCount)
        return QString();
    const VXArgumentsRecord record = RecordAt(Index);
    QString text;
    if (record.AsParamArray > 0 && Index == LastArgument())
        text = QStringLiteral("ParamArray ");
    if (record.AsOptional > 0)
        text = QStringLiteral("Optional ");
    QString declared;
    if (!record.Key.isEmpty()) {
        const int16_t arrayFlag = record.AsArray | record.AsParamArray;
        declared = bExpanded ? modVXCode::ArgumentDeclarationText(*component, mMemberName, record.Key,
                                                                  record.Item, arrayFlag)
                             : modVexlaneUtility::DecorateTypeName(record.Key, record.Item, arrayFlag);
    }
    // VB passes an array by reference only. The written declaration drops the model's ByVal there, which
    // comes back where the type stops being an array.
    if (record.AsByVal > 0 && !(bExpanded && modVXCode::DeclaresArray(declared)))
        text += QStringLiteral("ByVal ");
    text += declared;
    if (!text.contains(u'=') && !record.Default.isEmpty() && (bExpanded || record.AsOptional > 0))
        text += QStringLiteral(" = ") + record.Default;
    return text.trimmed();
}

QString VXArguments::Argument(int32_t Index) {
    return ArgumentText(Index, false);
}
QString VXArguments::ArgumentEx(int32_t Index) {
    return ArgumentText(Index, true);
}

QString VXArguments::Arguments() {
    QStringList texts;
    for (int32_t i = 1; i <= LastArgument(); ++i)
        texts << Argument(i);
    return texts.join(QStringLiteral(", ")).trimmed();
}

QString VXArguments::ArgumentsEx() {
    QStringList texts;
    for (int32_t i = 1; i <= LastArgument(); ++i)
        texts << ArgumentEx(i);
    return texts.join(QStringLiteral(", "));
}

QString VXArguments::Parameters() {
    QStringList names;
    for (int32_t i = 1; i <= LastArgument(); ++i)
        names << StripTypeMarks(RecordAt(i).Key);
    return names.join(QStringLiteral(", ")).trimmed();
}

void VXArguments::ReturnType(const QString& sReturnType) {
    if (HasReturn())
        RemoveAt(mCount);
    if (sReturnType.trimmed().size() < 3) {
        mHasReturn = false;
        return;
    }
    VXArgumentsRecord record;
    record.Item = sReturnType;
    if (sReturnType.contains(u'?'))
        record.Key = sReturnType;
    AddAlways(std::move(record), mCount + 1);
    HasReturn(true);
}

// A placeholder that names the owning member itself stands for the record's own type.
QString VXArguments::ChosenType(const VXArgumentsRecord& record) const {
    if (!record.Key.contains(u'?'))
        return record.Item;
    return StripTypeMarks(record.Key) != mMemberName ? record.Key : record.Item;
}

QString VXArguments::ReturnType() {
    if (!HasReturn())
        return QString();
    const VXArgumentsRecord& record = RecordAt(mCount);
    return record.AsArray > 0 ? ChosenType(record) + kArrayMark : ChosenType(record);
}

QString VXArguments::ResolvedType(int32_t Index, bool bAs) {
    const auto component = modVexlaneMain::ComponentFromPtr(mVXComponentPtr);
    if (!component || Index < 1 || Index > mCount)
        return QString();
    const VXArgumentsRecord& record = RecordAt(Index);
    return modVXCode::ResolveTypeText(*component, mMemberName, ChosenType(record), record.AsArray, bAs);
}

QString VXArguments::ReturnTypeEx(bool bAs) {
    return HasReturn() ? ResolvedType(mCount, bAs) : QString();
}
QString VXArguments::ReturnDataType(bool bAs) {
    return ReturnTypeEx(bAs);
}
QString VXArguments::ArgDataType(int32_t Index, bool bAs) {
    return ResolvedType(Index, bAs);
}

QStringList VXArguments::PlaceholderNames() const {
    QStringList names;
    for (int32_t i = 1; i <= mCount; ++i) {
        for (const QString& text : {RecordAt(i).Key, RecordAt(i).Item}) {
            const QString name = StripTypeMarks(text);
            if (text.contains(u'?') && name.compare(mMemberName, Qt::CaseInsensitive) != 0 &&
                !names.contains(name, Qt::CaseInsensitive))
                names << name;
        }
    }
    return names;
}

bool VXArguments::SameRecords(const VXArguments& oOther) const {
    if (mCount != oOther.mCount || (mCount > 0 && mHasReturn != oOther.mHasReturn))
        return false;
    for (int32_t i = 1; i <= mCount; ++i) {
        const VXArgumentsRecord& a = RecordAt(i);
        const VXArgumentsRecord& b = oOther.RecordAt(i);
        if (a.AsArray != b.AsArray || a.AsByVal != b.AsByVal || a.AsOptional != b.AsOptional ||
            a.AsParamArray != b.AsParamArray || a.Key != b.Key || a.Item != b.Item || a.Default != b.Default)
            return false;
    }
    return true;
}

bool VXArguments::Mentions(const QString& sName) const {
    for (int32_t i = 1; i <= mCount; ++i) {
        const VXArgumentsRecord& record = RecordAt(i);
        if (record.Key.contains(sName, Qt::CaseInsensitive) ||
            record.Item.contains(sName, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Placeholders of copied and read members.

void VXArguments::Interface_AddPrefix(const QString& sPrefix) {
    const auto component = modVexlaneMain::ComponentFromPtr(mVXComponentPtr);
    if (sPrefix.trimmed().isEmpty() || !component)
        return;
    QString prefix = sPrefix;
    if (modVexlaneUtility::InStrRevText(0, prefix, QStringLiteral("_")) != prefix.size())
        prefix += u'_';
    // The implementer's copy of the property a record's text names, where it holds one.
    const auto copyOf = [&](const QString& text) -> std::shared_ptr<VXMember> {
        if (text.isEmpty() || !component->Exists(prefix + StripTypeMarks(text)))
            return nullptr;
        const auto member = component->Item(prefix + StripTypeMarks(text));
        return member->MemberType() == MemberKind::Property ? member : nullptr;
    };
    for (int32_t i = 1; i <= mCount; ++i) {
        VXArgumentsRecord& record = RecordAt(i);
        // The type first, so that a placeholder type resolves through the copies below.
        if (record.Item.contains(u'?') && copyOf(record.Item))
            record.Item = prefix + StripTypeMarks(record.Item) + u'?';
        // A name that does not stand for the property keeps its own type and array mark.
        if (const auto property = copyOf(record.Key)) {
            const QString name = prefix + StripTypeMarks(record.Key);
            const bool standsFor =
                record.Key.contains(u'?') || DeclaredAsProperty(*component, name, record, *property);
            record.Key = standsFor ? name + u'?' : name;
        }
    }
}

bool VXArguments::DeclaredAsProperty(VXComponent& oComponent, const QString& sName,
                                     const VXArgumentsRecord& record, const VXMember& oProperty) const {
    return vb::TextEqual(modVXCode::ArgumentDeclarationText(oComponent, mMemberName, sName, record.Item,
                                                            record.AsArray | record.AsParamArray),
                         oProperty.MemberAsEx());
}

// An argument read back under a property's name stands for that property as it would for the copies. A
// placeholder already (a member the module does not hold keeps its design) keeps its text, and with it
// the mark of a required part.
void VXArguments::SubstituteArguments(const QString&) {
    const auto component = modVexlaneMain::ComponentFromPtr(mVXComponentPtr);
    if (!component)
        return;
    const vb::CompareMethod mode = Mode();
    for (int32_t i = 1; i <= mCount; ++i) {
        VXArgumentsRecord& record = RecordAt(i);
        if (record.Key.isEmpty() || record.Key.contains(u'?'))
            continue;
        const QString name = StripTypeMarks(record.Key);
        if (!component->Exists(name))
            continue;
        const auto member = component->Item(name);
        if (member->MemberType() == MemberKind::Property &&
            vb::StrComp(member->MemberName(), name, mode) == 0 && vb::StrComp(name, mMemberName, mode) != 0 &&
            DeclaredAsProperty(*component, record.Key, record, *member)) {
            record.Key = name + u'?';
            record.Item = record.Key;
        }
    }
}
