/*
 * Builds the tab's widgets in the constructor, fills the base list and the item list from the
 * project model in SetClasses and FillExisting, and moves data between the widgets and one
 * component through Update, which either loads or saves it. The model pointer is kept only when
 * SetClasses reaches a model, and the parent form only on a load. Both are handed to the nested
 * class dialogs opened from the "List of" frame. The base list's first five rows follow
 * kListKinds, which SaveTo relies on to turn a row back into a kind. All sizes are in twips, and
 * the layout is redone on every resize.
 */
#include "addin/editors/ListClassPropCtrl.h"

#include "addin/editors/frmClass.h"
#include "addin/editors/frmClassList.h"
#include "addin/editors/modVexlaneUtility.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/modVexlaneMain.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Compare.h"
#include "platform/runtime/Ignoring.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Variant.h"

using vb::forms::Twips::FromPixelsX;
using vb::forms::Twips::FromPixelsY;
using vb::forms::Twips::Move;

namespace {

// A one-line label is as high as the platform sizes one in the forms' font.
constexpr double kLabelHeight = 195;
constexpr double kBoxHeight = 315;
constexpr double kOptionHeight = 255;
constexpr double kButtonHeight = 375;
constexpr double kCheckTop = 300;
constexpr double kCheckStep = 300;
// Room for the five check boxes: the first at 300 and each next one 300 lower, so 300 + 5 × 300 +
// 15 = 1815. The last box ends at 1500 + 255 = 1755, leaving 60 below it.
constexpr double kFrame2Height = kCheckTop + 5 * kCheckStep + 15;

// The item class offered first in lstExist and chosen when none is given.
const QString kListData = QStringLiteral("List_Data");
// The member whose return type SaveTo sets to a project item class.
const QString kItem = QStringLiteral("Item");

// Looks the kind's name up in ClassTypeNames at the kind's number.
const QString& KindName(ClassType nClassType) {
    return modVexlaneMain::ClassTypeNames[KindNumber(nClassType)];
}

// Listed first in lstClasses in this order, so row 0 is VXCollection and row 4 VXPropertyBag;
// SaveTo reads the kind back by row.
constexpr ClassType kListKinds[] = {ClassType::VXCollection, ClassType::VXKeyedList, ClassType::VXList,
                                    ClassType::VXQueue, ClassType::VXPropertyBag};

// The lists a new list can be built on: hashed collections, keyed lists, lists, queues and the
// unnamed list kind, made by the add-in with code.
bool IsListBase(const VXComponent& oVXComponent) {
    return oVXComponent.IsVexlane() == Origin::Generated && IsListBaseKind(oVXComponent.ClassType());
}

} // namespace

ListClassPropCtrl::ListClassPropCtrl(QWidget* parent)
    : ClassPropBase(QStringLiteral("List Class Object Name"), parent),
      Frame2(new QGroupBox(QStringLiteral("Inital List Values"), this)),
      ckInit{new vb::forms::CheckBox(QStringLiteral("Unique Data"), Frame2),
             new vb::forms::CheckBox(QStringLiteral("Sorted List"), Frame2),
             new vb::forms::CheckBox(QStringLiteral("Store/Sort Descending Order"), Frame2),
             new vb::forms::CheckBox(QStringLiteral("String Compare Binary"), Frame2),
             new vb::forms::CheckBox(QStringLiteral("Include Comments"), Frame2)},
      Frame1(new QGroupBox(QStringLiteral("List of"), this)),
      optExist{new vb::forms::OptionButton(QStringLiteral("Existing Class"), Frame1),
               new vb::forms::OptionButton(QStringLiteral("New Class"), Frame1)},
      lstExist(new vb::forms::ListBox(Frame1)), NewClassName(new QLabel(Frame1)),
      cmdNewClass(new QPushButton(QStringLiteral("New Class Properties"), Frame1)),
      cmdNewListClass(new QPushButton(QStringLiteral("New List Class Properties"), Frame1)) {
    lstClasses->setToolTip(QStringLiteral("Base List Object On"));
    Frame2->setToolTip(QStringLiteral("List Defaults"));
    Frame1->setToolTip(QStringLiteral("Create New List Based Class"));
    lstExist->setToolTip(QStringLiteral("List Of Existing Objects "));
    NewClassName->setToolTip(QStringLiteral("New Class Name"));
    NewClassName->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    NewClassName->setEnabled(false);
    cmdNewClass->setToolTip(QStringLiteral("Create New Class"));
    // Enter presses the button the focus is on, as the space bar does.
    cmdNewClass->setAutoDefault(true);
    cmdNewListClass->setAutoDefault(true);
    // Frame1 is placed after Frame2, so Tab reaches the options before the item class.
    setTabOrder(lstClasses, ckInit[0]);
    for (std::size_t i = 1; i < ckInit.size(); ++i)
        setTabOrder(ckInit[i - 1], ckInit[i]);
    setTabOrder(ckInit[4], optExist[0]);
    setTabOrder(optExist[0], lstExist);
    setTabOrder(lstExist, optExist[1]);
    setTabOrder(optExist[1], cmdNewClass);
    setTabOrder(cmdNewClass, cmdNewListClass);

    // Each lambda keeps its own Index, so a click on "New Class" calls optExist_Click(1).
    for (int16_t Index = 0; Index < 2; ++Index)
        connect(optExist[Index], &vb::forms::OptionButton::Click, this,
                [this, Index] { optExist_Click(Index); });
    connect(cmdNewClass, &QPushButton::clicked, this,
            [this] { vb::ResumeNext([this] { cmdNewClass_Click(); }); });
    connect(cmdNewListClass, &QPushButton::clicked, this,
            [this] { vb::ResumeNext([this] { cmdNewListClass_Click(); }); });

    // Starts with the item list enabled and both new-class buttons disabled.
    optExist_Click(0);
    // If the empty pointer yields no model, SetClasses returns after listing the five kinds, so
    // neither the keyed-list base nor List_Data is selected here.
    SetClasses({}, KindName(ClassType::VXKeyedList), kListData);
    // Defaults: unique and sorted, ascending order, and the compare box cleared.
    setUnique(true);
    setSorted(true);
    setDescending(false);
    setCompare(0);
}

