/*
 * The constructor builds every child at fixed twips positions inside a boxed frame, and a logo
 * drawn in code. Form_Load, which Load runs on first use, fills in the version and product name,
 * divides the progress strip into bar and text, hides the strip, centres Close at the bottom and
 * sets the hourglass; Form_Unload puts back the normal pointer. Each public ProgressBar and Close
 * member calls Load first, so whichever is called first loads the window. The progress members
 * turn the window into the load splash; CloseVisible turns it into the About window.
 */
#include "addin/common/frmSplash.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/MousePointer.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/VBError.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

using vb::forms::FormFont;
using vb::forms::Twips::FromPixelsX;
using vb::forms::Twips::FromPixelsY;
using vb::forms::Twips::Move;

namespace {

// The product's logo: lanes converging into a V.
QPixmap Logo(const QSize& size) {
    // The painter draws straight onto the returned pixmap; it is drawn at whatever size it is
    // given.
    QPixmap logo(size);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(24, 54, 112));
    sky.setColorAt(1, QColor(70, 130, 200));
    painter.fillRect(logo.rect(), sky);
    const double w = size.width();
    const double h = size.height();
    const QColor lanes[] = {QColor(250, 200, 60), QColor(255, 255, 255), QColor(250, 200, 60)};
    // Each lane runs from the top edge, 10, 20 or 30 percent in from the left, down to a point at
    // the centre 80 percent down, and back up to 90, 80 or 70 percent, so the three V shapes nest
    // inside one another.
    for (int i = 0; i < 3; ++i) {
        QPainterPath lane;
        lane.moveTo(w * (0.1 + 0.1 * i), h * 0.15);
        lane.lineTo(w * 0.5, h * 0.8);
        lane.lineTo(w * (0.9 - 0.1 * i), h * 0.15);
        // The stroke is 5 percent of the logo's width, so the lanes grow with the logo.
        painter.setPen(QPen(lanes[i], w * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(lane);
    }
    painter.setPen(Qt::white);
    painter.setFont(FormFont(QStringLiteral("Arial"), 12, true));
    // The text fills the strip under the lanes' lowest point, the bottom 18 percent.
    painter.drawText(QRectF(0, h * 0.82, w, h * 0.18), Qt::AlignCenter, QStringLiteral("VX"));
    return logo;
}

QLabel* NewLabel(QWidget* parent, const QString& text, double points, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setFont(FormFont(QStringLiteral("Arial"), points, bold));
    return label;
}

// A label sized to its text, keeping its left and top (and, when word-wrapped, its width).
void AutoSize(QLabel* label, double left, double top, double widthTwips = 0) {
    // Given a width, the label keeps that width and takes the height it needs to wrap at it, which
    // heightForWidth gives only for a word-wrapped label; without one, it takes its natural
    // single-line size.
    const QSize hint = label->sizeHint();
    if (widthTwips > 0) {
        const int width = vb::forms::Twips::ToPixelsX(widthTwips);
        Move(label, left, top, widthTwips, FromPixelsY(label->heightForWidth(width)));
        return;
    }
    Move(label, left, top, FromPixelsX(hint.width()), FromPixelsY(hint.height()));
}

} // namespace

frmSplash::frmSplash(QWidget* owner)
    : Dialog(owner, Qt::Tool | Qt::FramelessWindowHint), fraMainFrame(new QFrame(this)),
      picLogo(new QLabel(fraMainFrame)),
      lblCompanyProduct(NewLabel(fraMainFrame, QStringLiteral("Add-In for VB5/6"), 18, true)),
      lblProductName(NewLabel(fraMainFrame, QString(), 32.25, true)),
      Label1(NewLabel(fraMainFrame, QStringLiteral("Source Code Included"), 14.25, false)),
      Label2(NewLabel(fraMainFrame, QString(), 8.25, false)),
      lblPlatform(NewLabel(fraMainFrame, QStringLiteral("Windows NT/95/98"), 15.75, true)),
      lblVersion(NewLabel(fraMainFrame, QStringLiteral("Version: 1.0"), 12, true)),
      lblWarning(
          NewLabel(fraMainFrame,
                   QStringLiteral("Warning: this program is protected by copyright. Copying or passing on "
                                  "the program, or any part of it, without the author's permission is "
                                  "not allowed."),
                   8.25, false)),
      CloseBtn(new QPushButton(QStringLiteral("&Close"), fraMainFrame)), Picture1(new QWidget(fraMainFrame)),
      ProgressBar1(new QProgressBar(Picture1)), Label3(new QLabel(Picture1)) {
    SetCloseAction(CloseAction::Nothing);
    // Set in twips and then frozen, so the window cannot be resized.
    SetSize(7455, 6480);
    setFixedSize(size());
    fraMainFrame->setFrameShape(QFrame::Box);
    // The frame sits 45 twips in from the left inside the window.
    Move(fraMainFrame, 45, 0, 7380, 6375);
    Move(picLogo, 510, 855, 1815, 2385);
    // The logo is drawn after the label is moved, so it takes the label's final pixel size.
    picLogo->setPixmap(Logo(picLogo->size()));
    lblProductName->setWordWrap(true);
    lblPlatform->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblWarning->setWordWrap(true);
    Label2->setWordWrap(true);
    // Only this label is sized at construction; the version and product name are sized in
    // Form_Load, once their texts are set.
    AutoSize(lblCompanyProduct, 3120, 525);
    Move(Label1, 360, 3480, 3015, 375);
    Move(lblPlatform, 4230, 3480, 2790, 375);
    Move(Label2, 360, 4440, 6855, 375);
    Move(lblWarning, 360, 4920, 6855, 795);
    Move(CloseBtn, 2040, 3960, 1815, 375);
    Move(Picture1, 360, 6000, 6615, 255);
    ProgressBar1->setTextVisible(false);
    SetDefaultButton(CloseBtn);
    connect(CloseBtn, &QPushButton::clicked, this, &frmSplash::CloseBtn_Click);
}

frmSplash::~frmSplash() {
    Unload();
}

void frmSplash::Form_Load() {
    using vb::RoundHalfEven;
    lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                            .arg(vb::App::Major())
                            .arg(vb::App::Minor())
                            .arg(vb::App::Revision()));
    AutoSize(lblVersion, 5640, 3840);
    lblProductName->setText(QStringLiteral("Vexlane Class Code Generator"));
    // Wrapped at 7380 - 3030 - 240 = 4110 twips: the frame's width less the label's left and a
    // 240-twip right margin.
    AutoSize(lblProductName, 3030, 1080, 7380 - 3030 - 240);
    Label2->setText(QStringLiteral("Vexlane builds Visual Basic classes and keeps their code up to date."));

