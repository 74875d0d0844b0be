// Keys as a keyboard types them into the editor dialogs: every printable character in every kind of
// text box, the focus when a dialog opens, and the labels' access keys.
#include "addin/editors/DecideCtrl.h"
#include "addin/editors/frmArgument.h"
#include "addin/editors/frmClass.h"
#include "addin/editors/frmClassList.h"
#include "addin/editors/frmMethod.h"
#include "addin/editors/frmNewInterface.h"

#include "MemberEditorTest.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// A key as a keyboard sends it: the character as the event's text, with Shift where a US keyboard
// needs it.
void TypeKey(QWidget* into, char c) {
    const bool shifted = (c >= 'A' && c <= 'Z') || QByteArray("~!@#$%^&*()_+{}|:\"<>?").contains(c);
    QTest::keyClick(into, c, shifted ? Qt::ShiftModifier : Qt::NoModifier);
}

void TypeText(QWidget* into, const char* text) {
    for (const char* c = text; *c; ++c)
        TypeKey(into, *c);
}

QString Sorted(QString text) {
    std::sort(text.begin(), text.end());
    return text;
}

const QString kLettersAndDigits =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
// What the filtering box takes after a first character, by kind: no blank and no punctuation but
// these, in every kind.
const QString kStringKind = Sorted(kLettersAndDigits + QStringLiteral("#$%'+-.?_"));
const QString kIdentifierKind = Sorted(kLettersAndDigits + QStringLiteral("#$%'-_"));
const QString kPositiveWholeNumber = QStringLiteral("#$%'0123456789");
const QString kEveryCharacter = [] {
    QString all;
    for (char c = ' '; c <= '~'; ++c)
        all += QLatin1Char(c);
    return all;
}();

// A text box of a dialog: the tab it stands on, the widget that takes its keys, how to read it and
// how to start it with a text (caret at the end), and what it takes after that text.
struct Box {
    QString name;
    int tab;
    QWidget* keys;
    std::function<QString()> text;
    std::function<void(const QString&)> start;
    QString prefix;
    QString accepted;
    bool filtering;
};

Box Filtering(const char* name, int tab, TextBoxHookCtrl* box, const char* prefix, const QString& accepted) {
    return {QString::fromLatin1(name),
            tab,
            box->Txt,
            [box] { return box->Text(); },
            [box](const QString& text) { box->SetTextUnchecked(text); },
            QString::fromLatin1(prefix),
            accepted,
            true};
}

Box Plain(const char* name, int tab, QPlainTextEdit* box) {
    return {QString::fromLatin1(name),
            tab,
            box,
            [box] { return box->toPlainText(); },
            [box](const QString& text) {
                box->setPlainText(text);
                box->moveCursor(QTextCursor::End);
            },
            QStringLiteral("Ab"),
            kEveryCharacter,
            false};
}

std::vector<Box> AttributeBoxes(int tab, AttributesCtrl& attributes) {
    return {Plain("Description", tab, attributes.txtDescription),
            Filtering("Help Context ID", tab, attributes.TxtHelpID, "12", kPositiveWholeNumber)};
}

// Alt and the letter, as a keyboard sends it, to the window's focus.
void PressAccessKey(QWidget* window, const QKeySequence& key) {
    QWidget* to = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(to, key[0].key(), Qt::AltModifier);
}

bool FocusIsIn(QWidget* window, QWidget* control) {
    QWidget* focused = window->focusWidget();
    return focused &&
           (focused == control || control->isAncestorOf(focused) || control->focusProxy() == focused);
}

// Presses the label's access key until the focus is in its buddy: how many presses that took, 0 when
// it never got there.
int PressesToReach(QWidget* window, QLabel* label) {
    const QKeySequence key = QKeySequence::mnemonic(label->text());
    for (int press = 1; press <= 4; ++press) {
        PressAccessKey(window, key);
        if (FocusIsIn(window, label->buddy()))
            return press;
    }
    return 0;
}

// Every label of the dialog that shows an access key and has a buddy, on the tab in front.
void EveryLabelReachesItsBuddy(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->buddy() || QKeySequence::mnemonic(label->text()).isEmpty() || !label->isVisible() ||
            !label->buddy()->isEnabled())
            continue;
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_GT(PressesToReach(window, label), 0);
    }
}

void Activate(QWidget* window) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

