/*
 * Checks the behaviour the label controls share through LabelControl and its LabelClass engine.
 * This covers the defaults of a new control, what WriteTo puts in a PropertyBag and in what order,
 * and what ReadFrom restores. It also covers range checks on setters, access keys taken from the
 * caption, and the change notification each setter raises under its property bag key. Most members
 * are reached late-bound by name through get and let, so the name table is exercised too.
 * Notifications records the names a control reports as changed.
 */
#include "LabelTest.h"

#include "platform/forms/PropertyBag.h"
#include "platform/runtime/StdFont.h"

namespace {

using namespace labeltest;
using vb::Variant;
using vb::forms::CallType;
using vb::forms::PropertyBag;

// get and let reach members late-bound through CallByName, so a name missing from the member table
// fails here just as it would for a caller using names.
Variant get(LabelControl& control, const char* name) {
    std::vector<Variant> none;
    return control.CallByName(QString::fromLatin1(name), CallType::Get, none);
}

void let(LabelControl& control, const char* name, const Variant& value) {
    std::vector<Variant> args{value};
    control.CallByName(QString::fromLatin1(name), CallType::Let, args);
}

class LabelClassTest : public widgettest::MachineTest {};

TEST_F(LabelClassTest, ANewInstanceReadsBackItsDefaults) {
    auto label = NewControl<EditLabel>();
    // txtHeight's default is the height of X in the control's font plus four pixels, converted to
    // twips with the vertical twips-per-pixel factor.
    const double pixel = vb::forms::Twips::TwipsPerPixelY();
    const struct {
        const char* member;
        Variant value;
    } rows[] = {
        {"Caption", Variant("Label")},
        {"LblWidth", Variant(int32_t(1500))},
        {"LblHeight", Variant(int32_t(300))},
        {"LblPosition", Variant(int32_t(0))},
        {"LblAlignment", Variant(int32_t(1))},
        {"FrmAppearance", Variant(int32_t(2))},
        {"FrmBottom", Variant(int32_t(0))},
        {"FrmLeft", Variant(int32_t(0))},
        {"FrmRight", Variant(int32_t(0))},
        {"FrmTop", Variant(int32_t(0))},
        {"BackColor", Variant(int32_t(0xC0C0C0))},
        {"ForeColor", Variant(int32_t(0))},
        {"ColorDisabled", Variant(int32_t(0xE0E0E0))},
        {"BackStyle", Variant(int32_t(1))},
        {"FontTransparent", Variant(true)},
        {"AutoRedraw", Variant(true)},
        {"txtAppearance", Variant(int32_t(0))},
        {"txtVisible", Variant(true)},
        {"Freeze", Variant(false)},
        {"BadData", Variant(false)},
        {"txtWidth", Variant(int32_t(3060))},
        {"txtHeight", Variant(int32_t(4 * pixel + label->TextHeight(QStringLiteral("X"))))},
        {"Version", Variant(int32_t(100))},
        {"CtrlName", Variant("EditLabel")},
        {"Text", Variant("Text")},
        {"txtMaxLength", Variant(int32_t(64))},
        {"txtBackColor", Variant(int32_t(0xFFFFFF))},
        {"txtLocked", Variant(false)},
        {"FontName", Variant("MS Sans Serif")},
        {"FontSize", Variant(int16_t(8))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.member);
        EXPECT_EQ(get(*label, row.member), row.value);
    }
    // EditLabelM has a multi-line text box with a 16384 character limit and still names itself
    // EditLabel, while Glyphtag names itself Glyphtag.
    auto multi = NewControl<EditLabelM>();
    EXPECT_EQ(multi->txtMaxLength(), 16384);
    EXPECT_TRUE(multi->txtMultiLine());
    EXPECT_EQ(multi->CtrlName(), QStringLiteral("EditLabel"));
    EXPECT_EQ(NewControl<Glyphtag>()->CtrlName(), QStringLiteral("Glyphtag"));
}

TEST_F(LabelClassTest, ANewEditLabelSavesOnlyTheWidthThatDiffersFromItsDefault) {
    auto label = NewControl<EditLabel>();
    PropertyBag bag;
    // For a new EditLabel the bag gets a single entry, the text box width of 3060 twips under
    // CtrlWidth, so every other property is left out at its new value.
    label->WriteTo(bag);
    ASSERT_EQ(bag.Entries().size(), 1u);
    EXPECT_EQ(bag.Entries()[0].Name, QStringLiteral("CtrlWidth"));
    EXPECT_EQ(bag.Entries()[0].Value, Variant(int32_t(3060)));
}

TEST_F(LabelClassTest, TheSharedKeysAreWrittenInTheirOrder) {
    auto label = NewControl<Glyphtag>();
    vb::StdFont font;
    font.setSize(12);
    label->setCtrlAppearance(zelAppearance::zel3d);
    label->setCtrlVisible(false);
    label->setCtrlHeight(600);
    label->setAutoRedraw(false);
    label->setBackStyle(zelBackStyleEnum::zelTransparent);
    label->setEnabled(false);
    label->setFontTransparent(false);
    label->setFreeze(true);
    label->setFrmBottom(30);
    label->setFrmLeft(30);
    label->setFrmRight(30);
    label->setFrmAppearance(zelAppearance::zelFlat);
    label->setFrmTop(30);
    label->Extender().setVisible(false);
    label->setLblAlignment(zelAlignEnum::zelLeftTop);
    label->setBackColor(0xFF);
    label->setColorDisabled(0xFF);
    label->setFont(font);
    label->setForeColor(0xFF);
    // Layout sets the size, caption position, alignment and caption in one call, which produces
    // among others the LblPosition and LblCaption entries.
    label->Layout(4800, 1125, zelPosEnum::zelPosRight, zelAlignEnum::zelLeftTop, 900, 600,
                  QStringLiteral("Key"), 1200, 600, QString());
    label->setLblVisible(false);
    label->setWordWrap(true);
    PropertyBag bag;
    label->WriteTo(bag);
    QStringList written;
    for (const PropertyBag::Entry& entry : bag.Entries())
        written << entry.Name;
    // Keys must appear in exactly this order. Caption properties are written under Lbl names, such
    // as BackColor as LblBackColor and the font as LblFont, and the extender's visibility is
    // written as Visible.
    EXPECT_EQ(written,
              (QStringList{"CtrlAppearance", "CtrlVisible",  "CtrlHeight",       "CtrlWidth",  "AutoRedraw",
                           "BackStyle",      "Enabled",      "FontTransparent",  "Freeze",     "FrmBottom",
                           "FrmLeft",        "FrmRight",     "FrmAppearance",    "FrmTop",     "Visible",
                           "LblAlignment",   "LblBackColor", "LblColorDisabled", "LblFont",    "LblForeColor",
                           "LblHeight",      "LblPosition",  "LblCaption",       "LblVisible", "LblWidth",
                           "LblWordWrap"}));
}

TEST_F(LabelClassTest, WhatIsSavedIsReadBack) {
    auto label = NewControl<EditLabel>();
    vb::StdFont font;
    font.setName(QStringLiteral("Arial"));
    font.setSize(12);
    label->setFont(font);
    label->setCaption(QStringLiteral("&Name"));
    label->setLblPosition(zelPosEnum::zelPosRight);
    label->setFrmAppearance(zelAppearance::zelEtched);
    label->setFrmLeft(150);
    label->setColorDisabled(0x404040);
    label->setWordWrap(true);
    label->setTxtVisible(false);
    label->setTxtText(QStringLiteral("Anne"));
    label->setTxtMaxLength(10);
    label->Extender().setDataField(QStringLiteral("FirstName"));
    PropertyBag bag;
    label->WriteTo(bag);

    // ReadFrom on a control never given InitNew restores each member compared below, and the
    // access key is derived again from the restored caption.
    EditLabel loaded;
    loaded.ReadFrom(bag);
    for (const char* member : {"Caption", "LblPosition", "FrmAppearance", "FrmLeft", "ColorDisabled",
                               "WordWrap", "txtVisible", "Text", "txtMaxLength", "FontName", "FontSize"}) {
        SCOPED_TRACE(member);
        EXPECT_EQ(get(loaded, member), get(*label, member));
    }
    EXPECT_EQ(loaded.AccessKeys(), QStringLiteral("N"));
    // The extender's DataField travels in the same bag.
    EXPECT_EQ(loaded.Extender().DataField(), QStringLiteral("FirstName"));
}

// A text box of the height a new control takes in its container's font is saved without its height;
// it reads back at that height, not at the height of "X" in the font a control starts with.
TEST_F(LabelClassTest, TheTextBoxHeightLeftOutReadsBackAsWritten) {
    vb::forms::AmbientProperties ambient;
    ambient.Font.setSize(18);
    auto saved = std::make_unique<EditLabel>();
    // The ambient is set before InitNew so the new text box is sized for the 18-point container
    // font.
    saved->SetAmbient(ambient);
    saved->InitNew();
    ASSERT_GT(saved->txtHeight(), NewControl<EditLabel>()->txtHeight()) << "the container's font is larger";
    PropertyBag bag;
    saved->WriteTo(bag);
    for (const PropertyBag::Entry& entry : bag.Entries())
        EXPECT_NE(entry.Name, QStringLiteral("CtrlHeight"));

    EditLabel loaded;
    // The same ambient is set before ReadFrom, so the missing CtrlHeight comes back as the height
    // the saving control had.
    loaded.SetAmbient(ambient);
    loaded.ReadFrom(bag);
    EXPECT_EQ(loaded.txtHeight(), saved->txtHeight());
    EXPECT_EQ(loaded.FontSize(), saved->FontSize());
}

TEST_F(LabelClassTest, OutOfRangeValuesFromABagStayButSettersRefuseThemSilently) {
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("LblAlignment"), Variant(int32_t(11)));
    bag.WriteProperty(QStringLiteral("FrmAppearance"), Variant(int32_t(7)));
    bag.WriteProperty(QStringLiteral("FrmLeft"), Variant(int32_t(99999)));
    EditLabel label;
    // ReadFrom keeps values outside the enumerations and ranges exactly as stored.
    label.ReadFrom(bag);
    EXPECT_EQ(label.LblAlignment(), zelAlignEnum(11));
    EXPECT_EQ(label.FrmAppearance(), zelAppearance(7));
    EXPECT_EQ(label.FrmLeft(), 99999);

