/*
 * Builds and drives the property page. Three bold group boxes (Control, TextBox and Label), laid
 * out in twips, hold labels, text boxes, lists and check boxes. Any edit, list click or tick marks
 * the page as changed. When the selection changes, the lists are refilled and each row is read
 * from the first selected control with a CallByName Get. Applying writes each row back with a
 * CallByName Let and then calls Refresh. A CtrlName of "Glyphtag" selects the attached-control
 * property names; any other value selects the text-box names.
 */
#include "labels/ProGlyphtg.h"

#include "labels/EngineSupport.h"
#include "platform/forms/Fonts.h"
#include "platform/runtime/Conversion.h"

#include <QStringList>

using vb::ResumeNext;
using vb::Variant;
using vb::forms::CallType;
using vb::forms::Twips::Move;

namespace {

// An entry's position in its list is the number exchanged with the control: picking the second
// entry writes 1, and a value of 1 read from the control selects the second entry. Reordering
// these lists changes which values are written.
const QStringList kBorders = {"zelFlat", "zel3D", "zelNone", "zelInsert", "zelEtched", "zelRaised"};
const QStringList kPositions = {"zelPosGeneral", "zelPosLeft", "zelPosBottom", "zelPosRight", "zelPosTop"};
const QStringList kAlignments = {"zelLeftTop",      "zelLeftCenter",   "zelLeftBottom", "zelCenterTop",
                                 "zelcentercenter", "zelCenterBottom", "zelRightTop",   "zelRightCenter",
                                 "zelRightBottom",  "zelAlignGeneral", "zelAlignCol",   "zelAlignRow"};

// Every frame sits at the top of the page with the same 1815 by 3375 twips size; only its left
// edge differs.
QGroupBox* newFrame(QWidget* page, const QString& caption, double left) {
    auto* frame = new QGroupBox(caption, page);
    frame->setFont(vb::forms::FormFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    Move(frame, left, 0, 1815, 3375);
    return frame;
}

// The frame's caption is bold; what stands in it is not.
template <class W> W* place(W* widget, double left, double top, double width, double height) {
    widget->setFont(vb::forms::FormFont(QStringLiteral("MS Sans Serif"), 8.25));
    Move(widget, left, top, width, height);
    return widget;
}

QLabel* label(QGroupBox* frame, const QString& caption, double left, double top, double width,
              double height) {
    return place(new QLabel(caption, frame), left, top, width, height);
}

// Every text box is 285 twips high; only its position and width vary.
vb::forms::TextBox* box(QGroupBox* frame, double left, double top, double width) {
    return place(new vb::forms::TextBox(frame), left, top, width, 285);
}

// Every list sits at left 120, 1575 twips wide and 315 high, so only its top is given.
vb::forms::ComboBox* list(QGroupBox* frame, double top) {
    return place(new vb::forms::ComboBox(frame), 120, top, 1575, 315);
}

vb::forms::CheckBox* check(QGroupBox* frame, const QString& caption, double top, double width,
                           double height) {
    return place(new vb::forms::CheckBox(caption, frame), 120, top, width, height);
}

// The list is cleared first, so refilling it on each selection change does not append duplicate
// entries.
void fill(vb::forms::ComboBox* list, const QStringList& entries) {
    list->Clear();
    for (const QString& entry : entries)
        list->AddItem(entry);
}

// The Get call passes an empty argument list. An error raised by the control goes to the caller's
// ResumeNext, which leaves that row as it was.
Variant read(vb::forms::UserControl* control, const char* name) {
    std::vector<Variant> none;
    return control->CallByName(QString::fromLatin1(name), CallType::Get, none);
}

// The Let call passes the value as its single argument, and the Variant returned by CallByName is
// discarded.
void write(vb::forms::UserControl* control, const char* name, const Variant& value) {
    std::vector<Variant> args{value};
    control->CallByName(QString::fromLatin1(name), CallType::Let, args);
}

// The text is converted with Val rather than sent as a string, so the control receives a number
// for every numeric row.
Variant number(const vb::forms::TextBox* box) {
    return Variant(vb::Val(box->Text()));
}

// The list index is sent as a 16-bit integer; the third entry, for example, is sent as 2.
Variant position(const vb::forms::ComboBox* list) {
    return Variant(int16_t(list->ListIndex()));
}

// Only a check-box value of exactly 1 counts as ticked; any other value writes false.
Variant ticked(const vb::forms::CheckBox* box) {
    return Variant(box->Value() == 1);
}

// A property's boolean becomes the check box's 1 or 0.
int16_t tick(const Variant& value) {
    return value.toBool() ? 1 : 0;
}

} // namespace

// The widgets are created in the initializer list, which follows the member order declared in the
// header. Each group box is declared before its children, so it exists when they are parented to
// it, and reordering those declarations would break that. All positions are in twips.
ProGlyphtg::ProGlyphtg(QWidget* parent)
    : PropertyPage(parent), Control(newFrame(this, QStringLiteral("Control"), 120)),
      Label3(label(Control, QStringLiteral("Border Style"), 120, 360, 1575, 255)),
      CboFrmBorder(list(Control, 600)),
      lblFrmBottom(label(Control, QStringLiteral("FrmBottom:"), 120, 1260, 855, 285)),
      txtFrmBottom(box(Control, 1080, 1200, 600)),
      lblFrmLeft(label(Control, QStringLiteral("FrmLeft:"), 120, 1620, 855, 285)),
      txtFrmLeft(box(Control, 1080, 1560, 600)),
      lblFrmRight(label(Control, QStringLiteral("FrmRight:"), 120, 1980, 855, 285)),
      txtFrmRight(box(Control, 1080, 1920, 600)),
      lblFrmTop(label(Control, QStringLiteral("FrmTop:"), 120, 2340, 855, 285)),
      txtFrmTop(box(Control, 1080, 2280, 600)),
      chkEnabled(check(Control, QStringLiteral("Enabled"), 3000, 1365, 285)),
      Frame1(newFrame(this, QStringLiteral("TextBox"), 2040)),
      Label4(label(Frame1, QStringLiteral("Border Style"), 120, 360, 1455, 255)),
      CboCtrlBorder(list(Frame1, 600)),
      lblCtrlText(label(Frame1, QStringLiteral("Text:"), 120, 1320, 495, 285)),
      txtCtrlText(box(Frame1, 720, 1200, 960)),
      lblCtrlHeight(label(Frame1, QStringLiteral("TxtHeight:"), 120, 1680, 855, 285)),
      txtCtrlHeight(box(Frame1, 1080, 1560, 600)),
      lblCtrlWidth(label(Frame1, QStringLiteral("TxtWidth:"), 150, 2040, 855, 285)),
      txtCtrlWidth(box(Frame1, 1080, 1920, 600)),
      chkCtrlVisible(check(Frame1, QStringLiteral("TextBox Visible"), 3000, 1545, 285)),
      Frame2(newFrame(this, QStringLiteral("Label"), 3960)),
      Label1(label(Frame2, QStringLiteral("Label Position"), 120, 360, 1575, 255)),
      CboLblPos(list(Frame2, 600)),
      Label2(label(Frame2, QStringLiteral("Label Alignment"), 120, 960, 1575, 375)),
      CboLblAlign(list(Frame2, 1200)),
      lblCaption(label(Frame2, QStringLiteral("Caption:"), 120, 1920, 615, 285)),
      txtCaption(box(Frame2, 840, 1800, 840)),
      lblLblWidth(label(Frame2, QStringLiteral("LblWidth:"), 120, 2280, 855, 285)),
      txtLblWidth(box(Frame2, 1080, 2160, 600)),
      chkWordWrap(check(Frame2, QStringLiteral("WordWrap"), 2640, 1260, 240)),
      chkLblVisible(check(Frame2, QStringLiteral("Label Visible"), 3000, 1185, 285)) {
    setCaption(QStringLiteral("Glyph/Edit Label"));
    // The page is fixed at 5925 by 3495 twips.
    setFixedSize(vb::forms::Twips::ToPixelsX(5925), vb::forms::Twips::ToPixelsY(3495));
    // Text boxes report Change while lists and check boxes report Click. Either one marks the page
    // as changed.
    for (vb::forms::TextBox* edit : {txtFrmBottom, txtFrmLeft, txtFrmRight, txtFrmTop, txtCtrlText,
                                     txtCtrlHeight, txtCtrlWidth, txtCaption, txtLblWidth})
        connect(edit, &vb::forms::TextBox::Change, this, [this] { setChanged(true); });
    for (vb::forms::ComboBox* choice : {CboFrmBorder, CboCtrlBorder, CboLblPos, CboLblAlign})
        connect(choice, &vb::forms::ComboBox::Click, this, [this] { setChanged(true); });
    for (vb::forms::CheckBox* flag : {chkEnabled, chkCtrlVisible, chkWordWrap, chkLblVisible})
        connect(flag, &vb::forms::CheckBox::Click, this, [this] { setChanged(true); });
}

void ProGlyphtg::PropertyPage_SelectionChanged() {
    // The lists are refilled before anything else, even when nothing is selected, so the
    // setListIndex calls below have entries to select.
    fill(CboLblAlign, kAlignments);
    fill(CboLblPos, kPositions);
    fill(CboCtrlBorder, kBorders);
    fill(CboFrmBorder, kBorders);
    const QList<vb::forms::UserControl*> selected = SelectedControls();
    // With nothing selected, every row except the lists keeps whatever it showed before.
    if (selected.isEmpty())
        return;
    // Only the first selected control is read; the other selected controls do not affect the page.
    vb::forms::UserControl* c = selected.first();
    bool isGlyphtag = false;
    // isGlyphtag starts false, so a control whose CtrlName cannot be read is treated as an
    // edit-label control.
    ResumeNext([&] { isGlyphtag = read(c, "CtrlName").toString() == QLatin1String("Glyphtag"); });
    if (isGlyphtag) {
        // A Glyphtag has no text, so its Text row is hidden. The height, width, visible and border
        // rows are relabelled to show the attached control's properties.
        lblCtrlHeight->setText(QStringLiteral("CtrlHeight"));
        ResumeNext([&] { txtCtrlHeight->setText(read(c, "CtrlHeight").toString()); });
        lblCtrlText->hide();
        txtCtrlText->hide();
        lblCtrlWidth->setText(QStringLiteral("CtrlWidth"));
        ResumeNext([&] { txtCtrlWidth->setText(read(c, "CtrlWidth").toString()); });
        chkCtrlVisible->setText(QStringLiteral("CtrlVisible"));
        ResumeNext([&] { chkCtrlVisible->setValue(tick(read(c, "CtrlVisible"))); });
        // The Long read from the control becomes the list index directly, matching the entry order
        // in the lists above.
        ResumeNext([&] { CboCtrlBorder->setListIndex(read(c, "CtrlAppearance").toLong()); });
    } else {
        // A page that showed a Glyphtag before shows the text box's rows again.
        lblCtrlHeight->setText(QStringLiteral("TxtHeight:"));
        lblCtrlWidth->setText(QStringLiteral("TxtWidth:"));
        chkCtrlVisible->setText(QStringLiteral("TextBox Visible"));
        lblCtrlText->show();
        txtCtrlText->show();
        // Edit-label controls expose the text box's properties under the txt prefix, plus Text,
        // instead of the Ctrl names.
        ResumeNext([&] { txtCtrlHeight->setText(read(c, "txtHeight").toString()); });
        ResumeNext([&] { txtCtrlText->setText(read(c, "Text").toString()); });
        ResumeNext([&] { chkCtrlVisible->setValue(tick(read(c, "txtVisible"))); });
        ResumeNext([&] { txtCtrlWidth->setText(read(c, "txtWidth").toString()); });
        ResumeNext([&] { CboCtrlBorder->setListIndex(read(c, "txtAppearance").toLong()); });
    }
    // These rows are read the same way for both kinds of control.
    ResumeNext([&] { chkEnabled->setValue(tick(read(c, "Enabled"))); });
    ResumeNext([&] { CboFrmBorder->setListIndex(read(c, "Appearance").toLong()); });
    ResumeNext([&] { txtFrmBottom->setText(read(c, "FrmBottom").toString()); });
    ResumeNext([&] { txtFrmLeft->setText(read(c, "FrmLeft").toString()); });
    ResumeNext([&] { txtFrmRight->setText(read(c, "FrmRight").toString()); });
    ResumeNext([&] { txtFrmTop->setText(read(c, "FrmTop").toString()); });
    ResumeNext([&] { CboLblPos->setListIndex(read(c, "LblPosition").toLong()); });
    ResumeNext([&] { CboLblAlign->setListIndex(read(c, "LblAlignment").toLong()); });
    ResumeNext([&] { txtCaption->setText(read(c, "Caption").toString()); });
    ResumeNext([&] { txtLblWidth->setText(read(c, "LblWidth").toString()); });
    ResumeNext([&] { chkWordWrap->setValue(tick(read(c, "WordWrap"))); });
    ResumeNext([&] { chkLblVisible->setValue(tick(read(c, "LblVisible"))); });
}

// Applying writes every row, not only the rows the user changed.
void ProGlyphtg::PropertyPage_ApplyChanges() {
    const QList<vb::forms::UserControl*> selected = SelectedControls();
    if (selected.isEmpty())
        return;
    vb::forms::UserControl* c = selected.first();
    bool isGlyphtag = false;
    // CtrlName is read again here rather than remembered from the selection change. If the read
    // fails, the edit-label property names are written.
    ResumeNext([&] { isGlyphtag = read(c, "CtrlName").toString() == QLatin1String("Glyphtag"); });
    if (isGlyphtag) {
        ResumeNext([&] { write(c, "CtrlAppearance", position(CboCtrlBorder)); });
        ResumeNext([&] { write(c, "CtrlHeight", number(txtCtrlHeight)); });
        ResumeNext([&] { write(c, "CtrlWidth", number(txtCtrlWidth)); });
        ResumeNext([&] { write(c, "CtrlVisible", ticked(chkCtrlVisible)); });
    } else {
        ResumeNext([&] { write(c, "txtAppearance", position(CboCtrlBorder)); });
        ResumeNext([&] { write(c, "txtWidth", number(txtCtrlWidth)); });
        ResumeNext([&] { write(c, "txtHeight", number(txtCtrlHeight)); });
        // Text is sent as the box's string, not through Val like the numeric rows.
        ResumeNext([&] { write(c, "Text", Variant(txtCtrlText->Text())); });
        ResumeNext([&] { write(c, "txtVisible", ticked(chkCtrlVisible)); });
    }
    // The attached-control rows are written first, then the frame, enabled and label rows.
    ResumeNext([&] { write(c, "Appearance", position(CboFrmBorder)); });
    ResumeNext([&] { write(c, "FrmBottom", number(txtFrmBottom)); });
    ResumeNext([&] { write(c, "FrmLeft", number(txtFrmLeft)); });
    ResumeNext([&] { write(c, "FrmRight", number(txtFrmRight)); });
    ResumeNext([&] { write(c, "FrmTop", number(txtFrmTop)); });
    ResumeNext([&] { write(c, "Enabled", ticked(chkEnabled)); });
    ResumeNext([&] { write(c, "LblWidth", number(txtLblWidth)); });
    ResumeNext([&] { write(c, "LblPosition", position(CboLblPos)); });
    ResumeNext([&] { write(c, "LblAlignment", position(CboLblAlign)); });
    // Caption is sent as a string, like Text above.
    ResumeNext([&] { write(c, "Caption", Variant(txtCaption->Text())); });
    ResumeNext([&] { write(c, "LblVisible", ticked(chkLblVisible)); });
    ResumeNext([&] { write(c, "WordWrap", ticked(chkWordWrap)); });
    // Refresh is called last, after every write, and is itself wrapped, so a failing Refresh does
    // not raise out of ApplyChanges.
    ResumeNext([&] {
        std::vector<Variant> none;
        c->CallByName(QStringLiteral("Refresh"), CallType::Method, none);
    });
}
