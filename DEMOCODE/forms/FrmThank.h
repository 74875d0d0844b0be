#pragma once
// The closing screen: thanks, where to order, and the order form once more.
#include "DEMOCODE/forms/DemoForm.h"
#include "DEMOCODE/forms/LabelControl.h"

#include <QLabel>
#include <QPushButton>
#include <vector>

class FrmThank : public vxdemo::DemoForm {
    Q_OBJECT
public:
    FrmThank();

    std::vector<vxdemo::LabelControl> Glyphtag1; // one control, made at load
    QPushButton* OrderBtn;
    QPushButton* CloseBtn;
    QLabel* Label1;

protected:
    void Form_Load() override;

private:
    void OrderBtn_Click();
    void CloseBtn_Click();
};
