#pragma once
// A control as late binding reaches it: by the platform's property names, whatever its class. A
// property the control does not have raises 438; a reference to no control (never set, or a control
// since destroyed) raises 91.
// Left, Top, Width and Height are in the scale of the control's container: the scale mode of the
// user control whose constituent it is, else twips (a control on a form, or one a form placed inside
// a user control). A user control resized through them raises its Resize at once.
// The text properties belong to the platform's text boxes (single- and multi-line); BackColor and
// ForeColor read back the OLE colour they were given, else the colour the control shows.
#include "platform/runtime/StdFont.h"
#include "platform/runtime/Variant.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

namespace vb::forms {

class ControlRef {
public:
    ControlRef() = default;
    explicit ControlRef(QWidget* control) : control_(control) {}

    QWidget* get() const { return control_.data(); }
    bool IsNothing() const { return control_.isNull(); }

    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double Left);
    void setTop(double Top);
    void setWidth(double Width);
    void setHeight(double Height);
    void Move(double Left, std::optional<double> Top = std::nullopt,
              std::optional<double> Width = std::nullopt, std::optional<double> Height = std::nullopt);

    // Whether the control shows when its container does (a control never hidden is visible).
    bool Visible() const;
    void setVisible(bool Visible);
    bool Enabled() const;
    void setEnabled(bool Enabled);
    void SetFocus();
    // The window itself: what GetDC and GetTextMetrics are given.
    QWidget* hWnd() const;

    QString Name() const;
    void setName(const QString& Name);
    // The place in its container's tab order: sibling controls with a tab index follow its order.
    int16_t TabIndex() const;
    void setTabIndex(int16_t TabIndex);
    QString DataField() const;
    void setDataField(const QString& DataField);
    QString DataSource() const;
    void setDataSource(const QString& DataSource);

    int32_t BackColor() const;
    void setBackColor(int32_t BackColor);
    int32_t ForeColor() const;
    void setForeColor(int32_t ForeColor);
    vb::StdFont Font() const;
    void setFont(const vb::StdFont& Font);

    QString Text() const;
    void setText(const QString& Text);
    int32_t MaxLength() const;
    void setMaxLength(int32_t MaxLength);
    bool Locked() const;
    void setLocked(bool Locked);
    int32_t SelStart() const;
    void setSelStart(int32_t SelStart);
    int32_t SelLength() const;
    void setSelLength(int32_t SelLength);
    QString SelText() const;
    void setSelText(const QString& SelText);
    bool DataChanged() const;
    void setDataChanged(bool DataChanged);
    bool MultiLine() const;

    // The value of the control's default member (a text box's Text, a label's Caption, a check box's
    // or option button's Value); 438 for a control without one.
    vb::Variant DefaultValue() const;

private:
    QWidget* live() const;
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;
    void setGeometryInUnits(double left, double top, double width, double height);

    QPointer<QWidget> control_;
};

} // namespace vb::forms