class EditorKeysTest : public membertest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        component = AddComponent(QStringLiteral("Orders"), 1);
        types = Types({"Long", "String", "Variant"});
    }

    // Each printable character typed after the box's starting text: the characters the box then
    // holds, and a beep for each one the filtering box refuses.
    void TypeEveryCharacter(vb::forms::TabStrip* tabs, const std::vector<Box>& boxes) {
        for (const Box& box : boxes) {
            SCOPED_TRACE(box.name.toStdString());
            if (tabs)
                tabs->setSelectedItem(box.tab);
            ASSERT_TRUE(box.keys->isVisible());
            QString held;
            const int beepsBefore = beeps;
            for (char c = ' '; c <= '~'; ++c) {
                box.start(box.prefix);
                TypeKey(box.keys, c);
                if (box.text() == box.prefix + QLatin1Char(c))
                    held += QLatin1Char(c);
                else
                    EXPECT_EQ(box.text(), box.prefix) << "after '" << c << "'";
            }
            EXPECT_EQ(held, box.accepted);
            EXPECT_EQ(beeps - beepsBefore, box.filtering ? kEveryCharacter.size() - box.accepted.size() : 0);
        }
    }

    ArgumentInit NewArgument() {
        ArgumentInit data;
        data.oExistingArguments = component->NewArgumentObject();
        data.oReturnTypes = types;
        data.sParentName = QStringLiteral("Run");
        return data;
    }

    // The argument dialog of a new argument, open and active over `owner`.
    std::unique_ptr<frmArgument> OpenArgument(QWidget& owner) {
        auto argument = std::make_unique<frmArgument>(&owner);
        argument->InitData(NewArgument());
        argument->open();
        Activate(argument.get());
        return argument;
    }

    std::shared_ptr<VXComponent> component;
    std::shared_ptr<VXKeyListGeneral> types;
};

TEST_F(EditorKeysTest, EveryTypedCharacterReachesTheClassDialogsBoxes) {
    frmClass classDialog;
    classDialog.InitForm(nullptr, model, QString(), ClassType::VXClass);
    classDialog.open();
    std::vector<Box> boxes{Filtering("Name", 1, classDialog.ClassPropCtrl1->TxtName, "Ab", kStringKind)};
    for (Box& box : AttributeBoxes(2, *classDialog.AttributesCtrl1))
        boxes.push_back(box);
    TypeEveryCharacter(classDialog.TabStrip1, boxes);

    frmClassList listDialog;
    ClassType kind = ClassType::VXCollection;
    listDialog.InitForm(nullptr, model, QString(), kind);
    listDialog.open();
    boxes = {Filtering("Name", 1, listDialog.ListClassPropCtrl1->TxtName, "Ab", kStringKind)};
    for (Box& box : AttributeBoxes(2, *listDialog.AttributesCtrl1))
        boxes.push_back(box);
    TypeEveryCharacter(listDialog.TabStrip1, boxes);
}

TEST_F(EditorKeysTest, EveryTypedCharacterReachesTheMemberDialogsBoxes) {
    frmMethod dialog;
    ASSERT_TRUE(dialog.InitForm(component, QString(), types, MemberKind::Method));
    dialog.open();
    FunctionCtrl& page = *dialog.FunctionCtrl1[dialog.CurrentPage()];
    std::vector<Box> boxes{Filtering("Member name", 2, page.TxtName, "Ab", kStringKind)};
    for (Box& box : AttributeBoxes(1, *dialog.DecideCtrl1->AttributesCtrl1))
        boxes.push_back(box);
    TypeEveryCharacter(dialog.TabStrip1, boxes);

    QWidget owner;
    frmArgument argument(&owner);
    argument.InitData(NewArgument());
    argument.open();
    TypeEveryCharacter(
        nullptr, {Filtering("Argument name", 0, argument.ArgumentCtrl1->TxtName, "Ab", kIdentifierKind)});
}

// What the user types reaches the model whole: names with "_", descriptions with punctuation.
TEST_F(EditorKeysTest, TypedNamesAndDescriptionsReachTheModel) {
    frmClass classDialog;
    classDialog.InitForm(nullptr, model, QString(), ClassType::VXClass);
    classDialog.open();
    TypeText(classDialog.ClassPropCtrl1->TxtName->Txt, "C_Stuff");
    classDialog.TabStrip1->setSelectedItem(2);
    TypeText(classDialog.AttributesCtrl1->txtDescription, "Hello, world.");
    classDialog.cmdAction[0]->click();
    ASSERT_TRUE(model->Exists(QStringLiteral("C_Stuff")));
    EXPECT_EQ(model->Item(QStringLiteral("C_Stuff"))->Description(), QStringLiteral("Hello, world."));

    frmMethod dialog;
    ASSERT_TRUE(dialog.InitForm(component, QString(), types, MemberKind::Method));
    dialog.open();
    TypeText(dialog.FunctionCtrl1[dialog.CurrentPage()]->TxtName->Txt, "Do_It");
    dialog.TabStrip1->setSelectedItem(1);
    TypeText(dialog.DecideCtrl1->AttributesCtrl1->txtDescription, "The person's name (first; last) = \"x\"!");
    dialog.TabStrip1->setSelectedItem(2);
    dialog.cmdAction[0]->click();
    ASSERT_TRUE(component->Exists(QStringLiteral("Do_It")));
    EXPECT_EQ(component->Item(QStringLiteral("Do_It"))->Description(),
              QStringLiteral("The person's name (first; last) = \"x\"!"));
}

