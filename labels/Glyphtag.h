#pragma once
// The container label control: a caption beside the control placed inside it (the first the
// container lists as contained), which it attaches at every Resize, and at Show while being designed,
// taking over that control's size; or beside a control of the form attached through setControl.
// Focus entering it goes to the attached control. It never validates: BadData is always False.
#include "labels/LabelControl.h"

class Glyphtag : public LabelControl {
    Q_OBJECT
public:
    explicit Glyphtag(QWidget* parent = nullptr);

    QString CtrlName() const override { return QStringLiteral("Glyphtag"); }

    // The attached control's default value as a whole number; with none attached, or a value that is
    // no number, the platform's error.
    int32_t lpControl() const;
    // Attaches another control (one that may be destroyed under it: held as a guarded pointer), or
    // detaches with null; CtrlWidth and CtrlHeight follow the control's size, or become 0.
    void setControl(QWidget* nControl);
    zelAppearance CtrlAppearance() const;
    void setCtrlAppearance(zelAppearance nAppearance);
    int32_t CtrlHeightEX(int32_t nTrueHeight) const;
    int32_t CtrlHeight() const;
    void setCtrlHeight(int32_t nHeight);
    bool CtrlVisible() const;
    void setCtrlVisible(bool bVisible);
    int32_t CtrlWidthEx(int32_t nTrueWidth) const;
    int32_t CtrlWidth() const;
    void setCtrlWidth(int32_t nWidth);

protected:
    void UserControl_Resize() override;
    void UserControl_Show() override;
    void UserControl_EnterFocus() override;

private:
    void attachFirstContained();
};
