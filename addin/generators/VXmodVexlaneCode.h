#pragma once
// The support module modVexlane that every project with generated classes receives: its declarations,
// error texts, record types, the record sort with its comparers, the property-bag stream routines and
// the array helpers, as one text.
#include <QString>

class VXmodVexlaneCode {
public:
    // The version text of the environment the add-in runs in ("6.00", "5.00"): the runtime library of
    // that environment is the one the project's program will find at run time.
    explicit VXmodVexlaneCode(const QString& environmentVersion = QString())
        : environmentVersion_(environmentVersion) {}

    // The complete module text: lines indented with blanks, CR LF between them, an empty first line,
    // no line end after the closing "End Sub", and the current date and time (vb::NowText()) in the
    // generated-by line. The text is the same on every call but for that line.
    QString modVexlaneCodeText() const;

    // msvbvm60.dll for a version 6 environment, msvbvm50.dll for any other, also an unknown one.
    static QString RuntimeLibrary(const QString& environmentVersion);

private:
    QString environmentVersion_;
};
