/*
 * Tests the property bag demonstration form. Each form is read from the program-wide bag under
 * DemoVXPropertyBag plus its number, opens with its design settings or what the bag held, and
 * writes its settings back on unload. The bag can be saved to and loaded from a file, and forms
 * chain through Show Next. SetUp and TearDown empty the bag and reset the open-form counter, so no
 * test sees another test's forms. FontDialogRecorder replaces the common dialogs and returns
 * scripted answers. Records feeds hand-made entries into a bag. Settings, SettingsOf and PrintTo
 * compare and print a form's persisted values.
 */
#include "DEMOCODE/forms/frmDemo2.h"

#include "DEMOCODE/forms/FrmMainDemo.h"
#include "DEMOCODE/forms/modStartUp.h"
#include "DEMOCODE/modVexlane.h"

#include "platform/forms/MousePointer.h"
#include "platform/forms/OleColors.h"
#include "platform/runtime/VBError.h"

#include "DemoTest.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <functional>
#include <limits>
#include <string_view>

namespace {

using vb::forms::FontChoice;

// This is the caption a form has when nothing usable was read for it.
const QString kDesignCaption = QStringLiteral("Vexlane Demonstration of VXPropertyBag");

// The font dialog as the user sees it: what it opened with is kept, the answer is scripted.
class FontDialogRecorder : public vb::forms::ICommonDialogService {
public:
    // The open dialog always answers as cancelled; no test here uses it.
    std::optional<QString> ShowOpen(const QString&, const QString&, int32_t) override { return std::nullopt; }
    std::optional<int32_t> ShowColor(int32_t Color) override {
        colourShown = Color;
        // An empty colourAnswer answers as Cancel, and the form's colour must stay as it was.
        return colourAnswer;
    }
    std::optional<FontChoice> ShowFont(const FontChoice& Initial) override {
        fontShown = Initial;
        // An empty fontAnswer answers as Cancel. The font the dialog opened with is kept either
        // way.
        return fontAnswer;
    }
    std::optional<int32_t> colourShown;
    std::optional<int32_t> colourAnswer;
    std::optional<FontChoice> fontShown;
    std::optional<FontChoice> fontAnswer;
};

struct Settings {
    float left, top, width, height;
    int32_t backColor, foreColor;
    QString caption;
    QString fontName;
    int64_t fontSize;
    bool bold, italic, underline, strikethrough;
    // The defaulted equality compares every field, floats exactly, so a round trip must restore
    // the exact twip values.
    bool operator==(const Settings&) const = default;
};

Settings SettingsOf(const frmDemo2& form) {
    const vb::StdFont& font = *form.Font();
    // The font size is taken as its scaled integer. ColourAndFontDialogs shows that 12 points
    // reads 120000, so 14.25 reads 142500.
    return {form.Left(),      form.Top(),         form.Width(),        form.Height(),      form.BackColor(),
            form.ForeColor(), form.windowTitle(), font.Name(),         font.Size().scaled, font.Bold(),
            font.Italic(),    font.Underline(),   font.Strikethrough()};
}

void PrintTo(const Settings& s, std::ostream* out) {
    *out << s.left << "," << s.top << " " << s.width << "x" << s.height << " back " << s.backColor << " fore "
         << s.foreColor << " \"" << s.caption.toStdString() << "\" " << s.fontName.toStdString() << " "
         << s.fontSize << (s.bold ? " bold" : "") << (s.italic ? " italic" : "")
         << (s.underline ? " underline" : "") << (s.strikethrough ? " strike" : "");
}

// Records as a by-name bag holds them, object names included, to copy into a bag.
struct Records : vb::Object, vxdemo::IVXCopySource {
    // One entry as the bag copies it: key, object name (empty unless the value is a nested bag),
    // and value.
    struct Record {
        QString key, objName;
        vb::Variant item;
    };
    QString TypeName() const override { return QStringLiteral("Records"); }
    int32_t Count() const override { return int32_t(records.size()); }
    vb::Variant CopyItemValue(int32_t Index, int32_t ItemNumber) const override {
        if (Index < 1)
            return ItemNumber == 2 ? vb::Variant(int32_t(16)) : vb::Variant(ItemNumber != 1);
        const Record& r = records[size_t(Index - 1)];
        // For Index 1 onward, records[Index-1] supplies its value for item 1, its key for item 2,
        // and its object name otherwise.
        return ItemNumber == 1 ? r.item : vb::Variant(ItemNumber == 2 ? r.key : r.objName);
    }
    std::vector<Record> records;
};

class frmDemo2Test : public demotest::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        // DemoFormCount counts open forms. Resetting it keeps form numbering and counter checks
        // independent of earlier tests.
        modStartUp::DemoFormCount = 0;
        // An empty Variant as Contents empties the bag, as the round-trip test below relies on.
        modStartUp::DemoPropertyBag().Contents(vb::Variant());
    }
    void TearDown() override {
        // The bag is cleared again so this test's entries do not reach later tests in the same
        // process.
        modStartUp::DemoPropertyBag().Contents(vb::Variant());
        modStartUp::DemoFormCount = 0;
        DemoTest::TearDown();
    }

    // A new form read from the program's bag under its number, as the menu and Show Next read one.
    static std::shared_ptr<frmDemo2> ReadForm(int number) {
        // The form is held by shared_ptr because the bag reads into it as an object. ParentObject
        // also works only for a form held this way, as ParentObjectIsTheFormOrTheError shows.
        auto form = std::make_shared<frmDemo2>();
        const vb::Variant read =
            modStartUp::DemoPropertyBag().ReadProperty(QStringLiteral("DemoVXPropertyBag%1").arg(number),
                                                       vb::Variant(std::shared_ptr<vb::Object>(form)));
        EXPECT_EQ(read.asObject(), form);
        form->Load();
        return form;
    }

    void WriteFile(const QByteArray& bytes) {
        // The raw bytes go straight to the file the program loads, for the unusable-file cases.
        QFile file(modStartUp::PropertyBagFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(frmDemo2Test, DesignSettingsAndTheDescription) {
    // The pointer is set before the read, so the test sees the form's load put the default pointer
    // back.
    vb::forms::SetMousePointer(vb::forms::MousePointer::Hourglass);
    auto form = ReadForm(1);
    EXPECT_EQ(vb::forms::CurrentMousePointer(), vb::forms::MousePointer::Default);
    EXPECT_EQ(form->FormNumber(), 1);
    EXPECT_EQ(modStartUp::DemoFormCount, 1);
    EXPECT_EQ(form->windowTitle(), kDesignCaption);
    EXPECT_EQ(form->Width(), 5415.0f);
    EXPECT_EQ(form->Height(), 3510.0f);
    EXPECT_EQ(form->BackColor(), vb::forms::vbButtonFace);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Form No : 1"));
    const QString text = form->Label2->text();
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Demonstrates use of Vexlane generated IVXPropertyBag Interface and "
                       "VXPropertyBag Objects to Persist Data to a Disk.\r\n\r\n  VXPropertyBag")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("Interface\r\n\r\n  You may customize the Size, Position, Caption and "
                                     "Background Color of the form.  When you close")));
    EXPECT_TRUE(
        text.endsWith(QStringLiteral("the data in the VXPropertyBag  Object will be persisted in a binary "
                                     "formatted file, and your settings will be re-instated in the next "
                                     "session for each Form .")));
    EXPECT_EQ(form->mnuCustomizeFont->text(), QStringLiteral("&Font"));
    form->show();
    widgettest::SaveShot(form.get(), QStringLiteral("frmDemo2"));
    // Unloading drops the counter back to 0.
    form->Unload();
    EXPECT_EQ(modStartUp::DemoFormCount, 0);
}

