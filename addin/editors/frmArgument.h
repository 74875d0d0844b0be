#pragma once
// The window around the argument control. It is made for one argument: the caller fills it, shows
// it modally and reads its results, which it copied from the control before it unloaded itself.
// It has no default, cancel or close button: only OK and Cancel end it.
#include "addin/editors/ArgumentCtrl.h"
#include "platform/forms/Dialog.h"

class frmArgument : public vb::forms::Dialog {
    Q_OBJECT
public:
    explicit frmArgument(QWidget* owner = nullptr);
    ~frmArgument() override;

    void InitData(const ArgumentInit& data);

    QString ArgName;
    QString Argument;
    bool AsArray = false;
    bool AsParamArray = false;
    bool AsByVal = false;
    bool AsOptional = false;
    QString DataType;

    ArgumentCtrl* ArgumentCtrl1 = nullptr;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int16_t& Cancel) override;
    void showEvent(QShowEvent* event) override;

private:
    void ArgumentCtrl1_Click();
};
