#pragma once
// The controls' type library as one table: every public member with its dispatch identifier, its
// help string (verbatim) and the call that serves it late-bound; and the events with theirs.
// Identifiers are EditLabel's: EditLabelM's members are one higher and Glyphtag's common members
// fifteen lower, except ForeColor (-513 in all three) and the members only EditLabelM or Glyphtag
// has, which carry their own.
#include "platform/forms/UserControl.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <span>
#include <vector>

class LabelControl;

enum class GlyphClass { EditLabel, EditLabelM, Glyphtag };

struct GlyphMember {
    enum class Owner { Every, EditLabels, EditLabelM, Glyphtag };
    using Getter = vb::Variant (*)(LabelControl&, const std::vector<vb::Variant>& Args);
    using Putter = void (*)(LabelControl&, const vb::Variant& Value);

    const char* Name;
    int32_t DispId;
    Owner Of;
    const char* Description; // empty: none
    Getter Get;              // a property's get or a method; null for a member that is only set
    Putter Put;              // a property's let or set; null for one that is only read
};

struct GlyphEvent {
    const char* Name;
    int32_t DispId;
    const char* Description;
    bool Hidden;
    bool EditLabelsOnly;
};

namespace GlyphMembers {

GlyphClass ClassOf(const LabelControl& control);
std::span<const GlyphMember> All();
std::span<const GlyphEvent> Events();
bool Has(GlyphClass Class, const GlyphMember& member);
int32_t DispIdOf(GlyphClass Class, const GlyphMember& member);

// The control's member of that name (ignoring case) or identifier; null when it has none.
const GlyphMember* Find(GlyphClass Class, const QString& Name);
const GlyphMember* ByName(const LabelControl& control, const QString& Name);
const GlyphMember* ByDispId(const LabelControl& control, int32_t DispId);

// Gets or calls (Get, Method) or sets (Let, Set: the last argument is the value). A member that cannot
// be read or set that way raises 438 or 383.
vb::Variant Call(const GlyphMember& member, LabelControl& control, vb::forms::CallType Kind,
                 std::vector<vb::Variant>& Args);

} // namespace GlyphMembers