    auto fresh = NewControl<EditLabel>();
    // Each setter below gets a value it refuses. The property keeps the value read back below and
    // no name is notified.
    Notifications told(*fresh);
    fresh->setLblAlignment(zelAlignEnum::zelAlignGeneral);
    fresh->setFrmAppearance(zelAppearance(7));
    fresh->setTxtAppearance(zelAppearance(6));
    fresh->setLblPosition(zelPosEnum(5));
    fresh->setBackStyle(zelBackStyleEnum(2));
    EXPECT_EQ(fresh->LblAlignment(), zelAlignEnum::zelleftcenter);
    EXPECT_EQ(fresh->FrmAppearance(), zelAppearance::zelnone);
    EXPECT_EQ(fresh->txtAppearance(), zelAppearance::zelFlat);
    EXPECT_EQ(fresh->LblPosition(), zelPosEnum::zelPosGeneral);
    EXPECT_TRUE(told.names.isEmpty());
}

TEST_F(LabelClassTest, TheAccessKeyIsTheCharacterAfterTheFirstAmpersand) {
    auto label = NewControl<EditLabel>();
    const struct {
        const char* caption;
        const char* key;
    } steps[] = {
        {"&Name", "N"}, {"Surname", "N"}, {"Name&", "N"}, {"A&&B", "&"}, {"Pay&ment", "m"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.caption);
        label->setCaption(QString::fromLatin1(step.caption));
        EXPECT_EQ(label->AccessKeys(), QString::fromLatin1(step.key));
        // The caption itself is stored with its ampersands untouched.
        EXPECT_EQ(label->Caption(), QString::fromLatin1(step.caption));
    }
}

