#pragma once
// A control of the label-control library on one of the program's forms. It is made by class
// identifier through the library's class factory, placed on the form and loaded from the form's saved
// design settings; the forms reach its members late-bound, by name, and its place, size, visibility,
// tab index and name through the container's extender.
#include "platform/forms/ControlRef.h"
#include "platform/forms/PropertyBag.h"
#include "platform/forms/UserControl.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace vxdemo {

class LabelControl {
public:
    // `ClassID` as the library's shared header gives it. A library that cannot make the control
    // raises 429, with its reason as the description.
    static LabelControl Create(const char* ClassID, QWidget* form, const QString& Name,
                               const vb::forms::PropertyBag& DesignSettings);

    vb::Variant Get(const QString& Member) const;
    void Let(const QString& Member, const vb::Variant& Value) const;
    vb::Variant Call(const QString& Method, std::vector<vb::Variant> Args = {}) const;

    QString Caption() const { return Get(QStringLiteral("Caption")).toString(); }
    void setCaption(const QString& Caption) const { Let(QStringLiteral("Caption"), vb::Variant(Caption)); }
    void Refresh() const { Call(QStringLiteral("Refresh")); }

    vb::forms::ControlRef Extender() const { return vb::forms::ControlRef(control_); }
    vb::forms::UserControl* Control() const { return control_; }

private:
    LabelControl(std::shared_ptr<vb::Object> object, vb::forms::UserControl* control)
        : object_(std::move(object)), control_(control) {}

    std::shared_ptr<vb::Object> object_;
    vb::forms::UserControl* control_;
};

} // namespace vxdemo
