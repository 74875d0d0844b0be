/*
 * Draws the button frame through the style with an empty text, then draws the caption itself. The
 * caption is centred and word-wrapped inside the style's contents rectangle, inset 4 pixels at the
 * sides and 2 at the top and bottom. It uses the palette's button-text colour for the enabled or
 * disabled state.
 */
#include "DEMOCODE/forms/WrapButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace vxdemo {

WrapButton::WrapButton(QWidget* parent) : QPushButton(parent) {}

void WrapButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Clearing the text keeps the style from drawing its own single-line caption under the wrapped
    // one.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // A closing line break would only push the centred text up.
    QString caption = text();
    while (caption.endsWith(QStringLiteral("\r\n")))
        caption.chop(2);
    // QPainter breaks lines on LF alone, so each CR LF inside the caption becomes one LF.
    caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(contents.adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, caption);
}

} // namespace vxdemo
