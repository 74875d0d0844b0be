#pragma once
// The sort demonstration: one keyed list of 1000 items, each a Variant, a string and a whole number
// under a unique string key, shown in list order and re-sorted by the key or by any data field.
#include "DEMOCODE/KeyListEX.h"
#include "DEMOCODE/forms/DemoForm.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <array>
#include <cstdint>
#include <memory>

class frmDemo0 : public vxdemo::DemoForm {
    Q_OBJECT
public:
    explicit frmDemo0(QWidget* owner = nullptr);

    static constexpr int32_t kItemCount = 1000;

    QLabel* Label1;
    QLabel* Label2;
    std::array<QPushButton*, 4> Command1;
    QTreeWidget* LV;
    QPushButton* OrderBtn;
    QPushButton* CloseBtn;

protected:
    void Form_Load() override;

private:
    void FillList();
    void FillListView();
    void Command1_Click(int16_t Index);
    void CloseBtn_Click();
    void OrderBtn_Click();

    std::unique_ptr<vxdemo::KeyListEX> mList;
};