// The Description box is a plain Qt field and keeps the rule of every text field: an Alt chord types
// nothing there, while the dialog's access keys still take theirs from inside it (Alt+O presses OK).
TEST_F(EditorKeysTest, TheDescriptionTypesNoAltChordAndAltOPressesOK) {
    frmMethod dialog;
    ASSERT_TRUE(dialog.InitForm(component, QString(), types, MemberKind::Method));
    dialog.open();
    Activate(&dialog);
    TypeText(dialog.FunctionCtrl1[dialog.CurrentPage()]->TxtName->Txt, "Zip");
    dialog.TabStrip1->setSelectedItem(1);
    QPlainTextEdit* description = dialog.DecideCtrl1->AttributesCtrl1->txtDescription;
    description->setFocus();
    TypeText(description, "Zip code");
    const int beepsBefore = beeps;
    const struct {
        Qt::Key key;
        const char* text;
        Qt::KeyboardModifiers modifiers;
    } chords[] = {{Qt::Key_Q, "q", Qt::AltModifier},
                  {Qt::Key_Z, "z", Qt::AltModifier},
                  {Qt::Key_W, "W", Qt::AltModifier | Qt::ShiftModifier}};
    for (const auto& chord : chords)
        QTest::sendKeyEvent(QTest::Click, description, chord.key, QString::fromLatin1(chord.text),
                            chord.modifiers);
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Zip code"));
    EXPECT_EQ(beeps - beepsBefore, 3);
    QTest::sendKeyEvent(QTest::Click, description, Qt::Key_O, QStringLiteral("o"), Qt::AltModifier);
    // A button's access key shows the press before it clicks.
    for (int wait = 0; wait < 100 && dialog.isVisible(); ++wait)
        QTest::qWait(10);
    EXPECT_EQ(Prompts(), QStringList());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Cancel());
    ASSERT_TRUE(component->Exists(QStringLiteral("Zip")));
    EXPECT_EQ(component->Item(QStringLiteral("Zip"))->Description(), QStringLiteral("Zip code"));
}

// Opened, typed into, cancelled and opened again: each time the focus starts in the name box, and the
// "&Name:" key brings it back there from another field.
TEST_F(EditorKeysTest, TheClassDialogsOpenWithTheFocusInTheName) {
    frmClass classDialog;
    frmClassList listDialog;
    ClassType kind = ClassType::VXCollection;
    const struct {
        const char* name;
        ClassDialog* dialog;
        ClassPropBase* props;
        std::function<void()> init;
    } cases[] = {
        {"class", &classDialog, classDialog.ClassPropCtrl1,
         [&] { classDialog.InitForm(nullptr, model, QString(), ClassType::VXClass); }},
        {"list class", &listDialog, listDialog.ListClassPropCtrl1,
         [&] { listDialog.InitForm(nullptr, model, QString(), kind); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 2; ++round) {
            c.init();
            c.dialog->open();
            Activate(c.dialog);
            ASSERT_TRUE(FocusIsIn(c.dialog, c.props->TxtName));
            TypeText(QApplication::focusWidget(), "C_Stuff");
            EXPECT_EQ(c.props->ClassName(), QStringLiteral("C_Stuff"));
            PressAccessKey(c.dialog, QKeySequence::mnemonic(c.props->Label1[1]->text()));
            EXPECT_TRUE(FocusIsIn(c.dialog, c.props->lstClasses));
            PressAccessKey(c.dialog, QKeySequence::mnemonic(c.props->Label1[0]->text()));
            EXPECT_TRUE(FocusIsIn(c.dialog, c.props->TxtName));
            widgettest::SaveShot(c.dialog, QStringLiteral("EditorKeys_%1").arg(QString::fromLatin1(c.name)));
            c.dialog->cmdAction[1]->click();
            EXPECT_FALSE(c.dialog->isVisible());
        }
    }
}

// The new-interface dialog asks for a name first, like the class dialogs: what the user types at
// once lands there, and each label's access key reaches its box.
TEST_F(EditorKeysTest, TheNewInterfaceDialogOpensWithTheFocusInTheName) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        frmNewInterface dialog;
        dialog.InitForm(nullptr, model);
        dialog.open();
        Activate(&dialog);
        ASSERT_TRUE(FocusIsIn(&dialog, dialog.TxtName));
        TypeText(QApplication::focusWidget(), "IThing");
        EXPECT_EQ(dialog.TxtName->Text(), QStringLiteral("IThing"));
        EveryLabelReachesItsBuddy(&dialog);
        dialog.cmdAction[1]->click();
    }
}

