#pragma once
// The tooltip window of the flat toolbar button: a borderless tool window in the tooltip colour that
// takes no focus and has no task-bar entry. The button sizes, places and shows it and prints its
// text into it.
#include <QPoint>
#include <QString>
#include <QWidget>

class frmHelper : public QWidget {
    Q_OBJECT
public:
    frmHelper();

    // The text at a print position in pixels.
    void Print(const QPoint& position, const QString& text);
    const QString& Text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint position_;
    QString text_;
};
