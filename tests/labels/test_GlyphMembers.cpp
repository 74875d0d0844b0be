/*
 * Checks the member table that maps each property, method and event name of the three label
 * controls to a dispatch identifier per class and to a help string, then checks that controls
 * answer through those identifiers. GlyphMembers::Find looks a member up by class and name, Has
 * tells whether a class carries it, and DispIdOf gives its identifier in that class, so one
 * GlyphMember can carry different identifiers in different classes. Invoke reaches a control by
 * identifier and CallByName by name. Both raise vb::Error when the member or the call kind is not
 * available.
 */
#include "LabelTest.h"

#include "labels/GlyphMembers.h"

#include <set>

namespace {

using namespace labeltest;
using vb::Variant;
using vb::forms::CallType;

class GlyphMembersTest : public widgettest::MachineTest {};

TEST_F(GlyphMembersTest, DispatchIdentifiersOfTheThreeControls) {
    // Each row lists one member's identifier in EditLabel, EditLabelM and Glyphtag, and 0 means
    // that class has no such member. The ForeColor row holds the same negative identifier in all
    // three classes.
    const struct {
        const char* member;
        int32_t editLabel, editLabelM, glyphtag;
    } rows[] = {
        {"Caption", 0x68030031, 0x68030032, 0x68030022},
        {"Enabled", 0x6803002f, 0x68030030, 0x68030020},
        {"FontBold", 0x6803002d, 0x6803002e, 0x6803001e},
        {"Freeze", 0x68030026, 0x68030027, 0x68030017},
        {"LblWidth", 0x6803001a, 0x6803001b, 0x6803000b},
        {"Refresh", 0x60030042, 0x60030043, 0x60030033},
        {"Layout", 0x60030044, 0x60030045, 0x60030035},
        {"ForeColor", -513, -513, -513},
        {"DataChanged", 0x68030000, 0x68030001, 0},
        {"CtrlWidth", 0, 0, 0x68030000},
        {"lpControl", 0, 0, 0x68030007},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.member);
        const QString name = QString::fromLatin1(row.member);
        for (auto [Class, id] : {std::pair{GlyphClass::EditLabel, row.editLabel},
                                 std::pair{GlyphClass::EditLabelM, row.editLabelM},
                                 std::pair{GlyphClass::Glyphtag, row.glyphtag}}) {
            const GlyphMember* member = GlyphMembers::Find(Class, name);
            // Zero marks absence, so Find must return null and DispIdOf is never asked for that
            // member.
            if (id == 0) {
                EXPECT_EQ(member, nullptr);
                continue;
            }
            ASSERT_NE(member, nullptr);
            EXPECT_EQ(GlyphMembers::DispIdOf(Class, *member), id);
        }
    }
    // txtMultiLine exists only on EditLabelM, at 0x68030000. EditLabel gives that same identifier
    // to DataChanged and Glyphtag gives it to CtrlWidth, so identifiers are unique only within a
    // class.
    const GlyphMember* multi = GlyphMembers::Find(GlyphClass::EditLabelM, QStringLiteral("txtMultiLine"));
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(GlyphMembers::DispIdOf(GlyphClass::EditLabelM, *multi), 0x68030000);
    EXPECT_EQ(GlyphMembers::Find(GlyphClass::EditLabel, QStringLiteral("txtMultiLine")), nullptr);

    // For each class, every member that Has admits must map to an identifier not yet seen.
    // set::insert returns false in .second for a repeat, and the message then names the member.
    for (GlyphClass Class : {GlyphClass::EditLabel, GlyphClass::EditLabelM, GlyphClass::Glyphtag}) {
        std::set<int32_t> ids;
        for (const GlyphMember& member : GlyphMembers::All()) {
            if (GlyphMembers::Has(Class, member)) {
                EXPECT_TRUE(ids.insert(GlyphMembers::DispIdOf(Class, member)).second) << member.Name;
            }
        }
    }
}

