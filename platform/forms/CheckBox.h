#pragma once
// The platform's check box: Value 0 unchecked, 1 checked, 2 grey. Click follows every change of
// Value, by the user or by code, once and after the value is stored; setting the value it already
// has raises nothing. A click by the user on a grey box checks it.
#include <QCheckBox>
#include <cstdint>

namespace vb::forms {

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& Caption = QString(), QWidget* parent = nullptr);

    int16_t Value() const;
    void setValue(int16_t Value);

signals:
    void Click();

protected:
    void nextCheckState() override;
};

} // namespace vb::forms
