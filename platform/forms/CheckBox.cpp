/*
 * Maps QCheckBox's three states to Value 0, 1 and 2, and raises Click from stateChanged, which Qt
 * emits only on an actual change.
 */
#include "platform/forms/CheckBox.h"

namespace vb::forms {

CheckBox::CheckBox(const QString& Caption, QWidget* parent) : QCheckBox(Caption, parent) {
    connect(this, &QCheckBox::stateChanged, this, &CheckBox::Click);
}

int16_t CheckBox::Value() const {
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void CheckBox::setValue(int16_t Value) {
    // Grey needs tristate turned on first. Any value other than 1 or 2 unchecks the box.
    if (Value == 2)
        setTristate(true);
    setCheckState(Value == 1 ? Qt::Checked : (Value == 2 ? Qt::PartiallyChecked : Qt::Unchecked));
}

void CheckBox::nextCheckState() {
    // A user click takes grey or unchecked to checked, and checked to unchecked; it never goes to
    // grey.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace vb::forms
