#pragma once
// The file chooser of one Register or Unregister press: Browse picks the server file, Run or Cancel
// (also Escape and the window frame) hide the chooser and tell the owner through Done(). It shows no
// chosen name.
#include "platform/forms/Dialog.h"

#include <QPushButton>
#include <array>
#include <cstdint>

class frmAction : public vb::forms::Dialog {
    Q_OBJECT
public:
    // The open dialog's filter, the platform's pairs of description and pattern.
    static const QString kFilter;

    explicit frmAction(QWidget* owner);

    // Cancel() is False and the name empty until the user cancels or picks a file.
    QString FileName() const { return fileName_; }

    QPushButton* Command1;
    std::array<QPushButton*, 1> cmdOK;
    QPushButton* cmdCancel;

signals:
    void Done();

private:
    void Command1_Click();
    void cmdOK_Click(int16_t Index);
    void cmdCancel_Click();

    QString fileName_;
};
