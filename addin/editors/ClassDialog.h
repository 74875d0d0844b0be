#pragma once
// What the class and list-class dialogs share: two tabs over one client area, "&Properties" with the
// dialog's class property control and "&Attributes" with the attributes control; Ctrl+Tab selects the
// next tab; and the checks and last steps of their OK.
#include "addin/editors/AttributesCtrl.h"
#include "addin/editors/ClassPropBase.h"
#include "addin/editors/ComponentDialog.h"
#include "platform/forms/TabStrip.h"

#include <QFrame>

#include <functional>

class ClassDialog : public ComponentDialog {
    Q_OBJECT
public:
    vb::forms::TabStrip* const TabStrip1;
    AttributesCtrl* const AttributesCtrl1;

protected:
    // The dialog takes the properties control of its first tab.
    ClassDialog(const QString& sCaption, ClassPropBase* oPropertiesCtrl, QWidget* parent);

    ClassPropBase& PropertiesCtrl() const { return *propertiesCtrl_; }

    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;

    // A new class's name as the model's check gives it back, written into the name box; false, after
    // its message, for a name too short, one with a blank or one the model holds. An existing class
    // gives its own name, unchecked.
    bool AcceptName(VXComponents& oVXComponents, QString& sName);
    // False, after a message (the model's own reason when it gives one), when the model refuses it.
    bool AddToModel(VXComponents& oVXComponents, const QString& sName);
    // The attributes go last, so that the dialog's description and help context id replace whatever a
    // re-initialisation of the component left; then the main window hears of the class.
    void Finish(VXComponents& oVXComponents);

    // The opening both dialogs share: the form loaded and cancelled until OK, the model's pointers
    // taken and, under the dialog's error rule, the class chosen (a new one, made ready by
    // `PrepareNew`, for an empty item; else the named one), its attributes loaded and the properties
    // control filled by `FillProperties`, then the properties tab shown with the focus in its first
    // field.
    void OpenClass(const QPointer<QWidget>& ParentFormPtr,
                   const std::weak_ptr<VXComponents>& nVXComponentsPtr, const QString& sItem,
                   const std::function<void(VXComponents&)>& PrepareNew,
                   const std::function<void()>& FillProperties);

    // The entry's first load: the attributes (the help file read-only).
    void LoadAttributes();
    void ShowPropertiesTab() { TabStrip1->setSelectedItem(1); }
    // The dialog opens with the focus in the first field of the properties tab that can take it (the
    // name of a new class), so that what the user types first lands there.
    void FocusFirstField();

private:
    void TabStrip1_Click();

    ClassPropBase* const propertiesCtrl_;
    QFrame* const tabPanel_;
};
