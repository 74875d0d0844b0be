#include "addin/editors/EditorDialog.h"

#include "platform/runtime/MsgBox.h"

namespace {

EditorDialog::ModalScript& modalScript() {
    static EditorDialog::ModalScript script;
    return script;
}

} // namespace

EditorDialog::EditorDialog(QWidget* parent, Qt::WindowFlags flags)
    : Dialog(parent, flags), cmdAction{new QPushButton(QStringLiteral("&OK"), this),
                                       new QPushButton(QStringLiteral("&Cancel"), this)} {
    SetDefaultButton(cmdAction[1]);
    SetCancelButton(cmdAction[1]);
    for (int16_t Index = 0; Index < 2; ++Index)
        connect(cmdAction[Index], &QPushButton::clicked, this, [this, Index] { cmdAction_Click(Index); });
}

void EditorDialog::SetModalScript(ModalScript script) {
    modalScript() = std::move(script);
}

void EditorDialog::ShowModal(QWidget* owner) {
    if (owner != parentWidget())
        setParent(owner, windowFlags());
    Load();
    if (!modalScript()) {
        exec();
        return;
    }
    open();
    modalScript()(*this);
}

void EditorDialog::Message(const QString& sText) {
    vb::MsgBox(sText, vb::vbOKOnly);
}
