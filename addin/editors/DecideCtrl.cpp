/*
 * Builds the member dialog's first page: a bold frame holding three options for property, method
 * and event, with an attributes control beside it for the description and help context id.
 * MemberKind and option index are mapped both ways by the two static functions. Update copies
 * those three values between the controls and a VXMember in either direction, one step at a time.
 * The loading_ flag is raised around selections made by code, so Click reaches the owner only when
 * the user chooses a kind.
 */
#include "addin/editors/DecideCtrl.h"

#include "addin/model/design/VXMember.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Ignoring.h"

DecideCtrl::DecideCtrl(QWidget* parent) : QWidget(parent) {
    Frame1 = new QGroupBox(QStringLiteral("&Select Procedure"), this);
    Frame1->setToolTip(QStringLiteral("Select Property/Method/Event"));
    QFont bold = Frame1->font();
    // Only the frame's caption is bold and 9.75 pt.
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    Frame1->setFont(bold);
    const char* const captions[] = {"&Property", "&Method", "&Event"};
    for (int32_t i = 0; i < 3; ++i) {
        OptSelect[i] = new vb::forms::OptionButton(QString::fromLatin1(captions[i]), Frame1);
        // Children take their parent's font in Qt, so each option is set back to the control's own
        // font instead of the frame's bold one.
        OptSelect[i]->setFont(font());
        // Positions are in twips inside the frame, 400 apart: tops at 400, 800 and 1200.
        vb::forms::Twips::Move(OptSelect[i], 240, 400 + i * 400, 1800, 300);
        connect(OptSelect[i], &vb::forms::OptionButton::Click, this, [this, i] { OptSelect_Click(i); });
    }
    AttributesCtrl1 = new AttributesCtrl(this);
    AttributesCtrl1->setToolTip(QStringLiteral("Attributes"));
    // The first selection is made by code and must not raise Click.
    loading_ = true;
    OptSelect[0]->setValue(true);
    loading_ = false;
    AttributesCtrl1->setHelpFileNameEdit(false);
    setFocusProxy(OptSelect[0]);
}

// Any kind other than method and event, such as a variable or constant, shows as the property
// option.
int32_t DecideCtrl::ControlIndexFromMemberType(MemberKind nMemberType) {
    if (nMemberType == MemberKind::Method)
        return 1;
    return nMemberType == MemberKind::Event ? 2 : 0;
}

MemberKind DecideCtrl::MemberTypeFromControlIndex(int32_t Index) {
    if (Index == 1)
        return MemberKind::Method;
    // Any index other than 1 or 2, -1 included, reads back as a property.
    return Index == 2 ? MemberKind::Event : MemberKind::Property;
}

void DecideCtrl::Update(VXMember& oVXMember, bool bLoadControl) {
    if (bLoadControl) {
        // The kind is set by code here, so the option's click must not reach the owner as a user's
        // choice.
        loading_ = true;
        // Each step runs on its own, so a failure while reading one value still lets the other two
        // load.
        vb::ResumeNext([&] { setMemberType(oVXMember.MemberType()); });
        vb::ResumeNext([&] { setDescription(oVXMember.Description()); });
        vb::ResumeNext([&] { setHelpContextID(oVXMember.HelpContextID()); });
        loading_ = false;
        return;
    }
    // In a save, a member that refuses one value still receives the other two.
    vb::ResumeNext([&] { oVXMember.MemberType(MemberType()); });
    vb::ResumeNext([&] { oVXMember.Description(Description()); });
    vb::ResumeNext([&] { oVXMember.HelpContextID(HelpContextID()); });
}

void DecideCtrl::Clear() {
    setHelpFileName(QString());
    setDescription(QString());
    setMemberType(MemberKind::Property);
    setHelpContextID(0);
}

void DecideCtrl::setMemberType(MemberKind New_MemberType) {
    OptSelect[ControlIndexFromMemberType(New_MemberType)]->setValue(true);
}

int32_t DecideCtrl::Selected() const {
    for (int32_t i = 0; i < 3; ++i) {
        if (OptSelect[i]->Value())
            return i;
    }
    // With no option selected, the page reports a property.
    return 0;
}

void DecideCtrl::OptSelect_Click(int32_t Index) {
    // Only a selection the user makes is passed on, with its index 0 to 2.
    if (!loading_)
        emit Click(Index);
}

void DecideCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    using vb::forms::Twips::FromPixelsX;
    using vb::forms::Twips::FromPixelsY;
    const double width = FromPixelsX(this->width());
    const double height = FromPixelsY(this->height());
    // The frame keeps a fixed size; the attributes control takes the rest, 120 twips in from each
    // side.
    vb::forms::Twips::Move(Frame1, 120, 120, 2280, 1700);
    // Clamped at zero: a control narrower than 2640 twips gives the attributes control no width
    // rather than a negative one.
    vb::forms::Twips::Move(AttributesCtrl1, 2520, 120, std::max(0.0, width - 2640),
                           std::max(0.0, height - 240));
}
