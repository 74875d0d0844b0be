#pragma once
// Text to numbers and numbers to text, as the platform's conversion functions do it.
#include <QString>
#include <cstdint>
#include <optional>

namespace vb {

// The number a text stands for under CDbl's rules: blanks around it, an optional sign, digits with
// an optional decimal point and exponent, or &H / &O radix forms. Nothing else.
std::optional<double> ParseNumber(const QString& text);

// CDbl, CLng and CInt of a text: type mismatch (13) for a text that is no number, overflow (6)
// outside the target's range; CLng and CInt round halves to even.
double CDbl(const QString& text);
int32_t CLng(const QString& text);
int16_t CInt(const QString& text);

// Val: the number at the start of a text, ignoring blanks and tabs anywhere, 0 when there is none.
double Val(const QString& text);

// CStr of a Double and of a Single: up to 15 (7) significant digits, exponent form as "1E+20".
QString FormatDouble(double value);
QString FormatSingle(float value);

// CStr of a date: the short date, and the long time when there is a time of day.
QString FormatDate(double days);

} // namespace vb
