#pragma once
// The host of a user control: what the platform gives a control built from a user control, once for
// every such control.
//  - Life cycle: the container starts a new instance (InitNew: InitProperties) or loads a saved one
//    from its property bag (ReadFrom: ReadProperties), then raises Resize; it saves through WriteTo
//    (WriteProperties). Initialize and Terminate are the derived control's constructor and destructor.
//  - Resize follows every change of size at once, also while the control is hidden (Size, the
//    extender's Move, Width and Height), and never twice for the same size.
//  - Graphics go to a persistent image (AutoRedraw): Line, the device context (hDC) and setting
//    BackColor, which clears it. Painting copies the image; Paint is raised first only while
//    AutoRedraw is False, so a Paint handler may set BackColor without painting again.
//  - ScaleMode twips or pixels for TextWidth, TextHeight, Line, ScaleWidth and ScaleHeight and for the
//    positions of the control's own constituent controls; Width, Height and Size are twips.
//  - EnterFocus and ExitFocus when the focus enters the control or one of its constituent controls
//    from outside, and when it leaves them all.
//  - The container's side: ambient properties, the extender, PropertyChanged (a signal the container
//    observes), CanPropertyChange (the container may refuse) and the controls it placed inside.
#include "platform/forms/Gdi.h"
#include "platform/forms/MouseEvents.h"
#include "platform/forms/PropertyBag.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/StdFont.h"
#include "platform/runtime/Variant.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QShortcut>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vb::forms {

class ControlRef;

inline constexpr int16_t vbTwips = 1;
inline constexpr int16_t vbPixels = 3;

inline constexpr int16_t vbFSSolid = 0;
inline constexpr int16_t vbFSTransparent = 1;

// How CallByName calls a member.
enum class CallType : int32_t { Method = 1, Get = 2, Let = 4, Set = 8 };

struct AmbientProperties {
    bool UserMode = true; // False while the control is being designed
    vb::StdFont Font;
};

class UserControl : public QWidget, public vb::Object {
    Q_OBJECT
public:
    enum class LineStyle { Line, Box, BoxFilled };

    explicit UserControl(QWidget* parent = nullptr);
    ~UserControl() override;

    QString TypeName() const override { return QString::fromLatin1(metaObject()->className()); }

    void InitNew();
    void ReadFrom(const PropertyBag& PropBag);
    void WriteTo(PropertyBag& PropBag);

    const AmbientProperties& Ambient() const { return ambient_; }
    void SetAmbient(const AmbientProperties& ambient) { ambient_ = ambient; }
    // The container's view of the control: visibility, place and size in twips, tab index, name and
    // data binding.
    ControlRef Extender();

    // PropertyChanged tells the container that a property's saved value changed.
    void PropertyChanged(const QString& PropertyName) { emit PropertyChangeNotified(PropertyName); }
    bool CanPropertyChange(const QString& PropertyName) const;
    void SetCanPropertyChange(std::function<bool(const QString&)> answer) { canChange_ = std::move(answer); }

    // The controls the container placed inside this one, in the order it placed them.
    QList<QWidget*> ContainedControls() const;
    void AddContainedControl(QWidget* control);
    bool IsContained(const QWidget* control) const;

    int16_t ScaleMode() const { return scaleMode_; }
    // vbTwips or vbPixels; any other mode raises 380.
    void setScaleMode(int16_t ScaleMode);
    double ScaleWidth() const { return width() * unitsPerPixelX(); }
    double ScaleHeight() const { return height() * unitsPerPixelY(); }
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;

    double Width() const;
    double Height() const;
    void Size(double Width, double Height);
    // Raises Resize when the size differs from the one Resize was last raised for.
    void SyncResize();

