/*
 * Stores a user control's properties as a list of name and value pairs, found by name without
 * regard to case, and keeps only values that differ from the default written with them. SameValue
 * decides that equality. Fonts are detached into new StdFont copies on every read and write, so
 * the bag and a control never share a font object.
 */
#include "platform/forms/PropertyBag.h"

#include "platform/runtime/StandardErrors.h"
#include "platform/runtime/StdFont.h"
#include "platform/runtime/VBError.h"

#include <algorithm>

namespace vb::forms {

namespace {

bool isNumber(const Variant& v) {
    switch (v.type()) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Byte:
    case VarType::Boolean:
        return true;
    default:
        return false;
    }
}

const StdFont* fontOf(const Variant& v) {
    return dynamic_cast<const StdFont*>(v.asObject().get());
}

bool sameFont(const StdFont& a, const StdFont& b) {
    return a.Name().compare(b.Name(), Qt::CaseInsensitive) == 0 && a.Size() == b.Size() &&
           a.Weight() == b.Weight() && a.Italic() == b.Italic() && a.Underline() == b.Underline() &&
           a.Strikethrough() == b.Strikethrough() && a.Charset() == b.Charset();
}

// A font goes in and out of the bag as a copy: a control that changes its font afterwards must not
// change what was saved, nor what it read change the bag.
Variant detached(const Variant& v) {
    if (const StdFont* font = fontOf(v))
        return FontValue(*font);
    return v;
}

} // namespace

Variant FontValue(const StdFont& font) {
    return Variant(std::static_pointer_cast<Object>(std::make_shared<StdFont>(font)));
}

StdFont FontFrom(const Variant& value) {
    const StdFont* font = fontOf(value);
    if (!font)
        RaiseStandardError(StandardError::TypeMismatch, DefaultErrorSource());
    return *font;
}

bool PropertyBag::SameValue(const Variant& a, const Variant& b) {
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    const StdFont* fontA = fontOf(a);
    const StdFont* fontB = fontOf(b);
    if (fontA || fontB)
        return fontA && fontB && sameFont(*fontA, *fontB);
    return a == b;
}

std::vector<PropertyBag::Entry>::const_iterator PropertyBag::find(const QString& Name) const {
    return std::find_if(entries_.begin(), entries_.end(), [&Name](const Entry& entry) {
        return entry.Name.compare(Name, Qt::CaseInsensitive) == 0;
    });
}

bool PropertyBag::Contains(const QString& Name) const {
    return find(Name) != entries_.end();
}

Variant PropertyBag::ReadProperty(const QString& Name, const Variant& DefaultValue) const {
    const auto entry = find(Name);
    // The default is copied too when it is a font, so the caller may change what it read.
    return detached(entry == entries_.end() ? DefaultValue : entry->Value);
}

void PropertyBag::WriteProperty(const QString& Name, const Variant& Value, const Variant& DefaultValue) {
    // Turns the const iterator find returns into a mutable one at the same position.
    const auto entry = entries_.begin() + (find(Name) - entries_.cbegin());
    if (SameValue(Value, DefaultValue)) {
        // Equal to the default: an earlier entry is removed, so the bag holds only what differs.
        if (entry != entries_.end())
            entries_.erase(entry);
        return;
    }
    if (entry != entries_.end())
        entry->Value = detached(Value);
    else
        entries_.push_back({Name, detached(Value)});
}

} // namespace vb::forms
