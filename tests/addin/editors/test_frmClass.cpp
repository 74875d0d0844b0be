/*
 * Drives the frmClass dialog through its public controls and checks what OK, Cancel, keys and
 * layout do to the model that the EditorTest fixture shares. Each test calls InitForm with an
 * empty name for a new class or with an existing class name for an edit, then opens the dialog. It
 * fills in ClassPropCtrl1 or AttributesCtrl1 and clicks cmdAction[0] or presses keys. It then
 * compares the model's component names, the prompts recorded by the fixture and the component the
 * dialog returns. One dialog object is re-initialised across the cases of a test.
 */
#include "addin/editors/frmClass.h"

#include "EditorTest.h"
#include "addin/model/design/VXMember.h"

#include <QTest>

namespace {

using editortest::EditorTest;
using editortest::Entries;

// Animal is kept so tests can give it members and then check whether OK copies or alters them.
class frmClassTest : public EditorTest {
protected:
    // The base SetUp must run first because AddClass adds to the model it creates. Cages is a
    // keyed list, so it never shows among the bases of a VXClass dialog.
    void SetUp() override {
        EditorTest::SetUp();
        animal = AddClass(QStringLiteral("Animal"), ClassType::VXClass);
        AddClass(QStringLiteral("Cages"), ClassType::VXKeyedList);
    }

    // An empty name makes InitForm prepare a new class. InitForm runs before open so the shown
    // controls reflect this form and not the previous case.
    void OpenNew() {
        dialog.InitForm(nullptr, model, QString(), ClassType::VXClass);
        dialog.open();
    }

