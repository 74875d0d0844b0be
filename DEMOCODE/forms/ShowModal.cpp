#include "DEMOCODE/forms/ShowModal.h"

#include <QDialog>
#include <utility>

namespace vxdemo {

namespace {
ModalHook& Hook() {
    static ModalHook hook;
    return hook;
}
} // namespace

void SetModalHook(ModalHook hook) {
    Hook() = std::move(hook);
}

void ShowModal(QDialog& form, QWidget* owner) {
    if (form.parentWidget() != owner)
        form.setParent(owner, form.windowFlags());
    form.setWindowModality(Qt::ApplicationModal);
    if (!Hook()) {
        form.exec();
        return;
    }
    // The hook may show further forms through this routine; a copy keeps it alive meanwhile.
    const ModalHook hook = Hook();
    form.show();
    hook(form);
    form.hide();
}

} // namespace vxdemo
