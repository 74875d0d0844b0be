/*
 * Beep goes through a replaceable hook kept in a function-local static; an empty hook falls back
 * to QApplication::beep().
 */
#include "platform/forms/Beep.h"

#include <QApplication>

namespace vb::forms {

namespace {
std::function<void()>& hook() {
    static std::function<void()> current;
    return current;
}
} // namespace

void Beep() {
    if (hook())
        hook()();
    else
        QApplication::beep();
}

void SetBeepHook(std::function<void()> newHook) {
    hook() = std::move(newHook);
}

} // namespace vb::forms