    const double stripWidth = FromPixelsX(Picture1->width());
    const double stripHeight = FromPixelsY(Picture1->height());
    // The strip splits into sixteenths: a strip of 6615 twips gives a = 413, a bar of 1652 twips
    // from the left, a gap of one a, and the text at 2065 twips, 4130 wide. The strip's size comes
    // back from pixels, so these can differ from the twips it was set to.
    const double a = RoundHalfEven(stripWidth / 16);
    Move(ProgressBar1, 0, 0, 4 * a, stripHeight);
    Move(Label3, 5 * a, 0, 10 * a, stripHeight);
    Label3->clear();
    // The strip stays hidden until ProgressBarVisible(true) shows it.
    Picture1->hide();

    const double frameWidth = FromPixelsX(fraMainFrame->width());
    const double frameHeight = FromPixelsY(fraMainFrame->height());
    const double buttonWidth = FromPixelsX(CloseBtn->width());
    const double buttonHeight = FromPixelsY(CloseBtn->height());
    // Replaces the button's constructor position: centred across the frame and 50 twips above its
    // bottom, for example (7380 - 1815) / 2 = 2782.5 twips from the left.
    Move(CloseBtn, (frameWidth - buttonWidth) / 2, frameHeight - buttonHeight - 50, buttonWidth,
         buttonHeight);

    // The hourglass stays until CloseVisible or Form_Unload sets the normal pointer again.
    vb::forms::SetMousePointer(vb::forms::MousePointer::Hourglass);
    Label3->show();
}

void frmSplash::Form_Unload(int16_t&) {
    // Unloading is never cancelled here; only the pointer is reset.
    vb::forms::SetMousePointer(vb::forms::MousePointer::Default);
}

// Centred on the screen, whoever owns it.
void frmSplash::showEvent(QShowEvent* event) {
    // The centre comes from the available area of the window's own screen, leaving out panels,
    // before the base class shows it.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    Dialog::showEvent(event);
}

void frmSplash::ProgressBarStatus(int32_t nstatus) {
    // Loading first makes Form_Load's layout run before the first value is set.
    Load();
    // The range is checked against the bar itself: after ProgressBarMax(10) it is 1 to 10, so 0 or
    // 11 throws.
    if (nstatus < ProgressBar1->minimum() || nstatus > ProgressBar1->maximum())
        throw vb::Error(380, QStringLiteral("ProgressBar"), QStringLiteral("Invalid property value"));
    ProgressBar1->setValue(nstatus);
}

void frmSplash::ProgressBarMax(int32_t& nMax) {
    Load();
    // With nMax 0 or 1 the range becomes 1 to 2, and the caller's variable reads 2 on return.
    ProgressBar1->setMinimum(1);
    if (nMax < 2)
        nMax = 2;
    ProgressBar1->setMaximum(nMax);
}

void frmSplash::ProgressBarText(const QString& sText) {
    Load();
    Label3->setText(sText);
}

void frmSplash::ProgressBarVisible(bool bVisible) {
    Load();
    // The splash of a load takes no input: a window manager that focused it would have a box it owns
    // hand the focus back to it without end.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
    CloseBtn->hide();
    // The strip shows only with bVisible; Close is hidden either way.
    Picture1->setVisible(bVisible);
    vb::forms::SetMousePointer(vb::forms::MousePointer::Hourglass);
}

void frmSplash::CloseVisible(bool bVisible) {
    Load();
    // The button is put back into the frame if it has been moved elsewhere; setParent leaves a
    // widget hidden, so the setVisible below decides whether it shows.
    if (CloseBtn->parentWidget() != fraMainFrame)
        CloseBtn->setParent(fraMainFrame);
    CloseBtn->setEnabled(true);
    CloseBtn->setVisible(bVisible);
    vb::forms::SetMousePointer(vb::forms::MousePointer::Default);
}

void frmSplash::CloseBtn_Click() {
    // Hidden before unloading, so the window leaves the screen at once.
    hide();
    Unload();
}
