#pragma once
// The splash window shown while the main window reads the project (a progress bar and a text) and
// the About window (a Close button instead). The first use of any member loads it.
#include "platform/forms/Dialog.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <cstdint>

class frmSplash : public vb::forms::Dialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* owner = nullptr);
    // A splash dropped while loaded, as after a failure while the main window loads, unloads first,
    // so the pointer is never left as the hourglass.
    ~frmSplash() override;

    // The value must lie in the bar's range: otherwise error 380 reaches the caller.
    void ProgressBarStatus(int32_t nstatus);
    // Range 1 to nMax; a nMax below 2 becomes 2, in the caller's variable too.
    void ProgressBarMax(int32_t& nMax);
    void ProgressBarText(const QString& sText);
    // Hides Close, shows or hides the progress strip, and the hourglass.
    void ProgressBarVisible(bool bVisible);
    // Shows or hides Close, and the normal pointer.
    void CloseVisible(bool bVisible);

    QFrame* fraMainFrame;
    QLabel* picLogo;
    QLabel* lblCompanyProduct;
    QLabel* lblProductName;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* lblPlatform;
    QLabel* lblVersion;
    QLabel* lblWarning;
    QPushButton* CloseBtn;
    QWidget* Picture1;
    QProgressBar* ProgressBar1;
    QLabel* Label3;

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& Cancel) override;
    void showEvent(QShowEvent* event) override;

private:
    void CloseBtn_Click();
};
