#pragma once
// The fax order form.
#include "DEMOCODE/forms/DemoForm.h"

class frmOrder : public vxdemo::DemoForm {
    Q_OBJECT
public:
    frmOrder();
};

// Shows the order form modally with `owner` as its owner.
void ShowOrderForm(QWidget* owner);
