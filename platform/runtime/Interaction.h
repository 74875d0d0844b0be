#pragma once
// Objects by class name: CreateObject, and the classes a program makes creatable by name.
#include "platform/runtime/Object.h"

#include <QString>
#include <functional>
#include <memory>

namespace vb {

using ObjectFactory = std::function<std::shared_ptr<Object>()>;

// Makes `Class` creatable; names are compared without regard to case. A later registration of the
// same name replaces the earlier one, and an empty factory withdraws it.
void RegisterCreatable(const QString& Class, ObjectFactory factory);

// A new object of the class; error 429 when no class of that name is creatable.
std::shared_ptr<Object> CreateObject(const QString& Class);

// TypeName of an object reference: the object's class name, "Nothing" for no object.
QString TypeName(const std::shared_ptr<Object>& object);

} // namespace vb
