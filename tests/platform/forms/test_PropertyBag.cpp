/*
 * Checks PropertyBag, which keeps a named Variant only where it differs from the default given
 * when it is written, and matches names without regard to case. Comparison goes through SameValue:
 * numbers compare across types, True equals -1, text compares case-sensitively and never equals a
 * number, and fonts compare by size and boldness. Fonts are copied on the way in and on the way
 * out, so later changes on either side never reach the stored value. FontValue and FontFrom move a
 * control's font to a Variant and back.
 */
#include "platform/forms/PropertyBag.h"

#include "platform/runtime/StdFont.h"
#include "platform/runtime/VBError.h"

#include <gtest/gtest.h>

namespace {

using vb::StdFont;
using vb::Variant;
using vb::forms::PropertyBag;

// Builds a font Variant the way a control hands one over: a fresh StdFont held as a shared Object
// pointer, with the given size and boldness.
Variant font(double size, bool bold = false) {
    auto value = std::make_shared<StdFont>();
    value->setSize(size);
    value->setBold(bold);
    return Variant(std::static_pointer_cast<vb::Object>(value));
}

TEST(PropertyBag, OnlyAValueThatDiffersFromItsDefaultIsStored) {
    struct Case {
        const char* what;
        Variant value;
        Variant fallback;
        bool stored;
    };
    // Each case writes value against fallback, and stored says whether the bag must keep it. For
    // example, Long 3060 against Integer 3000 is kept, while Long 3000 against Integer 3000 is
    // not.
    const Case cases[] = {
        {"Long against an Integer default", Variant(int32_t(3060)), Variant(int16_t(3000)), true},
        {"the same number in two types", Variant(int32_t(3000)), Variant(int16_t(3000)), false},
        {"a Single against a Long", Variant(255.0f), Variant(int32_t(255)), false},
        {"True against -1", Variant(int16_t(-1)), Variant(true), false},
        {"False against True", Variant(false), Variant(true), true},
        {"the same text", Variant("Label"), Variant("Label"), false},
        {"text differing in case", Variant("label"), Variant("Label"), true},
        {"text against a number", Variant("0"), Variant(int32_t(0)), true},
        {"fonts alike", font(8.25), font(8.25), false},
        {"fonts of other sizes", font(12), font(8.25), true},
        {"a bold font", font(8.25, true), font(8.25), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh bag, so a key stored by an earlier case cannot affect the next.
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("Key"), c.value, c.fallback);
        EXPECT_EQ(bag.Contains(QStringLiteral("Key")), c.stored);
    }
}

TEST(PropertyBag, NamesIgnoreCaseAndWritingTheDefaultDropsTheValue) {
    PropertyBag bag;
    // 0 differs from the 3000 default, so it is stored, and reading with the name in another case
    // still finds it.
    bag.WriteProperty(QStringLiteral("CtrlWidth"), Variant(int32_t(0)), Variant(int16_t(3000)));
    bag.WriteProperty(QStringLiteral("LblCaption"), Variant("Name"), Variant("Label"));
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("ctrlwidth"), Variant(int16_t(3000))), Variant(int32_t(0)));
    // Writing a value equal to its default removes the existing entry rather than storing the
    // default. Only the caption remains, and it keeps the case it was written with.
    bag.WriteProperty(QStringLiteral("CTRLWIDTH"), Variant(int16_t(3000)), Variant(int16_t(3000)));
    EXPECT_FALSE(bag.Contains(QStringLiteral("CtrlWidth")));
    ASSERT_EQ(bag.Entries().size(), 1u);
    EXPECT_EQ(bag.Entries()[0].Name, QStringLiteral("LblCaption"));
}

TEST(PropertyBag, AnAbsentNameReadsTheDefaultAndFontsGoInAndOutAsCopies) {
    PropertyBag bag;
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("LblWidth"), Variant(int16_t(1500))), Variant(int16_t(1500)));
    auto saved = std::make_shared<StdFont>();
    saved->setSize(24);
    bag.WriteProperty(QStringLiteral("LblFont"), Variant(std::static_pointer_cast<vb::Object>(saved)),
                      font(8.25));
    // The bag holds its own copy, so setting the caller's font to 9 leaves the stored size at 24.
    saved->setSize(9);
    const Variant read = bag.ReadProperty(QStringLiteral("LblFont"), font(8.25));
    auto* loaded = dynamic_cast<StdFont*>(read.asObject().get());
    ASSERT_NE(loaded, nullptr);
    // Size().scaled holds the size times 10000, so 24 points reads as 240000.
    EXPECT_EQ(loaded->Size().scaled, 240000);
    // Changing the copy that was read does not reach the bag either: a second read still matches a
    // 24 point font.
    loaded->setSize(30);
    EXPECT_TRUE(PropertyBag::SameValue(bag.ReadProperty(QStringLiteral("LblFont")), font(24)));
}

// What a control hands a bag is its own font's copy, and only a font comes back as one: anything else,
// Nothing included, is the error a control raises for a value of the wrong type.
TEST(PropertyBag, AFontGoesToAVariantAsACopyAndOnlyAFontComesBack) {
    StdFont own;
    own.setSize(12);
    // FontValue copies own, so the later size 20 does not reach handed, and FontFrom gives back
    // 12, held as 120000.
    const Variant handed = vb::forms::FontValue(own);
    own.setSize(20);
    const StdFont back = vb::forms::FontFrom(handed);
    EXPECT_EQ(back.Size().scaled, 120000);

    // A string, a number and a null Object are each refused with error 13.
    for (const Variant& wrong :
         {Variant(QStringLiteral("Arial")), Variant(int16_t(8)), Variant(std::shared_ptr<vb::Object>())}) {
        try {
            vb::forms::FontFrom(wrong);
            ADD_FAILURE() << "no error for a value that is not a font";
        } catch (const vb::Error& error) {
            EXPECT_EQ(error.number(), 13);
            EXPECT_EQ(error.description(), QStringLiteral("Type mismatch"));
        }
    }
}

} // namespace
