#pragma once
// The property page of the three controls ("Glyph/Edit Label"): the frame border and margins, the
// attached control (Glyphtag) or text box (edit-label controls), and the caption of the first selected
// control, which it reads and writes by property name. Each row is read or applied on its own; a
// property that refuses a value leaves that row as it was.
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/PropertyPage.h"
#include "platform/forms/TextBox.h"

#include <QGroupBox>
#include <QLabel>

class ProGlyphtg : public vb::forms::PropertyPage {
    Q_OBJECT
public:
    explicit ProGlyphtg(QWidget* parent = nullptr);

    QGroupBox* const Control;
    QLabel* const Label3;
    vb::forms::ComboBox* const CboFrmBorder;
    QLabel* const lblFrmBottom;
    vb::forms::TextBox* const txtFrmBottom;
    QLabel* const lblFrmLeft;
    vb::forms::TextBox* const txtFrmLeft;
    QLabel* const lblFrmRight;
    vb::forms::TextBox* const txtFrmRight;
    QLabel* const lblFrmTop;
    vb::forms::TextBox* const txtFrmTop;
    vb::forms::CheckBox* const chkEnabled;

    QGroupBox* const Frame1;
    QLabel* const Label4;
    vb::forms::ComboBox* const CboCtrlBorder;
    QLabel* const lblCtrlText;
    vb::forms::TextBox* const txtCtrlText;
    QLabel* const lblCtrlHeight;
    vb::forms::TextBox* const txtCtrlHeight;
    QLabel* const lblCtrlWidth;
    vb::forms::TextBox* const txtCtrlWidth;
    vb::forms::CheckBox* const chkCtrlVisible;

    QGroupBox* const Frame2;
    QLabel* const Label1;
    vb::forms::ComboBox* const CboLblPos;
    QLabel* const Label2;
    vb::forms::ComboBox* const CboLblAlign;
    QLabel* const lblCaption;
    vb::forms::TextBox* const txtCaption;
    QLabel* const lblLblWidth;
    vb::forms::TextBox* const txtLblWidth;
    vb::forms::CheckBox* const chkWordWrap;
    vb::forms::CheckBox* const chkLblVisible;

protected:
    void PropertyPage_SelectionChanged() override;
    void PropertyPage_ApplyChanges() override;
};
