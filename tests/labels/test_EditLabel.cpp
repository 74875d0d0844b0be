/*
 * Tests a control with a text box, Ctrl, whose events surface as the control's own. The tests
 * cover DoRaiseEvent by exact name with argument conversion, Validate on losing focus, key and
 * mouse events from the box, MaxLength, design-time errors for DataChanged, and defaults read from
 * an empty property bag. Raised records each event as a line of text and can rewrite a KeyPress
 * key, and errorOf turns a thrown vb::Error into its number. Most tests build controls with
 * NewControl, which calls InitNew; others set the ambient first and then call InitNew or ReadFrom
 * themselves.
 */
#include "LabelTest.h"

#include "platform/forms/ControlRef.h"
#include "platform/forms/PropertyBag.h"
#include "platform/forms/TextBox.h"

#include <QTest>

namespace {

using namespace labeltest;
using vb::Variant;

// Returns the number of the vb::Error the call throws, or 0 when it returns normally; any other
// exception passes through to the test.
int errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& error) {
        return error.number();
    }
    return 0;
}

// The events a control raised, in order.
class Raised {
public:
    explicit Raised(LabelControl& control) {
        QObject::connect(&control, &LabelControl::Change, [this] { names << QStringLiteral("Change"); });
        QObject::connect(&control, &LabelControl::Click, [this] { names << QStringLiteral("Click"); });
        QObject::connect(&control, &LabelControl::DblClick, [this] { names << QStringLiteral("DblClick"); });
        // These events pass their arguments by reference, so a handler can write back into them.
        QObject::connect(&control, &LabelControl::KeyDown, [this](int16_t& KeyCode, int16_t& Shift) {
            names << QStringLiteral("KeyDown %1 %2").arg(KeyCode).arg(Shift);
        });
        QObject::connect(&control, &LabelControl::KeyPress, [this](int16_t& KeyAscii) {
            names << QStringLiteral("KeyPress %1").arg(KeyAscii);
            // With replaceKey at -1 the key is left alone; otherwise the handler writes replaceKey
            // back into KeyAscii.
            if (replaceKey >= 0)
                KeyAscii = replaceKey;
        });
        // Only Button and the two coordinates are recorded; Shift is ignored.
        QObject::connect(&control, &LabelControl::MouseDown,
                         [this](int16_t& Button, int16_t&, float& x, float& Y) {
                             names << QStringLiteral("MouseDown %1 %2 %3").arg(Button).arg(x).arg(Y);
                         });
        QObject::connect(&control, &LabelControl::MouseUp,
                         [this](int16_t&, int16_t&, float&, float&) { names << QStringLiteral("MouseUp"); });
    }
    QStringList names;
    int16_t replaceKey = -1;
};

class EditLabelTest : public widgettest::MachineTest {
protected:
    // Returns the control as its LabelHost, the side through which these tests call DoRaiseEvent.
    static LabelHost& host(LabelControl& control) { return control; }
};

