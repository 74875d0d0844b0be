#pragma once
// The platform's option button. The option buttons with the same parent widget form one group:
// selecting one clears the others of its container. Unlike an exclusive QButtonGroup, a group may
// hold no selection at all (every Value set to False by code).
// Click follows a selection by the user or by code, once and after the value is stored; selecting
// the selected option, clearing an option and the options cleared by a selection raise nothing.
#include <QRadioButton>

namespace vb::forms {

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(const QString& Caption = QString(), QWidget* parent = nullptr);

    bool Value() const { return isChecked(); }
    void setValue(bool Value);

signals:
    void Click();

protected:
    void nextCheckState() override;
};

} // namespace vb::forms
