#pragma once
// The progress window of Update Project: a heading, an item text and a progress bar, fed from
// outside. A progress value outside the bar's range is ignored.
#include "platform/forms/Dialog.h"

#include <QLabel>
#include <QProgressBar>
#include <cstdint>

class frmStatus : public vb::forms::Dialog {
    Q_OBJECT
public:
    explicit frmStatus(QWidget* owner = nullptr);

    void LabelText(const QString& sCaption);
    void ItemText(const QString& sCaption);
    // Range 1 to Maximum, at least 1 to 2; the value stays.
    void Clear(int32_t Maximum = 0);
    void Status(int32_t nstatus);
    void Update(int32_t nstatus, const QString& sText = QString());

    QLabel* Label1;
    QLabel* Label2;
    QProgressBar* ProgressBar1;
};
