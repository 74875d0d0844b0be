#pragma once
// The fax order form: 21 rows copied at load from one label-and-box template, checked and printed as
// the form's own image. A required box left empty is named in a message and the form stays open with
// what was typed, so nothing entered is lost.
#include "DEMOCODE/forms/DemoForm.h"
#include "DEMOCODE/forms/LabelControl.h"

#include "platform/forms/OptionButton.h"

#include <QFrame>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class frmOrder : public vxdemo::DemoForm {
    Q_OBJECT
public:
    // The platform's print-form operation: the form's image to the printer, the printed file's path,
    // or empty when printing failed.
    using PrintFormOperation = std::function<QString(QWidget*)>;

    frmOrder();

    // Null restores the forms layer's printer.
    static void SetPrintForm(PrintFormOperation operation);

    static constexpr int16_t mLastIndex = 20;

    std::vector<vxdemo::LabelControl> EditLabel1;
    std::vector<vxdemo::LabelControl> EditLabel2; // one control, made at load like the rows
    std::array<QPushButton*, 2> Command1;
    QFrame* Frame2;
    std::array<vb::forms::OptionButton*, 3> Option1;

    // The form's controls in the order of its control collection.
    const std::vector<QWidget*>& Controls() const { return mControls; }
    // The heights (twips) of the lines drawn across the form.
    const std::vector<double>& Lines() const { return mLines; }
    int32_t BackColor() const { return mBackColor; }

protected:
    void Form_Load() override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct RowPlace;
    void LoadRows();
    void LayoutRow(int16_t i, RowPlace& place);
    void RowSteps(int16_t i, RowPlace& place);
    void PlaceOrderLine(RowPlace& place);
    void DrawLine(double Y);
    double Pixels(double count) const;

    void Command1_Click(int16_t Index);
    bool PrintOrderForm();
    bool EntriesComplete(const std::function<bool(const std::function<void()>&)>& attempt);
    void setBackColor(int32_t BackColor);

    std::array<QString, mLastIndex + 1> mCaptions;
    std::vector<QWidget*> mControls;
    std::vector<double> mLines;
    int32_t mBackColor;
};

// Shows a new order form modally with `owner` as its owner. A form that cannot load is not shown:
// its error is shown instead.
void ShowOrderForm(QWidget* owner);
