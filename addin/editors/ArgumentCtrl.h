#pragma once
// The fields of one argument (name, type, default value, ByVal, Optional, Return as Array,
// ParamArray), the rules between the four options, the checks of the name and the argument's
// declaration text. The argument dialog is a thin window around it.
#include "addin/editors/TextBoxHookCtrl.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ListBox.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class VXArguments;
class VXKeyListGeneral;

// What the argument dialog and its control are filled with. One struct for both, so that the
// array and ParamArray flags cannot change places on the way in.
struct ArgumentInit {
    std::shared_ptr<VXArguments> oExistingArguments;
    std::shared_ptr<VXKeyListGeneral> oReturnTypes;
    QString sArgName;
    int32_t nAsByVal = 0;
    int32_t nOptional = 0;
    int32_t nAsArray = 0;
    int32_t nAsParamArray = 0;
    QString sDefault;
    QString sParentName;
    // An event's argument, which is never Optional nor a ParamArray.
    bool bEventArgument = false;
};

class ArgumentCtrl : public QWidget {
    Q_OBJECT
public:
    enum Option { ByVal = 0, Optional = 1, ReturnArray = 2, ParamArray = 3 };

    explicit ArgumentCtrl(QWidget* parent = nullptr);
    ~ArgumentCtrl() override;

    // Nothing happens without a type list.
    void InitData(const ArgumentInit& data);
    void SetReturnTypes();

    QString ArgName() const { return TxtName->Text(); }
    void setArgName(const QString& sName) { TxtName->setText(sName); }
    QString Default() const { return TxtDefault->Text(); }
    void setDefault(const QString& sDefault) { TxtDefault->setText(sDefault); }
    // 1 checked, 0 not; any non-zero value checks the box.
    int32_t AsByVal() const { return Check1[ByVal]->Value(); }
    void setAsByVal(int32_t nValue) { SetOption(ByVal, nValue); }
    int32_t AsOptional() const { return Check1[Optional]->Value(); }
    void setAsOptional(int32_t nValue) { SetOption(Optional, nValue); }
    int32_t AsArray() const { return Check1[ReturnArray]->Value(); }
    void setAsArray(int32_t nValue) { SetOption(ReturnArray, nValue); }
    int32_t AsParamArray() const { return Check1[ParamArray]->Value(); }
    void setAsParamArray(int32_t nValue) { SetOption(ParamArray, nValue); }

    // Empty for a placeholder name; otherwise the chosen type, "Variant" without a choice.
    QString DataType() const;
    // The declaration text.
    QString Argument();
    bool Cancel() const { return cancel_; }

    std::array<QLabel*, 3> Label1{};
    TextBoxHookCtrl* TxtName = nullptr;
    TextBoxHookCtrl* TxtDefault = nullptr;
    vb::forms::ListBox* lstType = nullptr;
    QLabel* Label2 = nullptr;
    std::array<vb::forms::CheckBox*, 4> Check1{};
    std::array<QPushButton*, 2> cmdAction{};

signals:
    // OK accepted or Cancel pressed.
    void Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetOption(Option nOption, int32_t nValue);
    void Check1_Click(int32_t Index);
    void ApplyDeclareOption(int32_t Index);
    void lstType_Click();
    bool DefaultAllowed() const;
    bool PlaceholderChosen() const;
    // The default box is open only where VB takes a default, and empty where it does not.
    void EnableDefault();
    void cmdAction_Click(int32_t Index);
    bool ValidateArgument();
    QString ValidationRefusal();
    QString ModelRefusal(const QString& sName) const;

    bool cancel_ = true;
    bool busy_ = false;
    std::shared_ptr<VXArguments> existing_;
    QString parentName_;
    std::shared_ptr<VXKeyListGeneral> returnTypes_;
};
