#pragma once
// The closing screen.
#include "DEMOCODE/forms/DemoForm.h"

class FrmThank : public vxdemo::DemoForm {
    Q_OBJECT
public:
    FrmThank();
};
