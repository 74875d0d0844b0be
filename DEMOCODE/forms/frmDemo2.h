#pragma once
// The property-bag demonstration: a numbered form that keeps its position, size, colours, caption and
// font in the program-wide bag under "DemoVXPropertyBag" and its number, writing them when it unloads
// and taking them back when a form of the same number is read from the bag. Each form can open the
// next number, which gives a modal chain of forms.
//
// A form is stored in the bag through IVXPropertyBag, so it lives in a shared_ptr: the bag hands it
// back as the object it was given.
#include "DEMOCODE/IVXPropertyBag.h"
#include "DEMOCODE/forms/DemoForm.h"

#include "platform/runtime/Object.h"
#include "platform/runtime/StdFont.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <cstdint>
#include <memory>
#include <optional>

class frmDemo2 : public vxdemo::DemoForm,
                 public vb::Object,
                 public vxdemo::IVXPropertyBag,
                 public std::enable_shared_from_this<frmDemo2> {
    Q_OBJECT
public:
    frmDemo2();

    QString TypeName() const override { return QStringLiteral("frmDemo2"); }

    // IVXPropertyBag
    QString ClassName() override { return QString(); }
    void InitProperties() override {}
    // The form itself; the object-error base plus 28001 when no reference to it can be taken.
    vb::Variant ParentObject() override;
    void ReadProperties(vxdemo::VXPropertyBag& PropBag) override;
    void WriteProperties(vxdemo::VXPropertyBag& PropBag) override;

    // The settings the bag keeps, as the platform's form has them: outer position and size in twips,
    // colours as OLE colour numbers (system colours included), the font as a font object.
    float Left() const;
    float Top() const;
    float Width() const;
    float Height() const;
    void Move(float Left, float Top, float Width, float Height);
    int32_t BackColor() const { return mBackColor; }
    void setBackColor(int32_t BackColor);
    int32_t ForeColor() const { return mForeColor; }
    void setForeColor(int32_t ForeColor) { mForeColor = ForeColor; }
    std::shared_ptr<vb::StdFont> Font() const { return mFont; }
    void setFont(std::shared_ptr<vb::StdFont> Font);

    int32_t FormNumber() const { return mFormNumber; }

    QMenuBar* MenuBar;
    QAction* mnuFileExit;
    QAction* mnuCustomCaption;
    QAction* mnuCustomBackColor;
    QAction* mnuCustomizeFont;
    QWidget* Client; // the inside of the form, below its menu
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* cmdShowNext;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int16_t& Cancel) override;
    void showEvent(QShowEvent* event) override;

private:
    // The smallest window, in twips, the platform lets the user drag a sizable form to.
    static constexpr float kSmallestWidth = 1680;
    static constexpr float kSmallestHeight = 405;

    // Sizes and places the form from the settings read; what is missing or unusable stays as it is.
    void Place(std::optional<float> left, std::optional<float> top, std::optional<float> width,
               std::optional<float> height);
    void ArrangeMenu();
    void ApplyFontToLabels();
    void cmdShowNext_Click();
    void mnuFileExit_Click();
    void mnuCustomCaption_Click();
    void mnuCustomBackColor_Click();
    void mnuCustomizeFont_Click();

    int32_t mFormNumber = 0;
    QString mDescription;
    int32_t mBackColor;
    int32_t mForeColor;
    std::shared_ptr<vb::StdFont> mFont;
};
