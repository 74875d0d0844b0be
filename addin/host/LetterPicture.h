#pragma once
// The add-in's small pictures, drawn rather than shipped: a letter on a rounded, coloured plate. The
// tree's images are 16 x 16 pixels, the toolbar's 16 x 15 with a smaller letter.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QString>

inline QPixmap LetterPicture(const QString& sLetter, const QColor& colour, int height, int fontPixels) {
    QPixmap pixmap(16, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(150));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, height - 1), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(fontPixels);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, height), Qt::AlignCenter, sLetter);
    return pixmap;
}
