#pragma once
// The property bag a container hands a user control to load and save its properties by name.
// Names ignore case. Writing a value equal to the default given with it stores nothing (and drops what
// an earlier write stored), so a bag holds only what differs from the defaults; reading a name the bag
// lacks gives the default given with the read. Numbers equal by value whatever their types (a Boolean
// counts as -1 or 0), fonts by value; anything else only when type and value match.
#include "platform/runtime/Variant.h"

#include <QString>
#include <vector>

namespace vb {
class StdFont;
}

namespace vb::forms {

class PropertyBag {
public:
    struct Entry {
        QString Name;
        Variant Value;
    };

    Variant ReadProperty(const QString& Name, const Variant& DefaultValue = Variant()) const;
    void WriteProperty(const QString& Name, const Variant& Value, const Variant& DefaultValue = Variant());

    // What the bag stores, in the order first written.
    const std::vector<Entry>& Entries() const { return entries_; }
    bool Contains(const QString& Name) const;

    // The comparison WriteProperty makes against the default.
    static bool SameValue(const Variant& a, const Variant& b);

private:
    std::vector<Entry>::const_iterator find(const QString& Name) const;

    std::vector<Entry> entries_;
};

// A font as a control hands it to a bag and takes it back: a copy, so neither side changes the other
// afterwards. Taking anything but a font back is a Type mismatch.
Variant FontValue(const StdFont& font);
StdFont FontFrom(const Variant& value);

} // namespace vb::forms
