#pragma once
// A widget's mouse as the platform reports it to a control: a click is MouseDown, MouseUp, Click; a
// double click adds DblClick at its second press and MouseUp, without Click, at its release; a move
// is MouseMove with the buttons held. Button is 1 left, 2 right, 4 middle; Shift as for keys; X and Y
// in the scale the caller gives (units per pixel).
#include <QEvent>
#include <cstdint>
#include <vector>

namespace vb::forms {

struct MouseArgs {
    int16_t Button = 0;
    int16_t Shift = 0;
    float X = 0;
    float Y = 0;
};

class MouseEvents {
public:
    enum class Kind { MouseDown, MouseMove, MouseUp, Click, DblClick };
    struct Raised {
        Kind Event;
        MouseArgs Args;
    };

    // The events one Qt event stands for, in order; none for an event that is not the mouse's.
    std::vector<Raised> Translate(const QEvent& event, double unitsPerPixelX, double unitsPerPixelY);

private:
    bool releasingDoubleClick_ = false;
};

} // namespace vb::forms
