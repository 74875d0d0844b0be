/*
 * Drives the new-interface dialog against the fixture's model. SetUp adds classes of several kinds
 * and origins, Open hands the model to the dialog and shows it, and each test types a name, picks
 * a base in lstBaseOn and clicks cmdAction[0]. A refused name or base leaves the dialog open with
 * Cancel() true, exactly one recorded prompt and no new component in the model. An accepted one
 * hides the dialog, clears Cancel() and puts the dialog's VXComponent into the model under the
 * typed name. Prompts are recorded in boxes, which tests clear before each click they check.
 */
#include "addin/editors/frmNewInterface.h"

#include "EditorTest.h"
#include "addin/model/design/VXMember.h"
#include "platform/forms/Twips.h"
#include "platform/ide/VBIDE.h"

namespace {

using editortest::EditorTest;
using editortest::Entries;

class frmNewInterfaceTest : public EditorTest {
protected:
    // Classes of mixed kinds and origins, so the base list shows which of them it offers:
    // IVXPropertyBag, Legacy (marked Not_Vexlane) and PropertyBag are left out of the expected
    // list.
    void SetUp() override {
        EditorTest::SetUp();
        animal = AddClass(QStringLiteral("Animal"), ClassType::VXClass);
        // Animal gets one method so a built interface can be checked for a copied member.
        auto speak = animal->NewMemberObject();
        speak->MemberName(QStringLiteral("Speak"));
        speak->MemberType(MemberKind::Method);
        animal->AddItem(speak, QStringLiteral("Speak"));
        AddClass(QStringLiteral("IVXPropertyBag"), ClassType::IVXPropertyBag);
        AddClass(QStringLiteral("IVXPropertyBagStore"), ClassType::VXClass);
        AddClass(QStringLiteral("Legacy"), ClassType::VXClass)->IsVexlane(Origin::Not_Vexlane);
        AddClass(QStringLiteral("PropertyBag"), ClassType::PropertyBag);
        AddClass(QStringLiteral("Cages"), ClassType::VXKeyedList);
    }

    // Each test calls this before typing; OKChecksTheNameAndTheBase calls it again for every case,
    // and InitForm reloads the same dialog from the current model.
    void Open() {
        dialog.InitForm(nullptr, model);
        dialog.open();
    }

