/*
 * Exercises VXPropertyBag, a store from names to values with the collection interface (Count, Key,
 * Item, Sorted, Granularity), whose Contents turns it into an array of 16-bit words and loads it
 * back from one. The helpers convert between that array and a word vector so streams can be
 * compared word for word. They also lay text out one word per code unit and capture raised
 * vb::Error values. Settings stands in for an object stored through IVXPropertyBag, and Picture
 * for one without it. Tests cover growth, exact stream layout, names and defaults, list mode,
 * objects, round trips through memory and disk, and loads of unusable, damaged and randomly
 * corrupted streams.
 */
#include "DEMOCODE/VXPropertyBag.h"

#include "DEMOCODE/modVexlane.h"
#include "platform/runtime/Interaction.h"
#include "platform/runtime/StdFont.h"
#include "platform/runtime/VBError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using vxdemo::VXPropertyBag;
using Words = std::vector<int16_t>;

vb::Variant S(const QString& text) { return vb::Variant(text); }
vb::Variant L(int32_t n) { return vb::Variant(n); }
vb::Variant Obj(std::shared_ptr<vb::Object> object) { return vb::Variant(std::move(object)); }
// A Variant holding an empty object pointer, standing for Nothing.
const vb::Variant kNothing{std::shared_ptr<vb::Object>()};

// Contents returns an integer array; words unwraps it into a vector for direct comparison.
Words words(const vb::Variant& contents) { return vxdemo::modVexlane::wordsFromIntegerArray(contents).value(); }
vb::Variant stream(const Words& w) { return vxdemo::modVexlane::integerArrayFromWords(w); }

// Text in a stream takes one word per UTF-16 code unit.
void append(Words& out, const QString& text) {
    for (QChar c : text)
        out.push_back(static_cast<int16_t>(c.unicode()));
}

struct Raised {
    int32_t number = 0;
    QString source;
    QString description;
};

Raised raised(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& e) {
        return {e.number(), e.source(), e.description()};
    }
    return {};
}

// An object stored through IVXPropertyBag.
struct Settings : vb::Object, vxdemo::IVXPropertyBag {
    QString TypeName() const override { return QStringLiteral("Settings"); }
    QString ClassName() override { return className; }
    // Lets a test tell whether the bag initialised the object or read stored properties into it.
    void InitProperties() override { initialised = true; }
    void ReadProperties(VXPropertyBag& PropBag) override {
        Left = PropBag.ReadProperty(QStringLiteral("Left")).toDouble();
        Caption = PropBag.ReadProperty(QStringLiteral("Caption")).toString();
    }
    void WriteProperties(VXPropertyBag& PropBag) override {
        PropBag.WriteProperty(QStringLiteral("Left"), vb::Variant(Left));
        PropBag.WriteProperty(QStringLiteral("Caption"), vb::Variant(Caption));
    }

    QString className;
    bool initialised = false;
    float Left = 0;
    QString Caption;
};

// An object that does not implement IVXPropertyBag.
struct Picture : vb::Object {
    QString TypeName() const override { return QStringLiteral("Picture"); }
};

TEST(VXPropertyBag, NewBagAndGrowth) {
    VXPropertyBag bag;
    EXPECT_EQ(bag.Count(), 0);
    EXPECT_TRUE(bag.Sorted());
    EXPECT_EQ(bag.Granularity(), 16);
    EXPECT_EQ(bag.ClassName(), QStringLiteral("VexlaneDemoProject.VXPropertyBag"));
    bag.WriteProperty(QStringLiteral("a"), L(1));
    bag.WriteProperty(QStringLiteral("b"), L(2));
    // Capacity is 2 after the first two writes; the third overflows it and grows by the step of 16
    // to 3 + 16 = 19.
    EXPECT_EQ(bag.Capacity(), 2);
    bag.WriteProperty(QStringLiteral("c"), L(3));
    EXPECT_EQ(bag.Capacity(), 19);
    // A step of 1 is refused and 16 stays.
    bag.Granularity(1);
    EXPECT_EQ(bag.Granularity(), 16);
}

