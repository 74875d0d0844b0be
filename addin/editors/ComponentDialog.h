#pragma once
// The editor dialogs that create or edit one component of the project model (the class, list-class
// and new-interface dialogs). The model reaches them as a weak pointer, turned into the model each
// time it is needed: an expired one is a model that cannot be reached (the entry returns at once, OK
// does nothing and the dialog stays), and a pointer never given (none) makes OK hide the dialog with
// Cancel True. The owner is kept and handed on to nested dialogs, never used.
#include "addin/editors/EditorDialog.h"

#include <QPointer>
#include <memory>

class VXComponent;
class VXComponents;

class ComponentDialog : public EditorDialog {
    Q_OBJECT
public:
    // The component the dialog created or edits; the caller reads it after an OK.
    std::shared_ptr<::VXComponent> VXComponent() const { return mVXComponent; }
    void VXComponent(std::shared_ptr<::VXComponent> New_Component);
    std::weak_ptr<VXComponents> VXComponentsPtr() const { return mVXComponentsPtr; }

protected:
    explicit ComponentDialog(QWidget* parent);

    // The model, or null when it cannot be reached.
    std::shared_ptr<VXComponents> Components() const;
    // Whether a model pointer is held at all; an expired one is held.
    bool HasComponentsPtr() const;
    // The edited component; without one this is the platform's error 91, as the use of an unset
    // object variable is.
    ::VXComponent& Component() const;
    // An entry's first steps: the form loaded and cancelled until OK and, when the model can be
    // reached, the two pointers stored and the component of the last use dropped. The model, or null,
    // after which the entry returns at once.
    std::shared_ptr<VXComponents> OpenEntry(const QPointer<QWidget>& ParentFormPtr,
                                            const std::weak_ptr<VXComponents>& nVXComponentsPtr);

    // Cancel, or OK without a model pointer, hides the dialog; OK with a model that cannot be reached
    // leaves it open; otherwise OK goes on with the model.
    void cmdAction_Click(int16_t Index) override;
    virtual void OK(VXComponents& oVXComponents) = 0;

    void Form_Unload(int16_t& Cancel) override;

    QPointer<QWidget> mParentFormPtr;
    // True when the entry created the component, False when it opened one of the model.
    bool mNewItem = false;

private:
    std::weak_ptr<VXComponents> mVXComponentsPtr;
    std::shared_ptr<::VXComponent> mVXComponent;
};
