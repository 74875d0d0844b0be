#pragma once
// What the two class property controls share: the name box, the list of bases a new class can be
// built on, the pointers of their last load or save, and their appearance properties (stored for the
// container, which hears of each change by name).
#include "addin/editors/TextBoxHookCtrl.h"
#include "platform/forms/ListBox.h"
#include "platform/runtime/StdFont.h"

#include <QLabel>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

class VXComponent;
class VXComponents;

class ClassPropBase : public QWidget {
    Q_OBJECT
public:
    QString ClassName() const { return TxtName->Text(); }
    void setClassName(const QString& sClassName) { TxtName->setText(sClassName); }
    // The selected base; with none selected, the name of the kind of the component last loaded or
    // saved (empty when it is gone); with an empty list, empty.
    QString BaseOn() const;
    // Selects the entry equal to the text (type marks stripped), else the first that begins with it,
    // else none.
    void setBaseOn(const QString& sBaseOn);

    int32_t BackColor() const { return backColor_; }
    void setBackColor(int32_t nColor);
    int32_t ForeColor() const { return foreColor_; }
    void setForeColor(int32_t nColor);
    int16_t BackStyle() const { return backStyle_; }
    void setBackStyle(int16_t nStyle);
    int16_t BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int16_t nStyle);
    vb::StdFont Font() const { return font_; }
    void setFont(const vb::StdFont& oFont);
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool bEnabled);

    // 0 "&Name:", 1 "&BaseOn:".
    std::array<QLabel*, 2> Label1;
    TextBoxHookCtrl* const TxtName;
    vb::forms::ListBox* const lstClasses;

signals:
    void PropertyChanged(const QString& PropertyName);

protected:
    ClassPropBase(const QString& sNameToolTip, QWidget* parent);

    // Lets the list scroll as far as its longest entry, in the control's font.
    void SetHorizontalExtent(vb::forms::ListBox* oList) const;
    // Whether a class of the model is the one in the name box (compared ignoring case), which is
    // never offered to itself.
    bool IsOwnName(const QString& sName) const;
    // The model and the component of an Update; both must be reachable, and are then kept.
    bool TakePointers(const std::weak_ptr<VXComponents>& nVXComponentsPtr,
                      const std::weak_ptr<VXComponent>& nVXComponentPtr);

    std::weak_ptr<VXComponents> mVXComponentsPtr;
    std::weak_ptr<VXComponent> mVXComponentPtr;

private:
    int32_t backColor_;
    int32_t foreColor_;
    int16_t backStyle_ = 0;
    int16_t borderStyle_ = 0;
    vb::StdFont font_;
};
