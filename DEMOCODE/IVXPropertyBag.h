#pragma once
// The interface through which a property bag stores an object: the bag hands the object a fresh bag
// to write its properties into, and a filled bag to read them back from. The bodies here are empty;
// an object that is to be stored supplies all five.
//
// An object is found to have the interface when it derives from both vb::Object (so a Variant can hold
// it) and IVXPropertyBag.
#include "platform/runtime/Variant.h"

#include <QString>

namespace vxdemo {

class VXPropertyBag;

class IVXPropertyBag {
public:
    virtual ~IVXPropertyBag() = default;

    // Stored as the property's object name. When it is not empty, a bag rebuilds the object without a
    // default value by creating an object of that class name (vb::CreateObject).
    virtual QString ClassName() { return QString(); }
    // Called when a bag does not find the property and the object was passed as the default value.
    virtual void InitProperties() {}
    // The bag never calls it.
    virtual vb::Variant ParentObject() { return vb::Variant(); }
    virtual void ReadProperties(VXPropertyBag& /*PropBag*/) {}
    virtual void WriteProperties(VXPropertyBag& /*PropBag*/) {}
};

} // namespace vxdemo
