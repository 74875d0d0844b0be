#pragma once
// The support module modVexlane that every project with generated classes receives: its declarations,
// error texts, record types, the record sort with its comparers, the property-bag stream routines and
// the array helpers, as one text.
#include <QString>

class VXmodVexlaneCode {
public:
    // The complete module text: lines indented with blanks, CR LF between them, an empty first line,
    // no line end after the closing "End Sub", and the current date and time (vb::NowText()) in the
    // generated-by line. The text is the same on every call but for that line.
    QString modVexlaneCodeText() const;
};
