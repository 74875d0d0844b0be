/*
 * Exercises frmInterface, the dialog that lists the interfaces a class may implement, one tick per
 * row, for the class it was loaded with. The fixture builds a model holding the interface IAnimal
 * with one method, a class named IVXPropertyBag and the class Dog. Open loads the dialog for Dog
 * and shows it without blocking. Each test ticks rows of lstInterfaces and presses cmdAction[0]
 * (OK) or cmdAction[1] (Cancel). Only then does it call Update, which applies the ticks to the
 * model; refusals are read back through Prompts.
 */
#include "addin/editors/frmInterface.h"

#include "EditorTest.h"
#include "addin/model/design/VXMember.h"
#include "platform/forms/Twips.h"

#include <QStyleOptionViewItem>
#include <QTest>

#include <string_view>

namespace {

using editortest::EditorTest;
using editortest::Entries;

class frmInterfaceTest : public EditorTest {
protected:
    // IAnimal gets its method Speak before Dog exists, so a Dog that later implements IAnimal has
    // a member to copy. The rows expected below also include a PropertyBag row that this setup
    // does not add.
    void SetUp() override {
        EditorTest::SetUp();
        animalInterface = AddInterface(QStringLiteral("IAnimal"));
        auto speak = animalInterface->NewMemberObject();
        speak->MemberName(QStringLiteral("Speak"));
        speak->MemberType(MemberKind::Method);
        animalInterface->AddItem(speak, QStringLiteral("Speak"));
        AddClass(QStringLiteral("IVXPropertyBag"), ClassType::IVXPropertyBag);
        dog = AddClass(QStringLiteral("Dog"), ClassType::VXClass);
    }

    // Reads each row's Selected state in row order, which for this list is its tick: three rows
    // with only the second ticked give {false, true, false}.
    QList<bool> Ticks() const {
        QList<bool> ticks;
        for (int32_t i = 0; i < dialog.lstInterfaces->ListCount(); ++i)
            ticks << dialog.lstInterfaces->Selected(i);
        return ticks;
    }

    // InitForm reads Dog's implemented interfaces from the model; open returns at once, so the
    // test keeps driving the shown dialog.
    void Open() {
        dialog.InitForm(nullptr, *model, *dog);
        dialog.open();
    }

