#pragma once
// The class dialog: creates a plain class (on the plain class template, on the property-bag
// interface, or as a copy of a generated plain class of the project), or edits the description and
// help context id of a generated class that is not a list.
#include "addin/codetext/VXCodes.h"
#include "addin/editors/ClassDialog.h"
#include "addin/editors/ClassPropCtrl.h"

class frmClass : public ClassDialog {
    Q_OBJECT
public:
    explicit frmClass(QWidget* parent = nullptr);

    // A blank sItem creates a new class of kind nClassType, held by the dialog until OK adds it to the
    // model; otherwise the class of that name is edited. Cancel is True until an OK saves.
    void InitForm(const QPointer<QWidget>& ParentFormPtr, const std::weak_ptr<VXComponents>& nVXComponentsPtr,
                  const QString& sItem, ClassType nClassType);

    ClassPropCtrl* const ClassPropCtrl1;

protected:
    void OK(VXComponents& oVXComponents) override;
};