    std::shared_ptr<VXComponent> animal;
    frmClass dialog;
};

// The first four names are rejected and the last is accepted. "  ab " is trimmed to two characters
// before the length check. "ANIMAL" clashes with Animal despite the case. " vxclass " is trimmed,
// matches a kind name ignoring case, and is saved as "VXClassX".
TEST_F(frmClassTest, OKChecksTheName) {
    struct Case {
        const char* typed;
        const char* shown; // in the name box after OK
        const char* message;
        bool cancel;
    };
    const Case cases[] = {
        {"  ab ", "ab", "Member Name CANNOT have less than 3 Characters", true},
        {"a b", "a b", "Member Name CANNOT contain Spaces", true},
        {"ANIMAL", "ANIMAL", "Component - \"ANIMAL\"\r\n\r\nCannot be the same as an existing Component Name",
         true},
        {"Select", "Select", "The name \"Select\" is a reserved word of Visual Basic", true},
        {" vxclass ", "VXClassX", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared each pass so Prompts() holds only this case's message.
        boxes->clear();
        // Snapshot taken so a rejected name can be shown to add nothing to the model.
        const QStringList before = Names();
        OpenNew();
        dialog.ClassPropCtrl1->setClassName(QString::fromLatin1(c.typed));
        dialog.cmdAction[0]->click();
        EXPECT_EQ(dialog.ClassPropCtrl1->ClassName(), QString::fromLatin1(c.shown));
        EXPECT_EQ(dialog.Cancel(), c.cancel);
        EXPECT_EQ(dialog.isVisible(), c.cancel);
        if (c.message) {
            EXPECT_EQ(Prompts(), QStringList{QString::fromLatin1(c.message)});
            EXPECT_EQ(Names(), before);
        } else {
            EXPECT_TRUE(Prompts().isEmpty());
            EXPECT_TRUE(model->Exists(QString::fromLatin1(c.shown)));
        }
        // An accepted name already closed the dialog; this also closes a rejected one so the next
        // OpenNew starts hidden.
        dialog.hide();
    }
}

// Legs is added, and Comment and Changed are cleared, so the cases can show that a new class turns
// comments on and that copying Animal's members leaves Animal unchanged.
TEST_F(frmClassTest, ANewClassIsBuiltOnTheBaseChosen) {
    auto legs = animal->NewMemberObject();
    legs->MemberName(QStringLiteral("Legs"));
    animal->AddItem(legs, QStringLiteral("Legs"));
    animal->Comment(false);
    animal->Changed(false);

    struct Case {
        const char* name;
        const char* base;
        ClassType kind;
        Origin isVexlane;
    };
    // A base of IVXPropertyBag gives that kind and the Interface origin. A base of a project class
    // like Animal gives a generated VXClass.
    const Case cases[] = {
        {"Plain", "VXClass", ClassType::VXClass, Origin::Generated},
        {"Bagged", "IVXPropertyBag", ClassType::IVXPropertyBag, Origin::Interface},
        {"Dog", "Animal", ClassType::VXClass, Origin::Generated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenNew();
        // For a new class both the name and the base may be chosen; the edit test expects both
        // disabled.
        EXPECT_TRUE(dialog.ClassPropCtrl1->TxtName->isEnabled());
        EXPECT_TRUE(dialog.ClassPropCtrl1->lstClasses->isEnabled());
        dialog.ClassPropCtrl1->setClassName(QString::fromLatin1(c.name));
        dialog.ClassPropCtrl1->setBaseOn(QString::fromLatin1(c.base));
        dialog.cmdAction[0]->click();
        ASSERT_FALSE(dialog.Cancel());
        const auto made = model->Item(QString::fromLatin1(c.name));
        ASSERT_TRUE(made);
        EXPECT_EQ(made, dialog.VXComponent());
        EXPECT_EQ(made->ComponentName(), QString::fromLatin1(c.name));
        EXPECT_EQ(made->ClassType(), c.kind);
        EXPECT_EQ(made->IsVexlane(), c.isVexlane);
        EXPECT_EQ(made->BaseOn(), QString::fromLatin1(c.base));
        EXPECT_TRUE(made->NewComponent()) << "not yet written to the project";
        EXPECT_TRUE(made->Comment()) << "a new class keeps member comments on";
        EXPECT_TRUE(made->Changed());
    }
    // Only Dog was based on Animal, so only Dog should carry a Legs member, as a separate object.
    const auto dog = model->Item(QStringLiteral("Dog"));
    EXPECT_TRUE(dog->Exists(QStringLiteral("Legs")));
    EXPECT_NE(dog->Item(QStringLiteral("Legs")), legs) << "the members are copies";
    EXPECT_FALSE(animal->Changed());
}

// Other is marked Not_Vexlane after it is added and must not be offered. Cages is of another kind.
// While Animal is being edited it is left out of its own base list.
TEST_F(frmClassTest, NoClassIsOfferedAsItsOwnBaseNorAClassOfAnotherKind) {
    AddClass(QStringLiteral("Bird"), ClassType::VXClass);
    AddClass(QStringLiteral("Other"), ClassType::VXClass)->IsVexlane(Origin::Not_Vexlane);
    dialog.InitForm(nullptr, model, QStringLiteral("Animal"), ClassType::VXClass);
    EXPECT_EQ(
        Entries(*dialog.ClassPropCtrl1->lstClasses),
        (QStringList{QStringLiteral("VXClass"), QStringLiteral("IVXPropertyBag"), QStringLiteral("Bird")}));
    // Re-initialising the same dialog for a new class brings Animal back into the list.
    OpenNew();
    EXPECT_EQ(Entries(*dialog.ClassPropCtrl1->lstClasses),
              (QStringList{QStringLiteral("VXClass"), QStringLiteral("IVXPropertyBag"),
                           QStringLiteral("Animal"), QStringLiteral("Bird")}));
    EXPECT_EQ(dialog.ClassPropCtrl1->lstClasses->ListIndex(), 0) << "a new class of kind 7 selects VXClass";
}

// InitForm on an existing name with kind Not_Vexlane edits that class. OK should write the
// description and help context and set Changed, while the kind, members and NewComponent flag stay
// as they were.
TEST_F(frmClassTest, EditingSavesOnlyTheAttributes) {
    auto legs = animal->NewMemberObject();
    animal->AddItem(legs, QStringLiteral("Legs"));
    animal->Description(QStringLiteral("old"));
    animal->Changed(false);
    dialog.InitForm(nullptr, model, QStringLiteral("Animal"), ClassType::Not_Vexlane);
    dialog.open();
    EXPECT_EQ(dialog.ClassPropCtrl1->ClassName(), QStringLiteral("Animal"));
    EXPECT_FALSE(dialog.ClassPropCtrl1->TxtName->isEnabled());
    EXPECT_FALSE(dialog.ClassPropCtrl1->lstClasses->isEnabled());
    EXPECT_FALSE(dialog.AttributesCtrl1->HelpFileNameEdit());
    EXPECT_EQ(dialog.AttributesCtrl1->Description(), QStringLiteral("old"));
    dialog.AttributesCtrl1->setDescription(QStringLiteral("new"));
    dialog.AttributesCtrl1->setHelpContextID(40000);
    dialog.cmdAction[0]->click();
    EXPECT_FALSE(dialog.Cancel());
    EXPECT_EQ(dialog.VXComponent(), animal);
    EXPECT_EQ(animal->Description(), QStringLiteral("new"));
    EXPECT_EQ(animal->HelpContextID(), 40000);
    EXPECT_TRUE(animal->Changed());
    EXPECT_EQ(animal->ClassType(), ClassType::VXClass);
    EXPECT_EQ(animal->Item(QStringLiteral("Legs")), legs) << "members untouched";
    EXPECT_FALSE(animal->NewComponent());
}

// The name check that turns a new "VXList" into "VXListX" is no business of a class that exists.
TEST_F(frmClassTest, AnExistingClassNamedLikeAKindKeepsItsNameKindAndMembers) {
    // Each name resembles a kind name in some spelling. Every pass adds a differently named class
    // to the same model, so none clashes with an earlier one.
    for (const char* name : {"VXList", "vxclass", "IVXPropertyBag"}) {
        SCOPED_TRACE(name);
        const QString own = QString::fromLatin1(name);
        auto existing = AddClass(own, ClassType::VXClass);
        auto legs = existing->NewMemberObject();
        legs->MemberName(QStringLiteral("Legs"));
        existing->AddItem(legs, QStringLiteral("Legs"));
        existing->Changed(false);
        // Captured before OK to prove no member is added or rebuilt.
        const int32_t members = existing->Count();
        const QStringList before = Names();
        boxes->clear();
        dialog.InitForm(nullptr, model, own, ClassType::Not_Vexlane);
        dialog.open();
        dialog.cmdAction[0]->click();
        EXPECT_TRUE(Prompts().isEmpty());
        EXPECT_FALSE(dialog.Cancel());
        EXPECT_EQ(Names(), before);
        EXPECT_EQ(dialog.ClassPropCtrl1->ClassName(), own);
        EXPECT_EQ(existing->ComponentName(), own);
        EXPECT_EQ(existing->ClassType(), ClassType::VXClass);
        EXPECT_EQ(existing->Count(), members);
        EXPECT_EQ(existing->Item(QStringLiteral("Legs")), legs);
    }
}

TEST_F(frmClassTest, TheMainWindowHearsOfTheClassAfterOK) {
    // Records the name of each component passed to UpDatefrmMain.
    struct Listener : IVXComponentsEvents {
        QStringList heard;
        void UpDatefrmMain(const std::shared_ptr<VXComponent>& component) override {
            heard << component->ComponentName();
        }
    } listener;
    // The listener lives on the stack, so it is detached at the end before it goes out of scope.
    model->setEventListener(&listener);
    OpenNew();
    dialog.ClassPropCtrl1->setClassName(QStringLiteral("Zebra"));
    dialog.cmdAction[0]->click();
    EXPECT_EQ(listener.heard, QStringList{QStringLiteral("Zebra")});
    model->setEventListener(nullptr);
}

// Ctrl+Tab moves from page 1 to page 2 and wraps back. The description box does not swallow the
// key as text, and Ctrl+Shift+Tab leaves the page unchanged.
TEST_F(frmClassTest, CtrlTabSelectsTheNextTabAndWraps) {
    OpenNew();
    QWidget* name = dialog.ClassPropCtrl1->TxtName->Txt;
    EXPECT_EQ(dialog.TabStrip1->SelectedItem(), 1);
    EXPECT_TRUE(dialog.ClassPropCtrl1->isVisible());
    EXPECT_FALSE(dialog.AttributesCtrl1->isVisible());
    QTest::keyClick(name, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialog.TabStrip1->SelectedItem(), 2);
    EXPECT_TRUE(dialog.AttributesCtrl1->isVisible());
    EXPECT_FALSE(dialog.ClassPropCtrl1->isVisible());
    QTest::keyClick(dialog.AttributesCtrl1->txtDescription, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialog.TabStrip1->SelectedItem(), 1);
    EXPECT_TRUE(dialog.ClassPropCtrl1->isVisible());
    EXPECT_TRUE(dialog.AttributesCtrl1->txtDescription->toPlainText().isEmpty());
    QTest::keyClick(name, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialog.TabStrip1->SelectedItem(), 1) << "Ctrl+Shift+Tab is not handled";
}

// Even with an acceptable name like Zebra, Return, Escape and closing the window all hide the
// dialog with Cancel set and no class added. Return lands on Cancel because Cancel is the default
// button, as the layout test checks.
TEST_F(frmClassTest, EnterEscapeAndCloseCancel) {
    const QStringList before = Names();
    const auto pressed = [&](const std::function<void()>& press) {
        OpenNew();
        dialog.ClassPropCtrl1->setClassName(QStringLiteral("Zebra"));
        press();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.Cancel());
        EXPECT_EQ(Names(), before);
    };
    QWidget* name = dialog.ClassPropCtrl1->TxtName->Txt;
    pressed([&] { QTest::keyClick(name, Qt::Key_Return); });
    pressed([&] { QTest::keyClick(name, Qt::Key_Escape); });
    pressed([&] { dialog.close(); });

    // On the Attributes page Return goes into the multi-line description as a newline and does not
    // close the dialog.
    OpenNew();
    dialog.TabStrip1->setSelectedItem(2);
    QTest::keyClicks(dialog.AttributesCtrl1->txtDescription, QStringLiteral("one"));
    QTest::keyClick(dialog.AttributesCtrl1->txtDescription, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "the description box takes Enter";
    EXPECT_EQ(dialog.AttributesCtrl1->txtDescription->toPlainText(), QStringLiteral("one\n"));
}

// Sizes and positions are specified in twips and converted with separate X and Y helpers, so each
// expectation converts the same way.
TEST_F(frmClassTest, TheWindowIsLaidOutInTwips) {
    dialog.InitForm(nullptr, model, QString(), ClassType::VXClass);
    const auto px = [](double twips) { return vb::forms::Twips::ToPixelsX(twips); };
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vexlane Class Builder"));
    EXPECT_EQ(dialog.size(), QSize(px(7875), vb::forms::Twips::ToPixelsY(6120)));
    EXPECT_EQ(dialog.TabStrip1->geometry().topLeft(), QPoint(px(50), vb::forms::Twips::ToPixelsY(100)));
    EXPECT_EQ(dialog.cmdAction[0]->size(), QSize(px(2000), vb::forms::Twips::ToPixelsY(300)));
    // The gap between the left edges of the two buttons is 3000 twips.
    EXPECT_EQ(dialog.cmdAction[1]->x() - dialog.cmdAction[0]->x(), px(3000));
    // Both tab pages occupy one rectangle, so switching tabs only swaps which page is visible.
    EXPECT_EQ(dialog.ClassPropCtrl1->geometry(), dialog.AttributesCtrl1->geometry());
    // The base list: half the control's width less 400, from below its label to 300 below the
    // label's top short of the bottom.
    dialog.open();
    // The control's pixel size is turned back into twips so the expected list rectangle is
    // computed the same way the dialog lays it out.
    const double width = vb::forms::Twips::FromPixelsX(dialog.ClassPropCtrl1->width());
    const double height = vb::forms::Twips::FromPixelsY(dialog.ClassPropCtrl1->height());
    // Here labelTop is 910 twips. The list's top is therefore 910 + 195 + 100 = 1205, its left is
    // 360, its width is half the control less 400, and its height is the control's height less 910
    // and 300.
    const double labelTop = 200 + 195 + 100 + 315 + 100;
    EXPECT_EQ(
        dialog.ClassPropCtrl1->lstClasses->geometry(),
        vb::forms::Twips::ToPixels(360, labelTop + 195 + 100, width / 2 - 400, height - labelTop - 300));
    EXPECT_EQ(dialog.cmdAction[1]->text(), QStringLiteral("&Cancel"));
    EXPECT_TRUE(dialog.cmdAction[1]->isDefault());
    // Saves an image of the laid-out dialog under the given name.
    widgettest::SaveShot(&dialog, QStringLiteral("frmClass"));
}

} // namespace
