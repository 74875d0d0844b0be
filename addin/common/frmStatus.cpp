/*
 * A fixed-size progress window laid out in twips: Label1 for the heading, Label2 for the item and
 * a textless bar. Every member calls Load first, so the first call of any of them loads the
 * window; Clear sets the bar's range, Status its value, and Update the value and the item text
 * together.
 */
#include "addin/common/frmStatus.h"

using vb::forms::Twips::Move;

frmStatus::frmStatus(QWidget* owner)
    : Dialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Label1(new QLabel(this)),
      Label2(new QLabel(this)), ProgressBar1(new QProgressBar(this)) {
    setWindowTitle(QStringLiteral("Progress Status"));
    SetCloseAction(CloseAction::Nothing);
    SetSize(4680, 3195);
    setFixedSize(size());
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Move(Label1, 240, 240, 4215, 495);
    Move(Label2, 240, 600, 4335, 1935);
    Move(ProgressBar1, 240, 2760, 4335, 255);
    ProgressBar1->setTextVisible(false);
    // Until Clear is called the bar runs 0 to 100 and starts empty.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
}

void frmStatus::LabelText(const QString& sCaption) {
    Load();
    Label1->setText(sCaption);
}

void frmStatus::ItemText(const QString& sCaption) {
    Load();
    Label2->setText(sCaption);
}

void frmStatus::Clear(int32_t Maximum) {
    Load();
    ProgressBar1->setMinimum(1);
    // Clear() and Clear(1) give 1 to 2; Clear(50) gives 1 to 50.
    ProgressBar1->setMaximum(Maximum < 2 ? 2 : Maximum);
}

// The bar keeps its value when the new one is out of range.
void frmStatus::Status(int32_t nstatus) {
    Load();
    // QProgressBar leaves its value unchanged when the new one lies outside the range.
    ProgressBar1->setValue(nstatus);
}

void frmStatus::Update(int32_t nstatus, const QString& sText) {
    // The item text changes even when the value is refused; a default empty text clears it.
    Status(nstatus);
    Label2->setText(sText);
}