    std::shared_ptr<VXComponent> animal;
    frmNewInterface dialog;
};

TEST_F(frmNewInterfaceTest, TheBasesAreTheListKindsAndTheAddInsClasses) {
    Open();
    // The three list kinds come first, then the offered classes in alphabetical order.
    EXPECT_EQ(Entries(*dialog.lstBaseOn),
              (QStringList{QStringLiteral("VXKeyedList"), QStringLiteral("VXList"), QStringLiteral("VXQueue"),
                           QStringLiteral("Animal"), QStringLiteral("Cages"),
                           QStringLiteral("IVXPropertyBagStore")}));
    EXPECT_EQ(dialog.lstBaseOn->ListIndex(), -1);
    EXPECT_TRUE(dialog.TxtName->Text().isEmpty());
    // The dialog's component is not in the model until OK succeeds.
    EXPECT_FALSE(model->Exists(dialog.VXComponent()->ComponentName()));
    // The buttons centred in the bottom tenth: 5508 + (612 - 300) / 2 - 1, and (7875 - 5000) / 2.
    EXPECT_EQ(dialog.cmdAction[0]->geometry(), vb::forms::Twips::ToPixels(1438, 5663, 2000, 300));
    // Second button: 1438 + 2000 wide + 1000 gap = 4438.
    EXPECT_EQ(dialog.cmdAction[1]->geometry(), vb::forms::Twips::ToPixels(4438, 5663, 2000, 300));
    EXPECT_EQ(dialog.lstBaseOn->geometry(), vb::forms::Twips::ToPixels(3600, 480, 3615, 4935));
    widgettest::SaveShot(&dialog, QStringLiteral("frmNewInterface"));
}

TEST_F(frmNewInterfaceTest, OKChecksTheNameAndTheBase) {
    struct Case {
        const char* typed;
        int32_t base;
        const char* shown;
        const char* message;
    };
    // Each row gives the typed text, the base index, the text the box shows after OK, and the
    // single prompt expected, or nullptr when the interface is made.
    const Case cases[] = {
        {" ab ", 0, "ab", "Interface Name CANNOT have less than 3 Characters"},
        {"a b c", 0, "a b c", "Interface Name CANNOT contain Spaces"},
        {"ANIMAL", 0, "ANIMAL",
         "Interface:- \"ANIMAL\"\r\n\r\n Cannot be the same as an existing Interface Name"},
        {"IZoo", -1, "IZoo", "\r\nInterface:- IZoo\r\n\r\nMust be based on an existing Vexlane Class"},
        {"Select", 0, "Select", "The name \"Select\" is a reserved word of Visual Basic"},
        {"vxlist", 1, "VXListX", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Prompts from the previous case are dropped so that each case sees only its own.
        boxes->clear();
        // Snapshot so a refusal can be shown to leave the model's names untouched.
        const QStringList before = Names();
        Open();
        dialog.TxtName->setText(QString::fromLatin1(c.typed));
        dialog.lstBaseOn->setListIndex(c.base);
        dialog.cmdAction[0]->click();
        // " ab " is shown as "ab", so the name is trimmed before its length is checked; "vxlist"
        // on base 1 (VXList) comes back as "VXListX".
        EXPECT_EQ(dialog.TxtName->Text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(dialog.Cancel(), c.message != nullptr);
        EXPECT_EQ(dialog.isVisible(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(Prompts(), QStringList{QString::fromLatin1(c.message)});
            EXPECT_EQ(Names(), before);
        } else {
            EXPECT_TRUE(Prompts().isEmpty());
            const auto made = model->Item(QStringLiteral("VXListX"));
            EXPECT_EQ(made, dialog.VXComponent());
            EXPECT_EQ(made->ClassType(), ClassType::VXList);
        }
        // Hidden so the next case's Open starts from a closed dialog.
        dialog.hide();
    }
}

TEST_F(frmNewInterfaceTest, OKBuildsTheInterfaceFromAClass) {
    Open();
    dialog.TxtName->setText(QStringLiteral("IAnimal"));
    dialog.lstBaseOn->setListIndex(dialog.lstBaseOn->FindStringExact(QStringLiteral("Animal")));
    dialog.cmdAction[0]->click();
    ASSERT_FALSE(dialog.Cancel());
    const auto made = model->Item(QStringLiteral("IAnimal"));
    ASSERT_EQ(made, dialog.VXComponent());
    // The copy is marked as an interface, records its base and carries Speak over.
    EXPECT_EQ(made->IsVexlane(), Origin::Interface);
    EXPECT_EQ(made->BaseOn(), QStringLiteral("Animal"));
    EXPECT_TRUE(made->Exists(QStringLiteral("Speak")));
    // Both the new component and the model are flagged as changed.
    EXPECT_TRUE(made->Changed());
    EXPECT_TRUE(model->Changed());
}

// An interface declares its members Public, and VB refuses to implement one with a member named with
// "_": a base with such members is refused, and they are named. Events are not implemented; the "_" of
// the interface's own name is fine.
TEST_F(frmNewInterfaceTest, ABaseWithMembersNamedWithAnUnderscoreIsRefusedNamingThem) {
    // All three are Private on the class, yet they are still checked because the interface makes
    // them Public.
    for (const auto& [name, kind] :
         {std::pair{"Age_Years", MemberKind::Property}, std::pair{"Feed_Now", MemberKind::Method},
          std::pair{"Was_Fed", MemberKind::Event}}) {
        auto member = animal->NewMemberObject();
        member->MemberName(QLatin1String(name));
        member->MemberType(kind);
        member->UpdateScope(Scope::Private);
        animal->AddItem(member, QLatin1String(name));
    }
    Open();
    dialog.TxtName->setText(QStringLiteral("I_Animal"));
    dialog.lstBaseOn->setListIndex(dialog.lstBaseOn->FindStringExact(QStringLiteral("Animal")));
    // Only the property and the method are named in the prompt; the event Was_Fed is not.
    dialog.cmdAction[0]->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.Cancel());
    EXPECT_EQ(Prompts(),
              QStringList{QStringLiteral(
                  "\r\nInterface:- I_Animal\r\n\r\nCannot be based on Animal: these Members would have "
                  "\"_\" in their Names\r\n\r\nAge_Years\r\nFeed_Now\r\n\r\nA Class cannot Implement an "
                  "Interface whose Public Members have \"_\" in their Names")});
    EXPECT_FALSE(model->Exists(QStringLiteral("I_Animal")));

    // The dialog stayed open with the same name and base, so clicking again retries the same
    // request.
    boxes->clear();
    animal->Remove(QStringLiteral("Age_Years"));
    animal->Remove(QStringLiteral("Feed_Now"));
    dialog.cmdAction[0]->click();
    EXPECT_TRUE(Prompts().isEmpty());
    EXPECT_FALSE(dialog.Cancel());
    EXPECT_TRUE(model->Item(QStringLiteral("I_Animal"))->Exists(QStringLiteral("Was_Fed")));
}

// An interface declares its members Public, and VB refuses a class module's Public procedure that takes a
// standard module's record (a Friend one would leave the interface): a base whose members take one is
// refused, and they are named. Once they take a public class's record instead the interface is made.
TEST_F(frmNewInterfaceTest, ABaseWithMembersTakingAStandardModulesRecordIsRefusedNamingThem) {
    // The returned value is held in a local so it lasts until the test ends.
    const auto project = editortest::UseProjectWithRecord(*model);
    const auto add = [&](const char* name, MemberKind kind, const char* arguments, const char* returnType) {
        auto member = animal->NewMemberObject();
        member->MemberName(QLatin1String(name));
        member->MemberType(kind);
        member->Arguments(QLatin1String(arguments));
        member->ReturnType(QLatin1String(returnType));
        // Friend scope does not spare the members from the check.
        member->UpdateScope(Scope::Friend);
        animal->AddItem(member, QLatin1String(name));
        return member;
    };
    const auto origin = add("Origin", MemberKind::Property, "", "TRec");
    const auto move = add("MoveBy", MemberKind::Method, "ByVal n As Long, ps() As TRec", "Boolean");
    // Days uses no record and is left out of the prompt.
    add("Days", MemberKind::Method, "ByVal n As Long", "Long");
    Open();
    dialog.TxtName->setText(QStringLiteral("IAnimal"));
    dialog.lstBaseOn->setListIndex(dialog.lstBaseOn->FindStringExact(QStringLiteral("Animal")));
    // The prompt lists MoveBy before Origin, although Origin was added first.
    dialog.cmdAction[0]->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.Cancel());
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral(
                             "\r\nInterface:- IAnimal\r\n\r\nCannot be based on Animal: these Members take a "
                             "record type of a standard module\r\n\r\nMoveBy\r\nOrigin\r\n\r\nVisual Basic "
                             "refuses such a record in a member of an interface")});
    EXPECT_FALSE(model->Exists(QStringLiteral("IAnimal")));
    // The model refuses it as well, whoever asks.
    EXPECT_FALSE(model->Interface_AddComponent(model->NewComponentObject(), QStringLiteral("Animal"),
                                               QStringLiteral("IAnimal")));

    boxes->clear();
    // Dropping TRec from both the return type and the arguments is enough for the next click to
    // succeed.
    origin->ReturnType(QStringLiteral("Long"));
    move->Arguments(QStringLiteral("ByVal n As Long"));
    dialog.cmdAction[0]->click();
    EXPECT_TRUE(Prompts().isEmpty());
    EXPECT_FALSE(dialog.Cancel());
    EXPECT_TRUE(model->Item(QStringLiteral("IAnimal"))->Exists(QStringLiteral("Origin")));
}

TEST_F(frmNewInterfaceTest, ABaseTheModelRefusesIsReported) {
    Open();
    dialog.TxtName->setText(QStringLiteral("IAnimal"));
    dialog.lstBaseOn->setListIndex(dialog.lstBaseOn->FindStringExact(QStringLiteral("Animal")));
    // Animal is demoted after the list was filled, so it can still be chosen while the model
    // refuses it.
    animal->IsVexlane(Origin::Not_Vexlane);
    dialog.cmdAction[0]->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.Cancel());
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral(
                             "\r\nInterface:- IAnimal\r\n\r\nError Creating Interface..Based On : Animal")});
    EXPECT_FALSE(model->Exists(QStringLiteral("IAnimal")));
}

} // namespace
