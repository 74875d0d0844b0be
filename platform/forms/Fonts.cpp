/*
 * Converts fonts between the runtime's StdFont and Qt's QFont, installing the font substitutions
 * first so each QFont built here resolves the forms' font names. FormFont builds a StdFont and
 * goes through ToQFont, so form fonts take the same conversion.
 */
#include "platform/forms/Fonts.h"

#include <mutex>

namespace vb::forms {

void InstallFontSubstitutions() {
    static std::once_flag once;
    // call_once installs the substitutions a single time, even when threads call in at once.
    std::call_once(once, [] {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    });
}

QFont ToQFont(const vb::StdFont& font) {
    InstallFontSubstitutions();
    QFont result(font.Name());
    // Size() is fixed-point scaled by 10000: a scaled value of 82500 gives 8.25 points.
    result.setPointSizeF(double(font.Size().scaled) / 10000.0);
    // Qt 6 weighs fonts on the platform's own scale (400 normal, 700 bold).
    result.setWeight(QFont::Weight(qBound(1, int(font.Weight()), 1000)));
    result.setItalic(font.Italic());
    result.setUnderline(font.Underline());
    result.setStrikeOut(font.Strikethrough());
    return result;
}

vb::StdFont ToStdFont(const QFont& font) {
    vb::StdFont result;
    result.setName(font.family());
    result.setSize(font.pointSizeF());
    result.setWeight(static_cast<int16_t>(font.weight()));
    result.setItalic(font.italic());
    result.setUnderline(font.underline());
    result.setStrikethrough(font.strikeOut());
    return result;
}

QFont FormFont(const QString& name, double points, bool bold) {
    vb::StdFont font;
    font.setName(name);
    font.setSize(points);
    font.setBold(bold);
    return ToQFont(font);
}

} // namespace vb::forms
