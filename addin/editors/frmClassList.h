#pragma once
// The list-class dialog: creates a list class (hashed collection, keyed list, list, queue, property
// bag, or a copy of a generated list of the project) with its starting options and item class, or
// edits the starting options, description and help context id of an existing one.
#include "addin/codetext/VXCodes.h"
#include "addin/editors/ClassDialog.h"
#include "addin/editors/ListClassPropCtrl.h"

class frmClassList : public ClassDialog {
    Q_OBJECT
public:
    explicit frmClassList(QWidget* parent = nullptr);

    // As frmClass::InitForm. A new list class of a kind that is no list kind (1 to 5, or the unnamed
    // 9) becomes a hashed collection (1), in the caller's variable too.
    void InitForm(const QPointer<QWidget>& ParentFormPtr, const std::weak_ptr<VXComponents>& nVXComponentsPtr,
                  const QString& sItem, ClassType& nClassType);

    ListClassPropCtrl* const ListClassPropCtrl1;

protected:
    void OK(VXComponents& oVXComponents) override;
};