TEST(VXPropertyBag, StreamsWordForWord) {
    VXPropertyBag bag;
    // Every word of the stream is pinned, so any change of layout fails here.
    const Words empty{-9999, -9999, 3, 4, 0, 0, 3, 4, 16, 0, 11, 2, -1, 11, 2, -1};
    EXPECT_EQ(words(bag.Contents()), empty);

    bag.WriteProperty(QStringLiteral("Caption"), S("Form"));
    // With one record the stream gains the name "Caption" and the value "Form", while the trailing
    // words keep the growth step 16 seen in the empty stream.
    Words expected{-1, -1, 3, 4, 1, 0, 8200, 4, 1, 0, 1, 0, 1, 0, 7, 0};
    append(expected, QStringLiteral("Caption"));
    expected.insert(expected.end(), {8200, 4, 1, 0, 1, 0, 1, 0, 0, 0, 8, 0, 4, 0});
    append(expected, QStringLiteral("Form"));
    expected.insert(expected.end(), {3, 4, 16, 0, 11, 2, -1, 11, 2, -1});
    EXPECT_EQ(words(bag.Contents()), expected);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("PropBag.dat"));
    // An empty bag is 16 words, so the 32-byte file holds those words and nothing more.
    vxdemo::modVexlane::VXWritePropertyBagToDisk(file, VXPropertyBag().Contents());
    EXPECT_EQ(QFileInfo(file).size(), 32);
}

TEST(VXPropertyBag, NamesIgnoreCaseAndDefaultsAreNotStored) {
    VXPropertyBag bag;
    bag.WriteProperty(QStringLiteral("left"), L(10));
    // Names match without regard to case.
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Left")), L(10));
    bag.WriteProperty(QStringLiteral("LEFT"), L(20));
    EXPECT_EQ(bag.Count(), 1);
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("left")), L(20));
    // The first spelling stays as the key.
    EXPECT_EQ(bag.Key(1), QStringLiteral("left"));

    // A value equal to its default is not stored.
    bag.WriteProperty(QStringLiteral("X"), L(5), L(5));
    EXPECT_EQ(bag.Count(), 1);
    bag.WriteProperty(QStringLiteral("X"), L(7));
    EXPECT_EQ(bag.Count(), 2);
    // Integer 5 equals Double 5.0, so this write removes the stored X instead of replacing it.
    bag.WriteProperty(QStringLiteral("X"), vb::Variant(int16_t(5)), vb::Variant(5.0)); // equal across types
    EXPECT_EQ(bag.Count(), 1);
    // An absent name returns the default passed in.
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("X"), S("none")), S("none"));
    bag.WriteProperty(QStringLiteral("T"), S("5"), L(5)); // a text never equals a number
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("T")), S("5"));
}

TEST(VXPropertyBag, ListMode) {
    VXPropertyBag bag;
    // An empty name with an index switches the bag to an unsorted list addressed by position.
    bag.WriteProperty(QString(), S("v"), std::nullopt, 1);
    EXPECT_FALSE(bag.Sorted());
    bag.WriteProperty(QStringLiteral("X"), S("v"));
    // In list mode a named write is ignored and a named read gives Empty, not the default.
    EXPECT_EQ(bag.Count(), 1);
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("X"), S("default")), vb::Variant());
    EXPECT_EQ(bag.ReadProperty(QString(), vb::Variant(), 1), S("v"));
    bag.WriteProperty(QString(), S("w"), std::nullopt, 2);
    // Index 5 is past the end, so "x" is appended at position 3.
    bag.WriteProperty(QString(), S("x"), std::nullopt, 5);
    EXPECT_EQ(bag.Count(), 3);
    EXPECT_EQ(bag.Item(L(3)), S("x"));
    // An index inside the list replaces that record.
    bag.WriteProperty(QString(), S("W"), std::nullopt, 2);
    EXPECT_EQ(bag.Item(vb::Variant(int16_t(2))), S("W"));
    EXPECT_FALSE(bag.PropIsObject(S("")));

    QStringList seen; // every key is the empty one, so only the first record enumerates
    for (const vb::Variant& v : *bag.NewEnum())
        seen << v.toString();
    EXPECT_EQ(seen, (QStringList{"v"}));

    VXPropertyBag copy;
    // List mode survives the stream.
    copy.Contents(bag.Contents());
    EXPECT_FALSE(copy.Sorted());
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Item(L(2)), S("W"));
}

