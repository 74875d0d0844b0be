#pragma once
// The registration tool's window. Register or Unregister opens a fresh chooser; Run starts the
// registration as a child process and, once it has ended with success, sets the add-in's entry in
// the add-in list and closes the tool. Any other outcome leaves the window open for another try.
// While the child runs both buttons are disabled and the window cannot be closed.
#include "REGISTER/frmAction.h"
#include "REGISTER/modRegVexlane.h"
#include "platform/forms/Form.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <cstdint>

class frmRegister : public vb::forms::Form<QWidget> {
    Q_OBJECT
public:
    explicit frmRegister(QWidget* parent = nullptr);

    // The chooser of the press in progress; null when none is open.
    frmAction* Chooser() const { return chooser_; }
    // Whether a registration runs.
    bool Busy() const { return process_ != nullptr; }

    QFrame* fraMainFrame;
    QLabel* picLogo;
    QLabel* lblCompanyProduct;
    QLabel* lblProductName;
    QLabel* lblPlatform;
    QLabel* lblVersion;
    QLabel* Label1;
    QLabel* Label2;
    QWidget* Picture1;
    QProgressBar* ProgressBar1;
    QLabel* Label3;
    std::array<QPushButton*, 2> Command1;

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& Cancel) override;
    void showEvent(QShowEvent* event) override;

private:
    void Command1_Click(int16_t Index);
    void chosen(int16_t Index);
    void start(int16_t Index, const QString& FileName, const modRegVexlane::Command& command);
    void ended(int16_t Index, const QString& FileName, const QString& failure);

    QPointer<frmAction> chooser_;
    QPointer<QProcess> process_;
};