TEST_F(GlyphMembersTest, HelpStringsAsTheTypeLibraryCarriesThem) {
    const struct {
        const char* member;
        const char* description;
    } rows[] = {
        {"BackColor", "Returns/Sets the backgroung color for the control."},
        {"ColorDisabled",
         "Returns/Sets the foregroung colorto be used  for the control when the control is disabled."},
        {"Freeze", "Freezes  the redrawing of the control."},
        {"FrmLeft",
         "Returns/Sets the width(in Twips) of the left offset from the  Border of the Control to the "
         "Label/TextBox."},
        {"LblWidthEX", "Returns thewidth of the Label or the value set by the user(inTwips)."},
        {"txtFontName", "Returns/Sets fontname for thetext in the TextBox."},
        {"Text", "Returns/Sets the text in the TextBox.(Bound to DataField)"},
        {"txtWidth", "Returns/Sets the width of the TextBox(inTwips)"},
        {"Version", ""},
    };
    // Descriptions are compared with EXPECT_STREQ, so every character of the expected strings must
    // match the table exactly, spacing included.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.member);
        const GlyphMember* member =
            GlyphMembers::Find(GlyphClass::EditLabel, QString::fromLatin1(row.member));
        ASSERT_NE(member, nullptr);
        EXPECT_STREQ(member->Description, row.description);
    }
    // Events come back in table order. There are ten, the fifth is hidden, and the tenth has
    // dispatch identifier 4 and is marked as belonging to the edit labels only.
    const auto events = GlyphMembers::Events();
    ASSERT_EQ(events.size(), 10u);
    EXPECT_STREQ(events[0].Description, "Event Fired when the text is changed");
    EXPECT_TRUE(events[4].Hidden);
    EXPECT_EQ(events[9].DispId, 4);
    EXPECT_TRUE(events[9].EditLabelsOnly);
}

TEST_F(GlyphMembersTest, AContainerCompiledAgainstTheIdentifiersReachesTheMembers) {
    auto label = NewControl<EditLabel>();
    std::vector<Variant> caption{Variant("&Name")};
    // Invoke with the Let call kind and one argument sets a property, here Caption through its
    // EditLabel identifier.
    label->Invoke(0x68030031, CallType::Let, caption);
    EXPECT_EQ(label->Caption(), QStringLiteral("&Name"));
    std::vector<Variant> bold{Variant(true)};
    label->Invoke(0x6803002d, CallType::Let, bold);
    EXPECT_TRUE(label->FontBold());
    // Layout takes ten arguments in one call, and the seventh becomes the caption. The 4800-twip
    // width in the call gives the 320 pixels checked below at 15 twips per pixel. LblWidth,
    // fetched with Get and no arguments, reads 1500.
    std::vector<Variant> layout{
        Variant(int32_t(4800)), Variant(int32_t(0)), Variant(int32_t(1)), Variant(int32_t(1)),
        Variant(int32_t(1500)), Variant(int32_t(0)), Variant("Row"),      Variant(int32_t(4800)),
        Variant(int32_t(0)),    Variant("")};
    label->Invoke(0x60030044, CallType::Method, layout);
    EXPECT_EQ(label->Caption(), QStringLiteral("Row"));
    EXPECT_EQ(label->width(), 320);
    std::vector<Variant> none;
    EXPECT_EQ(label->Invoke(0x6803001a, CallType::Get, none), Variant(int32_t(1500)));

    auto multi = NewControl<EditLabelM>();
    // The identifier 0x68030000 reaches txtMultiLine on EditLabelM, which is true for a new
    // control. On Glyphtag it reaches CtrlWidth, which Let sets to 600.
    EXPECT_EQ(multi->Invoke(0x68030000, CallType::Get, none), Variant(true));
    auto tag = NewControl<Glyphtag>();
    std::vector<Variant> width{Variant(int32_t(600))};
    tag->Invoke(0x68030000, CallType::Let, width);
    EXPECT_EQ(tag->CtrlWidth(), 600);
    // A new Glyphtag's caption, read through its own Caption identifier, starts as Label.
    EXPECT_EQ(tag->Invoke(0x68030022, CallType::Get, none), Variant("Label"));
}

TEST_F(GlyphMembersTest, LateBindingIgnoresCaseAndRefusesWhatIsNotThere) {
    auto label = NewControl<EditLabel>();
    std::vector<Variant> none;
    // Names resolve without regard to case, so ctrlname finds CtrlName.
    EXPECT_EQ(label->CallByName(QStringLiteral("ctrlname"), CallType::Get, none), Variant("EditLabel"));
    try {
        // CtrlWidth belongs to Glyphtag, so on an EditLabel the call raises 438 instead of
        // returning a value.
        label->CallByName(QStringLiteral("CtrlWidth"), CallType::Get, none);
        FAIL() << "no error";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), 438);
    }
    std::vector<Variant> value{Variant(int32_t(1))};
    try {
        // Version can be read but not assigned, and a Let on it raises 383.
        label->CallByName(QStringLiteral("Version"), CallType::Let, value);
        FAIL() << "no error";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), 383);
    }
    // An identifier EditLabel does not know raises vb::Error as well.
    EXPECT_THROW(label->Invoke(0x12345, CallType::Get, none), vb::Error);
    EXPECT_EQ(label->TypeName(), QStringLiteral("EditLabel"));
}

} // namespace
