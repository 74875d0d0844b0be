/*
 * Makes a control of the label-control library through the library's exported class factory and
 * reaches its members late-bound. Create gets the factory for the class identifier, asks it for an
 * instance and checks that the instance is a user control. Only then does it parent the control to
 * the form, name it through the extender and load the design settings. Each failing step raises
 * error 429. Get, Let and Call all pass through the control's CallByName.
 */
#include "DEMOCODE/forms/LabelControl.h"

#include "platform/com/ComTypes.h"
#include "platform/runtime/VBError.h"

// The label-control library's export, linked.
extern "C" vb::com::HRESULT DllGetClassObject(const char* rclsid, vb::com::IClassFactory** ppv);

namespace vxdemo {

namespace {

// The reason ends the description: the class identifier when no factory comes back, the factory's
// own error text, or the type name of an object that is not a user control.
[[noreturn]] void CannotCreate(const QString& reason) {
    throw vb::Error(429, QStringLiteral("VXDemo"),
                    QStringLiteral("ActiveX component can't create object: ") + reason);
}

} // namespace

LabelControl LabelControl::Create(const char* ClassID, QWidget* form, const QString& Name,
                                  const vb::forms::PropertyBag& DesignSettings) {
    vb::com::IClassFactory* factory = nullptr;
    if (!vb::com::Succeeded(DllGetClassObject(ClassID, &factory)) || !factory)
        CannotCreate(QString::fromLatin1(ClassID));
    std::shared_ptr<vb::Object> object;
    QString error;
    if (!vb::com::Succeeded(factory->CreateInstance(object, error)) || !object)
        CannotCreate(error);
    // The cast checks the object's real type; a factory may return an object that is not a user
    // control.
    auto* control = dynamic_cast<vb::forms::UserControl*>(object.get());
    if (!control)
        CannotCreate(object->TypeName());
    control->setParent(form);
    control->Extender().setName(Name);
    control->ReadFrom(DesignSettings);
    // object_ keeps the instance alive; control_ points into the same object without owning it.
    return LabelControl(std::move(object), control);
}

vb::Variant LabelControl::Get(const QString& Member) const {
    std::vector<vb::Variant> args;
    return control_->CallByName(Member, vb::forms::CallType::Get, args);
}

void LabelControl::Let(const QString& Member, const vb::Variant& Value) const {
    // A Let passes the value as its only argument.
    std::vector<vb::Variant> args{Value};
    control_->CallByName(Member, vb::forms::CallType::Let, args);
}

vb::Variant LabelControl::Call(const QString& Method, std::vector<vb::Variant> Args) const {
    return control_->CallByName(Method, vb::forms::CallType::Method, Args);
}

} // namespace vxdemo