TEST_F(LabelClassTest, EachSetterNotifiesUnderItsPropertyBagKey) {
    const struct {
        const char* member;
        Variant value;
        const char* key;
    } rows[] = {
        {"Caption", Variant("X"), "LblCaption"},
        {"ForeColor", Variant(int32_t(0xFF)), "LblFont"},
        {"BackColor", Variant(int32_t(0xFF)), "LblBackColor"},
        {"FontBold", Variant(true), "LblFont"},
        {"FontTransparent", Variant(false), "LblFont"},
        {"WordWrap", Variant(true), "LblWordWrap"},
        {"Appearance", Variant(int32_t(1)), "FrmAppearance"},
        {"LblWidth", Variant(int32_t(900)), "LblWidth"},
        {"Text", Variant("x"), "CtrlText"},
        {"txtVisible", Variant(false), "CtrlVisible"},
        {"txtFontUnderline", Variant(true), "CtrlFontUnderline"},
        {"txtFontBold", Variant(true), "CtrlFont"},
        {"txtMaxLength", Variant(int32_t(5)), "CtrlMaxLength"},
        {"txtLocked", Variant(true), "CtrlLocked"},
        {"txtWidth", Variant(int32_t(600)), "CtrlWidth"},
        {"AutoRedraw", Variant(true), "AutoRedraw"},
        {"Freeze", Variant(false), "Freeze"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.member);
        // A fresh control per row means only that row's setter is recorded.
        auto label = NewControl<EditLabel>();
        Notifications told(*label);
        let(*label, row.member, row.value);
        ASSERT_FALSE(told.names.isEmpty());
        EXPECT_EQ(told.names.last(), QString::fromLatin1(row.key));
    }
    auto label = NewControl<EditLabel>();
    Notifications told(*label);
    EXPECT_FALSE(label->FontBold());
    EXPECT_TRUE(told.names.isEmpty()) << "reading changes nothing";
}

