#include "platform/forms/TextFields.h"

#include "platform/forms/Beep.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MultiLineTextBox.h"
#include "platform/forms/TextBox.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vb::forms {

namespace {

// A widget that types the text of the keys it is given; a read-only one types nothing anyway.
bool typesKeys(const QObject* widget) {
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return !rich->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return !spin->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    return false;
}

// The platform's boxes raise KeyDown for the chord before they refuse it.
bool refusesItself(const QObject* widget) {
    return qobject_cast<const TextBox*>(widget) || qobject_cast<const MultiLineTextBox*>(widget);
}

class AltChordFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !typesKeys(watched) ||
            refusesItself(watched))
            return false;
        return RefuseAltChord(*static_cast<QKeyEvent*>(event));
    }
};

void installAltChordFilter() {
    auto* app = QCoreApplication::instance();
    app->installEventFilter(new AltChordFilter(app));
}

Q_COREAPP_STARTUP_FUNCTION(installAltChordFilter)

} // namespace

bool RefuseAltChord(QKeyEvent& event) {
    if (!IsAltChord(event))
        return false;
    // No access key of the window took it on its way here.
    Beep();
    event.accept();
    return true;
}

} // namespace vb::forms