QString ListClassPropCtrl::ListOf() const {
    if (!optExist[0]->Value())
        return NewClassName->text();
    const int32_t Index = lstExist->ListIndex();
    return Index >= 0 ? lstExist->List(Index) : QString();
}

void ListClassPropCtrl::setListOf(const QString& sListOf) {
    modVexlaneUtility::FindListString(lstExist, sListOf, true, false);
}

void ListClassPropCtrl::SetClasses(const std::weak_ptr<VXComponents>& nVXComponentsPtr,
                                   const QString& sBaseOn, const QString& sListOf) {
    lstClasses->Clear();
    // A base of only spaces counts as blank and falls back to VXCollection.
    const QString base = sBaseOn.trimmed().isEmpty() ? KindName(ClassType::VXCollection) : sBaseOn;
    // The five kinds come first, so their rows match kListKinds whatever the model holds.
    for (ClassType kind : kListKinds)
        lstClasses->AddItem(KindName(kind));
    const auto model = modVexlaneMain::ComponentsFromPtr(nVXComponentsPtr);
    if (!model)
        return;
    // Kept only for a reachable model, so a later call that reaches none leaves the earlier
    // pointer for the nested dialogs.
    mVXComponentsPtr = nVXComponentsPtr;
    // The model's items run from 1 to Count.
    for (int32_t i = 1; i <= model->Count(); ++i) {
        const QString name = model->Key(i);
        // Only generated list kinds qualify, and never the class being edited, so a list is not
        // offered as its own base.
        if (IsListBase(*model->Item(i)) && !IsOwnName(name))
            modVexlaneUtility::AddListStringUnique(lstClasses, name, -1, false);
    }
    SetHorizontalExtent(lstClasses);
    setBaseOn(base);
    const QString listOf = sListOf.trimmed().isEmpty() ? kListData : sListOf;
    // The item list is filled and its entry selected before "Existing Class" is set, then both
    // selections are applied once more.
    FillExisting(*model, listOf);
    optExist[0]->setValue(true);
    setBaseOn(base);
    setListOf(listOf);
}

void ListClassPropCtrl::FillExisting(VXComponents& oVXComponents, const QString& sListOf) {
    lstExist->Clear();
    // List_Data is always row 0, ahead of every component and object type.
    lstExist->AddItem(kListData);
    for (int32_t i = 1; i <= oVXComponents.Count(); ++i) {
        const QString name = oVXComponents.Key(i);
        if (!IsOwnName(name))
            modVexlaneUtility::AddListStringUnique(lstExist, name, -1, false);
    }
    // The object types are added only when that collection exists, and they follow the components.
    if (const auto& objectTypes = modVexlaneMain::ObjectTypes) {
        for (int32_t i = 1; i <= objectTypes->Count(); ++i)
            modVexlaneUtility::AddListStringUnique(lstExist, objectTypes->Item(i), -1, false);
    }
    SetHorizontalExtent(lstExist);
    setListOf(sListOf);
}