    std::shared_ptr<VXComponent> animalInterface;
    std::shared_ptr<VXComponent> dog;
    // One dialog per test, reloaded by each Open, so a test may open it more than once.
    frmInterface dialog;
};

TEST_F(frmInterfaceTest, EachInterfaceIsListedOnceAndTickedByName) {
    // Dog implements IVXPropertyBag before the load, so that row alone must come up ticked.
    dog->Interface_Add(QStringLiteral("IVXPropertyBag"));
    Open();
    // Cancel stays true until OK is pressed.
    EXPECT_TRUE(dialog.Cancel());
    EXPECT_EQ(Entries(*dialog.lstInterfaces),
              (QStringList{QStringLiteral("PropertyBag"), QStringLiteral("IVXPropertyBag"),
                           QStringLiteral("IAnimal")}));
    EXPECT_EQ(Ticks(), (QList<bool>{false, true, false}));
    // The layout is given in twips and compared after conversion to pixels.
    EXPECT_EQ(dialog.lstInterfaces->geometry(), vb::forms::Twips::ToPixels(3360, 720, 3615, 3885));
    EXPECT_EQ(dialog.cmdAction[1]->geometry(), vb::forms::Twips::ToPixels(3960, 5520, 2055, 375));
    widgettest::SaveShot(&dialog, QStringLiteral("frmInterface"));
}

// VB refuses to implement an interface with a public member named with "_". One read back, or made
// before names were checked, is not implemented: its members are named, and it stays as it is. The
// other interfaces ticked are implemented; a private copy of an interface that one implements itself
// is not its member.
TEST_F(frmInterfaceTest, AnInterfaceWithMembersNamedWithAnUnderscoreIsNotImplemented) {
    // Adds a method with the given scope; only public members with an underscore are refused, so
    // the scope decides whether the name counts.
    const auto addMethod = [](VXComponent& owner, const QString& name, Scope scope) {
        auto member = owner.NewMemberObject();
        member->MemberName(name);
        member->MemberType(MemberKind::Method);
        member->UpdateScope(scope);
        owner.AddItem(member, name);
    };
    // I_Legacy holds two public underscored methods, so it is refused and both are named in its
    // prompt.
    auto legacy = AddInterface(QStringLiteral("I_Legacy"));
    addMethod(*legacy, QStringLiteral("Leg_Count"), Scope::Public);
    addMethod(*legacy, QStringLiteral("Tail_Wag"), Scope::Public);
    // I_Pet implements IAnimal and holds its copy IAnimal_Speak as private, so that underscore
    // does not block I_Pet. The underscore in the interface's own name is not refused either.
    auto pet = AddInterface(QStringLiteral("I_Pet"), {QStringLiteral("IAnimal")});
    addMethod(*pet, QStringLiteral("IAnimal_Speak"), Scope::Private);
    Open();
    // Ticks are set directly on the rows found by exact name.
    for (const char* name : {"I_Legacy", "I_Pet"})
        dialog.lstInterfaces->setSelected(dialog.lstInterfaces->FindStringExact(QLatin1String(name)), true);
    dialog.cmdAction[0]->click();
    // OK only closes the dialog; Update is the step that implements the ticked interfaces and
    // raises the prompt.
    dialog.Update(*model, *dog);
    // A single prompt, for I_Legacy alone: I_Pet passes.
    EXPECT_EQ(Prompts(),
              QStringList{QStringLiteral(
                  "Interface:- I_Legacy\r\n\r\nCannot be Implemented: these Members have \"_\" in their "
                  "Names\r\n\r\nLeg_Count\r\nTail_Wag\r\n\r\nA Class cannot Implement an Interface whose "
                  "Public Members have \"_\" in their Names")});
    EXPECT_FALSE(dog->IsImplemented(QStringLiteral("I_Legacy")));
    // No copy of I_Legacy's members reaches Dog, and the interface keeps both of its members.
    EXPECT_FALSE(dog->Exists(QStringLiteral("I_Legacy_Leg_Count")));
    EXPECT_TRUE(legacy->Exists(QStringLiteral("Leg_Count")));
    EXPECT_TRUE(legacy->Exists(QStringLiteral("Tail_Wag")));
    EXPECT_TRUE(dog->IsImplemented(QStringLiteral("I_Pet")));
}

// A class holding members of its own under the names the interface's copies would take is refused the
// interface, the members named: implementing it would write the copies over them, their fields and
// the user's bodies lost. A property's copy is written with its Function, which a method of the
// class's own under that name would make a second procedure of one name. The model's Interface_Add
// refuses it as well.
TEST_F(frmInterfaceTest, AnInterfaceWhoseCopiesWouldTakeTheClasssOwnMembersIsNotImplemented) {
    // Members made in an interface take Origin::Interface and those in Dog take Origin::Generated,
    // so Dog's are its own members and not copies the dialog could replace.
    const auto addMember = [](VXComponent& owner, const QString& name, MemberKind kind,
                              const QString& arguments) {
        auto member = owner.NewMemberObject();
        member->MemberName(name);
        member->MemberType(kind);
        member->Arguments(arguments);
        member->ReturnType(QStringLiteral("Long"));
        member->HasMemberLet = kind == MemberKind::Property ? 1 : 0;
        member->IsVexlane(owner.IsVexlane() == Origin::Interface ? Origin::Interface : Origin::Generated);
        owner.AddItem(member, name);
    };
    // Dog already owns I_A_Label and I_A_Run, the names I_A's copies would take.
    auto implemented = AddInterface(QStringLiteral("I_A"));
    addMember(*implemented, QStringLiteral("Label"), MemberKind::Property, QString());
    addMember(*implemented, QStringLiteral("Run"), MemberKind::Method, QStringLiteral("ByVal n As Long"));
    addMember(*dog, QStringLiteral("I_A_Label"), MemberKind::Property, QString());
    addMember(*dog, QStringLiteral("I_A_Run"), MemberKind::Method, QStringLiteral("ByVal n As Long"));
    // I_G's Label has its Function ticked, so its copy would bring I_G_LabelFn beside I_G_Label;
    // Dog's own method of that name blocks the whole interface.
    auto labelled = AddInterface(QStringLiteral("I_G"));
    addMember(*labelled, QStringLiteral("Label"), MemberKind::Property, QString());
    labelled->Item(QStringLiteral("Label"))->HasMemberFn = 1;
    addMember(*dog, QStringLiteral("I_G_LabelFn"), MemberKind::Method, QStringLiteral("ByVal n As Long"));
    Open();
    // Each tick is made by a mouse click on the check box the style draws for the row, so the
    // list's own click handling sets it. The ASSERT stops the test if the click missed.
    for (const char* name : {"I_A", "I_G"}) {
        const int32_t row = dialog.lstInterfaces->FindStringExact(QLatin1String(name));
        ASSERT_GE(row, 0) << name;
        QStyleOptionViewItem option;
        option.initFrom(dialog.lstInterfaces->viewport());
        option.rect = dialog.lstInterfaces->visualItemRect(dialog.lstInterfaces->item(row));
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect tick = dialog.lstInterfaces->style()->subElementRect(
            QStyle::SE_ItemViewItemCheckIndicator, &option, dialog.lstInterfaces);
        QTest::mouseClick(dialog.lstInterfaces->viewport(), Qt::LeftButton, {}, tick.center());
        ASSERT_TRUE(dialog.lstInterfaces->Selected(row)) << name;
    }
    dialog.cmdAction[0]->click();
    dialog.Update(*model, *dog);
    // Each refused interface gets its own prompt: its name, the class, the clashing members as
    // Class.Member, then this reason.
    const QString reason = QStringLiteral(
        "\r\n\r\nThe Class has Members of its own with the Names the Interface's copies would take");
    EXPECT_EQ(Prompts(),
              (QStringList{QStringLiteral("Interface:- I_A\r\n\r\nCannot be Implemented in Class Dog\r\n\r\n"
                                          "Dog.I_A_Label\r\nDog.I_A_Run") +
                               reason,
                           QStringLiteral("Interface:- I_G\r\n\r\nCannot be Implemented in Class Dog\r\n\r\n"
                                          "Dog.I_G_LabelFn") +
                               reason}));
    for (const char* name : {"I_A", "I_G"}) {
        // The model refuses the same interfaces when asked directly, without the dialog.
        dog->Interface_Add(QLatin1String(name));
        EXPECT_FALSE(dog->IsImplemented(QLatin1String(name))) << name;
    }
    // The refusal is whole: not even I_G's Label, whose copy name clashes with nothing, is copied.
    EXPECT_FALSE(dog->Exists(QStringLiteral("I_G_Label")));
    // Dog's members keep their own origin and arguments, so nothing was written over them.
    for (const char* name : {"I_A_Label", "I_A_Run", "I_G_LabelFn"}) {
        SCOPED_TRACE(name);
        const auto own = dog->Item(QString::fromLatin1(name));
        EXPECT_EQ(own->IsVexlane(), Origin::Generated);
        EXPECT_EQ(own->Arguments(),
                  name == std::string_view("I_A_Label") ? QString() : QStringLiteral("ByVal n As Long"));
    }
}

TEST_F(frmInterfaceTest, OKAppliesTheTicksAndCancelChangesNothing) {
    // Dog starts with IAnimal and its copy IAnimal_Speak; Changed is cleared so the test can tell
    // whether Cancel touched the class.
    dog->Interface_Add(QStringLiteral("IAnimal"));
    ASSERT_TRUE(dog->Exists(QStringLiteral("IAnimal_Speak")));
    dog->Changed(false);

    Open();
    EXPECT_EQ(Ticks(), (QList<bool>{false, false, true}));
    // IAnimal is the third row: untick it and Cancel. The dialog hides with Cancel true, and Dog
    // keeps the interface, unchanged.
    dialog.lstInterfaces->setSelected(2, false);
    dialog.cmdAction[1]->click();
    EXPECT_TRUE(dialog.Cancel());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dog->ImplementedList()->Exists(QStringLiteral("IAnimal")));
    EXPECT_FALSE(dog->Changed());

