#pragma once
// The platform's Beep, through a hook a test can replace to count beeps.
#include <functional>

namespace vb::forms {

void Beep();
// Null restores the default, QApplication::beep().
void SetBeepHook(std::function<void()> hook);

} // namespace vb::forms