TEST_F(LabelClassTest, TextAsksTheContainerAndTxtTextDoesNot) {
    auto label = NewControl<EditLabel>();
    // The container's CanPropertyChange callback refuses only Text.
    label->SetCanPropertyChange([](const QString& name) { return name != QLatin1String("Text"); });
    Notifications told(*label);
    // setText asks the callback and, once refused, changes nothing and notifies nothing.
    label->setText(QStringLiteral("refused"));
    EXPECT_EQ(label->Text(), QStringLiteral("Text"));
    EXPECT_TRUE(told.names.isEmpty());
    // setTxtText skips the callback, yet it still notifies CtrlText like any setter.
    label->setTxtText(QStringLiteral("taken"));
    EXPECT_EQ(label->Text(), QStringLiteral("taken"));
    EXPECT_EQ(told.names.last(), QStringLiteral("CtrlText"));
}

TEST_F(LabelClassTest, WithNothingAttachedItsPropertiesFailButTheStoredOnesStore) {
    auto tag = NewControl<Glyphtag>();
    LabelClass& engine = tag->Engine();
    // With no control attached, reading a property of the control raises 91, and writing one
    // raises vb::Error.
    try {
        engine.txtBackColor();
        FAIL() << "no error";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), 91);
    }
    EXPECT_THROW(engine.setTxtText(QStringLiteral("x")), vb::Error);
    Notifications told(*tag);
    // txtVisible and txtWidth are kept by the engine itself. Even with nothing attached they
    // store, read back and notify under CtrlVisible and CtrlWidth.
    engine.setTxtVisible(false);
    engine.setTxtWidth(900);
    EXPECT_FALSE(engine.txtVisible());
    EXPECT_EQ(engine.txtWidth(), 900);
    EXPECT_EQ(told.names, (QStringList{"CtrlVisible", "CtrlWidth"}));
}

} // namespace