TEST(VXPropertyBag, NothingFontsAndPictures) {
    VXPropertyBag bag;
    bag.WriteProperty(QStringLiteral("F"), kNothing);
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("F")), kNothing);
    // This lookup ignores case too, and a Nothing record counts as an object.
    EXPECT_TRUE(bag.PropIsObject(S("f")));
    // Its object name is a single carriage return.
    EXPECT_EQ(bag.ObjName(S("F")), QStringLiteral("\r"));

    auto font = std::make_shared<vb::StdFont>();
    font->setName(QStringLiteral("Arial"));
    font->setSize(8.25);
    font->setBold(true);
    // A font is stored as a nested bag, which the test loads into a bag of its own to inspect.
    bag.WriteProperty(QStringLiteral("Font"), Obj(font));
    EXPECT_EQ(bag.ObjName(S("Font")), QStringLiteral("Font"));
    VXPropertyBag nested;
    nested.Contents(bag.Item(S("Font")));
    // Only Bold, Name and Weight reach the nested bag; Size and Italic are not among its keys.
    ASSERT_EQ(nested.Count(), 3);
    EXPECT_EQ(nested.Key(1), QStringLiteral("Bold"));
    EXPECT_EQ(nested.Key(2), QStringLiteral("Name"));
    EXPECT_EQ(nested.Key(3), QStringLiteral("Weight"));

    const vb::Variant read = bag.ReadProperty(QStringLiteral("Font"));
    auto back = std::dynamic_pointer_cast<vb::StdFont>(read.asObject());
    ASSERT_TRUE(back);
    // Reading builds a new StdFont instead of handing back the stored one.
    EXPECT_NE(back, font);
    EXPECT_EQ(back->Name(), QStringLiteral("Arial"));
    // 8.25 is held scaled by 10 000.
    EXPECT_EQ(back->Size().scaled, 82500);
    EXPECT_TRUE(back->Bold());
    EXPECT_FALSE(back->Italic());

    // Absent names: a font default comes back untouched, an object default is initialised.
    auto fallback = std::make_shared<vb::StdFont>();
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Other"), Obj(fallback)).asObject(), fallback);
    auto settings = std::make_shared<Settings>();
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Other"), Obj(settings)).asObject(), settings);
    EXPECT_TRUE(settings->initialised);

    // Each of these raises -2147193002 with "Unknown error": Nothing as the default of an absent
    // name, an object without IVXPropertyBag, and an array as a default.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* source;
    } failures[] = {
        {"Nothing as default", [&] { bag.ReadProperty(QStringLiteral("Other"), kNothing); }, "::ReadProperty"},
        {"a picture", [&] { bag.WriteProperty(QStringLiteral("P"), Obj(std::make_shared<Picture>())); },
         "::WriteProperty"},
        {"an array default", [&] { bag.WriteProperty(QStringLiteral("P"), L(1), stream({1, 2})); },
         "::WriteProperty"},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.what);
        const Raised e = raised(c.call);
        EXPECT_EQ(e.number, -2147193002);
        EXPECT_EQ(e.source, QStringLiteral("VexlaneDemoProject.VXPropertyBag") + c.source);
        EXPECT_EQ(e.description, QStringLiteral("Unknown error"));
    }
    // ObjName raises for a name that is not stored.
    const Raised e = raised([&] { bag.ObjName(S("missing")); });
    EXPECT_EQ(e.number, -2147193004);
    EXPECT_EQ(e.source, QStringLiteral("VexlaneDemoProject.VXPropertyBag::ObjName"));
    EXPECT_EQ(e.description, QStringLiteral("There is no item with the vKeyIndex specified.KeyIndex = missing"));
}

