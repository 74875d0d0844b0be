#pragma once
// The forms name the platform's fonts; the metric-compatible Liberation fonts stand in for them
// through Qt's font substitutions, installed once per process.
#include "platform/runtime/StdFont.h"

#include <QFont>

namespace vb::forms {

// "MS Sans Serif" and "Arial" to "Liberation Sans". Idempotent; every routine here calls it.
void InstallFontSubstitutions();

// By value in both directions: name, size in points, weight, italic, underline, strikethrough.
QFont ToQFont(const vb::StdFont& font);
vb::StdFont ToStdFont(const QFont& font);

// A font as the forms give it: a name, a size in points and bold.
QFont FormFont(const QString& name, double points, bool bold = false);

} // namespace vb::forms