TEST_F(EditorKeysTest, EveryLabelsAccessKeyFocusesItsBuddy) {
    frmClass classDialog;
    classDialog.InitForm(nullptr, model, QString(), ClassType::VXClass);
    classDialog.open();
    Activate(&classDialog);
    EveryLabelReachesItsBuddy(&classDialog);
    classDialog.TabStrip1->setSelectedItem(2);
    EveryLabelReachesItsBuddy(&classDialog);

    frmClassList listDialog;
    ClassType kind = ClassType::VXCollection;
    listDialog.InitForm(nullptr, model, QString(), kind);
    listDialog.open();
    Activate(&listDialog);
    EveryLabelReachesItsBuddy(&listDialog);

    frmMethod dialog;
    ASSERT_TRUE(dialog.InitForm(component, QString(), types, MemberKind::Property));
    dialog.open();
    Activate(&dialog);
    EveryLabelReachesItsBuddy(&dialog);
    dialog.TabStrip1->setSelectedItem(1);
    EveryLabelReachesItsBuddy(&dialog);

    QWidget owner;
    const auto opened = OpenArgument(owner);
    frmArgument& argument = *opened;
    EveryLabelReachesItsBuddy(&argument);
}

// "D&eclare as:" shows its access key and takes the focus to the ByVal box after it, without ticking it.
TEST_F(EditorKeysTest, TheDeclareLabelFocusesByValWithoutTickingIt) {
    QWidget owner;
    const auto opened = OpenArgument(owner);
    frmArgument& argument = *opened;
    ArgumentCtrl& ctrl = *argument.ArgumentCtrl1;
    ASSERT_NE(ctrl.Label2->buddy(), nullptr);
    for (int round = 0; round < 2; ++round) {
        ctrl.TxtName->setFocus();
        const int32_t byVal = ctrl.AsByVal();
        PressAccessKey(&argument, QKeySequence::mnemonic(QStringLiteral("D&eclare as:")));
        EXPECT_EQ(argument.focusWidget(), ctrl.Check1[ArgumentCtrl::ByVal]);
        EXPECT_EQ(ctrl.AsByVal(), byVal);
    }
}

// "&Optional" and "&OK" share a letter: each press moves on in tab order, and OK reached so is not
// clicked.
TEST_F(EditorKeysTest, ASharedAccessKeyMovesOnToTheNextControl) {
    QWidget owner;
    const auto opened = OpenArgument(owner);
    frmArgument& argument = *opened;
    ArgumentCtrl& ctrl = *argument.ArgumentCtrl1;
    const QKeySequence altO = QKeySequence::mnemonic(QStringLiteral("&O"));
    QWidget* reached[3] = {};
    for (QWidget*& at : reached) {
        PressAccessKey(&argument, altO);
        at = argument.focusWidget();
    }
    EXPECT_EQ(reached[0], ctrl.Check1[ArgumentCtrl::Optional]);
    EXPECT_EQ(reached[1], ctrl.cmdAction[0]);
    EXPECT_EQ(reached[2], ctrl.Check1[ArgumentCtrl::Optional]);
    EXPECT_TRUE(argument.isVisible());
    EXPECT_EQ(ctrl.AsOptional(), 0);

    // Two labels of the attributes share "H": each reaches its own box in turn.
    frmClass classDialog;
    classDialog.InitForm(nullptr, model, QString(), ClassType::VXClass);
    classDialog.open();
    Activate(&classDialog);
    classDialog.TabStrip1->setSelectedItem(2);
    AttributesCtrl& attributes = *classDialog.AttributesCtrl1;
    attributes.setHelpFileNameEdit(true);
    attributes.txtDescription->setFocus();
    const QKeySequence altH = QKeySequence::mnemonic(QStringLiteral("&H"));
    PressAccessKey(&classDialog, altH);
    EXPECT_TRUE(FocusIsIn(&classDialog, attributes.TxtHelpID));
    PressAccessKey(&classDialog, altH);
    EXPECT_TRUE(FocusIsIn(&classDialog, attributes.TxtHelpFile));
    PressAccessKey(&classDialog, altH);
    EXPECT_TRUE(FocusIsIn(&classDialog, attributes.TxtHelpID));
}

