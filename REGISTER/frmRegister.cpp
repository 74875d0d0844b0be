/*
 * Builds the registration tool's window: a fixed-size frame laid out in twips, with a logo painted
 * at the label's pixel size. A press on either button opens a fresh chooser. Its Done signal leads
 * to chosen, which turns the picked file into a command through
 * modRegVexlane::RegistrationCommand, and then to start, which runs that command as a QProcess.
 * When the process ends, ended either reports the failure or writes the add-in entry and closes
 * the window. chooser_ and process_ are the shared state: while either is set, further presses are
 * ignored, and while process_ is set, unloading is refused.
 */
#include "REGISTER/frmRegister.h"

#include "platform/forms/Fonts.h"
#include "platform/runtime/App.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Rounding.h"

#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

using modRegVexlane::kUnregister;
using vb::forms::FormFont;
using vb::forms::Twips::FromPixelsX;
using vb::forms::Twips::FromPixelsY;
using vb::forms::Twips::Move;

namespace {

// The tool's logo: a server block with a check mark on a plate.
QPixmap Logo(const QSize& size) {
    // The gradient below fills the whole pixmap, so its uninitialised contents never show.
    QPixmap logo(size);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    QLinearGradient plate(0, 0, 0, h);
    plate.setColorAt(0, QColor(20, 80, 70));
    plate.setColorAt(1, QColor(60, 150, 120));
    painter.fillRect(logo.rect(), plate);
    painter.setPen(QPen(Qt::white, w * 0.03));
    painter.setBrush(QColor(255, 255, 255, 40));
    // Three slots, each 12% of the height tall, start at 12%, 28% and 44%, which leaves gaps of
    // 4%.
    for (int slot = 0; slot < 3; ++slot)
        painter.drawRoundedRect(QRectF(w * 0.2, h * (0.12 + 0.16 * slot), w * 0.6, h * 0.12), 4, 4);
    painter.setPen(QPen(QColor(250, 210, 70), w * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The check mark runs from (28%, 70%) down to (45%, 82%), then up to (75%, 60%); y grows
    // downward.
    painter.drawPolyline(
        QPolygonF({QPointF(w * 0.28, h * 0.7), QPointF(w * 0.45, h * 0.82), QPointF(w * 0.75, h * 0.6)}));
    return logo;
}

QLabel* NewLabel(QWidget* parent, const QString& text, double points, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setFont(FormFont(QStringLiteral("Arial"), points, bold));
    return label;
}

// A word-wrapped label as tall as its text at its width.
void SizeToText(QLabel* label, double left, double top, double widthTwips) {
    // heightForWidth works in pixels while Move takes twips, so the width goes to pixels and the
    // resulting height comes back to twips.
    const int width = vb::forms::Twips::ToPixelsX(widthTwips);
    Move(label, left, top, widthTwips, FromPixelsY(label->heightForWidth(width)));
}

// A one-line label sized to its text, its right edge kept.
void SizeToTextRight(QLabel* label, double right, double top) {
    // For example, with right at 7020 and a hint 1200 twips wide, the label spans 5820 to 7020.
    const QSize hint = label->sizeHint();
    const double width = FromPixelsX(hint.width());
    Move(label, right - width, top, width, FromPixelsY(hint.height()));
}

QString failed(int16_t Index, const QString& FileName, const QString& reason) {
    // Only kUnregister reads as unregistering; any other index reads as registering, e.g.
    // "Unregistering \"a.dll\" failed: x.".
    return QStringLiteral("%1 \"%2\" failed: %3.")
        .arg(Index == kUnregister ? QStringLiteral("Unregistering") : QStringLiteral("Registering"), FileName,
             reason);
}

} // namespace

frmRegister::frmRegister(QWidget* parent)
    : Form(parent, Qt::Window | Qt::Tool), fraMainFrame(new QFrame(this)), picLogo(new QLabel(fraMainFrame)),
      lblCompanyProduct(NewLabel(fraMainFrame, QStringLiteral("Add-In for VB5/6"), 18, true)),
      lblProductName(NewLabel(fraMainFrame, QString(), 32.25, true)),
      lblPlatform(NewLabel(fraMainFrame, QStringLiteral("Windows NT/95/98"), 15.75, true)),
      lblVersion(NewLabel(fraMainFrame, QString(), 12, true)),
      Label1(NewLabel(fraMainFrame,
                      QStringLiteral("Register Vexlane registers the chosen server and switches the add-in "
                                     "on in the development environment. Unregister Vexlane unregisters it "
                                     "and switches the add-in off."),
                      8.25, false)),
      Label2(NewLabel(fraMainFrame, QString(), 8.25, false)), Picture1(new QWidget(fraMainFrame)),
      ProgressBar1(new QProgressBar(Picture1)),
      Label3(new QLabel(Picture1)), Command1{new QPushButton(QStringLiteral("Register Vexlane"), this),
                                             new QPushButton(QStringLiteral("Unregister Vexlane"), this)} {
    setWindowTitle(QStringLiteral("Form1"));
    SetSize(7410, 6915);
    setFixedSize(size());
    fraMainFrame->setFrameShape(QFrame::Box);
    Move(fraMainFrame, 0, 0, 7380, 6375);
    Move(picLogo, 510, 855, 1815, 2385);
    // The pixmap is made after Move, so it matches the label's final pixel size.
    picLogo->setPixmap(Logo(picLogo->size()));
    lblProductName->setWordWrap(true);
    lblPlatform->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label2->setWordWrap(true);
    // Labels with fixed text are sized here; lblVersion, lblProductName and Label2 get their text
    // in Form_Load and are sized there.
    SizeToText(lblCompanyProduct, 3120, 525, 3900);
    Move(lblPlatform, 4230, 3480, 2790, 375);
    SizeToText(Label1, 360, 4440, 6615);
    Move(Picture1, 360, 6000, 6615, 255);
    ProgressBar1->setTextVisible(false);
    Move(Command1[0], 1200, 6480, 2175, 375);
    Move(Command1[1], 4058, 6480, 2175, 375);
    // Each lambda captures its own Index, so both buttons share Command1_Click and the index tells
    // the presses apart.
    for (int16_t Index = 0; Index < 2; ++Index)
        connect(Command1[Index], &QPushButton::clicked, this, [this, Index] { Command1_Click(Index); });
}

void frmRegister::Form_Load() {
    lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                            .arg(vb::App::Major())
                            .arg(vb::App::Minor())
                            .arg(vb::App::Revision()));
    SizeToTextRight(lblVersion, 7020, 3840);
    lblProductName->setText(vb::App::Title());
    // The width is 7380 - 3030 - 240 = 4110 twips, reaching from the label's left edge to 240
    // twips short of the frame's right edge.
    SizeToText(lblProductName, 3030, 1080, 7380 - 3030 - 240);
    Label2->setText(QStringLiteral("For help with Vexlane, see the documentation that comes with it."));
    SizeToText(Label2, 360, 5400, 6615);

    // Laid out in sixteenths of the strip, then hidden: nothing in the tool shows it again.
    const double stripWidth = FromPixelsX(Picture1->width());
    const double stripHeight = FromPixelsY(Picture1->height());
    // S is a sixteenth of the strip, rounded half to even. For a strip 6615 twips wide, 6615/16 =
    // 413.4375 gives 413, so the bar spans 0 to 1652 and Label3 starts at 2065 with width 4130.
    const double S = vb::RoundHalfEven(stripWidth / 16);
    Move(ProgressBar1, 0, 0, 4 * S, stripHeight);
    Move(Label3, 5 * S, 0, 10 * S, stripHeight);
    Label3->clear();
    Picture1->hide();
}

// Closing while the registration runs would leave its outcome unrecorded.
void frmRegister::Form_Unload(int16_t& Cancel) {
    if (Busy())
        Cancel = 1;
}

void frmRegister::showEvent(QShowEvent* event) {
    // With no screen the window keeps its position; otherwise its whole frame is centred on the
    // screen's available area.
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    Form::showEvent(event);
}

// The chooser is window-modal and answers through Done(), so no second event loop runs inside this
// handler.
void frmRegister::Command1_Click(int16_t Index) {
    // A press while a chooser is open or a child runs is ignored, so at most one chooser and one
    // process exist at a time.
    if (chooser_ || Busy())
        return;
    chooser_ = new frmAction(this);
    connect(chooser_, &frmAction::Done, this, [this, Index] { chosen(Index); });
    chooser_->open();
}

void frmRegister::chosen(int16_t Index) {
    // chooser_ is cleared first so a later press may open a new chooser; the chooser's values are
    // read before Unload.
    frmAction* chooser = chooser_;
    chooser_ = nullptr;
    const bool cancelled = chooser->Cancel();
    const QString FileName = chooser->FileName();
    chooser->Unload();
    // Done was emitted from the chooser's own slot, so it is deleted later rather than while that
    // slot is still running.
    chooser->deleteLater();
    if (cancelled)
        return;
    if (FileName.isEmpty()) {
        vb::MsgBox(QStringLiteral("File name rquired"), vb::vbInformation | vb::vbOKOnly,
                   QStringLiteral("FileName Required"));
        return;
    }
    // When no command comes back, nothing starts and the buttons stay enabled.
    if (const auto command = modRegVexlane::RegistrationCommand(Index, FileName))
        start(Index, FileName, *command);
}

void frmRegister::start(int16_t Index, const QString& FileName, const modRegVexlane::Command& command) {
    auto* process = new QProcess(this);
    // process_ is set before anything else, so Busy() is true from here until ended runs.
    process_ = process;
    process->setProgram(command.Program);
    process->setArguments(command.Arguments);
    // With all three streams on the null device, the child cannot wait for input and its output is
    // dropped; the outcome comes only from the exit status and code.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const QString program = QStringLiteral("\"%1\"").arg(command.Program);
    connect(process, &QProcess::finished, this,
            [this, Index, FileName, program](int exitCode, QProcess::ExitStatus status) {
                // A crash counts as failure whatever the exit code; a normal exit fails only with
                // a nonzero code.
                if (status != QProcess::NormalExit)
                    ended(Index, FileName, program + QStringLiteral(" ended abnormally"));
                else if (exitCode != 0)
                    ended(Index, FileName,
                          program + QStringLiteral(" ended with the exit code %1").arg(exitCode));
                else
                    ended(Index, FileName, QString());
            });
    connect(process, &QProcess::errorOccurred, this,
            [this, process, Index, FileName, program](QProcess::ProcessError error) {
                // Only FailedToStart is handled, because Qt emits no finished signal then; other
                // errors are followed by finished, which reports them.
                if (error == QProcess::FailedToStart)
                    ended(Index, FileName,
                          program + QStringLiteral(" could not be started (%1)").arg(process->errorString()));
            });
    // Disabling both buttons before starting keeps the user from pressing again while the child
    // runs.
    for (QPushButton* button : Command1)
        button->setEnabled(false);
    process->start();
}

// The entry is written only after a run that ended with success.
void frmRegister::ended(int16_t Index, const QString& FileName, const QString& failure) {
    // ended runs from the process's own signal, so the process is deleted later and process_ is
    // cleared to end Busy().
    process_->deleteLater();
    process_ = nullptr;
    for (QPushButton* button : Command1)
        button->setEnabled(true);
    if (!failure.isEmpty()) {
        vb::MsgBox(failed(Index, FileName, failure), vb::vbCritical);
        return;
    }
    QString error;
    // The add-in entry is written only after the child succeeded, so a failed write still reports
    // the file as registered or unregistered.
    if (!modRegVexlane::WriteAddInEntry(Index, &error)) {
        vb::MsgBox(
            QStringLiteral("\"%1\" was %2, but the add-in list could not be written: %3")
                .arg(FileName,
                     Index == kUnregister ? QStringLiteral("unregistered") : QStringLiteral("registered"),
                     error),
            vb::vbCritical);
        return;
    }
    // Only the full success path closes the tool; every failure returns earlier and leaves the
    // window open for another try.
    close();
}
