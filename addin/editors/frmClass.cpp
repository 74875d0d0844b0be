#include "addin/editors/frmClass.h"

#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"

frmClass::frmClass(QWidget* parent)
    : ClassDialog(QStringLiteral("Vexlane Class Builder"), new ClassPropCtrl, parent),
      ClassPropCtrl1(static_cast<ClassPropCtrl*>(&PropertiesCtrl())) {}

// A new class is not in the model until OK adds it, so preparing it leaves the model's change flag as
// it was.
void frmClass::InitForm(const QPointer<QWidget>& ParentFormPtr,
                        const std::weak_ptr<VXComponents>& nVXComponentsPtr, const QString& sItem,
                        ClassType nClassType) {
    OpenClass(
        ParentFormPtr, nVXComponentsPtr, sItem,
        [&](VXComponents& model) {
            const bool modelChanged = model.Changed();
            Component().ClassTypeInitialize(nClassType);
            model.Changed(modelChanged);
            Component().Comment(true);
        },
        [&] {
            ClassPropCtrl1->Update(nVXComponentsPtr, VXComponent(), true, mNewItem);
            ClassPropCtrl1->SetClasses(nVXComponentsPtr, Component().BaseOn());
        });
}

// An existing class keeps its kind, base and members: only its attributes are saved.
void frmClass::OK(VXComponents& oVXComponents) {
    QString name;
    if (!AcceptName(oVXComponents, name))
        return;
    const bool added = mNewItem;
    if (added && !AddToModel(oVXComponents, name))
        return;
    setCancel(false);
    if (added)
        ClassPropCtrl1->Update(VXComponentsPtr(), VXComponent(), false, mNewItem);
    Finish(oVXComponents);
}
