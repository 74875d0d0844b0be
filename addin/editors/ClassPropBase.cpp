/*
 * Holds what the class property controls share: the name box, the BaseOn list and the pointers to
 * the component being edited. TakePointers stores the model's pointers only when both resolve.
 * BaseOn reads the list and falls back to the component's kind. The look setters record a value
 * and announce it through PropertyChanged.
 */
#include "addin/editors/ClassPropBase.h"

#include "addin/editors/modVexlaneUtility.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/modVexlaneMain.h"
#include "platform/forms/OleColors.h"
#include "platform/runtime/Compare.h"

#include <QFontMetrics>

ClassPropBase::ClassPropBase(const QString& sNameToolTip, QWidget* parent)
    : QWidget(parent), Label1{new QLabel(QStringLiteral("&Name:"), this),
                              new QLabel(QStringLiteral("&BaseOn:"), this)},
      TxtName(new TextBoxHookCtrl(this)), lstClasses(new vb::forms::ListBox(this)),
      backColor_(vb::forms::vbButtonFace), foreColor_(vb::forms::vbWindowText) {
    // The buddies let the labels' mnemonics move the focus to the name box and the class list.
    Label1[0]->setBuddy(TxtName);
    Label1[1]->setBuddy(lstClasses);
    // The caller supplies the tooltip, so each derived control describes its own name box.
    TxtName->setToolTip(sNameToolTip);
    setAutoFillBackground(true);
}

QString ClassPropBase::BaseOn() const {
    // An empty list gives no base, whatever the component is.
    if (lstClasses->ListCount() == 0)
        return QString();
    if (lstClasses->ListIndex() >= 0)
        return lstClasses->List(lstClasses->ListIndex());
    // With items but no selection, the base comes from the component: the name of its kind, or
    // empty when its kind has no name or the pointer no longer resolves.
    const auto component = modVexlaneMain::ComponentFromPtr(mVXComponentPtr);
    if (!component || !IsNamedKind(component->ClassType()))
        return QString();
    return modVexlaneMain::ClassTypeNames[KindNumber(component->ClassType())];
}

void ClassPropBase::setBaseOn(const QString& sBaseOn) {
    modVexlaneUtility::FindListString(lstClasses, sBaseOn, true, false);
}

void ClassPropBase::SetHorizontalExtent(vb::forms::ListBox* oList) const {
    // The width of one "X" in the control's font is the unit that the list's scroll extent is
    // measured in.
    modVexlaneUtility::SetListHorizontalExtent(QFontMetrics(font()).horizontalAdvance(QLatin1Char('X')),
                                               oList);
}

bool ClassPropBase::IsOwnName(const QString& sName) const {
    // The name is compared with what the name box holds now, not with the stored component name.
    return vb::TextEqual(sName, ClassName());
}

bool ClassPropBase::TakePointers(const std::weak_ptr<VXComponents>& nVXComponentsPtr,
                                 const std::weak_ptr<VXComponent>& nVXComponentPtr) {
    // Neither pointer is kept unless both resolve; on false the old pointers stay.
    if (!modVexlaneMain::ComponentFromPtr(nVXComponentPtr) ||
        !modVexlaneMain::ComponentsFromPtr(nVXComponentsPtr))
        return false;
    mVXComponentsPtr = nVXComponentsPtr;
    mVXComponentPtr = nVXComponentPtr;
    return true;
}

void ClassPropBase::setBackColor(int32_t nColor) {
    // The value is only recorded and reported; nothing here applies it to the widget.
    backColor_ = nColor;
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void ClassPropBase::setForeColor(int32_t nColor) {
    foreColor_ = nColor;
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void ClassPropBase::setBackStyle(int16_t nStyle) {
    backStyle_ = nStyle;
    emit PropertyChanged(QStringLiteral("BackStyle"));
}

void ClassPropBase::setBorderStyle(int16_t nStyle) {
    borderStyle_ = nStyle;
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

void ClassPropBase::setFont(const vb::StdFont& oFont) {
    // Only font_ changes; the widget's own font is left as it is.
    font_ = oFont;
    emit PropertyChanged(QStringLiteral("Font"));
}

void ClassPropBase::setEnabled(bool bEnabled) {
    // Unlike the other setters, this one applies the value to the widget itself.
    QWidget::setEnabled(bEnabled);
    emit PropertyChanged(QStringLiteral("Enabled"));
}