// Every setting goes through the bag, the file and a fresh bag and comes back as it was: system
// colours stay numbers, the font comes back whole.
TEST_F(frmDemo2Test, EightSettingsRoundTripThroughTheFile) {
    auto form = ReadForm(1);
    // Move takes left, top, width and height, in twips.
    form->Move(1500, 900, 6000, 4500);
    form->setBackColor(vb::forms::vbInfoBackground);
    // Colours keep red in the low byte: ColourAndFontDialogs shows 0xFF0000 painting as RGB
    // 0,0,255, so 0x0000FF is red.
    form->setForeColor(0x0000FF);
    // A caption of two spaces is blank but not empty, and it must survive the round trip as is.
    form->setWindowTitle(QStringLiteral("  "));
    auto font = std::make_shared<vb::StdFont>();
    font->setName(QStringLiteral("Arial"));
    // 14.25 points is held scaled as 142500, so the file must not round it.
    font->setSize(14.25);
    font->setBold(true);
    font->setItalic(true);
    font->setStrikethrough(true);
    form->setFont(font);
    const Settings before = SettingsOf(*form);
    // Unload writes the settings into the bag; the save then writes the bag to PropertyBagFile.
    ASSERT_TRUE(form->Unload());
    modStartUp::SavePropertyBagFile();
    ASSERT_TRUE(QFile::exists(modStartUp::PropertyBagFile()));

    // The bag is emptied before the load to prove that the values come from the file alone.
    modStartUp::DemoPropertyBag().Contents(vb::Variant());
    modStartUp::LoadPropertyBagFile();
    ASSERT_EQ(modStartUp::DemoPropertyBag().Count(), 1);
    // There is one entry per form, keyed DemoVXPropertyBag plus the form's number.
    EXPECT_EQ(modStartUp::DemoPropertyBag().Key(1), QStringLiteral("DemoVXPropertyBag1"));
    auto again = ReadForm(1);
    EXPECT_EQ(SettingsOf(*again), before);
    // After the read, Label1 takes the form's font, not just the form's Font property.
    EXPECT_EQ(again->Label1->font().family(), vb::forms::ToQFont(*font).family());
    EXPECT_TRUE(again->Label1->font().bold());
}

