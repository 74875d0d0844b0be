#pragma once
// Readable QString values in failure messages: GoogleTest finds this printer next to QString, so
// every test that includes it shows the text in quotes rather than the object's bytes.
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
