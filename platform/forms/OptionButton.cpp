#include "platform/forms/OptionButton.h"

namespace vb::forms {

OptionButton::OptionButton(const QString& Caption, QWidget* parent) : QRadioButton(Caption, parent) {
    setAutoExclusive(false);
}

void OptionButton::setValue(bool Value) {
    if (Value == isChecked())
        return;
    if (Value && parentWidget()) {
        for (OptionButton* other :
             parentWidget()->findChildren<OptionButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other != this)
                other->setChecked(false);
        }
    }
    setChecked(Value);
    if (Value)
        emit Click();
}

// The user's click selects; it never clears, as it would with auto-exclusivity switched off.
void OptionButton::nextCheckState() {
    setValue(true);
}

} // namespace vb::forms
