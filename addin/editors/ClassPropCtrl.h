#pragma once
// The class dialog's properties tab: the class name and the base a new class is built on, the plain
// class template "VXClass", the property-bag interface "IVXPropertyBag", or one of the project's
// generated plain classes, whose definition and members are copied.
#include "addin/editors/ClassPropBase.h"

class ClassPropCtrl : public ClassPropBase {
    Q_OBJECT
public:
    explicit ClassPropCtrl(QWidget* parent = nullptr);

    // Refills the base list (the two templates, then the project's generated plain classes other than
    // the one in the name box) and selects sBaseOn ("VXClass" when blank). With a model that cannot be
    // reached the list keeps the two templates and nothing is selected.
    void SetClasses(const std::weak_ptr<VXComponents>& nVXComponentsPtr, const QString& sBaseOn);

    // Load (bLoadControl) shows the component's name; the name and the base can be changed only for a
    // new item. Save rebuilds the component from the selected base under the name in the box.
    void Update(const std::weak_ptr<VXComponents>& nVXComponentsPtr,
                const std::weak_ptr<VXComponent>& nVXComponentPtr, bool bLoadControl, bool bNewItem);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SaveTo(VXComponents& oVXComponents, VXComponent& oVXComponent);
    void UserControl_Resize();
};