// The nested entry holds the eight settings in order, with their types.
TEST_F(frmDemo2Test, TheEntryHoldsEightTypedSettings) {
    auto form = ReadForm(1);
    form->Unload();
    // A form's entry is itself a bag held as a value. Contents loads it into a separate bag for
    // inspection.
    vxdemo::VXPropertyBag nested;
    nested.Contents(modStartUp::DemoPropertyBag().Item(vb::Variant(QStringLiteral("DemoVXPropertyBag1"))));
    const struct {
        const char* key;
        vb::VarType type;
    } expected[] = {{"Left", vb::VarType::Single},    {"Top", vb::VarType::Single},
                    {"Width", vb::VarType::Single},   {"Height", vb::VarType::Single},
                    {"BackColor", vb::VarType::Long}, {"ForeColor", vb::VarType::Long},
                    {"Caption", vb::VarType::String}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(nested.ReadProperty(QString::fromUtf8(e.key)).type(), e.type);
    }
    EXPECT_EQ(nested.ObjName(vb::Variant(QStringLiteral("Font"))), QStringLiteral("Font"));
    // A system colour is stored as its own number, not turned into RGB.
    EXPECT_EQ(nested.ReadProperty(QStringLiteral("BackColor")).toLong(), vb::forms::vbButtonFace);
}

