#include "addin/editors/AttributesCtrl.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/OleColors.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Rounding.h"

#include <QMouseEvent>
#include <algorithm>

using vb::forms::Twips::FromPixelsX;
using vb::forms::Twips::FromPixelsY;
using vb::forms::Twips::Move;

namespace {

// A one-line label is as high as the platform sizes one in the forms' font.
constexpr double kLabelHeight = 195;
constexpr double kBoxHeight = 315;

QLabel* NewLabel(const QString& caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// The help context id is a Long: an id beyond an Integer, read from the project, must survive a
// load and a save unchanged.
AttributesCtrl::AttributesCtrl(QWidget* parent)
    : QWidget(parent), Frame1(new QGroupBox(QStringLiteral("&Attributes"), this)),
      txtDescription(new QPlainTextEdit(Frame1)), TxtHelpID(new TextBoxHookCtrl(Frame1)),
      TxtHelpFile(new TextBoxHookCtrl(Frame1)), backColor_(vb::forms::vbButtonFace),
      foreColor_(vb::forms::vbWindowText) {
    Frame1->setFont(vb::forms::FormFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    const QFont plain = vb::forms::ToQFont(vb::StdFont());
    labels[0] = NewLabel(QStringLiteral("&Description :"), txtDescription, Frame1);
    labels[1] = NewLabel(QStringLiteral("Project &Help File :"), TxtHelpFile, Frame1);
    labels[2] = NewLabel(QStringLiteral("&Help Context ID :"), TxtHelpID, Frame1);
    for (QLabel* label : labels)
        label->setFont(plain);
    txtDescription->setFont(plain);
    txtDescription->setTabChangesFocus(true);
    txtDescription->setToolTip(QStringLiteral("Description"));
    TxtHelpID->setFont(vb::forms::ToStdFont(plain));
    TxtHelpID->setToolTip(QStringLiteral("Help Context ID"));
    TxtHelpID->setTypeOfText(3);
    TxtHelpID->PositiveOnly = true;
    TxtHelpFile->setFont(vb::forms::ToStdFont(plain));
    TxtHelpFile->setToolTip(QStringLiteral("Project Help File"));
    TxtHelpFile->setBackColor(vb::forms::vbButtonFace);
    setTabOrder(txtDescription, TxtHelpID);
    setTabOrder(TxtHelpID, TxtHelpFile);
    vb::forms::Twips::Move(this, 0, 0, 4920, 4335);
}

// A description is one line: the attribute that holds it cannot go on to the next line of the module,
// so each line break typed in the box becomes a space.
QString AttributesCtrl::Description() const {
    return txtDescription->toPlainText()
        .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

void AttributesCtrl::setDescription(const QString& sDescription) {
    txtDescription->setPlainText(sDescription);
}

void AttributesCtrl::setHelpFileNameEdit(bool bEdit) {
    TxtHelpFile->setEnabled(bEdit);
    TxtHelpFile->setBackColor(bEdit ? vb::forms::vbWindowBackground : vb::forms::vbButtonFace);
}

int32_t AttributesCtrl::HelpContextID() const {
    return vb::CLng(TxtHelpID->Value());
}

void AttributesCtrl::setHelpContextID(int32_t nHelpContextID) {
    TxtHelpID->setText(QString::number(nHelpContextID));
}

void AttributesCtrl::setBackColor(int32_t nColor) {
    backColor_ = nColor;
    vb::forms::SetBackColor(this, nColor);
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void AttributesCtrl::setForeColor(int32_t nColor) {
    foreColor_ = nColor;
    vb::forms::SetForeColor(this, nColor);
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void AttributesCtrl::setBorderStyle(int16_t nStyle) {
    borderStyle_ = nStyle;
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

vb::StdFont AttributesCtrl::Font() const {
    return vb::forms::ToStdFont(font());
}

void AttributesCtrl::setFont(const vb::StdFont& oFont) {
    QWidget::setFont(vb::forms::ToQFont(oFont));
    emit PropertyChanged(QStringLiteral("Font"));
}

void AttributesCtrl::setEnabled(bool bEnabled) {
    enabled_ = bEnabled;
    QWidget::setEnabled(bEnabled);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void AttributesCtrl::resizeEvent(QResizeEvent*) {
    UserControl_Resize();
}

void AttributesCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint()))
        emit Click();
}

// The margin m grows with the height; the boxes keep a usable width on a narrow control, and the
// description gives up height first when the control is short.
void AttributesCtrl::UserControl_Resize() {
    const double width = FromPixelsX(this->width());
    const double height = FromPixelsY(this->height());
    const double m = std::clamp(height * 0.025, 50.0, 125.0);
    double W = 6 * m + 1600;
    if (width >= 4920)
        W = 4920;
    else if (width > W)
        W = width;
    const double left = 3 * m;
    const double wide = W - 6 * m;
    const double descriptionHeight = height >= 9 * m + 3000 ? 1600 : std::max(height - 1720 - 8 * m, 315.0);

    Move(Frame1, 0, 0, width, height);
    double top = 4 * m;
    Move(labels[0], left, top, wide, kLabelHeight);
    top += kLabelHeight;
    Move(txtDescription, left, top, wide, descriptionHeight);
    top += descriptionHeight + 2 * m;
    Move(labels[2], left, top, wide, kLabelHeight);
    top += kLabelHeight;
    Move(TxtHelpID, left, top, std::max(W / 3 - 6 * m, 1600.0), kBoxHeight);
    top += kBoxHeight + 2 * m;
    Move(labels[1], left, top, wide, kLabelHeight);
    top += kLabelHeight;
    Move(TxtHelpFile, left, top, wide, kBoxHeight);
}
