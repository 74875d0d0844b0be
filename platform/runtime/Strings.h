#pragma once
// Chr and Format as the demonstration program uses them.
#include <QString>
#include <cstdint>

namespace vb {

// Chr: the character of an ANSI code 0 to 255 in the Windows-1252 code page (128 to 159 through its
// table, the five codes it leaves open as the C1 controls of the same number); any other code is
// error 5.
QString Chr(int32_t CharCode);

// Format of a number with a numeric pattern of digit placeholders: "0" always shows a digit, "#" only
// a significant one, and one "." separates the decimals ("###0.0000", "###0.#####"). The value is
// rounded to the pattern's decimals, halves away from zero as the platform formats them; the
// decimal point stays even when no decimal follows it ("5.").
// A pattern with any other character is error 5.
QString Format(double Expression, const QString& Format);

} // namespace vb