// A chain 1-2-3: closing 3 and pressing Show Next on 2 opens a 3 with what 3 stored; the menu saves
// all three entries once the chain has closed, and the counter is 0 again.
TEST_F(frmDemo2Test, TheChainFromTheMenu) {
    FrmMainDemo menu;
    menu.Load();
    // Each step receives the shown dialog. Only frmDemo2 forms appear in this chain, so the cast
    // must succeed.
    const auto on = [](QDialog& form) -> frmDemo2& { return dynamic_cast<frmDemo2&>(form); };
    script
        .Then([&](QDialog& f) {
            EXPECT_EQ(on(f).FormNumber(), 1);
            EXPECT_EQ(on(f).parentWidget(), &menu);
            QTest::mouseClick(on(f).cmdShowNext, Qt::LeftButton);
            on(f).mnuFileExit->trigger();
        })
        .Then([&](QDialog& f) {
            EXPECT_EQ(on(f).FormNumber(), 2);
            // Form 2 has no parent: only the form the menu opened is owned by the menu.
            EXPECT_EQ(on(f).parentWidget(), nullptr);
            QTest::mouseClick(on(f).cmdShowNext, Qt::LeftButton);
            QTest::mouseClick(on(f).cmdShowNext, Qt::LeftButton);
            on(f).close();
        })
        .Then([&](QDialog& f) {
            EXPECT_EQ(on(f).FormNumber(), 3);
            EXPECT_EQ(modStartUp::DemoFormCount, 3);
            // The queued text answers the caption box that the next menu item opens.
            boxes->QueueInput(QStringLiteral("Third"));
            on(f).mnuCustomCaption->trigger();
            on(f).Move(600, 600, 4500, 3000);
            on(f).mnuFileExit->trigger();
            // Exiting drops the counter and stores this form's caption and size under
            // DemoVXPropertyBag3.
            EXPECT_EQ(modStartUp::DemoFormCount, 2);
        })
        .Then([&](QDialog& f) {
            EXPECT_EQ(on(f).FormNumber(), 3);
            EXPECT_EQ(on(f).windowTitle(), QStringLiteral("Third"));
            EXPECT_EQ(on(f).Width(), 4500.0f);
            on(f).mnuFileExit->trigger();
        });
    QTest::mouseClick(menu.Command1[2], Qt::LeftButton);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(modStartUp::DemoFormCount, 0);

    // Reloading from the file shows that the menu saved all three entries. The third holds the
    // caption set in the third step.
    modStartUp::DemoPropertyBag().Contents(vb::Variant());
    modStartUp::LoadPropertyBagFile();
    ASSERT_EQ(modStartUp::DemoPropertyBag().Count(), 3);
    vxdemo::VXPropertyBag third;
    third.Contents(modStartUp::DemoPropertyBag().Item(vb::Variant(QStringLiteral("DemoVXPropertyBag3"))));
    EXPECT_EQ(third.ReadProperty(QStringLiteral("Caption")).toString(), QStringLiteral("Third"));
}

// A file the bag cannot use opens the first form with its design settings, and no box is shown.
TEST_F(frmDemo2Test, AnUnusableFileGivesTheDesignSettings) {
    // Each 16-bit value is packed low byte first.
    const auto words = [](std::initializer_list<int16_t> list) {
        QByteArray bytes;
        for (int16_t w : list) {
            bytes.append(char(w & 0xFF));
            bytes.append(char((w >> 8) & 0xFF));
        }
        return bytes;
    };
    QByteArray random;
    // A repeatable filler of 4001 bytes, so any failure reproduces the same way.
    for (int i = 0; i < 4001; ++i)
        random.append(char((i * 7919 + 13) % 251));
    const struct {
        const char* what;
        QByteArray bytes;
    } files[] = {
        {"empty-bag markers", words({-9999, -9999, 1, 0})},
        {"fewer than three words", words({-1, -1})},
        {"other markers", words({-1, 0, 1, 0, 3, 0})},
        {"random bytes", random},
        {"no file", QByteArray()},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        QFile::remove(modStartUp::PropertyBagFile());
        // An empty byte array stands for no file at all: the old file is removed and nothing is
        // written.
        if (!file.bytes.isEmpty())
            WriteFile(file.bytes);
        modStartUp::DemoFormCount = 0;
        // The load must neither throw nor show a box for any of these files. The form then reads
        // whatever the load left in the bag.
        modStartUp::LoadPropertyBagFile();
        auto form = ReadForm(1);
        EXPECT_EQ(form->windowTitle(), kDesignCaption);
        EXPECT_EQ(form->Width(), 5415.0f);
        EXPECT_EQ(form->BackColor(), vb::forms::vbButtonFace);
        EXPECT_EQ(form->Font()->Name(), QStringLiteral("MS Sans Serif"));
        form->Unload();
    }
    // The box service must have recorded nothing across all five files.
    EXPECT_TRUE(boxes->shown().empty());
}

