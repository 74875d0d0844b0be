/*
 * Keeps the pointer as one setting. Each call removes every override cursor Qt has stacked, then
 * sets at most one, so the screen matches CurrentMousePointer.
 */
#include "platform/forms/MousePointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace vb::forms {

namespace {
MousePointer current = MousePointer::Default;
} // namespace

void SetMousePointer(MousePointer pointer) {
    current = pointer;
    // This also removes override cursors set anywhere else in the program.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (pointer != MousePointer::Default)
        QGuiApplication::setOverrideCursor(pointer == MousePointer::Hourglass ? Qt::WaitCursor
                                                                              : Qt::ArrowCursor);
}

MousePointer CurrentMousePointer() {
    return current;
}

} // namespace vb::forms
