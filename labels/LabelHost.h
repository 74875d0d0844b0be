#pragma once
// What the engine asks of its control beyond the user control itself: raising one of the control's
// events by name. Not part of any control's public members; the frame implements it.
#include "platform/runtime/Variant.h"

#include <QString>
#include <vector>

class LabelHost {
public:
    // Names compare exactly, case included; an unknown name raises nothing. The arguments are
    // converted as each event's parameters ask (a failed conversion reaches the caller); only
    // "Validate" hands anything back, its final Cancel in the second argument.
    virtual void DoRaiseEvent(const QString& EventName, std::vector<vb::Variant>& Args) = 0;

protected:
    ~LabelHost() = default;
};
