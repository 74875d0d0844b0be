/*
 * A page keeps the designer's selection as guarded pointers and a Changed flag that signals only
 * when it flips. PropertyPageWindow puts one page in a tab above OK, Cancel and Apply, and drives
 * Apply's enabled state and the OK path through that flag.
 */
#include "platform/forms/PropertyPage.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vb::forms {

PropertyPage::PropertyPage(QWidget* parent) : QWidget(parent) {}

QList<UserControl*> PropertyPage::SelectedControls() const {
    QList<UserControl*> controls;
    // A QPointer turns null when its control is destroyed, so such controls are skipped.
    for (const QPointer<UserControl>& control : selected_)
        if (control)
            controls.append(control.data());
    return controls;
}

void PropertyPage::SetSelectedControls(const QList<UserControl*>& controls) {
    selected_.clear();
    for (UserControl* control : controls)
        selected_.append(control);
    // The page loads the new selection first; any Changed it set while filling its fields is then
    // cleared, so a new selection starts with no pending changes.
    PropertyPage_SelectionChanged();
    setChanged(false);
}

void PropertyPage::setChanged(bool Changed) {
    // Signals only a real change, so connected buttons see each flip once.
    if (Changed == changed_)
        return;
    changed_ = Changed;
    emit ChangedChanged(Changed);
}

void PropertyPage::Apply() {
    PropertyPage_ApplyChanges();
    setChanged(false);
}

PropertyPageWindow::PropertyPageWindow(PropertyPage* page, QWidget* owner)
    : Dialog(owner), OK(new QPushButton(QStringLiteral("OK"), this)),
      CancelButton(new QPushButton(QStringLiteral("Cancel"), this)),
      ApplyButton(new QPushButton(QStringLiteral("&Apply"), this)), page_(page) {
    setWindowTitle(QStringLiteral("Property Pages"));
    auto* tabs = new QTabWidget(this);
    // The tab widget takes the page as its child.
    tabs->addTab(page, page->Caption());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {OK, CancelButton, ApplyButton})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    // The dialog keeps the size its contents ask and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetDefaultButton(OK);
    SetCancelButton(CancelButton);
    // Apply starts from the page's state and then follows ChangedChanged.
    ApplyButton->setEnabled(page->Changed());
    connect(page, &PropertyPage::ChangedChanged, ApplyButton, &QPushButton::setEnabled);
    // OK applies only when changes are pending, then hides the dialog rather than destroying it.
    connect(OK, &QPushButton::clicked, this, [this] {
        if (page_->Changed())
            page_->Apply();
        hide();
    });
    connect(ApplyButton, &QPushButton::clicked, this, [this] { page_->Apply(); });
    connect(CancelButton, &QPushButton::clicked, this, &QWidget::hide);
}

} // namespace vb::forms