TEST(VXPropertyBag, ObjectsThroughTheInterface) {
    // Registers a factory under the class name that Settings reports, so a read without a default
    // can create the object.
    vb::RegisterCreatable(QStringLiteral("VexlaneDemoProject.Settings"), [] { return std::make_shared<Settings>(); });
    auto written = std::make_shared<Settings>();
    written->className = QStringLiteral("VexlaneDemoProject.Settings");
    written->Left = 120.5f;
    written->Caption = QStringLiteral("Form 1");
    VXPropertyBag bag;
    bag.WriteProperty(QStringLiteral("Form1"), Obj(written));
    // The object's class name is kept with its record.
    EXPECT_EQ(bag.ObjName(S("form1")), QStringLiteral("VexlaneDemoProject.Settings"));

    VXPropertyBag reloaded;
    reloaded.Contents(bag.Contents());
    // Without a default the bag creates a Settings through the factory and fills it through
    // ReadProperties.
    auto created = std::dynamic_pointer_cast<Settings>(reloaded.ReadProperty(QStringLiteral("FORM1")).asObject());
    ASSERT_TRUE(created);
    EXPECT_EQ(created->Left, 120.5f);
    EXPECT_EQ(created->Caption, QStringLiteral("Form 1"));

    auto into = std::make_shared<Settings>();
    // With an object default the stored properties are read into that object, and InitProperties
    // is not called.
    EXPECT_EQ(reloaded.ReadProperty(QStringLiteral("Form1"), Obj(into)).asObject(), into);
    EXPECT_EQ(into->Caption, QStringLiteral("Form 1"));
    EXPECT_FALSE(into->initialised);

    // With the factory set to nullptr the object can no longer be created, and the read raises.
    vb::RegisterCreatable(QStringLiteral("VexlaneDemoProject.Settings"), nullptr);
    EXPECT_EQ(raised([&] { reloaded.ReadProperty(QStringLiteral("Form1")); }).number, -2147193002);
}

TEST(VXPropertyBag, RoundTripsThroughTheStreamAndAFile) {
    VXPropertyBag bag;
    const std::pair<const char*, vb::Variant> values[] = {
        {"Integer", vb::Variant(int16_t(-3))},
        {"Long", L(70000)},
        {"Single", vb::Variant(1.5f)},
        {"Double", vb::Variant(2.25)},
        {"Currency", vb::Variant(vb::CurrencyValue{12345})},
        {"Date", vb::Variant(vb::DateValue{45000.5})},
        {"String", S("text")},
        {"Empty text", S("")},
        {"Boolean", vb::Variant(true)},
        {"Byte", vb::Variant(uint8_t(200))},
        {"Error", vb::Variant(vb::ErrorValue{5})},
        {"Longs", vb::Variant(vb::VariantArray{vb::VarType::Long, {0}, {1}, {L(1), L(2)}})},
        {"Texts", vb::Variant(vb::VariantArray{vb::VarType::String, {1}, {2}, {S("a"), S("")}})},
        {"Mixed", vb::Variant(vb::VariantArray{vb::VarType::Variant, {1}, {2}, {L(1), S("b")}})},
    };
    for (const auto& [name, value] : values)
        bag.WriteProperty(QString::fromLatin1(name), value);
    // Null and, below, an object without IVXPropertyBag are kept as records, but both read back as
    // Empty, not as the default.
    bag.WriteProperty(QStringLiteral("Null"), vb::Variant::Null());
    bag.Add(Obj(std::make_shared<Picture>()), QStringLiteral("Raw object"));
    // Set after the writes so the stream carries a step of 40 rather than 16.
    bag.Granularity(40);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("PropBag.dat"));
    vxdemo::modVexlane::VXWritePropertyBagToDisk(file, bag.Contents());
    // The same checks run on the stream in memory and on the stream read back from disk.
    for (const vb::Variant& contents : {bag.Contents(), vxdemo::modVexlane::VXReadPropertyBagFromDisk(file)}) {
        VXPropertyBag back;
        back.Contents(contents);
        EXPECT_EQ(back.Count(), bag.Count());
        EXPECT_TRUE(back.Sorted());
        EXPECT_EQ(back.Granularity(), 40);
        // A freshly loaded bag is not marked changed.
        EXPECT_FALSE(back.Changed());
        for (int32_t i = 1; i <= bag.Count(); ++i) {
            EXPECT_EQ(back.Key(i), bag.Key(i));
            EXPECT_EQ(back.ObjName(L(i)), bag.ObjName(L(i)));
        }
        for (const auto& [name, value] : values) {
            SCOPED_TRACE(name);
            EXPECT_EQ(back.ReadProperty(QString::fromLatin1(name)), value);
        }
        EXPECT_EQ(back.ReadProperty(QStringLiteral("Null"), S("d")), vb::Variant());
        EXPECT_EQ(back.ReadProperty(QStringLiteral("Raw object"), S("d")), vb::Variant());
    }
}

