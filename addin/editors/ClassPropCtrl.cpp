/*
 * Backs the class dialog's properties tab. SetClasses refills the base list with the two template
 * kinds and then the model's generated plain classes, and selects a base. Update either loads the
 * component's name and, unless the item is new, locks the name and the base, or saves through
 * SaveTo, which rebuilds the component from the chosen base. The model and component pointers kept
 * by SetClasses and TakePointers live in ClassPropBase and are read again on each save. The layout
 * is computed in twips from the control's size on every resize.
 */
#include "addin/editors/ClassPropCtrl.h"

#include "addin/editors/modVexlaneUtility.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/modVexlaneMain.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Variant.h"

using vb::forms::Twips::FromPixelsX;
using vb::forms::Twips::FromPixelsY;
using vb::forms::Twips::Move;

namespace {

// A one-line label is as high as the platform sizes one in the forms' font.
constexpr double kLabelHeight = 195;
constexpr double kBoxHeight = 315;

// The names come from the model's table, indexed by the kind's number; SaveTo reads list rows 0
// and 1 as these two kinds.
const QString& KindName(ClassType nClassType) {
    return modVexlaneMain::ClassTypeNames[KindNumber(nClassType)];
}

} // namespace

ClassPropCtrl::ClassPropCtrl(QWidget* parent) : ClassPropBase(QStringLiteral("Class Object Name"), parent) {
    // There is no model yet, so until the next SetClasses the list shows only the two templates
    // and nothing is selected.
    SetClasses({}, KindName(ClassType::VXClass));
}

void ClassPropCtrl::SetClasses(const std::weak_ptr<VXComponents>& nVXComponentsPtr, const QString& sBaseOn) {
    // The pointer is stored before the reachability check, so even an unreachable model replaces
    // the one held before.
    mVXComponentsPtr = nVXComponentsPtr;
    lstClasses->Clear();
    // Worked out before the list is cleared; a blank or all-space sBaseOn becomes the plain class
    // template.
    const QString base = sBaseOn.trimmed().isEmpty() ? KindName(ClassType::VXClass) : sBaseOn;
    // The order matters: SaveTo treats row 0 as the plain class, row 1 as the interface and any
    // later row as a project class to copy.
    lstClasses->AddItem(KindName(ClassType::VXClass));
    lstClasses->AddItem(KindName(ClassType::IVXPropertyBag));
    const auto model = modVexlaneMain::ComponentsFromPtr(nVXComponentsPtr);
    if (!model)
        return;
    // The model's items are numbered from 1 to Count.
    for (int32_t i = 1; i <= model->Count(); ++i) {
        const auto component = model->Item(i);
        const QString name = model->Key(i);
        // The class in the name box is left out, so a class can never be offered as its own base.
        if (IsVexlaneMade(component->IsVexlane()) && component->ClassType() == ClassType::VXClass &&
            !IsOwnName(name))
            modVexlaneUtility::AddListStringUnique(lstClasses, name, -1, false);
    }
    // Set only after every entry is in, so the longest project class name counts.
    SetHorizontalExtent(lstClasses);
    // Selecting comes last, so the requested base can match a project class as well as a template.
    setBaseOn(base);
}

void ClassPropCtrl::Update(const std::weak_ptr<VXComponents>& nVXComponentsPtr,
                           const std::weak_ptr<VXComponent>& nVXComponentPtr, bool bLoadControl,
                           bool bNewItem) {
    // A model or component that cannot be reached leaves the control and the component untouched.
    if (!TakePointers(nVXComponentsPtr, nVXComponentPtr))
        return;
    const auto component = modVexlaneMain::ComponentFromPtr(nVXComponentPtr);
    if (bLoadControl) {
        setClassName(component->ComponentName());
        // An existing component keeps its name and base; only a new item lets the user change
        // them.
        TxtName->setEnabled(bNewItem);
        lstClasses->setEnabled(bNewItem);
        return;
    }
    // Both pointers were just confirmed reachable by TakePointers, so the model is dereferenced
    // here without a further check.
    SaveTo(*modVexlaneMain::ComponentsFromPtr(nVXComponentsPtr), *component);
}

// The component is re-initialised from its base, so its comment switch (on for a new class) is put
// back afterwards. A copy of a class the project holds is not yet written itself: it stays new, so
// that it can be deleted again before the next update.
void ClassPropCtrl::SaveTo(VXComponents& oVXComponents, VXComponent& oVXComponent) {
    // Read first, because the initialise and copy steps below replace the component's state.
    const bool comment = oVXComponent.Comment();
    // Generated is the default origin; only the interface base changes it below.
    oVXComponent.IsVexlane(Origin::Generated);
    const int32_t base = lstClasses->ListIndex();
    // No selection (-1) also falls back to the plain class template.
    if (base <= 0) {
        oVXComponent.ClassTypeInitialize(ClassType::VXClass);
    } else if (base == 1) {
        oVXComponent.ClassTypeInitialize(ClassType::IVXPropertyBag);
        oVXComponent.IsVexlane(Origin::Interface);
    } else if (std::shared_ptr<VXComponent> original;
               oVXComponents.ItemFn(vb::Variant(lstClasses->List(base)), original)) {
        oVXComponent.CopyFrom(*original, true);
        oVXComponent.NewComponent(true);
    }
    oVXComponent.Comment(comment);
    oVXComponent.ComponentName(ClassName());
    // With nothing selected, BaseOn reads the component's own kind name, so the saved base always
    // names a kind or a class.
    oVXComponent.BaseOn(BaseOn());
    oVXComponent.Changed(true);
}

void ClassPropCtrl::resizeEvent(QResizeEvent*) {
    UserControl_Resize();
}

void ClassPropCtrl::UserControl_Resize() {
    // Both columns are half the control's width less 400 twips; a control 9000 twips wide gives
    // fields 4100 twips wide.
    const double w = FromPixelsX(width()) / 2 - 400;
    const double left = 360;
    double top = 200;
    Move(Label1[0], left, top, w, kLabelHeight);
    top += kLabelHeight + 100;
    Move(TxtName, left, top, w, kBoxHeight);
    top += kBoxHeight + 100;
    Move(Label1[1], left, top, w, kLabelHeight);
    const double labelTop = top;
    top += kLabelHeight + 100;
    // The height is measured from the label's top, not from the list's own top (labelTop + 295),
    // so the list ends 5 twips above the control's bottom edge.
    Move(lstClasses, left, top, w, FromPixelsY(height()) - labelTop - 300);
}