TEST_F(EditLabelTest, DoRaiseEventMatchesNamesExactly) {
    auto label = NewControl<EditLabel>();
    Raised raised(*label);
    // Each row gives a name, its arguments and the line Raised should record, or nullptr for no
    // event. Names must match case exactly, and Resize raises nothing. The string "2" becomes
    // Shift 2, 97.4 becomes key 97, and 12.5 and 13.5 become 12 and 14, so halves go to the even
    // integer.
    const struct {
        const char* name;
        std::vector<Variant> args;
        const char* event;
    } rows[] = {
        {"Click", {}, "Click"},
        {"click", {}, nullptr},
        {"CLICK", {}, nullptr},
        {"DblClick", {}, "DblClick"},
        {"Change", {}, "Change"},
        {"KeyDown", {Variant(int32_t(65)), Variant("2")}, "KeyDown 65 2"},
        {"KeyPress", {Variant(97.4)}, "KeyPress 97"},
        {"MouseDown",
         {Variant(int16_t(1)), Variant(int16_t(0)), Variant(12.5), Variant(13.5)},
         "MouseDown 1 12 14"},
        {"Resize", {}, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        raised.names.clear();
        std::vector<Variant> args = row.args;
        host(*label).DoRaiseEvent(QString::fromLatin1(row.name), args);
        EXPECT_EQ(raised.names, row.event ? QStringList{QString::fromLatin1(row.event)} : QStringList());
    }
    // A non-numeric text in a numeric argument raises error 13 instead of the event.
    std::vector<Variant> bad{Variant("not a number")};
    EXPECT_EQ(errorOf([&] { host(*label).DoRaiseEvent(QStringLiteral("KeyPress"), bad); }), 13);
}

TEST_F(EditLabelTest, ValidateOnLeavingSetsBadDataAndLetsTheFocusGo) {
    // The controls live in a shown, active window, because Qt moves focus only between widgets of
    // an active window.
    QWidget form;
    auto* label = new EditLabel(&form);
    label->InitNew();
    auto* next = new vb::forms::TextBox(&form);
    next->move(0, 100);
    int16_t answer = 0;
    QString seen;
    QObject::connect(label, &EditLabel::Validate, [&](QString& sText, int16_t& Cancel) {
        seen = sText;
        sText = QStringLiteral("changed by the handler");
        Cancel = answer;
    });
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Cancel is first -1, then 0. The focus leaves either way, and BadData is true only while the
    // handler's answer is non-zero.
    for (int16_t cancel : {int16_t(-1), int16_t(0)}) {
        answer = cancel;
        label->setFocus();
        EXPECT_TRUE(label->Ctrl->hasFocus());
        next->setFocus();
        EXPECT_TRUE(next->hasFocus());
        EXPECT_EQ(label->BadData(), cancel != 0);
    }
    // The handler saw the text and overwrote sText, yet Text is still "Text", so that write does
    // not reach the control.
    EXPECT_EQ(seen, QStringLiteral("Text"));
    EXPECT_EQ(label->Text(), QStringLiteral("Text"));

    // Raised by name, Validate copies the handler's Cancel back into the second argument.
    std::vector<Variant> args{Variant(QStringLiteral("ignored")), Variant(int16_t(0))};
    answer = 1;
    host(*label).DoRaiseEvent(QStringLiteral("Validate"), args);
    EXPECT_EQ(args[1], Variant(int16_t(1)));
}

TEST_F(EditLabelTest, TheTextBoxsEventsAreTheControls) {
    auto label = NewControl<EditLabel>();
    label->resize(320, 75);
    Raised raised(*label);
    Notifications told(*label);
    // Typing "a" gives KeyDown with code 65 and Shift 0, KeyPress 97, then Change, and tells the
    // container about CtrlText.
    QTest::keyClick(label->Ctrl, 'a');
    EXPECT_EQ(raised.names, (QStringList{"KeyDown 65 0", "KeyPress 97", "Change"}));
    EXPECT_EQ(told.names, QStringList{"CtrlText"});
    raised.names.clear();
    // The click at pixel (2, 3) of the box is reported as 30 and 45, each coordinate times
    // fifteen, measured from the box rather than the control.
    QTest::mouseClick(label->Ctrl, Qt::LeftButton, {}, QPoint(2, 3));
    EXPECT_EQ(raised.names, (QStringList{"MouseDown 1 30 45", "MouseUp", "Click"})) << "relative to the box";
}

TEST_F(EditLabelTest, AKeyPressHandlerSwallowsOrReplacesTheKey) {
    for (bool multi : {false, true}) {
        SCOPED_TRACE(multi);
        // Runs the same steps on EditLabel and on EditLabelM.
        std::unique_ptr<EditLabel> label =
            multi ? std::unique_ptr<EditLabel>(NewControl<EditLabelM>()) : NewControl<EditLabel>();
        label->setTxtText(QString());
        Raised raised(*label);
        // Key 0 swallows each typed key, so the text stays empty; after that, Z replaces both a
        // and b.
        raised.replaceKey = 0;
        QTest::keyClicks(label->Ctrl, QStringLiteral("ab"));
        EXPECT_EQ(label->Text(), QString());
        raised.replaceKey = 'Z';
        QTest::keyClicks(label->Ctrl, QStringLiteral("ab"));
        EXPECT_EQ(label->Text(), QStringLiteral("ZZ"));
    }
}

TEST_F(EditLabelTest, MaxLengthStopsTypingButNotTextSetByCode) {
    auto single = NewControl<EditLabel>();
    auto multi = NewControl<EditLabelM>();
    for (EditLabel* label : {single.get(), static_cast<EditLabel*>(multi.get())}) {
        const int32_t limit = label->txtMaxLength();
        SCOPED_TRACE(limit);
        // Fills to one below the limit with the caret at the end, so only the y of "yz" fits: 63
        // x's plus y for the 64-character control.
        label->setTxtText(QString(limit - 1, QLatin1Char('x')));
        label->setTxtSelStart(limit - 1);
        QTest::keyClicks(label->Ctrl, QStringLiteral("yz"));
        EXPECT_EQ(label->Text().size(), limit);
        EXPECT_TRUE(label->Text().endsWith(QLatin1Char('y')));
        // Text set by code may exceed the limit and is kept whole.
        label->setTxtText(QString(limit + 10, QLatin1Char('c')));
        EXPECT_EQ(label->Text().size(), limit + 10);
    }
    EXPECT_EQ(single->txtMaxLength(), 64);
    EXPECT_EQ(multi->txtMaxLength(), 16384);
}

TEST_F(EditLabelTest, DataChangedOnlyAtRunTimeAndANegativeSelStartRaises380) {
    // Built without NewControl so the ambient can be set before InitNew. Its first value false is
    // the design-time case, in which reading or setting DataChanged raises 31013.
    auto label = std::make_unique<EditLabel>();
    label->SetAmbient({false, vb::StdFont()});
    label->InitNew();
    EXPECT_EQ(errorOf([&] { label->DataChanged(); }), 31013);
    EXPECT_EQ(errorOf([&] { label->setDataChanged(true); }), 31013);
    try {
        label->DataChanged();
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.description(), QStringLiteral("Property Not available at design time"));
    }
    label->SetAmbient({true, vb::StdFont()});
    label->setDataChanged(false);
    EXPECT_FALSE(label->DataChanged());
    label->setTxtText(QStringLiteral("new"));
    EXPECT_TRUE(label->DataChanged());
    // A negative SelStart raises 380. A length running past the end is cut to the text, so
    // SelStart 1 with SelLength 5 on "new" selects "ew".
    EXPECT_EQ(errorOf([&] { label->setTxtSelStart(-1); }), 380);
    label->setTxtSelStart(1);
    label->setTxtSelLength(5);
    EXPECT_EQ(label->txtSelText(), QStringLiteral("ew"));
}

