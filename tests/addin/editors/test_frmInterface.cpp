#include "addin/editors/frmInterface.h"

#include "EditorTest.h"
#include "addin/model/design/VXMember.h"
#include "platform/forms/Twips.h"

#include <QTest>

namespace {

using editortest::EditorTest;
using editortest::Entries;

class frmInterfaceTest : public EditorTest {
protected:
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

    QList<bool> Ticks() const {
        QList<bool> ticks;
        for (int32_t i = 0; i < dialog.lstInterfaces->ListCount(); ++i)
            ticks << dialog.lstInterfaces->Selected(i);
        return ticks;
    }

    void Open() {
        dialog.InitForm(nullptr, *model, *dog);
        dialog.open();
    }

    std::shared_ptr<VXComponent> animalInterface;
    std::shared_ptr<VXComponent> dog;
    frmInterface dialog;
};

TEST_F(frmInterfaceTest, EachInterfaceIsListedOnceAndTickedByName) {
    dog->Interface_Add(QStringLiteral("IVXPropertyBag"));
    Open();
    EXPECT_TRUE(dialog.Cancel());
    EXPECT_EQ(Entries(*dialog.lstInterfaces),
              (QStringList{QStringLiteral("PropertyBag"), QStringLiteral("IVXPropertyBag"),
                           QStringLiteral("IAnimal")}));
    EXPECT_EQ(Ticks(), (QList<bool>{false, true, false}));
    EXPECT_EQ(dialog.lstInterfaces->geometry(), vb::forms::Twips::ToPixels(3360, 720, 3615, 3885));
    EXPECT_EQ(dialog.cmdAction[1]->geometry(), vb::forms::Twips::ToPixels(3960, 5520, 2055, 375));
    widgettest::SaveShot(&dialog, QStringLiteral("frmInterface"));
}

TEST_F(frmInterfaceTest, OKAppliesTheTicksAndCancelChangesNothing) {
    dog->Interface_Add(QStringLiteral("IAnimal"));
    ASSERT_TRUE(dog->Exists(QStringLiteral("IAnimal_Speak")));
    dog->Changed(false);

    Open();
    EXPECT_EQ(Ticks(), (QList<bool>{false, false, true}));
    dialog.lstInterfaces->setSelected(2, false);
    dialog.cmdAction[1]->click();
    EXPECT_TRUE(dialog.Cancel());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dog->ImplementedList()->Exists(QStringLiteral("IAnimal")));
    EXPECT_FALSE(dog->Changed());

    dialog.open();
    dialog.cmdAction[0]->click();
    EXPECT_FALSE(dialog.Cancel());
    dialog.Update(*model, *dog);
    EXPECT_FALSE(dog->ImplementedList()->Exists(QStringLiteral("IAnimal")));
    EXPECT_FALSE(dog->Exists(QStringLiteral("IAnimal_Speak")));
    EXPECT_TRUE(dog->Changed());
    EXPECT_EQ(dog->ImplementedList()->Count(), 0);

    frmInterface again;
    again.InitForm(nullptr, *model, *dog);
    again.lstInterfaces->setSelected(2, true);
    again.cmdAction[0]->click();
    again.Update(*model, *dog);
    EXPECT_TRUE(dog->ImplementedList()->Exists(QStringLiteral("IAnimal")));
    EXPECT_TRUE(dog->Exists(QStringLiteral("IAnimal_Speak")));
}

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
        int32_t Index = 0;
        ASSERT_TRUE(model->Exists(QStringLiteral("IStore"), Index));
        model->RemoveAt(Index);
    }
}

TEST_F(frmInterfaceTest, AnInterfaceIsNotOfferedToItself) {
    frmInterface chooser;
    chooser.InitForm(nullptr, *model, *animalInterface);
    EXPECT_EQ(Entries(*chooser.lstInterfaces),
              (QStringList{QStringLiteral("PropertyBag"), QStringLiteral("IVXPropertyBag")}));
}

TEST_F(frmInterfaceTest, EnterAndEscapeCancel) {
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        Open();
        dialog.lstInterfaces->setSelected(2, true);
        QTest::keyClick(dialog.lstInterfaces, Qt::Key(key));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.Cancel());
    }
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Form1"));
    EXPECT_TRUE(dialog.Label1[1]->text().contains(QStringLiteral("Check to included Interface in Project.")));
}

} // namespace