    int32_t BackColor() const { return backColor_; }
    void setBackColor(int32_t BackColor);
    int32_t ForeColor() const { return foreColor_; }
    void setForeColor(int32_t ForeColor) { foreColor_ = ForeColor; }
    int32_t FillColor() const { return fillColor_; }
    void setFillColor(int32_t FillColor) { fillColor_ = FillColor; }
    int16_t FillStyle() const { return fillStyle_; }
    // vbFSSolid or vbFSTransparent; any other style raises 380.
    void setFillStyle(int16_t FillStyle);
    int16_t BackStyle() const { return backStyle_; }
    // 1 opaque; 0 transparent: the container shows wherever the image holds BackColor. Other values
    // raise 380.
    void setBackStyle(int16_t BackStyle);
    bool FontTransparent() const { return fontTransparent_; }
    void setFontTransparent(bool FontTransparent) { fontTransparent_ = FontTransparent; }
    bool AutoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool AutoRedraw) { autoRedraw_ = AutoRedraw; }
    bool Enabled() const { return !testAttribute(Qt::WA_Disabled); }
    void setEnabled(bool Enabled) { QWidget::setEnabled(Enabled); }
    const QString& Tag() const { return tag_; }
    void setTag(const QString& Tag) { tag_ = Tag; }
    const QString& AccessKeys() const { return accessKeys_; }
    // Alt with any of these characters moves the focus into the control.
    void setAccessKeys(const QString& AccessKeys);
    const vb::StdFont& Font() const { return font_; }
    void setFont(const vb::StdFont& Font);
    using QWidget::setFont;

    double TextWidth(const QString& Str) const;
    double TextHeight(const QString& Str) const;
    void Line(double x1, double y1, double x2, double y2, int32_t Color, LineStyle Style = LineStyle::Line);
    // The device context of the persistent image, holding the control's font, ForeColor as text colour
    // and pen, FillColor as brush while FillStyle is solid, and BackColor behind text unless
    // FontTransparent.
    DeviceContext hDC();
    const QImage& Image() const;

    // Late binding: the member of that name. The host knows none: 438.
    virtual vb::Variant CallByName(const QString& ProcName, CallType Kind, std::vector<vb::Variant>& Args);

signals:
    void PropertyChangeNotified(const QString& PropertyName);

protected:
    virtual void UserControl_InitProperties() {}
    virtual void UserControl_ReadProperties(const PropertyBag& PropBag) { (void)PropBag; }
    virtual void UserControl_WriteProperties(PropertyBag& PropBag) { (void)PropBag; }
    virtual void UserControl_Resize() {}
    virtual void UserControl_Show() {}
    virtual void UserControl_Paint() {}
    virtual void UserControl_EnterFocus() {}
    virtual void UserControl_ExitFocus() {}
    virtual void UserControl_Click() {}
    virtual void UserControl_DblClick() {}
    virtual void UserControl_KeyDown(int16_t& KeyCode, int16_t& Shift) {
        (void)KeyCode;
        (void)Shift;
    }
    virtual void UserControl_KeyPress(int16_t& KeyAscii) { (void)KeyAscii; }
    virtual void UserControl_KeyUp(int16_t& KeyCode, int16_t& Shift) {
        (void)KeyCode;
        (void)Shift;
    }
    virtual void UserControl_MouseDown(MouseArgs& Args) { (void)Args; }
    virtual void UserControl_MouseMove(MouseArgs& Args) { (void)Args; }
    virtual void UserControl_MouseUp(MouseArgs& Args) { (void)Args; }

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void focusMoved(QWidget* old, QWidget* now);
    bool holds(const QWidget* widget) const;
    QImage& surface() const;
    void repaintUnlessPainting();

    AmbientProperties ambient_;
    std::function<bool(const QString&)> canChange_;
    QList<QPointer<QWidget>> contained_;
    bool sited_ = false;
    QSize resized_;
    // Follows the control's size when next drawn or read, also while no resize event comes (hidden).
    mutable QImage image_;
    bool painting_ = false;
    MouseEvents mouse_;
    std::vector<std::unique_ptr<QShortcut>> accessShortcuts_;

    int16_t scaleMode_ = vbTwips;
    int32_t backColor_;
    int32_t foreColor_;
    int32_t fillColor_ = 0;
    int16_t fillStyle_ = vbFSTransparent;
    int16_t backStyle_ = 1;
    bool fontTransparent_ = true;
    bool autoRedraw_ = false;
    QString tag_;
    QString accessKeys_;
    vb::StdFont font_;
};

// Until a container places it, the reference owns the control; once placed (given a parent widget)
// the container does, and dropping the reference leaves it there. The form of an object that a class
// factory hands out for a control.
std::shared_ptr<vb::Object> ShareControl(UserControl* control);

} // namespace vb::forms
