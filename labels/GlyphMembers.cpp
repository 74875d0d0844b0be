/*
 * Publishes the label controls' properties, methods and events as tables for late-bound calls.
 * Each member row holds a name, a dispatch id, an owner, a description and a getter and setter
 * that convert between Variant and the control's typed accessors. ClassOf sorts a control into one
 * of three classes. Has and DispIdOf decide which rows that class sees and under which id, and
 * Find, ByName and ByDispId return the first matching row. Call then runs the row's getter for a
 * get or method call and its setter for a let or set.
 */
#include "labels/GlyphMembers.h"

#include "labels/EditLabel.h"
#include "labels/Glyphtag.h"
#include "platform/forms/PropertyBag.h"
#include "platform/runtime/StandardErrors.h"
#include "platform/runtime/StdFont.h"
#include "platform/runtime/VBError.h"

#include <algorithm>
#include <memory>
#include <type_traits>

using vb::Variant;
using Args = std::vector<Variant>;
using Owner = GlyphMember::Owner;

namespace {

// An argument that was not given reads as an empty Variant, so optional arguments can be left off
// the end; Call relies on this for a let with no arguments.
Variant at(const Args& args, size_t i) {
    return i < args.size() ? args[i] : Variant();
}

// There is one overload per property type, and get picks one from the accessor's return type; a
// property of any other type fails to compile.
Variant toVariant(bool value) {
    return Variant(value);
}
Variant toVariant(int16_t value) {
    return Variant(value);
}
Variant toVariant(int32_t value) {
    return Variant(value);
}
Variant toVariant(float value) {
    return Variant(value);
}
Variant toVariant(const QString& value) {
    return Variant(value);
}
Variant toVariant(const vb::StdFont& value) {
    return vb::forms::FontValue(value);
}
// Enumerations travel as their int32_t value, so a value outside the constants is still carried as
// a number.
template <class E>
requires std::is_enum_v<E> Variant toVariant(E value) {
    return Variant(int32_t(value));
}

[[noreturn]] void typeMismatch() {
    vb::RaiseStandardError(vb::StandardError::TypeMismatch, vb::DefaultErrorSource());
}

// The target type is chosen at compile time from the setter's parameter. An enumeration is built
// from the Long without a range check, so whether a value outside its constants is accepted is the
// setter's decision.
template <class T> T fromVariant(const Variant& value) {
    if constexpr (std::is_enum_v<T>)
        return T(value.toLong());
    else if constexpr (std::is_same_v<T, bool>)
        return value.toBool();
    else if constexpr (std::is_same_v<T, int16_t>)
        return value.toInteger();
    else if constexpr (std::is_same_v<T, int32_t>)
        return value.toLong();
    else if constexpr (std::is_same_v<T, float>)
        return float(value.toDouble());
    else if constexpr (std::is_same_v<T, QString>)
        return value.toString();
    else {
        // Any other parameter type stops the build here instead of converting at run time.
        static_assert(std::is_same_v<T, vb::StdFont>);
        return vb::forms::FontFrom(value);
    }
}

template <class Setter> struct SetterArgument;
// Only a non-const member that takes one argument and returns void matches. Decay turns a
// parameter such as const QString& into QString, the type fromVariant is instantiated with.
template <class C, class A> struct SetterArgument<void (C::*)(A)> { using type = std::decay_t<A>; };

// The rows below are only ever reached on a control of the row's owner (Has), so the casts hold.
template <class C, auto Get> Variant get(LabelControl& control, const Args&) {
    // The arguments are ignored, so a property read with extra arguments gives the same result as
    // one read without them.
    return toVariant((static_cast<C&>(control).*Get)());
}

template <class C, auto Set> void put(LabelControl& control, const Variant& value) {
    using A = typename SetterArgument<decltype(Set)>::type;
    (static_cast<C&>(control).*Set)(fromVariant<A>(value));
}

// A widget given as an object, or Nothing (Empty, or the number 0); never an address.
QWidget* controlFrom(const Variant& value) {
    if (value.isEmpty())
        return nullptr;
    if (value.isObject()) {
        auto* widget = dynamic_cast<QWidget*>(value.asObject().get());
        // An object Variant that holds no object gives nullptr, and one holding an object that is
        // not a widget raises a type mismatch.
        if (value.asObject() && !widget)
            typeMismatch();
        return widget;
    }
    // Only a numeric zero counts as Nothing. A string such as "0" does not, and any other number,
    // such as 5, raises a type mismatch.
    if (value.isNumeric() && !value.isString() && value.toDouble() == 0)
        return nullptr;
    typeMismatch();
}

constexpr char kFontStyle[] = "Returns/Sets font style for the Label.";
constexpr char kBorder[] = "Returns/Sets the Border of the Control";

using L = LabelControl;
using E = EditLabel;
using G = Glyphtag;

// Lookups scan this table in order and take the first row the control's class has. Rows of
// different owners may therefore share an id, as EditLabels and Glyphtag rows do at 0x68030000 to
// 0x68030007. The ids as written are EditLabel's, and DispIdOf shifts them for the other classes:
// DataChanged and txtMultiLine both hold 0x68030000, but on an EditLabelM DataChanged answers at
// 0x68030001. The Control row has a setter and no getter, so reading it raises through Call.
const GlyphMember kMembers[] = {
    {"Appearance", 0x68030036, Owner::Every, kBorder, get<L, &L::Appearance>, put<L, &L::setAppearance>},
    {"AutoRedraw", 0x68030035, Owner::Every,
     "Returns/Sets the output from a graphics method to a persistent graphic.", get<L, &L::AutoRedraw>,
     put<L, &L::setAutoRedraw>},
    {"BackColor", 0x68030034, Owner::Every, "Returns/Sets the backgroung color for the control.",
     get<L, &L::BackColor>, put<L, &L::setBackColor>},
    {"BackStyle", 0x68030033, Owner::Every, "Returns/Sets the border style for the control.",
     get<L, &L::BackStyle>, put<L, &L::setBackStyle>},
    {"BadData", 0x68030032, Owner::Every,
     "Returns a flag indicating the state of the data in the TextBox. True=baddata.", get<L, &L::BadData>,
     nullptr},
    {"Caption", 0x68030031, Owner::Every, "Returns/Sets the Label Caption.", get<L, &L::Caption>,
     put<L, &L::setCaption>},
    {"ColorDisabled", 0x68030030, Owner::Every,
     "Returns/Sets the foregroung colorto be used  for the control when the control is disabled.",
     get<L, &L::ColorDisabled>, put<L, &L::setColorDisabled>},
    {"Enabled", 0x6803002f, Owner::Every,
     "Returns/Sets a value to determine whether the control can respond to keyboard or other user events.",
     get<L, &L::Enabled>, put<L, &L::setEnabled>},
    {"Font", 0x6803002e, Owner::Every,
     "Returns/Sets the font to apply to the Label component of the control.", get<L, &L::Font>,
     put<L, &L::setFont>},
    {"FontBold", 0x6803002d, Owner::Every, kFontStyle, get<L, &L::FontBold>, put<L, &L::setFontBold>},
    {"FontItalic", 0x6803002c, Owner::Every, kFontStyle, get<L, &L::FontItalic>, put<L, &L::setFontItalic>},
    {"FontUnderline", 0x6803002b, Owner::Every, kFontStyle, get<L, &L::FontUnderline>,
     put<L, &L::setFontUnderline>},
    {"FontStrikeThru", 0x6803002a, Owner::Every, kFontStyle, get<L, &L::FontStrikeThru>,
     put<L, &L::setFontStrikeThru>},
    {"FontName", 0x68030029, Owner::Every, "Returns/Sets font name for the Label.", get<L, &L::FontName>,
     put<L, &L::setFontName>},
    {"FontSize", 0x68030028, Owner::Every,
     "Specifies the size (in points) of the font that appears in each row for the given level of the Label.",
     get<L, &L::FontSize>, put<L, &L::setFontSize>},
    {"FontTransparent", 0x68030027, Owner::Every, kFontStyle, get<L, &L::FontTransparent>,
     put<L, &L::setFontTransparent>},
    {"ForeColor", -513, Owner::Every, "Returns/Sets the foregroung color for the control.",
     get<L, &L::ForeColor>, put<L, &L::setForeColor>},
    {"Freeze", 0x68030026, Owner::Every, "Freezes  the redrawing of the control.", get<L, &L::Freeze>,
     put<L, &L::setFreeze>},
    {"FrmAppearance", 0x68030025, Owner::Every, kBorder, get<L, &L::FrmAppearance>,
     put<L, &L::setFrmAppearance>},
    {"FrmBottom", 0x68030024, Owner::Every,
     "Returns/Sets the width(in Twips) of the bottom offset from the  Border of the Control to the "
     "Label/TextBox.",
     get<L, &L::FrmBottom>, put<L, &L::setFrmBottom>},
    {"FrmLeft", 0x68030023, Owner::Every,
     "Returns/Sets the width(in Twips) of the left offset from the  Border of the Control to the "
     "Label/TextBox.",
     get<L, &L::FrmLeft>, put<L, &L::setFrmLeft>},
    {"FrmRight", 0x68030022, Owner::Every,
     "Returns/Sets the width(in Twips) of the right offset from the  Border of the Control to the "
     "Label/TextBox.",
     get<L, &L::FrmRight>, put<L, &L::setFrmRight>},
    {"FrmTop", 0x68030021, Owner::Every,
     "Returns/Sets the width(in Twips) of the top offset from the  Border of the Control to the "
     "Label/TextBox.",
     get<L, &L::FrmTop>, put<L, &L::setFrmTop>},
    {"Refresh", 0x60030042, Owner::Every, "",
     [](L& control, const Args&) {
         // A method is a row whose getter does the work and returns an empty Variant, with no
         // setter, so assigning to it raises the read-only error in Call.
         control.Refresh();
         return Variant();
     },
     nullptr},
    {"ShowAboutBox", 0x60030043, Owner::Every, "",
     [](L& control, const Args&) {
         control.ShowAboutBox();
         return Variant();
     },
     nullptr},
    {"Version", 0x68030020, Owner::Every, "", get<L, &L::Version>, nullptr},
    {"LblAlignment", 0x6803001f, Owner::Every,
     "Alignment of the Label within the area available for the Label.", get<L, &L::LblAlignment>,
     put<L, &L::setLblAlignment>},
    {"LblHeight", 0x6803001e, Owner::Every, "Returns the height of the Label area(in Twips).",
     get<L, &L::LblHeight>, nullptr},
    {"LblHeightEX", 0x6803001d, Owner::Every,
     "Returns the height of the Label area or the value set by the user(inTwips).",
     [](L& control, const Args& args) { return Variant(control.LblHeightEX(at(args, 0).toLong())); },
     nullptr},
    {"LblPosition", 0x6803001c, Owner::Every,
     "Returns/Sets the location of the Label relative to the TextBox.", get<L, &L::LblPosition>,
     put<L, &L::setLblPosition>},
    {"LblVisible", 0x6803001b, Owner::Every, "Returns/Sets a value to signify the visibility of the Label.",
     get<L, &L::LblVisible>, put<L, &L::setLblVisible>},
    {"LblWidth", 0x6803001a, Owner::Every, "Returns the width of the Label(in Twips).", get<L, &L::LblWidth>,
     put<L, &L::setLblWidth>},
    {"LblWidthEX", 0x68030019, Owner::Every,
     "Returns thewidth of the Label or the value set by the user(inTwips).",
     [](L& control, const Args& args) { return Variant(control.LblWidthEX(at(args, 0).toLong())); }, nullptr},
    {"CtrlName", 0x68030018, Owner::Every, "", get<L, &L::CtrlName>, nullptr},
    {"WordWrap", 0x68030017, Owner::Every, "", get<L, &L::WordWrap>, put<L, &L::setWordWrap>},
    {"Layout", 0x60030044, Owner::Every, "",
     [](L& control, const Args& args) {
         // Layout takes up to ten positional arguments; any that are missing arrive empty through
         // at.
         control.Layout(at(args, 0).toLong(), at(args, 1).toLong(), zelPosEnum(at(args, 2).toLong()),
                        zelAlignEnum(at(args, 3).toLong()), at(args, 4).toLong(), at(args, 5).toLong(),
                        at(args, 6).toString(), at(args, 7).toLong(), at(args, 8).toLong(),
                        at(args, 9).toString());
         return Variant();
     },
     nullptr},

    {"txtAppearance", 0x68030016, Owner::EditLabels, "", get<E, &E::txtAppearance>,
     put<E, &E::setTxtAppearance>},
    {"Text", 0x68030015, Owner::EditLabels, "Returns/Sets the text in the TextBox.(Bound to DataField)",
     get<E, &E::Text>, put<E, &E::setText>},
    {"txtText", 0x68030014, Owner::EditLabels, "Returns/Sets the text in the TextBox.", get<E, &E::txtText>,
     put<E, &E::setTxtText>},
    {"txtBackColor", 0x68030013, Owner::EditLabels,
     "Returns/Sets the backgroung color for the textbox in the control.", get<E, &E::txtBackColor>,
     put<E, &E::setTxtBackColor>},
    {"txtFont", 0x68030012, Owner::EditLabels, "Returns/Sets the font for the TextBox.", get<E, &E::txtFont>,
     put<E, &E::setTxtFont>},
    {"txtFontName", 0x68030011, Owner::EditLabels, "Returns/Sets fontname for thetext in the TextBox.",
     get<E, &E::txtFontName>, put<E, &E::setTxtFontName>},
    {"txtFontSize", 0x68030010, Owner::EditLabels,
     "Specifies the size (in points) of the font that appears in each row for the given level.",
     get<E, &E::txtFontSize>, put<E, &E::setTxtFontSize>},
    {"txtFontBold", 0x6803000f, Owner::EditLabels, "Returns/sets bold font styles.", get<E, &E::txtFontBold>,
     put<E, &E::setTxtFontBold>},
    {"txtFontItalic", 0x6803000e, Owner::EditLabels, "Returns/sets italic font styles.",
     get<E, &E::txtFontItalic>, put<E, &E::setTxtFontItalic>},
    {"txtFontStrikethru", 0x6803000d, Owner::EditLabels, "Returns/sets strikethrough font styles.",
     get<E, &E::txtFontStrikethru>, put<E, &E::setTxtFontStrikethru>},
    {"txtFontUnderline", 0x6803000c, Owner::EditLabels, "Returns/sets underline font styles.",
     get<E, &E::txtFontUnderline>, put<E, &E::setTxtFontUnderline>},
    {"txtForeColor", 0x6803000b, Owner::EditLabels,
     "Returns/Sets the foregroung color for the textbox in the control.", get<E, &E::txtForeColor>,
     put<E, &E::setTxtForeColor>},
    {"txtHeightEX", 0x6803000a, Owner::EditLabels,
     "Returns the height of the TextBox or the value set by the user(inTwips).",
     [](L& control, const Args& args) {
         // The row's owner is EditLabels, so Has has already limited the control to an EditLabel
         // or EditLabelM before this cast.
         return Variant(static_cast<E&>(control).txtHeightEX(at(args, 0).toLong()));
     },
     nullptr},
    {"txtHeight", 0x68030009, Owner::EditLabels, "Returns the height of the TextBox(in Twips).",
     get<E, &E::txtHeight>, put<E, &E::setTxtHeight>},
    {"txtLocked", 0x68030008, Owner::EditLabels, "", get<E, &E::txtLocked>, put<E, &E::setTxtLocked>},
    {"txtMaxLength", 0x68030007, Owner::EditLabels,
     "Returns/sets the maximum number of characters that can be entered in a control.",
     get<E, &E::txtMaxLength>, put<E, &E::setTxtMaxLength>},
    {"txtSelStart", 0x68030006, Owner::EditLabels, "Returns/sets the starting point of text selected.",
     get<E, &E::txtSelStart>, put<E, &E::setTxtSelStart>},
    {"txtSelLength", 0x68030005, Owner::EditLabels, "Returns/sets the number of characters selected.",
     get<E, &E::txtSelLength>, put<E, &E::setTxtSelLength>},
    {"txtSelText", 0x68030004, Owner::EditLabels,
     "Returns/sets the string containing the currently selected text.", get<E, &E::txtSelText>,
     put<E, &E::setTxtSelText>},
    {"txtVisible", 0x68030003, Owner::EditLabels,
     "Returns/Sets a value to signify the visibility of the TextBox.", get<E, &E::txtVisible>,
     put<E, &E::setTxtVisible>},
    {"txtWidthEx", 0x68030002, Owner::EditLabels,
     "Returns the width of the TextBox or the value set by the user(inTwips).",
     [](L& control, const Args& args) {
         return Variant(static_cast<E&>(control).txtWidthEx(at(args, 0).toLong()));
     },
     nullptr},
    {"txtWidth", 0x68030001, Owner::EditLabels, "Returns/Sets the width of the TextBox(inTwips)",
     get<E, &E::txtWidth>, put<E, &E::setTxtWidth>},
    {"DataChanged", 0x68030000, Owner::EditLabels, "", get<E, &E::DataChanged>, put<E, &E::setDataChanged>},
    {"txtMultiLine", 0x68030000, Owner::EditLabelM, "", get<EditLabelM, &EditLabelM::txtMultiLine>, nullptr},

    {"lpControl", 0x68030007, Owner::Glyphtag, "", get<G, &G::lpControl>, nullptr},
    {"Control", 0x68030006, Owner::Glyphtag, "", nullptr,
     [](L& control, const Variant& value) { static_cast<G&>(control).setControl(controlFrom(value)); }},
    {"CtrlAppearance", 0x68030005, Owner::Glyphtag, "", get<G, &G::CtrlAppearance>,
     put<G, &G::setCtrlAppearance>},
    {"CtrlHeightEX", 0x68030004, Owner::Glyphtag, "",
     [](L& control,
        const Args& args) { return Variant(static_cast<G&>(control).CtrlHeightEX(at(args, 0).toLong())); },
     nullptr},
    {"CtrlHeight", 0x68030003, Owner::Glyphtag, "", get<G, &G::CtrlHeight>, put<G, &G::setCtrlHeight>},
    {"CtrlVisible", 0x68030002, Owner::Glyphtag, "", get<G, &G::CtrlVisible>, put<G, &G::setCtrlVisible>},
    {"CtrlWidthEx", 0x68030001, Owner::Glyphtag, "",
     [](L& control,
        const Args& args) { return Variant(static_cast<G&>(control).CtrlWidthEx(at(args, 0).toLong())); },
     nullptr},
    {"CtrlWidth", 0x68030000, Owner::Glyphtag, "", get<G, &G::CtrlWidth>, put<G, &G::setCtrlWidth>},
};

const GlyphEvent kEvents[] = {
    {"Change", 1, "Event Fired when the text is changed", false, false},
    {"Click", 2, "Event fired when the control is clicked.", false, false},
    {"DblClick", 3, "Event Fired when the control is double clicked.", false, false},
    {"KeyDown", -602, "", false, false},
    {"KeyPress", -603, "", true, false},
    {"KeyUp", -604, "", false, false},
    {"MouseDown", -605, "", false, false},
    {"MouseMove", -606, "", false, false},
    {"MouseUp", -607, "", false, false},
    {"Validate", 4, "", false, true},
};

} // namespace

