#pragma once
// The main menu: one large button for each demonstration, an order button and Close. It has no close
// box; Escape and the window manager's close take Close's path, through the closing screen. Every
// form it opens is modal with the menu as owner.
#include "DEMOCODE/forms/DemoForm.h"
#include "DEMOCODE/forms/LabelControl.h"
#include "DEMOCODE/forms/WrapButton.h"

#include <QLabel>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <vector>

class FrmMainDemo : public vxdemo::DemoForm {
    Q_OBJECT
public:
    FrmMainDemo();

    std::vector<vxdemo::LabelControl> EditLabel1; // the title, made at load
    std::array<vxdemo::WrapButton*, 3> Command1;
    QPushButton* OrderBtn;
    QPushButton* CloseBtn;
    QLabel* Label1;

protected:
    void Form_Load() override;

private:
    void Command1_Click(int16_t Index);
    void ShowPropertyBagDemo();
    void OrderBtn_Click();
    void CloseBtn_Click();
};