TEST(VXPropertyBag, UnusableValuesLeaveAClearedBag) {
    // None of these can be loaded: text, a Long array, a stream of two words, a header of zeros,
    // the stream of an empty bag, and Nothing.
    Words zeros{0, 0, 3, 4, 0, 0};
    const vb::Variant values[] = {
        S("text"),
        vb::Variant(vb::VariantArray{vb::VarType::Long, {0}, {2}, {L(-1), L(-1), L(0)}}),
        stream({-1, -1}),
        stream(zeros),
        VXPropertyBag().Contents(),
        kNothing,
    };
    for (const vb::Variant& value : values) {
        VXPropertyBag bag;
        // A list-mode record first, so the return to sorted is visible.
        bag.WriteProperty(QString(), L(1), std::nullopt, 1);
        bag.Contents(value);
        // Loading any of them leaves the state of a new bag: empty, sorted, step 16, capacity 2.
        EXPECT_EQ(bag.Count(), 0);
        EXPECT_TRUE(bag.Sorted());
        EXPECT_EQ(bag.Granularity(), 16);
        EXPECT_EQ(bag.Capacity(), 2);
    }
}

// A stream of three records, "a" = 1, "b" = "two", "c" = 3, with the growth step 20.
Words threeRecords() {
    VXPropertyBag bag;
    bag.Granularity(20);
    bag.WriteProperty(QStringLiteral("a"), L(1));
    bag.WriteProperty(QStringLiteral("b"), S("two"));
    bag.WriteProperty(QStringLiteral("c"), L(3));
    return words(bag.Contents());
}

