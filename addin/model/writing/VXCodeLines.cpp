/*
 * Keeps generated source as an ordered keyed list of lines, each record holding the current text
 * as its item and the text it was added with as its key. pTxt and InsertLines add records,
 * DeleteLines and ReplaceLine change them by 1-based position, and ClassCodeText joins them into
 * one text. Each operation turns a std::exception into error 28502, with its own name as the
 * source.
 */
#include "addin/model/writing/VXCodeLines.h"

#include <algorithm>
#include <exception>

namespace {

constexpr VXSortField<VXCodeLinesRecord> kSortFields[] = {
    VXField<&VXCodeLinesRecord::Item>("item"),
    VXField<&VXCodeLinesRecord::Key>("key"),
};

// Sorted is off, so the list keeps lines in the order they are written in rather than reordering
// them by the sort fields.
constexpr VXKeyedListOptions<VXCodeLinesRecord> kOptions{
    .Compare = 0,
    .Descending = false,
    .Sorted = false,
    .Unique = false,
    .AddItemSetsChanged = false,
    .CopyKeySort = VXCopyKeySort::AfterCopy,
    .SortFields = kSortFields,
};

} // namespace

VXCodeLines::VXCodeLines() : VXKeyedList(kOptions) {}

void VXCodeLines::pTxt(int32_t nTabs, const QString& sLine) {
    try {
        QString line;
        if (nTabs > 0) {
            line.reserve(nTabs + sLine.size());
            line.fill(u'\t', nTabs);
            line += sLine;
        } else {
            line = sLine;
        }
        // Position -1 places the line after the last; the key keeps this text even if ReplaceLine
        // later changes the item.
        AddItem(vb::Variant(line), line, -1);
    } catch (const std::exception&) {
        RaiseError(28502, QStringLiteral("pTxt"), modVexlane::VXErrorText(modVexlane::err28502));
    }
}

void VXCodeLines::InsertLines(int32_t Line, const QString& sNewLine) {
    if (Line <= 0)
        return;
    try {
        AddItem(vb::Variant(sNewLine), sNewLine, Line);
    } catch (const std::exception&) {
        RaiseError(28502, QStringLiteral("InsertLines"), modVexlane::VXErrorText(modVexlane::err28502));
    }
}

void VXCodeLines::DeleteLines(int32_t Line, int32_t Count) {
    if (mCount == 0)
        return;
    try {
        for (int32_t i = 1; i <= Count; ++i) {
            // Each removal at the same position pulls the next line up into it, so Line is not
            // advanced; a false return means the end was reached.
            if (!RemoveAt(Line))
                break;
        }
    } catch (const std::exception&) {
        RaiseError(28502, QStringLiteral("DeleteLines"), modVexlane::VXErrorText(modVexlane::err28502));
    }
}

void VXCodeLines::ReplaceLine(int32_t Line, const QString& sNewLine) {
    if (Line > mCount || Line <= 0)
        return;
    try {
        RecordAt(Line).Item = vb::Variant(sNewLine);
    } catch (const std::exception&) {
        RaiseError(28502, QStringLiteral("ReplaceLine"), modVexlane::VXErrorText(modVexlane::err28502));
    }
}

void VXCodeLines::AppendClassCodeText(QString& text) const {
    // Sized first, so that the text grows once however many lines there are; a line's text is read in
    // place when it is a string, as every line the writers add is.
    const auto lineSize = [](const vb::Variant& item) {
        const QString* line = item.asString();
        return line ? line->size() : item.toString().size();
    };
    // One CR LF goes between each pair of lines: three lines of sizes 1, 2 and 0 reserve 2*2 + 3 =
    // 7 characters beyond the existing text.
    qsizetype size = text.size() + 2 * qsizetype(std::max(mCount - 1, 0));
    for (int32_t i = 1; i <= mCount; ++i)
        size += lineSize(RecordAt(i).Item);
    text.reserve(size);
    for (int32_t i = 1; i <= mCount; ++i) {
        if (i > 1)
            text += QLatin1String("\r\n");
        const vb::Variant& item = RecordAt(i).Item;
        if (const QString* line = item.asString())
            text += *line;
        else
            text += item.toString();
    }
}

QString VXCodeLines::ClassCodeText() const {
    try {
        QString text;
        AppendClassCodeText(text);
        return text;
    } catch (const std::exception&) {
        RaiseError(28502, QStringLiteral("ClassCodeText"), modVexlane::VXErrorText(modVexlane::err28502));
    }
}
