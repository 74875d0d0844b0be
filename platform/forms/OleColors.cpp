#include "platform/forms/OleColors.h"

#include <QApplication>
#include <QWidget>
#include <array>

namespace vb::forms {

namespace {

constexpr uint32_t kSystemBit = 0x80000000u;

// The platform's system colours by index, each read from the palette role that plays its part.
constexpr std::array<QPalette::ColorRole, 25> kSystemRoles = {
    QPalette::Button,          // 0 scroll bars
    QPalette::Dark,            // 1 desktop
    QPalette::Highlight,       // 2 active title bar
    QPalette::Mid,             // 3 inactive title bar
    QPalette::Window,          // 4 menu bar
    QPalette::Base,            // 5 window background
    QPalette::Shadow,          // 6 window frame
    QPalette::WindowText,      // 7 menu text
    QPalette::Text,            // 8 window text
    QPalette::HighlightedText, // 9 active title bar text
    QPalette::Window,          // 10 active border
    QPalette::Window,          // 11 inactive border
    QPalette::Dark,            // 12 application workspace
    QPalette::Highlight,       // 13 highlight
    QPalette::HighlightedText, // 14 highlight text
    QPalette::Button,          // 15 button face
    QPalette::Dark,            // 16 button shadow
    QPalette::PlaceholderText, // 17 grey text
    QPalette::ButtonText,      // 18 button text
    QPalette::WindowText,      // 19 inactive title bar text
    QPalette::Light,           // 20 3D highlight
    QPalette::Shadow,          // 21 3D dark shadow
    QPalette::Midlight,        // 22 3D light
    QPalette::ToolTipText,     // 23 tooltip text
    QPalette::ToolTipBase,     // 24 tooltip background
};

} // namespace

std::optional<QPalette::ColorRole> SystemColorRole(int32_t OleColor) {
    const auto value = static_cast<uint32_t>(OleColor);
    if ((value & 0xFF000000u) != kSystemBit)
        return std::nullopt;
    const uint32_t index = value & 0xFFFFFFu;
    if (index >= kSystemRoles.size())
        return std::nullopt;
    return kSystemRoles[index];
}

QColor ToQColor(int32_t OleColor, const QPalette& palette) {
    if (const auto role = SystemColorRole(OleColor))
        return palette.color(QPalette::Active, *role);
    const auto value = static_cast<uint32_t>(OleColor);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor ToQColor(int32_t OleColor) {
    return ToQColor(OleColor, QApplication::palette());
}

int32_t ToOleColor(const QColor& colour) {
    return static_cast<int32_t>(uint32_t(colour.red()) | (uint32_t(colour.green()) << 8) |
                                (uint32_t(colour.blue()) << 16));
}

void SetBackColor(QWidget* widget, int32_t OleColor) {
    QPalette palette = widget->palette();
    const QColor colour = ToQColor(OleColor, QApplication::palette());
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetForeColor(QWidget* widget, int32_t OleColor) {
    QPalette palette = widget->palette();
    const QColor colour = ToQColor(OleColor, QApplication::palette());
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace vb::forms
