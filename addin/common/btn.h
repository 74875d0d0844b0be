#pragma once
// The flat toolbar button: its picture on the button face, a thin raised frame while the pointer is
// over it, a sunken frame and the picture one pixel right and down while it is pressed, and a
// tooltip window with its Tag text while the pointer is over it. A release after a press clicks,
// wherever the pointer is then. Style 2 makes a spacer: the face only, no frame, no tooltip, though
// it still clicks.
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <cstdint>

class frmHelper;

class btn : public QWidget {
    Q_OBJECT
public:
    enum class Frame { None, Raised, Sunken };

    explicit btn(QWidget* parent = nullptr);
    ~btn() override;

    bool ButtonSize() const { return buttonSize_; }
    void setButtonSize(bool bButtonSize);
    const QPixmap& Picture() const { return picture_; }
    void setPicture(const QPixmap& New_Picture);
    int16_t Appearance() const { return 1; }
    int32_t BackColor() const { return backColor_; }
    void setBackColor(int32_t New_BackColor);
    int16_t BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int16_t New_BorderStyle);
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool New_Enabled);
    int32_t ForeColor() const { return foreColor_; }
    void setForeColor(int32_t New_ForeColor);
    void Refresh();
    int32_t Style() const { return style_; }
    void setStyle(int32_t New_Style);

    // The tooltip text.
    const QString& Tag() const { return tag_; }
    void setTag(const QString& Tag) { tag_ = Tag; }

    // What is drawn and shown now.
    Frame FrameShown() const { return frame_; }
    QSize ImageSize() const { return {imageWidth_, imageHeight_}; }
    frmHelper* ToolTipWindow() const { return toolTip_.data(); }

signals:
    void Click();
    // The container's notice that a property changed, by the property's name.
    void PropertyChanged(const QString& PropertyName);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void MouseMoved(int X, int Y);
    void LostFocus();
    void ShowToolTip();
    void ReleaseCapture();
    void Paint();

    QPixmap picture_;
    bool buttonSize_ = false;
    int imageWidth_ = 16;
    int imageHeight_ = 15;
    int32_t style_ = 0;
    int32_t backColor_;
    int32_t foreColor_;
    int16_t borderStyle_ = 0;
    QString tag_;
    bool pressed_ = false;
    bool inside_ = false;
    bool captured_ = false;
    Frame frame_ = Frame::None;
    QPointer<frmHelper> toolTip_;
};
