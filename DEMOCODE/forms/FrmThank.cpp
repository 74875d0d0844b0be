#include "DEMOCODE/forms/FrmThank.h"

FrmThank::FrmThank() : DemoForm(true, vxdemo::FixedDialogFlags(false)) {
    setWindowTitle(vxdemo::kDemoCaption);
}