void ListClassPropCtrl::Update(const QPointer<QWidget>& ParentFormPtr,
                               const std::weak_ptr<VXComponents>& nVXComponentsPtr,
                               const std::weak_ptr<VXComponent>& nVXComponentPtr, bool bLoadControl,
                               bool bNewItem) {
    // Nothing is loaded or saved when TakePointers refuses the pointers.
    if (!TakePointers(nVXComponentsPtr, nVXComponentPtr))
        return;
    const auto component = modVexlaneMain::ComponentFromPtr(nVXComponentPtr);
    if (bLoadControl) {
        // The parent form is remembered only on a load, so the nested dialogs opened later use the
        // one from the last load.
        mParentFormPtr = ParentFormPtr;
        LoadFrom(*component, bNewItem);
        return;
    }
    // A save writes into the component and uses the model to find a project list named as the
    // base.
    SaveTo(*modVexlaneMain::ComponentsFromPtr(nVXComponentsPtr), *component);
}

// An existing class keeps the comment switch the box showed before: only a new one takes its own.
// The dialog is kept between uses, so a class made in a nested dialog for the list shown before is
// no item class of this one.
void ListClassPropCtrl::LoadFrom(VXComponent& oVXComponent, bool bNewItem) {
    NewClassName->clear();
    setClassName(oVXComponent.ComponentName());
    // The component's flag becomes 1 or 0 for the compare box.
    setCompare(oVXComponent.ListCompare() ? 1 : 0);
    setDescending(oVXComponent.ListDescending());
    setSorted(oVXComponent.ListSorted());
    setUnique(oVXComponent.ListUnique());
    // The name box, the base list and the whole "List of" frame are locked for an existing item;
    // check boxes 0 to 3 keep their enabled state.
    TxtName->setEnabled(bNewItem);
    ckInit[4]->setEnabled(bNewItem);
    if (bNewItem)
        setComment(oVXComponent.Comment() ? 1 : 0);
    lstClasses->setEnabled(bNewItem);
    lstExist->setEnabled(bNewItem);
    Frame1->setEnabled(bNewItem);
}

// A copy of a list the project holds is not yet written itself, so it stays new.
void ListClassPropCtrl::SaveTo(VXComponents& oVXComponents, VXComponent& oVXComponent) {
    // Row -1 (none) and row 0 give VXCollection. Rows 1 to 4 give the kind at that row of
    // kListKinds, so row 2 gives VXList. Any later row is a project list, looked up by its name
    // and copied. When that lookup fails, the component keeps its type.
    const int32_t base = lstClasses->ListIndex();
    if (base <= 0) {
        oVXComponent.ClassTypeInitialize(ClassType::VXCollection);
    } else if (base <= 4) {
        oVXComponent.ClassTypeInitialize(kListKinds[base]);
    } else if (std::shared_ptr<VXComponent> original;
               oVXComponents.ItemFn(vb::Variant(lstClasses->List(base)), original)) {
        oVXComponent.CopyFrom(*original, true);
        oVXComponent.NewComponent(true);
    }
    // Name, base and item class are written after the type, so a copied list takes the control's
    // values over its own.
    oVXComponent.ComponentName(ClassName());
    oVXComponent.BaseOn(BaseOn());
    const QString listOf = ListOf();
    oVXComponent.ListOf(listOf);
    // Only when the item class is a project class and the component has an Item member; that
    // member then returns the item class.
    if (oVXComponents.IsProjectClass(listOf, true) && oVXComponent.Exists(kItem))
        oVXComponent.Item(kItem)->ReturnType(listOf);
    oVXComponent.Comment(Comment() != 0);
    // Every saved list is marked generated and changed.
    oVXComponent.IsVexlane(Origin::Generated);
    oVXComponent.Changed(true);
}

void ListClassPropCtrl::optExist_Click(int16_t Index) {
    // Index 0 enables the item list and disables both buttons; Index 1 does the reverse.
    lstExist->setEnabled(Index != 1);
    cmdNewClass->setEnabled(Index == 1);
    cmdNewListClass->setEnabled(Index == 1);
}

void ListClassPropCtrl::cmdNewClass_Click() {
    frmClass dialog;
    // The nested dialog gets the parent form and model pointer kept by this control, no name and
    // the plain class kind.
    dialog.InitForm(mParentFormPtr, mVXComponentsPtr, QString(), ClassType::VXClass);
    dialog.ShowModal(window());
    // Cancel and the name are read before the dialog is unloaded.
    TakeNewClass(dialog.Cancel(), dialog.ClassPropCtrl1->ClassName());
    dialog.Unload();
}