namespace GlyphMembers {

GlyphClass ClassOf(const LabelControl& control) {
    // EditLabelM is tested first because it derives from EditLabel, and the EditLabel cast would
    // also succeed for it. A control that is neither is treated as a Glyphtag.
    if (dynamic_cast<const EditLabelM*>(&control))
        return GlyphClass::EditLabelM;
    if (dynamic_cast<const EditLabel*>(&control))
        return GlyphClass::EditLabel;
    return GlyphClass::Glyphtag;
}

std::span<const GlyphMember> All() {
    return kMembers;
}

std::span<const GlyphEvent> Events() {
    return kEvents;
}

bool Has(GlyphClass Class, const GlyphMember& member) {
    switch (member.Of) {
    case Owner::Every:
        return true;
    case Owner::EditLabels:
        return Class != GlyphClass::Glyphtag;
    case Owner::EditLabelM:
        return Class == GlyphClass::EditLabelM;
    case Owner::Glyphtag:
        return Class == GlyphClass::Glyphtag;
    }
    // Reached only for an Of value outside the four owners; such a row belongs to no class.
    return false;
}

int32_t DispIdOf(GlyphClass Class, const GlyphMember& member) {
    // ForeColor's id and the ids of rows that only one class sees are never shifted. For other
    // rows an EditLabelM answers one above the table value and a Glyphtag fifteen below:
    // Appearance, 0x68030036, is 0x68030037 on an EditLabelM and 0x68030027 on a Glyphtag.
    if (member.DispId == -513 || member.Of == Owner::EditLabelM || member.Of == Owner::Glyphtag)
        return member.DispId;
    switch (Class) {
    case GlyphClass::EditLabelM:
        return member.DispId + 1;
    case GlyphClass::Glyphtag:
        return member.DispId - 15;
    default:
        return member.DispId;
    }
}

const GlyphMember* Find(GlyphClass Class, const QString& Name) {
    // Names match without regard to case, so "TXTTEXT" finds txtText on an EditLabel. On a
    // Glyphtag it finds nothing, because Has excludes the row.
    const auto found = std::find_if(std::begin(kMembers), std::end(kMembers), [&](const GlyphMember& member) {
        return Has(Class, member) && Name.compare(QLatin1String(member.Name), Qt::CaseInsensitive) == 0;
    });
    return found == std::end(kMembers) ? nullptr : found;
}

const GlyphMember* ByName(const LabelControl& control, const QString& Name) {
    return Find(ClassOf(control), Name);
}

const GlyphMember* ByDispId(const LabelControl& control, int32_t DispId) {
    const GlyphClass Class = ClassOf(control);
    // The comparison uses the class-adjusted id. On an EditLabelM, 0x68030036 therefore finds
    // AutoRedraw (0x68030035 plus one), not Appearance.
    const auto found = std::find_if(std::begin(kMembers), std::end(kMembers), [&](const GlyphMember& member) {
        return Has(Class, member) && DispIdOf(Class, member) == DispId;
    });
    return found == std::end(kMembers) ? nullptr : found;
}

// The row must be one the control has, as ByName and ByDispId return, because the getters and
// setters cast the control without checking.
Variant Call(const GlyphMember& member, LabelControl& control, vb::forms::CallType Kind, Args& Args) {
    const QString name = QString::fromLatin1(member.Name);
    switch (Kind) {
    // A get and a method call are both served by Get, which receives every argument. A row with no
    // getter, such as Control, raises that the object does not support the member.
    case vb::forms::CallType::Get:
    case vb::forms::CallType::Method:
        if (!member.Get)
            vb::RaiseStandardError(vb::StandardError::ObjectDoesNotSupport, control.TypeName(), name);
        return member.Get(control, Args);
    // The value assigned is the last argument, after any index arguments; with no arguments, at
    // gives an empty Variant. A row without a setter raises the read-only error.
    case vb::forms::CallType::Let:
    case vb::forms::CallType::Set:
        if (!member.Put)
            throw vb::Error(383, control.TypeName(), QStringLiteral("Property is read-only"));
        member.Put(control, at(Args, Args.empty() ? 0 : Args.size() - 1));
        return Variant();
    }
    // Reached only for a call type outside the four cases; nothing is called.
    return Variant();
}

} // namespace GlyphMembers