// A setting that does not read back as usable falls back to its design value, one by one: a missing
// key, a value that does not convert, a size below the smallest window or beyond the screens, a place
// off every screen. The form opens reachable, from the menu and from Show Next alike, and writes its
// design values back.
TEST_F(frmDemo2Test, UnusableSettingsFallBackToTheDesign) {
    // A form that was never read gives the design settings that every case's expectation starts
    // from.
    const auto fresh = std::make_shared<frmDemo2>();
    const Settings design = SettingsOf(*fresh);
    const auto text = [](const char* t) { return vb::Variant(QString::fromUtf8(t)); };
    const auto single = [](float f) { return vb::Variant(f); };
    // Screen sizes are in pixels; they are multiplied by 15 below to give twips.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // All the screens together; CTest runs this test once more on two screens side by side, where a
    // height beyond them is still within their width.
    QRect screens;
    for (const QScreen* one : QGuiApplication::screens())
        screens = screens.united(one->geometry());
    // Two side-by-side screens are guaranteed only under a platform set up from a file. There the
    // union must be more than 50 pixels wider than it is tall, so the "height beyond the screens"
    // value still fits within their width and fails on height alone.
    if (qEnvironmentVariable("QT_QPA_PLATFORM").contains(QLatin1String("configfile="))) {
        ASSERT_GT(screens.width(), screens.height() + 50) << "the screens of the platform's file";
    }
    vxdemo::VXPropertyBag badFont;
    // This nested font bag has a Size that cannot convert, for the font case.
    badFont.WriteProperty(QStringLiteral("Size"), text("large"));
    // Each case writes only its listed keys. For example, a size of 0 x 0 is refused, but the
    // place 300,450 and black are kept. A place is taken or refused as a pair: in "off every
    // screen" the usable Top of 600 gives way to the design place as well.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, vb::Variant>> entry;
        std::function<void(Settings&)> expect; // the design settings changed by what is usable
    } cases[] = {
        {"no key at all", {}, [](Settings&) {}},
        {"a size of 0 x 0, black, no caption",
         {{"Left", single(300)},
          {"Top", single(450)},
          {"Width", single(0)},
          {"Height", single(0)},
          {"BackColor", vb::Variant(int32_t(0))},
          {"Caption", text("")}},
         [](Settings& s) { s.left = 300, s.top = 450, s.backColor = 0; }},
        {"below the smallest window",
         {{"Width", single(1665)}, {"Height", single(6000)}},
         [](Settings& s) { s.height = 6000; }},
        {"a damaged width beyond the screens",
         {{"Width", single(1e30f)}, {"Height", single(6000)}},
         [](Settings& s) { s.height = 6000; }},
        {"a damaged height beyond the screens",
         {{"Width", single(4500)}, {"Height", single(1e30f)}},
         [](Settings& s) { s.width = 4500; }},
        {"a height beyond the screens",
         {{"Height", single(float((screens.height() + 50) * 15))}},
         [](Settings&) {}},
        {"the size of the whole screen",
         {{"Width", single(float(screen.width() * 15))}, {"Height", single(float(screen.height() * 15))}},
         [&](Settings& s) { s.width = float(screen.width() * 15), s.height = float(screen.height() * 15); }},
        {"off every screen",
         {{"Left", single(-2147483648.0f * 15)}, {"Top", single(600)}, {"Width", single(4500)}},
         [](Settings& s) { s.width = 4500; }},
        {"far below the screen", {{"Left", single(600)}, {"Top", single(3e9f)}}, [](Settings&) {}},
        {"numbers that do not convert",
         {{"Left", text("left")},
          {"Top", vb::Variant(1e300)},
          {"Width", text("wide")},
          {"BackColor", text("red")},
          {"ForeColor", vb::Variant(int32_t(0x12345678))},
          {"Height", vb::Variant(std::numeric_limits<double>::quiet_NaN())}},
         [](Settings&) {}},
        {"a font that does not convert",
         {{"Caption", text("Kept")}, {"Font", badFont.Contents()}},
         [](Settings& s) { s.caption = QStringLiteral("Kept"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // By name, in name order; "Font" a font's nested bag.
        auto records = std::make_shared<Records>();
        for (const auto& [key, value] : c.entry)
            records->records.push_back({QString::fromUtf8(key),
                                        std::string_view(key) == "Font" ? QStringLiteral("Font") : QString(),
                                        value});
        // CopyFrom takes records the way a by-name bag holds them, so they are first sorted
        // case-insensitively by key.
        std::sort(records->records.begin(), records->records.end(),
                  [](const auto& a, const auto& b) { return a.key.compare(b.key, Qt::CaseInsensitive) < 0; });
        vxdemo::VXPropertyBag entry;
        // CopyFrom reads the header and each record through the IVXCopySource calls of Records.
        entry.CopyFrom(records);
        modStartUp::DemoPropertyBag().WriteProperty(QStringLiteral("DemoVXPropertyBag1"), entry.Contents());
        // The counter is reset so that the form read is number 1 again.
        modStartUp::DemoFormCount = 0;
        auto form = ReadForm(1);
        Settings expected = design;
        c.expect(expected);
        // Unusable values fall back one by one, and the rest of the entry still applies.
        EXPECT_EQ(SettingsOf(*form), expected);
        form->Unload();
        // A second read after Unload shows that the form stored the values it used, design
        // fallbacks included, and not the raw entry.
        auto again = ReadForm(1);
        EXPECT_EQ(SettingsOf(*again), expected) << "written back as read";
        again->Unload();
    }
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(frmDemo2Test, TheCaptionBox) {
    auto form = ReadForm(1);
    const struct {
        const char* answer;
        const char* caption;
    } answers[] = {{"New", "New"}, {"", "New"}, {"   ", "   "}};
    for (const auto& a : answers) {
        boxes->QueueInput(QString::fromUtf8(a.answer));
        form->mnuCustomCaption->trigger();
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(a.caption));
    }
    // Each trigger opens the box once, whether or not its answer is used.
    ASSERT_EQ(boxes->shown().size(), 3u);
    EXPECT_EQ(boxes->shown()[0].Prompt, QStringLiteral("Insert a new caption"));
    EXPECT_EQ(boxes->shown()[0].Title, QStringLiteral("Customize Caption"));
}

TEST_F(frmDemo2Test, ColourAndFontDialogs) {
    auto recorder = std::make_shared<FontDialogRecorder>();
    // The recorder is installed so the menu commands reach it instead of real dialogs.
    vb::forms::SetCommonDialogService(recorder);
    auto form = ReadForm(1);

    form->mnuCustomBackColor->trigger();
    // The colour dialog opens with the current back colour, which is still the system colour's
    // number.
    EXPECT_EQ(recorder->colourShown, vb::forms::vbButtonFace);
    EXPECT_EQ(form->BackColor(), vb::forms::vbButtonFace) << "Cancel changes nothing";
    recorder->colourAnswer = 0x00FFFF;
    form->mnuCustomBackColor->trigger();
    EXPECT_EQ(form->BackColor(), 0x00FFFF);

    const Settings before = SettingsOf(*form);
    form->mnuCustomizeFont->trigger();
    ASSERT_TRUE(recorder->fontShown);
    EXPECT_EQ(recorder->fontShown->Font.Name(), QStringLiteral("MS Sans Serif"));
    // The font dialog opens with the form's fore colour as its colour.
    EXPECT_EQ(recorder->fontShown->Color, vb::forms::vbButtonText);
    EXPECT_EQ(SettingsOf(*form), before) << "Cancel changes nothing";

    FontChoice chosen;
    chosen.Font.setName(QStringLiteral("Arial"));
    chosen.Font.setSize(12);
    chosen.Font.setUnderline(true);
    chosen.Color = 0xFF0000;
    recorder->fontAnswer = chosen;
    form->mnuCustomizeFont->trigger();
    EXPECT_EQ(form->Font()->Name(), QStringLiteral("Arial"));
    // Sizes are kept scaled by 10000, so 12 points reads 120000.
    EXPECT_EQ(form->Font()->Size().scaled, 120000);
    EXPECT_TRUE(form->Font()->Underline());
    EXPECT_EQ(form->ForeColor(), 0xFF0000);
    EXPECT_TRUE(form->Label2->font().underline());
    // A fore colour of 0xFF0000 paints as RGB 0,0,255, because the stored number keeps red in its
    // low byte.
    EXPECT_EQ(form->Label2->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    form->mnuCustomizeFont->trigger();
    // The next opening starts from the last choice, both font and colour.
    EXPECT_EQ(recorder->fontShown->Font.Name(), QStringLiteral("Arial")) << "opens with the current font";
    EXPECT_EQ(recorder->fontShown->Color, 0xFF0000);
}

TEST_F(frmDemo2Test, ParentObjectIsTheFormOrTheError) {
    auto held = std::make_shared<frmDemo2>();
    // A form held by shared_ptr returns itself as its parent object.
    EXPECT_EQ(held->ParentObject().asObject(), held);
    frmDemo2 loose;
    try {
        // A form not held by shared_ptr raises ObjectErrorBase + 28001, with the source
        // IVXPropertyBag_ParentObject and an empty description.
        loose.ParentObject();
        FAIL() << "no error";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), vb::ObjectErrorBase + 28001);
        EXPECT_EQ(error.source(), QStringLiteral("IVXPropertyBag_ParentObject"));
        EXPECT_EQ(error.description(), QString());
    }
}

// At design size the whole description shows above "Show Next Form"; after a large font is chosen the
// menu keeps every title in its bar (no chevron) and the button keeps its font.
TEST_F(frmDemo2Test, TheDescriptionAndTheMenuStayWhole) {
    auto recorder = std::make_shared<FontDialogRecorder>();
    vb::forms::SetCommonDialogService(recorder);
    auto form = ReadForm(1);
    form->show();
    const auto textBottom = [&] {
        const QRect label = form->Label2->geometry();
        // heightForWidth gives the height the wrapped text needs, which can exceed the label's own
        // height. Both that height and the label's bottom must stay above the button.
        return label.top() + form->Label2->heightForWidth(label.width());
    };
    EXPECT_LE(textBottom(), form->cmdShowNext->geometry().top());
    EXPECT_LE(form->Label2->geometry().bottom(), form->cmdShowNext->geometry().top());

    const QFont buttonFont = form->cmdShowNext->font();
    FontChoice chosen;
    chosen.Font.setName(QStringLiteral("Arial"));
    chosen.Font.setSize(24);
    chosen.Font.setBold(true);
    recorder->fontAnswer = chosen;
    form->mnuCustomizeFont->trigger();
    EXPECT_TRUE(form->Label2->font().bold());
    // The chosen font reaches the labels, but cmdShowNext keeps its own font.
    EXPECT_EQ(form->cmdShowNext->font(), buttonFont);
    const QRect bar = form->MenuBar->rect();
    for (QAction* title : form->MenuBar->actions()) {
        SCOPED_TRACE(title->text().toStdString());
        const QRect at = form->MenuBar->actionGeometry(title);
        // Every title must have a non-empty rectangle inside the bar, so a hidden or overflowing
        // title fails.
        EXPECT_TRUE(!at.isEmpty() && bar.contains(at));
    }
    // QMenuBar gives this name to its overflow button, which must stay hidden when every title
    // fits.
    for (QWidget* child : form->MenuBar->findChildren<QWidget*>(QStringLiteral("qt_menubar_ext_button")))
        EXPECT_FALSE(child->isVisible()) << "the titles collapsed into a chevron";
    widgettest::SaveShot(form.get(), QStringLiteral("frmDemo2_font"));
    form->Unload();
}

// "Show Next Form" opens the next form a step down and to the right, never exactly over this one.
TEST_F(frmDemo2Test, TheNextFormCascades) {
    auto first = ReadForm(1);
    first->move(200, 150);
    first->show();
    QPoint second;
    script.Then([&](QDialog& f) {
        // The position is read while the next form is showing, before it closes.
        second = f.pos();
        f.close();
    });
    QTest::mouseClick(first->cmdShowNext, Qt::LeftButton);
    EXPECT_TRUE(script.Done());
    EXPECT_GT(second.x(), first->pos().x());
    // Equal steps in x and y mean the next form moves diagonally, down and to the right.
    EXPECT_EQ(second.x() - first->pos().x(), second.y() - first->pos().y());
    first->Unload();
}

} // namespace