// A button the focus is on answers Enter, as a keyboard user presses it; Enter in a box presses
// nothing, for the dialog has no default button.
TEST_F(EditorKeysTest, EnterPressesTheFocusedButtonOfTheArgumentDialog) {
    const struct {
        int button;
        bool accepted;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QWidget owner;
        const auto opened = OpenArgument(owner);
        frmArgument& argument = *opened;
        ArgumentCtrl& ctrl = *argument.ArgumentCtrl1;
        TypeText(argument.focusWidget(), "c_d");
        QTest::keyClick(argument.focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(argument.isVisible());
        ctrl.cmdAction[c.button]->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(argument.focusWidget(), ctrl.cmdAction[c.button]);
        QTest::keyClick(argument.focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(argument.isVisible());
        EXPECT_EQ(argument.Cancel(), !c.accepted);
        EXPECT_EQ(argument.Argument, QStringLiteral("c_d As Variant"));
    }
}

// A command button the focus is on answers Enter by pressing itself, as it answers the space bar;
// with the focus anywhere else Enter presses the default button, Cancel.
TEST_F(EditorKeysTest, EnterPressesTheFocusedCommandButtonOfTheMemberDialog) {
    const auto plain = AddComponent(QStringLiteral("Plain"), 7);
    const struct {
        int button;
        int selected;
        QStringList after;
        bool asksArgument;
    } cases[] = {
        {FunctionCtrl::AddArgument, 0, {"a", "b"}, true},
        {FunctionCtrl::DeleteArgument, 1, {"a"}, false},
        {FunctionCtrl::MoveUp, 1, {"b", "a"}, false},
        {FunctionCtrl::MoveDown, 0, {"b", "a"}, false},
    };
    frmMethod dialog;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(dialog.InitForm(plain, QString(), types, MemberKind::Method));
        dialog.open();
        Activate(&dialog);
        FunctionCtrl& page = *dialog.FunctionCtrl1[1];
        TypeText(dialog.focusWidget(), "Recount");
        ASSERT_EQ(page.MemberName(), QStringLiteral("Recount"));
        page.lstArgs->AddItem(QStringLiteral("a"));
        page.lstArgs->AddItem(QStringLiteral("b"));
        page.lstArgs->setListIndex(c.selected);
        for (int tab = 0; tab < 12 && dialog.focusWidget() != page.btn[c.button]; ++tab)
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(dialog.focusWidget(), page.btn[c.button]);
        bool asked = false;
        auto* answer = new QTimer(&dialog);
        answer->setInterval(5);
        QObject::connect(answer, &QTimer::timeout, [answer, &asked] {
            if (auto* argument = qobject_cast<frmArgument*>(QApplication::activeModalWidget())) {
                answer->stop();
                asked = true;
                argument->ArgumentCtrl1->cmdAction[1]->click();
            }
        });
        answer->start();
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        delete answer;
        EXPECT_EQ(asked, c.asksArgument);
        EXPECT_EQ(membertest::Entries(page.lstArgs), c.after);
        ASSERT_TRUE(dialog.isVisible());

        // Back in the name box, Enter cancels again.
        page.TxtName->Txt->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.Cancel());
    }

    frmClassList listDialog;
    for (QPushButton* const ListClassPropCtrl::*button : {&ListClassPropCtrl::cmdNewClass,
                                                   &ListClassPropCtrl::cmdNewListClass}) {
        QStringList nested;
        EditorDialog::SetModalScript([&](EditorDialog& shown) {
            nested << QLatin1String(shown.metaObject()->className());
            shown.cmdAction[1]->click();
        });
        ClassType kind = ClassType::VXCollection;
        listDialog.InitForm(nullptr, model, QString(), kind);
        listDialog.open();
        Activate(&listDialog);
        ListClassPropCtrl& props = *listDialog.ListClassPropCtrl1;
        props.optExist[1]->setValue(true);
        (props.*button)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(listDialog.focusWidget(), props.*button);
        QTest::keyClick(listDialog.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(nested.size(), 1) << "the nested dialog opens";
        EXPECT_TRUE(listDialog.isVisible());
        props.TxtName->Txt->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(listDialog.focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(listDialog.isVisible());
        EditorDialog::SetModalScript(nullptr);
    }
}

} // namespace
