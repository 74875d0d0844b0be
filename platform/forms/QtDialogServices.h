#pragma once
// The services a program with a user shows its boxes and dialogs through: QMessageBox,
// QInputDialog, QFileDialog, QColorDialog and QFontDialog, owned by the active window.
#include "platform/forms/CommonDialogs.h"
#include "platform/runtime/MsgBox.h"

namespace vb::forms {

class QtMessageBoxService : public vb::IMessageBoxService {
public:
    // Buttons, icon and default button as the style asks; Escape answers Cancel where the box has
    // one, else its only or last button.
    int32_t MsgBox(const QString& Prompt, int32_t Buttons, const QString& Title) override;
    // The empty string for Cancel.
    QString InputBox(const QString& Prompt, const QString& Title, const QString& Default) override;
};

class QtCommonDialogService : public ICommonDialogService {
public:
    std::optional<QString> ShowOpen(const QString& DialogTitle, const QString& Filter,
                                    int32_t FilterIndex) override;
    std::optional<int32_t> ShowColor(int32_t Color) override;
    std::optional<FontChoice> ShowFont(const FontChoice& Initial) override;
};

// "All Files(*.*)|*.*|*.dll|*.dll" as Qt's filter list ("All Files(*.*) (*.*)", "*.dll (*.dll)").
QStringList QtFileFilters(const QString& Filter);

} // namespace vb::forms
