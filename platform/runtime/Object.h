#pragma once
// What every object a Variant can hold offers: its class name, as the platform's TypeName gives it.
#include <QString>

namespace vb {

class Object {
public:
    virtual ~Object() = default;
    virtual QString TypeName() const = 0;
};

} // namespace vb
