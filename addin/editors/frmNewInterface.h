#pragma once
// Creates an interface component (declarations only) from a base: a standard list kind or a class of
// the project that the add-in made. On OK the model builds the interface and adds it.
#include "addin/editors/ComponentDialog.h"
#include "addin/editors/TextBoxHookCtrl.h"
#include "platform/forms/ListBox.h"

#include <QLabel>

class frmNewInterface : public ComponentDialog {
    Q_OBJECT
public:
    explicit frmNewInterface(QWidget* parent = nullptr);

    // Takes a new, empty component of the model (not yet added to it) and lists the bases. With a
    // model that cannot be reached it returns at once, Cancel True.
    void InitForm(const QPointer<QWidget>& ParentFormPtr,
                  const std::weak_ptr<VXComponents>& nVXComponentsPtr);

    QLabel* const lblName;
    TextBoxHookCtrl* const TxtName;
    QLabel* const Label2;
    QLabel* const Label1;
    vb::forms::ListBox* const lstBaseOn;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void OK(VXComponents& oVXComponents) override;

private:
    void FillBaseOnList();
    // The name as the model's check gives it back, written into the name box; false after a message.
    bool AcceptName(VXComponents& oVXComponents, QString& sName);
};