    // Reopened without InitForm, the dialog still holds the earlier untick. OK then Update removes
    // the interface and its copy and marks Dog changed.
    dialog.open();
    dialog.cmdAction[0]->click();
    EXPECT_FALSE(dialog.Cancel());
    dialog.Update(*model, *dog);
    EXPECT_FALSE(dog->ImplementedList()->Exists(QStringLiteral("IAnimal")));
    EXPECT_FALSE(dog->Exists(QStringLiteral("IAnimal_Speak")));
    EXPECT_TRUE(dog->Changed());
    EXPECT_EQ(dog->ImplementedList()->Count(), 0);

    // A fresh dialog that is loaded but never shown still applies its ticks: ticking IAnimal again
    // writes the copy back.
    frmInterface again;
    again.InitForm(nullptr, *model, *dog);
    again.lstInterfaces->setSelected(2, true);
    again.cmdAction[0]->click();
    again.Update(*model, *dog);
    EXPECT_TRUE(dog->ImplementedList()->Exists(QStringLiteral("IAnimal")));
    EXPECT_TRUE(dog->Exists(QStringLiteral("IAnimal_Speak")));
}

// The interface rows vanish only when one of them implements a name equal to the class's, ignoring
// case. IDogSource merely contains Dog and hides nothing, while DOG hides IAnimal and IStore
// alike, leaving the two property bag rows.
TEST_F(frmInterfaceTest, OnlyAnInterfaceImplementingTheWholeNameHidesTheOthers) {
    struct Case {
        const char* implemented;
        bool othersOffered;
    };
    const Case cases[] = {{"IDogSource", true}, {"DOG", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.implemented);
        auto store = AddInterface(QStringLiteral("IStore"), {QString::fromLatin1(c.implemented)});
        frmInterface chooser;
        chooser.InitForm(nullptr, *model, *dog);
        const QStringList expected =
            c.othersOffered ? QStringList{QStringLiteral("PropertyBag"), QStringLiteral("IVXPropertyBag"),
                                          QStringLiteral("IAnimal"), QStringLiteral("IStore")}
                            : QStringList{QStringLiteral("PropertyBag"), QStringLiteral("IVXPropertyBag")};
        EXPECT_EQ(Entries(*chooser.lstInterfaces), expected);
        // IStore is removed after each case, so the next case adds it afresh with its own
        // implemented name.
        int32_t Index = 0;
        ASSERT_TRUE(model->Exists(QStringLiteral("IStore"), Index));
        model->RemoveAt(Index);
    }
}

TEST_F(frmInterfaceTest, AnInterfaceIsNotOfferedToItself) {
    frmInterface chooser;
    // Loaded for IAnimal itself, the list drops IAnimal; only the two property bag rows remain.
    chooser.InitForm(nullptr, *model, *animalInterface);
    EXPECT_EQ(Entries(*chooser.lstInterfaces),
              (QStringList{QStringLiteral("PropertyBag"), QStringLiteral("IVXPropertyBag")}));
}

TEST_F(frmInterfaceTest, EnterAndEscapeCancel) {
    // Return and Escape, sent to the list after a tick, both close the dialog as a Cancel.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        Open();
        dialog.lstInterfaces->setSelected(2, true);
        QTest::keyClick(dialog.lstInterfaces, Qt::Key(key));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.Cancel());
    }
    // The caption and the label text are checked as the form sets them.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Form1"));
    EXPECT_TRUE(dialog.Label1[1]->text().contains(QStringLiteral("Check to included Interface in Project.")));
}

} // namespace
