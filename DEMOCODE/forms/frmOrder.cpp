/*
 * Builds a fax order form from one entry row per caption plus an order line and card options, and
 * prints it once the required boxes are filled. Form_Load runs LoadRows, which creates the rows
 * and hands each one to LayoutRow; a shared RowPlace carries the running position from row to row,
 * and RowSteps changes it for rows with their own layout. DrawLine stores separator heights in
 * mLines and paintEvent draws them. Printing goes Command1_Click, then PrintOrderForm, then
 * EntriesComplete. The form is turned white for the print and then set back to grey, using the
 * hook set by SetPrintForm or the platform's PrintForm.
 */
#include "DEMOCODE/forms/frmOrder.h"

#include "DEMOCODE/forms/ShowModal.h"

#include "labels/GlyphtagClassIds.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/OleColors.h"
#include "platform/forms/Printer.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/StdFont.h"
#include "platform/runtime/VBError.h"

#include <QFontMetrics>
#include <QPainter>

using vb::RoundHalfEven;
using vb::forms::ControlRef;
using vb::forms::Twips::FromPixelsX;
using vb::forms::Twips::Move;
using vxdemo::LabelControl;

namespace {

// kWhite is the background for printing and kGrey is the background on screen; PrintOrderForm
// switches between them.
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kGrey = 0xC0C0C0;

// Indexed by row number, so row i's caption is entry i; LoadRows copies the entries into mCaptions
// and LayoutRow passes them to each row's Layout.
const QString kRowCaptions[frmOrder::mLastIndex + 1] = {
    QStringLiteral("Vexlane - Class Code Generator"),
    QStringLiteral("Order the complete Visual Basic source code of the Vexlane add-in by fax."),
    QStringLiteral("Order on the web: https://vexlane.example.org/order"),
    QStringLiteral("Fax: 555-0143      Phone: 555-0142"),
    QStringLiteral("FROM:"),
    QStringLiteral("&First Name:"),
    QStringLiteral("&Sur Name:"),
    QStringLiteral("&Address:"),
    QStringLiteral("&City:"),
    QStringLiteral("S&tate:"),
    QStringLiteral("C&ountry:"),
    QStringLiteral("Postal Co&de:"),
    QStringLiteral("&Phone/Voice:"),
    QStringLiteral("Fa&x:"),
    QStringLiteral("Emai&l:"),
    QStringLiteral("PLEASE SEND:"),
    QStringLiteral("CHARGE MY:"),
    QStringLiteral("Name:"),
    QStringLiteral("Ca&rd: #"),
    QStringLiteral("&Exp.Date:"),
    QStringLiteral("Signature:"),
};

// Replaces the caption from OrderLineDesign when LoadRows calls setCaption on the order line.
const QString kOrderLine = QStringLiteral("One copy of the full source code of the Vexlane add-in\r\n"
                                          "Price: 49.00 (example price)");

const QString kEntriesMissing = QStringLiteral("Data must be entered in all boxes provided");
const QString kNotPrinted = QStringLiteral("The Order Form cound not be printed");

// A function-local static, so it exists on first use. SetPrintForm replaces it, and while it is
// empty PrintOrderForm falls back to the platform's PrintForm.
frmOrder::PrintFormOperation& PrintFormHook() {
    static frmOrder::PrintFormOperation operation;
    return operation;
}

vb::Variant FontOf(double points) {
    auto font = std::make_shared<vb::StdFont>();
    font->setName(QStringLiteral("MS Sans Serif"));
    font->setSize(points);
    return vb::Variant(std::shared_ptr<vb::Object>(std::move(font)));
}

// The design that every EditLabel1 row is created from.
vb::forms::PropertyBag RowDesign() {
    vb::forms::PropertyBag bag;
    bag.WriteProperty(QStringLiteral("CtrlWidth"), vb::Variant(int32_t(3060)));
    bag.WriteProperty(QStringLiteral("LblColorDisabled"), vb::Variant(int32_t(0x404040)));
    bag.WriteProperty(QStringLiteral("LblFont"), FontOf(8.25));
    bag.WriteProperty(QStringLiteral("LblWordWrap"), vb::Variant(true));
    bag.WriteProperty(QStringLiteral("CtrlFont"), FontOf(8.25));
    return bag;
}

// The order line is created with CtrlVisible false, so it shows only its label, at alignment 4 and
// a label width of 3000 twips.
vb::forms::PropertyBag OrderLineDesign() {
    vb::forms::PropertyBag bag;
    bag.WriteProperty(QStringLiteral("CtrlVisible"), vb::Variant(false));
    bag.WriteProperty(QStringLiteral("CtrlWidth"), vb::Variant(int32_t(3060)));
    bag.WriteProperty(QStringLiteral("LblAlignment"), vb::Variant(int32_t(4)));
    bag.WriteProperty(QStringLiteral("LblFont"), FontOf(8.25));
    bag.WriteProperty(QStringLiteral("LblWidth"), vb::Variant(int32_t(3000)));
    bag.WriteProperty(QStringLiteral("LblWordWrap"), vb::Variant(true));
    bag.WriteProperty(QStringLiteral("CtrlFont"), FontOf(8.25));
    bag.WriteProperty(QStringLiteral("LblCaption"),
                      vb::Variant(QStringLiteral("One copy of the full source code\r\nPrice")));
    return bag;
}

// Rows 5 to 14 and 17 to 19 must hold text before printing. Rows 15 and 16 and the hidden row 20
// need none.
bool Required(int32_t n) {
    return (n >= 5 && n <= 14) || (n >= 17 && n <= 19);
}

// Measurements go to Layout as Long values through CLng.
vb::Variant Long(double value) {
    return vb::Variant(vb::CLng(value));
}

QPushButton* NewButton(QWidget* form, const QString& caption, double left) {
    auto* button = new QPushButton(caption, form);
    button->setFont(vb::forms::FormFont(QStringLiteral("MS Sans Serif"), 8.25));
    Move(button, left, 6120, 1815, 495);
    return button;
}

// BackColor and Refresh by name, whatever the control's kind.
void SetBackColorByName(QWidget* control, int32_t BackColor) {
    // A user control takes BackColor as a property Let through CallByName. Any other widget takes
    // it through ControlRef.
    if (auto* user = qobject_cast<vb::forms::UserControl*>(control)) {
        std::vector<vb::Variant> args{vb::Variant(BackColor)};
        user->CallByName(QStringLiteral("BackColor"), vb::forms::CallType::Let, args);
        return;
    }
    ControlRef(control).setBackColor(BackColor);
}

void RefreshByName(QWidget* control) {
    if (auto* user = qobject_cast<vb::forms::UserControl*>(control)) {
        std::vector<vb::Variant> args;
        user->CallByName(QStringLiteral("Refresh"), vb::forms::CallType::Method, args);
        return;
    }
    control->repaint();
}

// A statement of the printing: a failure asks whether to try it again; false when the user cancels.
bool Attempt(const std::function<void()>& statement) {
    // Repeats the statement until it runs without a vb::Error or the user answers anything but
    // Retry.
    for (;;) {
        try {
            statement();
            return true;
        } catch (const vb::Error&) {
            if (vb::MsgBox(kNotPrinted, vb::vbRetryCancel) != vb::vbRetry)
                return false;
        }
    }
}

// A statement of the restoring step, whose failures are ignored.
void Ignoring(const std::function<void()>& statement) {
    try {
        statement();
    } catch (const vb::Error&) {
    }
}

} // namespace

