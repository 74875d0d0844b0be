#pragma once
// The buffer in which generated source is assembled, one line per record: the item is the line's text,
// the key the text the line had when it was added. Its line operations have the names, argument order
// and 1-based numbering of the environment's code module, so a section writer writes into either.
#include "addin/codetext/CodeRows.h"
#include "addin/model/design/VXKeyedList.h"

#include "platform/runtime/LineTarget.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <cstdint>

struct VXCodeLinesRecord {
    vb::Variant Item;
    QString Key;
};

class VXCodeLines : public VXKeyedList<VXCodeLinesRecord>, public vb::ILineTarget, public CodeRows::ICodeSink {
public:
    VXCodeLines();

    // Appends nTabs tab characters (none for 0 or less) and sLine as the last line.
    void pTxt(int32_t nTabs, const QString& sLine) override;

    // The text becomes line Line (one line, whatever it holds) and the lines from there on move down;
    // a Line beyond Count + 1 appends, a Line of 0 or less does nothing.
    void InsertLines(int32_t Line, const QString& sNewLine) override;
    // Removes Count lines from Line on, or as many as there are up to the end.
    void DeleteLines(int32_t Line, int32_t Count);
    // The text of line Line becomes sNewLine; its key stays. Outside 1..Count nothing happens.
    void ReplaceLine(int32_t Line, const QString& sNewLine);
    // All lines joined by CR LF, none after the last.
    QString ClassCodeText() const;

    // Each line operation above lets its failure reach the caller as 28502 "Unknown error" (vb::Error),
    // with the operation's name as the source.

private:
    void AppendClassCodeText(QString& text) const;
};