TEST_F(EditLabelTest, OwnKeysMissingFromABagTakeTheirDefaults) {
    vb::StdFont ambient;
    ambient.setName(QStringLiteral("Arial"));
    ambient.setSize(10);
    for (bool multi : {false, true}) {
        SCOPED_TRACE(multi);
        std::unique_ptr<EditLabel> label = multi ? std::unique_ptr<EditLabel>(std::make_unique<EditLabelM>())
                                                 : std::make_unique<EditLabel>();
        label->SetAmbient({true, ambient});
        // An empty bag holds none of the control's keys, so each property falls back. MaxLength
        // becomes 64 or 16384, the text "Text", both font names the ambient font's, the back
        // colour 0xFFFFFF, and Locked false.
        label->ReadFrom(vb::forms::PropertyBag());
        EXPECT_EQ(label->txtMaxLength(), multi ? 16384 : 64);
        EXPECT_EQ(label->Text(), QStringLiteral("Text"));
        EXPECT_EQ(label->txtFontName(), QStringLiteral("Arial"));
        EXPECT_EQ(label->FontName(), QStringLiteral("Arial"));
        EXPECT_EQ(label->txtBackColor(), 0xFFFFFF);
        EXPECT_FALSE(label->txtLocked());
    }
}

} // namespace
