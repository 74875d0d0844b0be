#pragma once
// The Add-In Manager: the add-ins the list names, each checked while connected. OK connects the
// newly checked ones after start-up and disconnects the unchecked ones; Cancel changes nothing.
#include <QDialog>

class QListWidget;

namespace vbenv {

class AddInHost;

class AddInManager : public QDialog {
    Q_OBJECT
public:
    AddInManager(AddInHost& host, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    void accept() override;

private:
    AddInHost& host_;
    QListWidget* list_ = nullptr;
};

} // namespace vbenv
