#pragma once
// A command button whose caption wraps inside the button, as the platform's buttons wrap a long
// caption (QPushButton keeps one line). text() holds the caption as set; line breaks in it (CR LF)
// break the drawn text, and those that close it are not drawn.
#include <QPushButton>

namespace vxdemo {

class WrapButton : public QPushButton {
    Q_OBJECT
public:
    explicit WrapButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vxdemo
