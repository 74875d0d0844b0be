// The marker lines of a module as the writer keeps them while it updates the module: found in one pass
// and moved with every edit the writer makes, so that the sections are found without searching the
// module again for each of them.
#include "addin/model/writing/VXComponentWriter.h"

#include "addin/codetext/modVXCodeMarkers.h"
#include "platform/ide/CodeModule.h"

#include <algorithm>

namespace {

// Every section marker and the class marker hold it, and the member markers do not.
const QString& MarkerLead() {
    static const QString lead = QLatin1String(modVXCode::kMarkerPrefix) + u' ';
    return lead;
}

// A marker the update commented out, with the procedure of an interface taken off, stands after a
// second apostrophe that begins the line: its section is no longer the add-in's to write. A marker
// indented, or after code on its line, is live.
bool IsCommentedOut(QStringView line, qsizetype nMarker) {
    return line.first(nMarker).trimmed().startsWith(u'\'');
}

// Whether the line holds sText (which begins with an apostrophe) anywhere, in any case, as a search
// finds it, and not commented out: only where an apostrophe stands is the rest compared, so that the
// many lines without one are passed over at once, and two ASCII characters that differ in more than
// case end a comparison without asking for case folding.
bool Holds(QStringView line, QStringView sText) {
    const qsizetype size = sText.size();
    for (qsizetype at = line.indexOf(u'\''); at >= 0 && line.size() - at >= size;
         at = line.indexOf(u'\'', at + 1)) {
        qsizetype i = 1;
        while (i < size && line[at + i] == sText[i])
            ++i;
        if (i < size) {
            const char16_t a = line[at + i].unicode();
            const char16_t b = sText[i].unicode();
            if (a < 0x80 && b < 0x80 && QChar::toLower(a) != QChar::toLower(b))
                continue;
            if (line.sliced(at, size).compare(sText, Qt::CaseInsensitive) != 0)
                continue;
        }
        return !IsCommentedOut(line, at);
    }
    return false;
}

bool HoldsLead(QStringView line) {
    return Holds(line, MarkerLead());
}

// Every line of a section is asked, so the line is looked at in place.
bool IsSectionStart(const QString& line) {
    const QStringView text = QStringView(line).trimmed();
    return text.startsWith(MarkerLead(), Qt::CaseInsensitive) && text.endsWith(u"Start", Qt::CaseInsensitive);
}

} // namespace

void VXComponentWriter::MarkerLines::Read(const VBIDE::CodeModule& oCode) {
    mLines.clear();
    const int32_t count = oCode.CountOfLines();
    for (int32_t line = 1; line <= count; ++line) {
        QString text = oCode.Lines(line, 1);
        if (HoldsLead(text))
            mLines.push_back({line, std::move(text)});
    }
}

std::optional<int32_t> VXComponentWriter::MarkerLines::Find(const QString& sText, int32_t nFrom) const {
    for (auto it = FirstFrom(nFrom); it != mLines.end(); ++it) {
        if (Holds(it->text, sText))
            return it->line;
    }
    return std::nullopt;
}

// A start marker met first means the section lost its end marker: it is left alone, rather than reaching
// into the code below. So is a section that holds the class marker, which writing the section anew
// would take out of the class. Lines that hold no marker line's lead can be neither.
std::optional<int32_t> VXComponentWriter::MarkerLines::SectionEnd(const QString& sEnd, int32_t nStart) const {
    const auto e = Find(sEnd, nStart + 1);
    if (!e)
        return std::nullopt;
    for (auto it = FirstFrom(nStart + 1); it != mLines.end() && it->line < *e; ++it) {
        if (IsSectionStart(it->text) ||
            it->text.contains(QLatin1String(modVXCode::kClassMarkerText), Qt::CaseInsensitive))
            return std::nullopt;
    }
    return e;
}

std::vector<VXComponentWriter::MarkerLines::Line>::const_iterator
VXComponentWriter::MarkerLines::FirstFrom(int32_t nFrom) const {
    return std::lower_bound(mLines.begin(), mLines.end(), nFrom,
                            [](const Line& entry, int32_t line) { return entry.line < line; });
}

std::vector<VXComponentWriter::MarkerLines::Line>::iterator
VXComponentWriter::MarkerLines::FirstFrom(int32_t nFrom) {
    return std::lower_bound(mLines.begin(), mLines.end(), nFrom,
                            [](const Line& entry, int32_t line) { return entry.line < line; });
}

void VXComponentWriter::MarkerLines::Deleted(int32_t nLine, int32_t nCount) {
    const auto first = FirstFrom(nLine);
    const auto last = FirstFrom(nLine + nCount);
    for (auto it = last; it != mLines.end(); ++it)
        it->line -= nCount;
    mLines.erase(first, last);
}

void VXComponentWriter::MarkerLines::Inserted(const VBIDE::CodeModule& oCode, int32_t nLine, int32_t nCount) {
    auto at = FirstFrom(nLine);
    for (auto it = at; it != mLines.end(); ++it)
        it->line += nCount;
    for (int32_t line = nLine; line < nLine + nCount; ++line) {
        QString text = oCode.Lines(line, 1);
        if (HoldsLead(text))
            at = std::next(mLines.insert(at, {line, std::move(text)}));
    }
}

void VXComponentWriter::MarkerLines::Replaced(int32_t nLine, const QString& sText) {
    const auto at = FirstFrom(nLine);
    const bool listed = at != mLines.end() && at->line == nLine;
    const bool marker = HoldsLead(sText);
    if (listed && marker)
        at->text = sText;
    else if (listed)
        mLines.erase(at);
    else if (marker)
        mLines.insert(at, {nLine, sText});
}

VXComponentWriter::MarkerLines& VXComponentWriter::Markers(const VBIDE::CodeModule& oCode) {
    if (!mMarkers) {
        mMarkers.emplace();
        mMarkers->Read(oCode);
    }
    return *mMarkers;
}

// A line that holds more than one line's text would move the lines below it: the markers are then read
// again when next needed.
void VXComponentWriter::ReplaceLine(VBIDE::CodeModule& oCode, int32_t nLine, const QString& sText) {
    oCode.ReplaceLine(nLine, sText);
    if (!mMarkers)
        return;
    if (sText.contains(u'\r') || sText.contains(u'\n'))
        mMarkers.reset();
    else
        mMarkers->Replaced(nLine, sText);
}
