#pragma once
// Property pages as the designer shows them: a page edits the controls selected in the designer,
// reached by late binding. The designer raises SelectionChanged when the page is to show a selection
// and ApplyChanges when its changes are to be written; the page sets Changed when the user edits it.
// PropertyPageWindow is the designer's dialog around one page: OK applies pending changes and closes,
// Apply applies them and stays (enabled only while there are changes), Cancel closes.
#include "platform/forms/Dialog.h"
#include "platform/forms/UserControl.h"

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace vb::forms {

class PropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit PropertyPage(QWidget* parent = nullptr);

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& Caption) { caption_ = Caption; }

    // The designer's selection (controls since destroyed drop out).
    QList<UserControl*> SelectedControls() const;
    void SetSelectedControls(const QList<UserControl*>& controls);

    bool Changed() const { return changed_; }
    void setChanged(bool Changed);
    // ApplyChanges, then no changes are pending.
    void Apply();

signals:
    void ChangedChanged(bool Changed);

protected:
    virtual void PropertyPage_SelectionChanged() {}
    virtual void PropertyPage_ApplyChanges() {}

private:
    QString caption_;
    QList<QPointer<UserControl>> selected_;
    bool changed_ = false;
};

class PropertyPageWindow : public Dialog {
    Q_OBJECT
public:
    explicit PropertyPageWindow(PropertyPage* page, QWidget* owner = nullptr);

    PropertyPage* Page() const { return page_; }
    QPushButton* const OK;
    QPushButton* const CancelButton;
    QPushButton* const ApplyButton;

private:
    PropertyPage* page_;
};

} // namespace vb::forms
