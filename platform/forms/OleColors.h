#pragma once
// Colours as the forms' properties hold them: &H00BBGGRR for a plain colour, &H800000nn for the
// system colour nn, which follows the application's palette. A property keeps the number it was
// given; only what is painted goes through these routines.
#include <QColor>
#include <QPalette>
#include <cstdint>
#include <optional>

class QWidget;

namespace vb::forms {

inline constexpr int32_t vbScrollBars = int32_t(0x80000000);
inline constexpr int32_t vbWindowBackground = int32_t(0x80000005);
inline constexpr int32_t vbWindowText = int32_t(0x80000008);
inline constexpr int32_t vbButtonFace = int32_t(0x8000000F);
inline constexpr int32_t vbButtonShadow = int32_t(0x80000010);
inline constexpr int32_t vbButtonText = int32_t(0x80000012);
inline constexpr int32_t vb3DHighlight = int32_t(0x80000014);
inline constexpr int32_t vbInfoText = int32_t(0x80000017);
inline constexpr int32_t vbInfoBackground = int32_t(0x80000018);

// The palette role a system colour reads, or nothing for a plain colour or an unknown index.
std::optional<QPalette::ColorRole> SystemColorRole(int32_t OleColor);

QColor ToQColor(int32_t OleColor, const QPalette& palette);
QColor ToQColor(int32_t OleColor); // against the application's palette
int32_t ToOleColor(const QColor& colour);

// A control's surface and text in the given colours.
void SetBackColor(QWidget* widget, int32_t OleColor);
void SetForeColor(QWidget* widget, int32_t OleColor);

} // namespace vb::forms
