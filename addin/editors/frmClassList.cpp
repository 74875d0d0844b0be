/*
 * Builds or edits one list class through ClassDialog. InitForm hands OpenClass two steps: one
 * prepares a new component and forces a list kind, the other fills the list property control. OK
 * accepts the name, adds a new class to the model and marks it generated. It then saves the four
 * list options from the control and clears Cancel before Finish.
 */
#include "addin/editors/frmClassList.h"

#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"

frmClassList::frmClassList(QWidget* parent)
    : ClassDialog(QStringLiteral("Vexlane List Class Builder"), new ListClassPropCtrl, parent),
      ListClassPropCtrl1(static_cast<ListClassPropCtrl*>(&PropertiesCtrl())) {}

// The standard members of the kind are added at OK, when the base chosen is known.
void frmClassList::InitForm(const QPointer<QWidget>& ParentFormPtr,
                            const std::weak_ptr<VXComponents>& nVXComponentsPtr, const QString& sItem,
                            ClassType& nClassType) {
    OpenClass(
        ParentFormPtr, nVXComponentsPtr, sItem,
        [&](VXComponents&) {
            // nClassType is the caller's variable, so the forced kind reaches the caller too.
            if (!IsListKind(nClassType))
                nClassType = ClassType::VXCollection;
            Component().ClassType(nClassType);
            Component().NewComponent(true);
            Component().Comment(true);
        },
        [&] {
            ListClassPropCtrl1->Update(ParentFormPtr, nVXComponentsPtr, VXComponent(), true, mNewItem);
            ListClassPropCtrl1->SetClasses(nVXComponentsPtr, Component().BaseOn(), Component().ListOf());
        });
}

// An existing list class keeps its kind, base, item class and members: only its starting options and
// attributes are saved.
void frmClassList::OK(VXComponents& oVXComponents) {
    QString name;
    if (!AcceptName(oVXComponents, name))
        return;
    if (mNewItem) {
        if (!AddToModel(oVXComponents, name))
            return;
        ListClassPropCtrl1->Update(mParentFormPtr, VXComponentsPtr(), VXComponent(), false, mNewItem);
        Component().IsVexlane(Origin::Generated);
    }
    ::VXComponent& component = Component();
    // Compare is kept as a flag: any nonzero choice counts as on.
    component.ListCompare(ListClassPropCtrl1->Compare() != 0);
    component.ListDescending(ListClassPropCtrl1->Descending());
    component.ListSorted(ListClassPropCtrl1->Sorted());
    component.ListUnique(ListClassPropCtrl1->Unique());
    setCancel(false);
    Finish(oVXComponents);
}
