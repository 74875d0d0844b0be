// Descriptions that an earlier version wrote with a line break in them: the attribute's text was cut
// over two lines of the module, and the rest of it stands as a code line under the declaration, which
// Visual Basic refuses.
#include "addin/model/writing/VXComponentWriter.h"

#include "addin/model/design/VXMember.h"
#include "platform/ide/CodeModule.h"
#include "platform/ide/DeclarationScanner.h"
#include "platform/ide/Members.h"
#include "platform/runtime/Ignoring.h"

#include <optional>

namespace {

// The text of a line that is exactly the rest of a cut attribute: it ends the open text with its last
// character, its other quotes doubled. Anything else is no rest.
std::optional<QString> CutRemainder(const QString& sLine) {
    QString text;
    for (qsizetype i = 0; i < sLine.size(); ++i) {
        if (sLine[i] != u'"') {
            text.append(sLine[i]);
        } else if (i + 1 < sLine.size() && sLine[i + 1] == u'"') {
            text.append(u'"');
            ++i;
        } else {
            return i + 1 == sLine.size() ? std::optional(text) : std::nullopt;
        }
    }
    return std::nullopt;
}

// The line after the declaration that starts at nLine, with its continuations.
int32_t LineAfterDeclaration(const VBIDE::CodeModule& oCode, int32_t nLine) {
    while (nLine < oCode.CountOfLines() && VBIDE::ContinuesOnNextLine(oCode.Lines(nLine, 1)))
        ++nLine;
    return nLine + 1;
}

} // namespace

// Where the line under the declaration is exactly the rest, the description is whole again: the rest
// joins it after a space, as a line break of a description is written now, the line goes, and the
// attribute is written on one line. A member whose description the user changed since keeps the new
// one. Any other cut is left as it stands and named.
QStringList VXComponentWriter::MendCutDescriptions(VBIDE::CodeModule& oCode) {
    QStringList left;
    std::shared_ptr<VBIDE::Members> entries;
    if (!vb::Ignoring([&] { entries = oCode.Members(); }))
        return left;
    for (int32_t i = entries->Count(); i >= 1; --i) {
        const auto entry = entries->Item(i);
        if (!entry->DescriptionCut())
            continue;
        const int32_t next = LineAfterDeclaration(oCode, entry->CodeLocation());
        const auto rest = next <= oCode.CountOfLines() ? CutRemainder(oCode.Lines(next, 1)) : std::nullopt;
        if (!rest) {
            left.prepend(entry->Name() + QStringLiteral(": its description is cut over lines, and line %1 "
                                                        "is not the rest of it.")
                                             .arg(next));
            continue;
        }
        const QString cut = entry->Description();
        const QString whole = cut + u' ' + *rest;
        oCode.DeleteLines(next, 1);
        // The marker lines the update has read are below the line taken away.
        mMarkers.reset();
        entry->setDescription(whole);
        if (mComponent.Exists(entry->Name())) {
            const auto member = mComponent.Item(entry->Name());
            if (member->Description() == cut)
                member->Description(whole);
        }
    }
    return left;
}