TEST(VXPropertyBag, DamagedStreamsKeepWhatWasRead) {
    const Words good = threeRecords();
    // Offsets: 2 count, 6 names (8 + 3 × 3 words), 23 object names (8 + 3 × 2), 37 "a", 41 "b" (4 + 3),
    // 48 "c", 52 the growth step, 56 and 59 the switches; 62 words in all.
    ASSERT_EQ(good.size(), 62u);
    // The count sits in words 4 and 5, low word first. -1 and 0x7FFF give 0x7FFFFFFF, which is
    // held to the three names read, and -2 and -1 give -2, which loads nothing. The step sits in
    // words 54 and 55, where 0xF080 and 0x02FA give 0x02FAF080 = 50 000 000.
    struct Case {
        const char* what;
        std::function<void(Words&)> damage;
        int32_t count;
        int32_t granularity;
    } cases[] = {
        {"cut inside the last value", [](Words& w) { w.resize(50); }, 3, 16},
        {"cut after the second value", [](Words& w) { w.resize(48); }, 2, 16},
        {"cut inside the names", [](Words& w) { w.resize(12); }, 0, 16},
        {"count above the names", [](Words& w) { w[4] = 9; }, 3, 16},
        {"a huge count", [](Words& w) { w[4] = -1, w[5] = 0x7FFF; }, 3, 16},
        {"a negative count", [](Words& w) { w[4] = -2, w[5] = -1; }, 0, 16},
        {"names are no array", [](Words& w) { w[6] = 3; }, 0, 16},
        {"object names end early", [](Words& w) { w[25] = 2, w[29] = 2; }, 2, 16},
        {"a growth step that is text", [](Words& w) { w[52] = 8, w[53] = 0, w[54] = 1; }, 3, 16},
        // A growth step out of the setter's range is held to it, so the next record allocates no
        // more than 32768 places.
        {"a growth step of zero", [](Words& w) { w[54] = 0; }, 3, 16},
        {"a negative growth step", [](Words& w) { w[54] = -5, w[55] = -1; }, 3, 16},
        {"a growth step of 50 000 000", [](Words& w) { w[54] = int16_t(0xF080), w[55] = 0x02FA; }, 3, 32768},
        {"the largest growth step", [](Words& w) { w[54] = -1, w[55] = 0x7FFF; }, 3, 32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Words w = good;
        c.damage(w);
        VXPropertyBag bag;
        bag.Contents(stream(w));
        EXPECT_EQ(bag.Count(), c.count);
        EXPECT_EQ(bag.Granularity(), c.granularity);
        EXPECT_GE(bag.Capacity(), bag.Count());
        const QStringList names{"a", "b", "c"};
        for (int32_t i = 1; i <= bag.Count(); ++i)
            EXPECT_EQ(bag.Key(i), names[i - 1]);
        // The bag goes on working: it grows by at least one place whatever step it brought.
        bag.WriteProperty(QStringLiteral("new"), L(4), std::nullopt, bag.Count() + 1);
        EXPECT_EQ(bag.Count(), c.count + 1);
        EXPECT_EQ(bag.Item(L(c.count + 1)), L(4));
        // A step held to 32768 bounds the growth of this one write.
        EXPECT_LE(bag.Capacity(), bag.Count() + 32768);
    }
}

// A name that has no text (here an array inside a Variant array of names) ends the load before its
// record.
TEST(VXPropertyBag, ANameWithoutTextEndsTheLoad) {
    // The buffer is filled by the same writer the stream uses: two header words, nUBound as its
    // last index and ndx as the next word to write.
    vxdemo::modVexlane::WordBuffer buffer(64, 0);
    buffer[0] = buffer[1] = -1;
    int32_t nUBound = 63, ndx = 2;
    const vb::Variant nested(vb::VariantArray{vb::VarType::Long, {1}, {1}, {L(7)}});
    // Count 2, the names "a" and a nested array, two empty object names, the values 1 and 2, step
    // 20 and two flags.
    for (const vb::Variant& item :
         {L(2), vb::Variant(vb::VariantArray{vb::VarType::Variant, {1}, {2}, {S("a"), nested}}),
          vb::Variant(vb::VariantArray{vb::VarType::String, {1}, {2}, {S(""), S("")}}), L(1), L(2), L(20),
          vb::Variant(true), vb::Variant(true)})
        ASSERT_TRUE(vxdemo::modVexlane::VXWriteToBuffer(buffer, nUBound, ndx, item));
    // Drops the unused tail so the stream ends after the last item.
    buffer.resize(size_t(ndx));
    VXPropertyBag bag;
    bag.Contents(stream(buffer));
    // Only the record before the textless name is kept, and the step 20 written after it is not
    // applied, leaving the default 16.
    EXPECT_EQ(bag.Count(), 1);
    EXPECT_EQ(bag.Key(1), QStringLiteral("a"));
    EXPECT_EQ(bag.Item(L(1)), L(1));
    EXPECT_EQ(bag.Granularity(), 16);
    EXPECT_FALSE(bag.Sorted());
}

TEST(VXPropertyBag, RandomDamageNeverBreaksTheBag) {
    const Words good = threeRecords();
    // A fixed seed makes every run see the same 3000 damaged streams.
    std::mt19937 random(20261214);
    for (int round = 0; round < 3000; ++round) {
        Words w = good;
        const int changes = 1 + int(random() % 4);
        for (int k = 0; k < changes; ++k)
            w[2 + random() % (w.size() - 2)] = static_cast<int16_t>(random());
        if (random() % 3 == 0)
            w.resize(3 + random() % (w.size() - 3));
        VXPropertyBag bag;
        bag.Contents(stream(w));
        // A round passes when capacity is not below count and reading keys, Contents and a write
        // all complete without raising.
        ASSERT_GE(bag.Capacity(), bag.Count());
        for (int32_t i = 1; i <= bag.Count(); ++i)
            bag.Key(i);
        bag.Contents();
        bag.WriteProperty(QStringLiteral("x"), L(1), std::nullopt, 1);
    }
}

TEST(VXPropertyBag, CopyFromKeepsTheOrder) {
    auto original = std::make_shared<VXPropertyBag>();
    // The original starts in list mode, so "z" stays first and the added records follow in call
    // order.
    original->WriteProperty(QString(), S("z"), std::nullopt, 1);
    original->Add(S("y"), QStringLiteral("b"));
    original->Add(S("x"), QStringLiteral("a"));
    // Cleared on the source, yet the copy ends up marked changed.
    original->Changed(false);
    VXPropertyBag copy;
    // With the second argument true the copy keeps the order and the unsorted mode.
    copy.CopyFrom(original, true);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Key(2), QStringLiteral("b"));
    EXPECT_EQ(copy.Item(L(3)), S("x"));
    EXPECT_FALSE(copy.Sorted());
    EXPECT_TRUE(copy.Changed());
    // Position 0 of field 2 reads 16, and a position past the count reads Empty, without raising.
    EXPECT_EQ(copy.CopyItemValue(0, 2), L(16));
    EXPECT_EQ(copy.CopyItemValue(4, 1), vb::Variant());
}

} // namespace
