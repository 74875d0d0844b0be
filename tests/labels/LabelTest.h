#pragma once
// What the label-control tests share: a machine folder per test, new controls as a container makes
// them, and the pixels of a control's persistent image.
#include "labels/EditLabel.h"
#include "labels/Glyphtag.h"
#include "labels/LabelClass.h"
#include "platform/forms/OleColors.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/VBError.h"
#include "tests/support/WidgetTest.h"

#include <QImage>
#include <QStringList>
#include <memory>

namespace labeltest {

// A control as a container makes a new one: created, then given its defaults.
template <class Control> std::unique_ptr<Control> NewControl() {
    auto control = std::make_unique<Control>();
    control->InitNew();
    return control;
}

inline QColor Pixel(const vb::forms::UserControl& control, int x, int y) {
    return control.Image().pixelColor(x, y);
}

inline QColor Colour(int32_t oleColor) {
    return vb::forms::ToQColor(oleColor);
}

// The names the control told its container about, in order.
class Notifications {
public:
    explicit Notifications(vb::forms::UserControl& control) {
        QObject::connect(&control, &vb::forms::UserControl::PropertyChangeNotified,
                         [this](const QString& name) { names.append(name); });
    }
    QStringList names;
};

} // namespace labeltest