// Where the row loop stands: the previous row's top and height, this row's left margin and right
// edge, and the layout values handed to the row.
struct frmOrder::RowPlace {
    // LoadRows sets W once and LayoutRow never changes it. Y and H carry over from the previous
    // row, and LayoutRow resets the others for every row before RowSteps adjusts them.
    double W = 0;
    double X = 0;
    double R = 0;
    double Y = 0;
    double H = 0;
    double C = 0;
    double L = 0;
    int32_t P = 1;
    int32_t A = 1;
    double T = 0;
};

frmOrder::frmOrder()
    : DemoForm(true, vxdemo::FixedDialogFlags()), Command1{NewButton(this, QStringLiteral("Close"), 1080),
                                                           NewButton(this, QStringLiteral("Print Fax Form"),
                                                                     3840)},
      Frame2(new QFrame(this)), Option1{}, mBackColor(kGrey) {
    setWindowTitle(vxdemo::kDemoCaption);
    QWidget::setFont(vb::forms::FormFont(QStringLiteral("MS Sans Serif"), 9.75));
    SetSize(8145, 6780);
    // Fixes the form at the design size just applied, so the layout worked out from ScaleWidth
    // stays valid.
    setFixedSize(size());
    setBackColor(kGrey);
    Frame2->setFont(vb::forms::FormFont(QStringLiteral("MS Sans Serif"), 8.25));
    Move(Frame2, 600, 3960, 6135, 255);
    Command1[0]->setObjectName(QStringLiteral("Command1"));
    Command1[1]->setObjectName(QStringLiteral("Command1"));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    const char* cards[] = {"Mastercard", "AMEX", "VISA"};
    // Each card option is placed 1560 twips after the one before; PlaceOrderLine later moves them
    // to thirds of the frame's width.
    for (size_t i = 0; i < Option1.size(); ++i) {
        Option1[i] = new vb::forms::OptionButton(QString::fromLatin1(cards[i]), Frame2);
        Option1[i]->setObjectName(QStringLiteral("Option1"));
        Option1[i]->setFont(Frame2->font());
        Move(Option1[i], 240 + 1560 * double(i), 0, 1215, 255);
    }
    // Makes Print Fax Form the default button.
    SetDefaultButton(Command1[1]);
    for (int16_t i = 0; i < 2; ++i)
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
}

