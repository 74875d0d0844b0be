#pragma once
// The class module the project benchmarks open and save: a header, then properties and comment lines up
// to kLines lines of code, like a hand-written class of that size.
#include <QByteArray>

namespace benchmodules {

constexpr int kModules = 1000;
constexpr int kLines = 200;

// Module n; the line after Option Explicit reads firstBodyLine, so that a benchmark can give every
// module a line it later changes in place.
inline QByteArray classText(int n, const QByteArray& firstBodyLine = QByteArray()) {
    QByteArray text =
        "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\n  Persistable = 0  'NotPersistable\r\n"
        "  DataBindingBehavior = 0  'vbNone\r\n  DataSourceBehavior  = 0  'vbNone\r\n"
        "  MTSTransactionMode  = 0  'NotAnMTSObject\r\nEND\r\n";
    text += "Attribute VB_Name = \"C" + QByteArray::number(n) +
            "\"\r\nAttribute VB_GlobalNameSpace = False\r\n"
            "Attribute VB_Creatable = True\r\nAttribute VB_PredeclaredId = False\r\nAttribute VB_Exposed = "
            "False\r\n";
    text += "Option Explicit\r\n" + firstBodyLine + "\r\nPrivate mValue As Long\r\nPrivate mName As String\r\n\r\n";
    int lines = 5;
    for (int p = 0; lines + 8 <= kLines; ++p) {
        const QByteArray name = "Value" + QByteArray::number(p);
        text += "' The value number " + QByteArray::number(p) + " of the class, kept in mValue.\r\n";
        text += "Public Property Get " + name + "() As Long\r\n";
        text += "Attribute " + name + ".VB_Description = \"Returns the value\"\r\n";
        text += "    " + name + " = mValue + " + QByteArray::number(p) + "\r\nEnd Property\r\n\r\n";
        text += "Public Property Let " + name +
                "(ByVal NewValue As Long)\r\n    mValue = NewValue\r\nEnd Property\r\n";
        lines += 8;
    }
    while (lines++ < kLines)
        text += "' padding line of the module body, as long as a typical comment line\r\n";
    return text;
}

} // namespace benchmodules
