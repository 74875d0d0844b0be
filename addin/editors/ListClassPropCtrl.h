#pragma once
// The list-class dialog's properties tab: the class name, the base (a standard list kind or one of
// the project's generated lists), the options the list starts with, and the class its items are
// ("List of"): an existing class or object type, or a class created here in a nested dialog.
#include "addin/editors/ClassPropBase.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/OptionButton.h"

#include <QGroupBox>
#include <QPointer>
#include <QPushButton>

class ListClassPropCtrl : public ClassPropBase {
    Q_OBJECT
public:
    explicit ListClassPropCtrl(QWidget* parent = nullptr);

    // The item class: the new class's name while "Existing Class" is not selected, else the selected
    // entry of lstExist (empty when none is). The let selects as setBaseOn does.
    QString ListOf() const;
    void setListOf(const QString& sListOf);

    // True when the box is not unchecked (a grey box counts as checked).
    bool Unique() const { return ckInit[0]->Value() != 0; }
    void setUnique(bool bUnique) { ckInit[0]->setValue(bUnique ? 1 : 0); }
    bool Sorted() const { return ckInit[1]->Value() != 0; }
    void setSorted(bool bSorted) { ckInit[1]->setValue(bSorted ? 1 : 0); }
    bool Descending() const { return ckInit[2]->Value() != 0; }
    void setDescending(bool bDescending) { ckInit[2]->setValue(bDescending ? 1 : 0); }
    // The box's value (0 unchecked, 1 checked, 2 grey); the let checks it for any value but 0.
    int32_t Compare() const { return ckInit[3]->Value(); }
    void setCompare(int32_t nCompare) { ckInit[3]->setValue(nCompare != 0 ? 1 : 0); }
    int32_t Comment() const { return ckInit[4]->Value(); }
    void setComment(int32_t nComment) { ckInit[4]->setValue(nComment != 0 ? 1 : 0); }

    // Refills the base list (the five list kinds, then the project's generated lists) and the item
    // list ("List_Data", every component, the object types), each without the class in the name box,
    // and selects sBaseOn ("VXCollection" when blank) and sListOf ("List_Data" when blank). With a model
    // that cannot be reached only the five kinds are listed, none selected.
    void SetClasses(const std::weak_ptr<VXComponents>& nVXComponentsPtr, const QString& sBaseOn,
                    const QString& sListOf);

    // Load (bLoadControl) shows the component's name and list options; the name, the base, the item
    // class and the comment switch can be changed only for a new item. Save rebuilds the component from
    // the selected base with the name, item class and comment switch of the control.
    void Update(const QPointer<QWidget>& ParentFormPtr, const std::weak_ptr<VXComponents>& nVXComponentsPtr,
                const std::weak_ptr<VXComponent>& nVXComponentPtr, bool bLoadControl, bool bNewItem);

    QGroupBox* const Frame2;
    // "Unique Data", "Sorted List", "Store/Sort Descending Order", "String Compare Binary",
    // "Include Comments".
    std::array<vb::forms::CheckBox*, 5> ckInit;
    QGroupBox* const Frame1;
    // 0 "Existing Class", 1 "New Class".
    std::array<vb::forms::OptionButton*, 2> optExist;
    vb::forms::ListBox* const lstExist;
    QLabel* const NewClassName;
    QPushButton* const cmdNewClass;
    QPushButton* const cmdNewListClass;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void optExist_Click(int16_t Index);
    void cmdNewClass_Click();
    void cmdNewListClass_Click();
    // After a nested dialog: the new class becomes the item class, or "Existing Class" is selected
    // again when the dialog was cancelled.
    void TakeNewClass(bool bCancel, const QString& sClassName);

    void LoadFrom(VXComponent& oVXComponent, bool bNewItem);
    void SaveTo(VXComponents& oVXComponents, VXComponent& oVXComponent);
    void FillExisting(VXComponents& oVXComponents, const QString& sListOf);
    void UserControl_Resize();
    void Frame1_Resize(double nWidth, double nHeight);

    QPointer<QWidget> mParentFormPtr;
};
