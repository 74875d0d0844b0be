// The marker lines of a module as the writer keeps them while it updates the module: found in one pass
// and moved with every edit the writer makes, so that the sections are found without searching the
// module again for each of them.
#include "addin/model/VXComponentWriter.h"

#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/model/VXModuleText.h"
#include "platform/ide/CodeModule.h"

#include <algorithm>

namespace {

// Every section marker and the class marker hold it, and the member markers do not.
const QString& MarkerLead() {
    static const QString lead = QLatin1String(modVXCode::kMarkerPrefix) + u' ';
    return lead;
}

// Every line of a section is asked, so the line is looked at in place.
bool IsSectionStart(const QString& line) {
    const QStringView text = QStringView(line).trimmed();
    return text.startsWith(MarkerLead(), Qt::CaseInsensitive) && text.endsWith(u"Start", Qt::CaseInsensitive);
}

} // namespace

void VXComponentWriter::MarkerLines::Read(const VBIDE::CodeModule& oCode) {
    mLines.clear();
    int32_t from = 1;
    while (const auto line = VXModuleText::FindLine(oCode, MarkerLead(), from, false)) {
        mLines.push_back({*line, oCode.Lines(*line, 1)});
        from = *line + 1;
    }
}

std::optional<int32_t> VXComponentWriter::MarkerLines::Find(const QString& sText, int32_t nFrom) const {
    for (auto it = FirstFrom(nFrom); it != mLines.end(); ++it) {
        if (it->text.contains(sText, Qt::CaseInsensitive))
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
        if (text.contains(MarkerLead(), Qt::CaseInsensitive))
            at = std::next(mLines.insert(at, {line, std::move(text)}));
    }
}

void VXComponentWriter::MarkerLines::Replaced(int32_t nLine, const QString& sText) {
    const auto at = FirstFrom(nLine);
    const bool listed = at != mLines.end() && at->line == nLine;
    const bool marker = sText.contains(MarkerLead(), Qt::CaseInsensitive);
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