void frmOrder::SetPrintForm(PrintFormOperation operation) {
    PrintFormHook() = std::move(operation);
}

// Turns a pixel count into twips. For example, at 15 twips per pixel, Pixels(5) gives 75.
double frmOrder::Pixels(double count) const {
    return count * vb::forms::Twips::TwipsPerPixelY();
}

void frmOrder::setBackColor(int32_t BackColor) {
    mBackColor = BackColor;
    vb::forms::SetBackColor(this, BackColor);
}

void frmOrder::Form_Load() {
    try {
        LoadRows();
    } catch (const vb::Error& error) {
        // Raises the error again with the same number and source and adds the form's name to the
        // description.
        throw vb::Error(error.number(), error.source(),
                        error.description() + QStringLiteral(" - Could not load OrderForm"));
    }
}

void frmOrder::LoadRows() {
    std::copy(std::begin(kRowCaptions), std::end(kRowCaptions), mCaptions.begin());
    const vb::forms::PropertyBag rowDesign = RowDesign();
    // Row 0 and the order line are created first because mControls has to list them ahead of the
    // buttons, the frame and the options. The remaining rows are appended after those.
    EditLabel1.push_back(
        LabelControl::Create(Glyphtags::kEditLabelClassID, this, QStringLiteral("EditLabel1"), rowDesign));
    EditLabel1[0].Extender().Move(960, 480, 4935, 495);
    EditLabel2.push_back(LabelControl::Create(Glyphtags::kEditLabelClassID, this,
                                              QStringLiteral("EditLabel2"), OrderLineDesign()));
    EditLabel2[0].Extender().Move(240, 4680, 6015, 855);
    mControls = {EditLabel1[0].Control(),
                 EditLabel2[0].Control(),
                 Command1[0],
                 Command1[1],
                 Frame2,
                 Option1[0],
                 Option1[1],
                 Option1[2]};
    // Replaces the caption from the design with the full order text.
    EditLabel2[0].setCaption(kOrderLine);
    for (int16_t i = 1; i <= mLastIndex; ++i) {
        EditLabel1.push_back(LabelControl::Create(Glyphtags::kEditLabelClassID, this,
                                                  QStringLiteral("EditLabel1"), rowDesign));
        mControls.push_back(EditLabel1.back().Control());
    }
    RowPlace place;
    // For example, if ScaleWidth is 8000, then W is 7200. LayoutRow then gives X = 400 and R =
    // 7600.
    place.W = RoundHalfEven(ScaleWidth() * 9 / 10);
    int16_t tab = 0;
    for (int16_t i = 0; i <= mLastIndex; ++i) {
        // Rows get tab indexes 0 up to mLastIndex in row order, and the two buttons come after
        // them.
        EditLabel1[size_t(i)].Extender().setTabIndex(tab);
        LayoutRow(i, place);
        ++tab;
    }
    const ControlRef last = EditLabel1[mLastIndex].Extender();
    DrawLine(RoundHalfEven(last.Height() + last.Top() + Pixels(5)));
    ControlRef(Command1[0]).setTabIndex(tab);
    ControlRef(Command1[1]).setTabIndex(int16_t(tab + 1));
    // Starts with the first card option selected.
    Option1[0]->setValue(true);
}

