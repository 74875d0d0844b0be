#pragma once
// The ways the model works on a class module's text besides reading single lines: finding the first
// line that holds a text, finding the add-in's own procedures, appending generated lines after the last
// line, and writing a run of lines one below the other.
#include "addin/model/writing/VXCodeLines.h"
#include "platform/ide/CodeModule.h"
#include "platform/ide/ModuleFile.h"
#include "platform/runtime/LineTarget.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace VXModuleText {

// The first line at or after nFrom that holds sText (any case), or nothing.
inline std::optional<int32_t> FindLine(const VBIDE::CodeModule& oCode, const QString& sText, int32_t nFrom,
                                       bool bWholeWord) {
    int32_t startLine = nFrom;
    int32_t startColumn = 1;
    int32_t endLine = oCode.CountOfLines();
    int32_t endColumn = 1;
    if (nFrom > oCode.CountOfLines() ||
        !oCode.Find(sText, startLine, startColumn, endLine, endColumn, bWholeWord, false, false))
        return std::nullopt;
    return startLine;
}

// The line that holds the member marker of the procedure of that name and kind: the first from its
// head on that holds the marker's text, before the procedure's End (which may close the head's own
// line) and within its extent; the user's lines in the body may name an End in a comment or a string,
// and the marker is looked for past them. None where the module has no such procedure, or it holds no
// marker.
std::optional<QString> MemberMarkerIn(const VBIDE::CodeModule& oCode, const QString& sName,
                                      VBIDE::ProcKind kind);

// The lines after a procedure's head, to the end of its extent.
struct ProcedureBody {
    int32_t first = 0;
    int32_t last = 0;
};

// The body of the add-in's own procedure of that name and kind: found by its name and kind, whatever
// follows its head or however the head is split, and only where the member marker the add-in writes in
// every procedure it writes stands before the procedure's End. None where the module has no such
// procedure, or one of that name the user wrote in its place.
std::optional<ProcedureBody> OwnProcedureBody(const VBIDE::CodeModule& oCode, const QString& sName,
                                              VBIDE::ProcKind kind);

inline void AppendLines(VBIDE::CodeModule& oCode, const VXCodeLines& oLines) {
    if (oLines.Count() > 0)
        oCode.InsertLines(oCode.CountOfLines() + 1, oLines.ClassCodeText());
}

// Lines a writer inserts one below the other from one place on are gathered and go into the module in
// one step, so that the lines after them move once for the whole run rather than once per line. The
// module ends as it would after the single inserts; an insert elsewhere first puts in what was gathered.
class LineRun : public vb::ILineTarget {
public:
    explicit LineRun(VBIDE::CodeModule& oCode) : code_(oCode) {}

    void InsertLines(int32_t Line, const QString& String) override {
        const auto gathered = static_cast<int32_t>(lines_.size());
        if (lines_.empty() || Line < first_ || Line > first_ + gathered) {
            Flush();
            if (Line < 1 || Line > code_.CountOfLines() + 1) {
                code_.InsertLines(Line, String); // refused as the module refuses it
                return;
            }
            first_ = Line;
        }
        const std::vector<QString> lines = VBIDE::SplitCodeText(String);
        lines_.insert(lines_.begin() + (Line - first_), lines.begin(), lines.end());
    }

    void Flush() {
        if (lines_.empty())
            return;
        QStringList lines;
        lines.reserve(static_cast<qsizetype>(lines_.size()));
        for (QString& line : lines_)
            lines.append(std::move(line));
        lines_.clear();
        code_.InsertLines(first_, lines.join(QLatin1String("\r\n")));
    }

private:
    VBIDE::CodeModule& code_;
    int32_t first_ = 0;
    std::vector<QString> lines_;
};

// Runs write(target) with a LineRun on oCode as its target and puts in what it wrote, also when the
// writer fails part-way; returns what write returns.
template <class Write> auto WriteRun(VBIDE::CodeModule& oCode, Write&& write) {
    LineRun run(oCode);
    try {
        auto result = write(static_cast<vb::ILineTarget&>(run));
        run.Flush();
        return result;
    } catch (...) {
        run.Flush();
        throw;
    }
}

} // namespace VXModuleText
