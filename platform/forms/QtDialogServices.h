#pragma once
// The services a program with a user shows its boxes and dialogs through: QMessageBox,
// QInputDialog, QFileDialog, QColorDialog and QFontDialog, owned by the active window unless a BoxOwner
// names another.
#include "platform/forms/CommonDialogs.h"
#include "platform/runtime/MsgBox.h"

#include <QPointer>
#include <QWidget>

namespace vb::forms {

// While one lives, the boxes and dialogs of these services are owned by its window instead of the
// active one: a window that a window manager may keep above the others (a splash) owns a box shown
// while it is up, and every manager stacks a window above its owner. Scopes nest; a scope whose window
// is gone, or that was given none, leaves the choice to the scope around it.
class BoxOwner {
public:
    explicit BoxOwner(QWidget* owner);
    ~BoxOwner();
    BoxOwner(const BoxOwner&) = delete;
    BoxOwner& operator=(const BoxOwner&) = delete;

    // The window of the innermost scope while it is there, else the active window.
    static QWidget* Current();

private:
    QPointer<QWidget> owner_;
    BoxOwner* previous_;
};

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
