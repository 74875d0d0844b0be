/*
 * Shows one checkable row per host entry, checked while the add-in is connected. On OK each row's
 * check is compared with whether the host holds the add-in's object, the difference is applied
 * through Connect or Disconnect, and the connected add-ins hear AddInsUpdate once if anything
 * changed.
 */
#include "platform/vbenv/AddInManager.h"

#include "platform/vbenv/AddInHost.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace vbenv {

AddInManager::AddInManager(AddInHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    setWindowTitle(QStringLiteral("Add-In Manager"));
    list_ = new QListWidget;
    for (const AddInHost::Entry& entry : host_.Entries()) {
        const QString progId = entry.AddIn->ProgId();
        const QString description = entry.AddIn->Description();
        // The row reads "description  (ProgID)", or only the ProgID when the add-in has no
        // description.
        auto* item = new QListWidgetItem(
            description.isEmpty() ? progId : description + QStringLiteral("  (") + progId + QLatin1Char(')'),
            list_);
        // The ProgID is kept apart from the shown text, which may be the description.
        item->setData(Qt::UserRole, progId);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.AddIn->Connect() ? Qt::Checked : Qt::Unchecked);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Available add-ins; a checked add-in is loaded:")));
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(420, 300);
}

void AddInManager::accept() {
    bool changed = false;
    for (int row = 0; row < list_->count(); ++row) {
        const QListWidgetItem* item = list_->item(row);
        const QString progId = item->data(Qt::UserRole).toString();
        const bool wanted = item->checkState() == Qt::Checked;
        // Connected is read from the host's held object, which exists only between a successful
        // connect and release.
        const auto connected = host_.Object(progId) != nullptr;
        if (wanted && !connected)
            changed = host_.Connect(progId) || changed;
        else if (!wanted && connected) {
            host_.Disconnect(progId, VBIDE::DisconnectMode::UserClosed);
            changed = true;
        }
    }
    // One AddInsUpdate for the whole batch, after every row is applied.
    if (changed)
        host_.AddInsUpdate();
    QDialog::accept();
}

} // namespace vbenv