void ListClassPropCtrl::cmdNewListClass_Click() {
    // A base of VXPropertyBag, compared as text, cannot list a new class, so the dialog is not
    // opened.
    if (vb::TextEqual(BaseOn(), KindName(ClassType::VXPropertyBag))) {
        vb::MsgBox(
            QStringLiteral("VXPropertyBag is a base Class and can only be a\r\nlist of Variant Data Types"));
        return;
    }
    frmClassList dialog;
    ClassType kind = ClassType::VXCollection;
    dialog.InitForm(mParentFormPtr, mVXComponentsPtr, QString(), kind);
    dialog.ShowModal(window());
    TakeNewClass(dialog.Cancel(), dialog.ListClassPropCtrl1->ClassName());
    dialog.Unload();
}

// The new class is in the model already (the nested dialog added it), so it is listed at the end and
// chosen; "Existing Class" is cleared, so ListOf reads the new class's name.
void ListClassPropCtrl::TakeNewClass(bool bCancel, const QString& sClassName) {
    if (bCancel) {
        NewClassName->clear();
        optExist[0]->setValue(true);
        return;
    }
    // Appended without a duplicate check, then selected by name.
    lstExist->AddItem(sClassName);
    setListOf(sClassName);
    NewClassName->setText(sClassName);
    optExist[0]->setValue(false);
}

void ListClassPropCtrl::resizeEvent(QResizeEvent*) {
    UserControl_Resize();
}

void ListClassPropCtrl::UserControl_Resize() {
    // Two equal columns, each half the width less 400. For a width of 8000, a = 3600, the left
    // column runs from 360 to 3960, and Frame1 runs from 4200 to 7800.
    const double width = FromPixelsX(this->width());
    const double height = FromPixelsY(this->height());
    const double a = width / 2 - 400;
    const double left = 360;
    const double nameTop = 200;
    Move(Label1[0], left, nameTop, a, kLabelHeight);
    // Stacked from the top with 100 between items: the box at 495, the base label at 910 and the
    // base list at 1205.
    const double boxTop = nameTop + kLabelHeight + 100;
    Move(TxtName, left, boxTop, a, kBoxHeight);
    const double baseLabelTop = boxTop + kBoxHeight + 100;
    Move(Label1[1], left, baseLabelTop, a, kLabelHeight);
    // Frame2 sits 100 above the bottom; a height of 5000 puts it at 5000 − 1815 − 100 = 3085.
    const double frame2Top = height - kFrame2Height - 100;
    Move(Frame2, left, frame2Top, a, kFrame2Height);
    for (std::size_t i = 0; i < ckInit.size(); ++i)
        Move(ckInit[i], 120, kCheckTop + double(i) * kCheckStep, a - 240, kOptionHeight);
    // Frame1 starts 200 right of the middle and is 600 shorter than the control.
    Move(Frame1, width / 2 + 200, nameTop, a, height - 600);
    Frame1_Resize(a, height - 600);
    const double listTop = baseLabelTop + kLabelHeight + 100;
    // The base list fills the gap from below its label down to Frame2; with the numbers above,
    // that is 3085 − 1205 = 1880.
    Move(lstClasses, left, listTop, a, frame2Top - listTop);
}

// From the bottom up, each item 100 above the one below it; the item list takes what is left.
void ListClassPropCtrl::Frame1_Resize(double nWidth, double nHeight) {
    const double left = 200;
    const double width = nWidth - 300;
    const double optionTop = 300;
    Move(optExist[0], left, optionTop, width, kOptionHeight);
    // For a frame 3600 by 4400, the buttons sit at 3925 and 3450, the name at 3035 and "New Class"
    // at 2680, each width 3300.
    const double listClassTop = nHeight - 100 - kButtonHeight;
    Move(cmdNewListClass, left, listClassTop, width, kButtonHeight);
    const double classTop = listClassTop - kButtonHeight - 100;
    Move(cmdNewClass, left, classTop, width, kButtonHeight);
    const double nameTop = classTop - kBoxHeight - 100;
    Move(NewClassName, left, nameTop, width, kBoxHeight);
    const double newTop = nameTop - kOptionHeight - 100;
    Move(optExist[1], left, newTop, width, kOptionHeight);
    // The item list runs from 100 below the first option to 100 above the second; with the numbers
    // above, it starts at 655 and is 1925 high.
    Move(lstExist, left, optionTop + kOptionHeight + 100, width, newTop - optionTop - kOptionHeight - 200);
}