void frmOrder::LayoutRow(int16_t i, RowPlace& place) {
    const LabelControl& row = EditLabel1[size_t(i)];
    // X and R are recomputed for every row because rows 9, 11, 13 and 19 move X to the right for
    // their own row only.
    place.X = RoundHalfEven(ScaleWidth() / 20);
    place.R = place.W + place.X;
    // Each row goes 2 pixels below the previous one. For the first row, H and Y are both 0, so Y =
    // Pixels(2), which is 30 at 15 twips per pixel.
    place.Y = RoundHalfEven((place.H + place.Y) + Pixels(2));
    place.C = place.W;
    place.L = 1000;
    place.P = 1;
    place.A = 1;
    place.T = place.W;
    RowSteps(i, place);
    // The place values go to Layout in this order: C, P, A, L, the caption and T, with zero Longs
    // and an empty string filling the remaining arguments.
    row.Call(QStringLiteral("Layout"),
             {Long(place.C), Long(0), vb::Variant(place.P), vb::Variant(place.A), Long(place.L), Long(0),
              vb::Variant(mCaptions[size_t(i)]), Long(place.T), Long(0), vb::Variant(QString())});
    // Records this row's laid-out height before moving it, because the next row's Y is worked out
    // from it.
    place.H = RoundHalfEven(row.Extender().Height());
    row.Extender().Move(place.X, place.Y);
    row.Let(QStringLiteral("Freeze"), vb::Variant(false));
    row.Refresh();
}

