#include "DEMOCODE/forms/frmOrder.h"

#include "DEMOCODE/forms/ShowModal.h"

frmOrder::frmOrder() : DemoForm(true, vxdemo::FixedDialogFlags()) {
    setWindowTitle(vxdemo::kDemoCaption);
}

void ShowOrderForm(QWidget* owner) {
    frmOrder order;
    vxdemo::ShowModal(order, owner);
}
