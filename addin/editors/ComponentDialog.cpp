/*
 * Holds the state shared by the component editor dialogs: the model as a weak pointer and the
 * edited component as a shared one. An entry calls OpenEntry first, which loads the form, sets
 * Cancel and stores the pointers. The OK button then hands the model to the subclass's OK, and
 * unloading the form drops the component so that it is not held past the dialog's use.
 */
#include "addin/editors/ComponentDialog.h"

#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/modVexlaneMain.h"
#include "platform/runtime/StandardErrors.h"

ComponentDialog::ComponentDialog(QWidget* parent)
    : EditorDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {}

void ComponentDialog::VXComponent(std::shared_ptr<::VXComponent> New_Component) {
    mVXComponent.reset();
    mVXComponent = std::move(New_Component);
}

std::shared_ptr<VXComponents> ComponentDialog::Components() const {
    return modVexlaneMain::ComponentsFromPtr(mVXComponentsPtr);
}

// A weak pointer that was never given owns nothing, so it orders equal to an empty one; an expired
// one still names the model it pointed to.
bool ComponentDialog::HasComponentsPtr() const {
    const std::weak_ptr<VXComponents> none;
    // Two weak pointers share an owner when neither orders before the other.
    return mVXComponentsPtr.owner_before(none) || none.owner_before(mVXComponentsPtr);
}

::VXComponent& ComponentDialog::Component() const {
    // The platform raises error 91 with the dialog's class name as the source; the return below is
    // not reached without a component.
    if (!mVXComponent)
        vb::RaiseStandardError(vb::StandardError::ObjectVariableNotSet,
                               QLatin1String(metaObject()->className()));
    return *mVXComponent;
}

std::shared_ptr<VXComponents>
ComponentDialog::OpenEntry(const QPointer<QWidget>& ParentFormPtr,
                           const std::weak_ptr<VXComponents>& nVXComponentsPtr) {
    Load();
    // Cancel stays True until a subclass's OK finishes a full save.
    setCancel(true);
    auto model = modVexlaneMain::ComponentsFromPtr(nVXComponentsPtr);
    // Returns before storing anything, so an unreachable model leaves the pointers of the previous
    // entry in place.
    if (!model)
        return nullptr;
    mVXComponentsPtr = nVXComponentsPtr;
    mParentFormPtr = ParentFormPtr;
    VXComponent(nullptr);
    return model;
}

void ComponentDialog::cmdAction_Click(int16_t Index) {
    // Every click starts out cancelled; only the subclass's OK can clear that.
    setCancel(true);
    if (Index == 1 || !HasComponentsPtr()) {
        hide();
        return;
    }
    // An error inside OK ends it without a message; whatever OK did before the error is kept, and
    // the dialog stays open unless OK hides it.
    vb::ResumeNext([this] {
        if (const auto model = Components())
            OK(*model);
    });
}

void ComponentDialog::Form_Unload(int16_t&) {
    // Dropping the component lets the model own it alone once the form is gone.
    VXComponent(nullptr);
    setCancel(true);
}