void frmOrder::RowSteps(int16_t i, RowPlace& place) {
    const LabelControl& row = EditLabel1[size_t(i)];
    const auto disable = [&] { row.Let(QStringLiteral("Enabled"), vb::Variant(false)); };
    const auto bold = [&](bool FontBold) { row.Let(QStringLiteral("FontBold"), vb::Variant(FontBold)); };
    const auto topOf = [&](int16_t other) { return EditLabel1[size_t(other)].Extender().Top(); };
    switch (i) {
    // Rows 0 to 4 are disabled headings whose label takes the full width W.
    case 0:
        disable();
        bold(false);
        place.A = 4;
        place.L = place.W;
        break;
    case 1:
    case 3:
        disable();
        place.L = place.W;
        break;
    case 2:
        disable();
        bold(true);
        place.L = place.W;
        break;
    case 4:
        // A separator is drawn at the row's top, and the row is pushed down below it.
        DrawLine(place.Y);
        place.Y += Pixels(2);
        disable();
        bold(true);
        place.L = place.W;
        break;
    case 8:
    case 10:
    case 12:
        // City, Country and Phone take half the width on the left. The row after each one shares
        // its line on the right.
        place.C = place.W / 2;
        break;
    case 9:
    case 11:
        // Shares the top of the row before it and is aligned with the right edge R. For example,
        // with W = 7200 and R = 7600, C = 2880 and X = 4720.
        place.Y = topOf(int16_t(i - 1));
        place.C = place.W * 4 / 10;
        place.X = place.R - place.C;
        break;
    case 13:
        place.C = place.W * 4 / 10;
        place.X = place.R - place.C;
        place.Y = topOf(12);
        break;
    case 15:
        DrawLine(place.Y);
        place.Y += Pixels(1);
        disable();
        // The label width is the caption measured in the form's font plus room for three
        // characters, in twips; C is set to the same value.
        place.L = FromPixelsX(QFontMetrics(font()).horizontalAdvance(mCaptions[15] + QStringLiteral("XXX")));
        bold(true);
        place.C = place.L;
        break;
    case 16:
        PlaceOrderLine(place);
        break;
    case 18:
        place.Y += Pixels(5);
        place.C = place.W * 7 / 10;
        break;
    case 19:
        bold(true);
        place.C = place.W * 3 / 10;
        // Adds W minus C to the left margin, so the row ends at R and sits beside row 18 on the
        // same line.
        place.X = place.X + place.W - place.C;
        place.Y = topOf(18);
        break;
    case 20:
        DrawLine(place.Y);
        place.Y += Pixels(5);
        // Row 20 is hidden after its separator has been drawn.
        row.Extender().setVisible(false);
        disable();
        break;
    default:
        break;
    }
}

// Row 16: the order line beside row 15, then the card options on row 16's line.
void frmOrder::PlaceOrderLine(RowPlace& place) {
    const ControlRef row15 = EditLabel1[15].Extender();
    // L is row 15's width, so the label of row 16 is aligned with it.
    place.L = RoundHalfEven(row15.Width());
    ControlRef orderLine = EditLabel2[0].Extender();
    orderLine.setTop(row15.Top());
    // The order line starts at row 15's top, sits to the right of it and is three rows high.
    orderLine.setHeight(3 * row15.Height());
    orderLine.setLeft(row15.Width() + place.X);
    orderLine.setWidth(place.W - place.L + 100);
    EditLabel1[16].Let(QStringLiteral("Enabled"), vb::Variant(false));
    EditLabel1[16].Let(QStringLiteral("FontBold"), vb::Variant(true));
    place.C = place.L;
    EditLabel1[15].Let(QStringLiteral("FontBold"), vb::Variant(true));
    // The card line goes 5 pixels below the order line, with a separator between them.
    place.Y = RoundHalfEven(orderLine.Top() + orderLine.Height() + Pixels(5));
    DrawLine(place.Y);
    place.Y += Pixels(5);
    ControlRef frame(Frame2);
    frame.setTop(place.Y);
    frame.setHeight(row15.Height());
    // The frame begins one margin to the right of row 16's label and runs to the width W.
    frame.setLeft(place.L + place.X + ScaleWidth() / 20);
    frame.setWidth(place.W - frame.Left());
    // The options are placed at 0, one third and two thirds of the frame's width.
    const double lefts[] = {0, frame.Width() / 3, frame.Width() * 2 / 3};
    for (size_t k = 0; k < Option1.size(); ++k) {
        ControlRef option(Option1[k]);
        option.setTop(2);
        option.setLeft(lefts[k]);
    }
}

// The form keeps what is drawn on it, so a line is kept and painted with the form.
void frmOrder::DrawLine(double Y) {
    // Heights are stored in twips; paintEvent draws every stored line across the full width of the
    // form.
    mLines.push_back(Y);
    update();
}

