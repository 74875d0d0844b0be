/*
 * A tooltip window that does not take activation and deletes itself on close: Print stores a text
 * and its top-left pixel position, and paintEvent draws that text in the info-text colour inside a
 * one-pixel outline.
 */
#include "addin/common/frmHelper.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/OleColors.h"

#include <QPainter>

frmHelper::frmHelper() : QWidget(nullptr, Qt::ToolTip) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(vb::forms::ToQFont(vb::StdFont()));
    vb::forms::SetBackColor(this, vb::forms::vbInfoBackground);
}

void frmHelper::Print(const QPoint& position, const QString& text) {
    position_ = position;
    text_ = text;
    update();
}

void frmHelper::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(vb::forms::ToQColor(vb::forms::vbInfoText));
    // Adding the ascent turns the stored top-left point into the baseline drawText expects.
    painter.drawText(position_ + QPoint(0, painter.fontMetrics().ascent()), text_);
    painter.setPen(vb::forms::ToQColor(vb::forms::vbWindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