void frmOrder::paintEvent(QPaintEvent* event) {
    // The lines are drawn after the base paint, so they appear on top of the background.
    DemoForm::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    for (double Y : mLines) {
        const int y = vb::forms::Twips::ToPixelsY(Y);
        painter.drawLine(0, y, width(), y);
    }
}

void frmOrder::Command1_Click(int16_t Index) {
    // Button 0 closes the form at once. Button 1 closes it only once PrintOrderForm returns true.
    if (Index == 1 && !PrintOrderForm())
        return;
    Unload();
}

// False when a required box is empty: the form then stays as it is.
bool frmOrder::PrintOrderForm() {
    bool cancelled = false;
    // All the steps share the cancelled flag, so after one cancel every later step is skipped and
    // returns false.
    const auto attempt = [&cancelled](const std::function<void()>& statement) {
        if (!cancelled)
            cancelled = !Attempt(statement);
        return !cancelled;
    };
    // When it returns false, a message has already been shown and nothing else has been changed.
    if (!EntriesComplete(attempt))
        return false;
    // Before printing, the buttons are hidden, the order line is shown and the form and every
    // control are turned white.
    attempt([&] { Command1[0]->hide(); });
    attempt([&] { Command1[1]->hide(); });
    attempt([&] { EditLabel2[0].Extender().setVisible(true); });
    attempt([&] { setBackColor(kWhite); });
    for (QWidget* control : mControls) {
        attempt([&] { SetBackColorByName(control, kWhite); });
        attempt([&] { RefreshByName(control); });
    }
    attempt([&] { hide(); });
    attempt([&] { Refresh(); });
    attempt([&] {
        const PrintFormOperation& print = PrintFormHook();
        // An empty result from either the hook or PrintForm counts as a failure and raises 482, so
        // Attempt offers a retry.
        if ((print ? print(this) : vb::forms::PrintForm(this)).isEmpty())
            throw vb::Error(482, QStringLiteral("VXDemo"), QStringLiteral("Printer error"));
    });
    // The restore steps run even after a cancel, and their errors are ignored.
    Ignoring([&] { EditLabel2[0].Extender().setVisible(false); });
    Ignoring([&] { setBackColor(kGrey); });
    for (QWidget* control : mControls) {
        Ignoring([&] { SetBackColorByName(control, kGrey); });
        Ignoring([&] { RefreshByName(control); });
    }
    Ignoring([&] { Command1[0]->show(); });
    Ignoring([&] { Command1[1]->show(); });
    // Returns true even after a cancel, so the click handler still unloads the form.
    return true;
}

// The rows in the order of the form's control collection; the order line takes no part.
bool frmOrder::EntriesComplete(const std::function<bool(const std::function<void()>&)>& attempt) {
    int32_t n = 0;
    for (QWidget* control : mControls) {
        QString name;
        // If this read is cancelled, the check stops and returns true. PrintOrderForm then skips
        // its remaining attempts because the shared flag is set.
        if (!attempt([&] { name = ControlRef(control).Name(); }))
            return true;
        // The order line's name does not contain "EditLabel1", so n counts only rows. Because the
        // rows appear in mControls in index order, n matches each row's index.
        if (!name.contains(QStringLiteral("EditLabel1")))
            continue;
        QString text;
        if (!attempt([&] { text = EditLabel1.at(size_t(n)).Get(QStringLiteral("Text")).toString(); }))
            return true;
        if (Required(n) && text.isEmpty()) {
            vb::MsgBox(kEntriesMissing, vb::vbOKOnly);
            return false;
        }
        ++n;
    }
    return true;
}

void ShowOrderForm(QWidget* owner) {
    // The form lives on the stack and is shown modally only when LoadReporting returns true.
    frmOrder order;
    if (order.LoadReporting())
        vxdemo::ShowModal(order, owner);
}
