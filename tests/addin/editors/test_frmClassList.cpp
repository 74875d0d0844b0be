/*
 * Exercises frmClassList, the dialog for list classes, against the EditorTest model. The fixture
 * seeds the plain classes Animal and Formation and the lists Cages, Pens and Bags, which are of
 * three list kinds. Tests reach ListClassPropCtrl1 through Props() and check several things: name
 * checks, the kind that InitForm writes back through its ClassType argument, the list options, the
 * base and item-class lists, and nested frmClass dialogs run by a script set with
 * EditorDialog::SetModalScript. One dialog object is re-initialised within a test, so some tests
 * check that state from an earlier InitForm does not carry over.
 */
#include "addin/editors/frmClassList.h"

#include "EditorTest.h"
#include "addin/editors/frmClass.h"
#include "addin/model/design/VXMember.h"

#include <QTest>

namespace {

using editortest::EditorTest;
using editortest::Entries;

// cages is kept so tests can change it and then check whether OK touched it.
class frmClassListTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        AddClass(QStringLiteral("Animal"), ClassType::VXClass);
        AddClass(QStringLiteral("Formation"), ClassType::VXClass);
        // Formation is present so the item-type list can be checked for keeping the object type
        // Form separate from a class whose name starts the same way.
        cages = AddClass(QStringLiteral("Cages"), ClassType::VXKeyedList);
        AddClass(QStringLiteral("Pens"), ClassType::VXList);
        AddClass(QStringLiteral("Bags"), ClassType::VXPropertyBag);
    }

    // Shortcut to the list properties page of the dialog.
    ListClassPropCtrl& Props() { return *dialog.ListClassPropCtrl1; }

    // An empty name means a new list. The kind is passed through a parameter variable because
    // InitForm may rewrite it.
    void OpenNew(ClassType nClassType = ClassType::VXCollection) {
        dialog.InitForm(nullptr, model, QString(), nClassType);
        dialog.open();
    }

    std::shared_ptr<VXComponent> cages;
    frmClassList dialog;
};

// A case is rejected exactly when it has a message. "cages" clashes with Cages despite the case.
// "vxkeyedlist" matches a kind name, so it is saved as "VXKeyedListX", and that is the component
// the dialog returns.
TEST_F(frmClassListTest, OKChecksTheName) {
    struct Case {
        const char* typed;
        const char* shown;
        const char* message;
    };
    const Case cases[] = {
        {"  ab ", "ab", "Member Name CANNOT have less than 3 Characters"},
        {"a b", "a b", "Member Name CANNOT contain Spaces"},
        {"cages", "cages", "Component - \"cages\"\r\n\r\nCannot be the same as an existing Component Name"},
        {"vxkeyedlist", "VXKeyedListX", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes->clear();
        const QStringList before = Names();
        OpenNew();
        Props().setClassName(QString::fromLatin1(c.typed));
        dialog.cmdAction[0]->click();
        EXPECT_EQ(Props().ClassName(), QString::fromLatin1(c.shown));
        EXPECT_EQ(dialog.Cancel(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(Prompts(), QStringList{QString::fromLatin1(c.message)});
            EXPECT_EQ(Names(), before);
            EXPECT_TRUE(dialog.isVisible());
        } else {
            EXPECT_TRUE(Prompts().isEmpty());
            EXPECT_EQ(model->Item(QStringLiteral("VXKeyedListX")), dialog.VXComponent());
        }
        dialog.hide();
    }
}

// InitForm replaces a non-list kind with VXCollection in the caller's variable and in the
// component it prepares. A list kind is kept and selects the base of the same name. The component
// exists right after InitForm, before OK.
TEST_F(frmClassListTest, ANewListTakesAListKindInTheCallersVariableToo) {
    struct Case {
        ClassType given;
        ClassType after;
        const char* base;
    };
    const Case cases[] = {
        {ClassType::Not_Vexlane, ClassType::VXCollection, "VXCollection"},
        {ClassType::IVXPropertyBag, ClassType::VXCollection, "VXCollection"},
        {ClassType::VXClass, ClassType::VXCollection, "VXCollection"},
        {ClassType::PropertyBag, ClassType::VXCollection, "VXCollection"},
        {ClassType::VXKeyedList, ClassType::VXKeyedList, "VXKeyedList"},
        {ClassType::VXQueue, ClassType::VXQueue, "VXQueue"},
        {ClassType::VXPropertyBag, ClassType::VXPropertyBag, "VXPropertyBag"},
        // The unnamed list kind is kept; having no name, it is offered the first base.
        {ClassType::UnnamedList, ClassType::UnnamedList, "VXCollection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KindNumber(c.given));
        ClassType kind = c.given;
        dialog.InitForm(nullptr, model, QString(), kind);
        EXPECT_EQ(kind, c.after);
        EXPECT_EQ(dialog.VXComponent()->ClassType(), c.after);
        EXPECT_EQ(Props().BaseOn(), QString::fromLatin1(c.base));
        // A new list starts with an existing type selected, and that type is List_Data.
        EXPECT_TRUE(Props().optExist[0]->Value());
        EXPECT_EQ(Props().ListOf(), QStringLiteral("List_Data"));
        EXPECT_EQ(Props().Comment(), 1) << "a new list class starts with comments";
    }
}

// 0 leaves a box unchecked and 2 is the grey state. The expectations tie ckInit[0] to unique,
// ckInit[1] to sorted, ckInit[2] to descending, ckInit[3] to compare and ckInit[4] to comment. The
// Item member takes the chosen item class as its return type.
TEST_F(frmClassListTest, OKBuildsTheListWithItsOptionsAndItemClass) {
    OpenNew();
    Props().setClassName(QStringLiteral("Zoo"));
    Props().setBaseOn(QStringLiteral("VXList"));
    Props().setListOf(QStringLiteral("Animal"));
    Props().ckInit[0]->setValue(0);
    Props().ckInit[1]->setValue(2);
    Props().ckInit[2]->setValue(2);
    Props().ckInit[3]->setValue(2);
    Props().ckInit[4]->setValue(0);
    dialog.AttributesCtrl1->setDescription(QStringLiteral("The zoo"));
    dialog.cmdAction[0]->click();
    ASSERT_FALSE(dialog.Cancel());
    const auto zoo = model->Item(QStringLiteral("Zoo"));
    ASSERT_EQ(zoo, dialog.VXComponent());
    EXPECT_EQ(zoo->ClassType(), ClassType::VXList);
    EXPECT_EQ(zoo->BaseOn(), QStringLiteral("VXList"));
    EXPECT_EQ(zoo->IsVexlane(), Origin::Generated);
    EXPECT_EQ(zoo->ListOf(), QStringLiteral("Animal"));
    EXPECT_EQ(zoo->Item(QStringLiteral("Item"))->ReturnType(), QStringLiteral("Animal"));
    EXPECT_FALSE(zoo->ListUnique());
    EXPECT_TRUE(zoo->ListSorted()) << "a grey box counts as checked";
    EXPECT_TRUE(zoo->ListDescending());
    EXPECT_TRUE(zoo->ListCompare());
    EXPECT_FALSE(zoo->Comment());
    EXPECT_EQ(zoo->Description(), QStringLiteral("The zoo"));
    EXPECT_TRUE(zoo->NewComponent());
}

// Basing a new list on the project list Cages gives it the kind of Cages. The copy stays unsaved,
// and Cages is not marked changed.
TEST_F(frmClassListTest, ACopyOfAProjectListStaysNew) {
    cages->ListOf(QStringLiteral("Animal"));
    cages->Changed(false);
    OpenNew();
    Props().setClassName(QStringLiteral("Crates"));
    Props().setBaseOn(QStringLiteral("Cages"));
    dialog.cmdAction[0]->click();
    const auto crates = model->Item(QStringLiteral("Crates"));
    ASSERT_TRUE(crates);
    EXPECT_EQ(crates->ClassType(), ClassType::VXKeyedList);
    EXPECT_EQ(crates->BaseOn(), QStringLiteral("Cages"));
    EXPECT_TRUE(crates->NewComponent());
    EXPECT_FALSE(cages->Changed());
}

// While Cages is edited, the base list holds the five kind names and then Pens. Animal and
// Formation are not lists, and Cages is the class itself.
TEST_F(frmClassListTest, TheListsLeaveOutTheClassItselfAndMatchWholeNamesFirst) {
    ClassType kind = ClassType::VXKeyedList;
    dialog.InitForm(nullptr, model, QStringLiteral("Cages"), kind);
    EXPECT_EQ(
        Entries(*Props().lstClasses),
        (QStringList{QStringLiteral("VXCollection"), QStringLiteral("VXKeyedList"), QStringLiteral("VXList"),
                     QStringLiteral("VXQueue"), QStringLiteral("VXPropertyBag"), QStringLiteral("Pens")}));
    const QStringList existing = Entries(*Props().lstExist);
    EXPECT_FALSE(existing.contains(QStringLiteral("Cages")));
    EXPECT_EQ(existing.first(), QStringLiteral("List_Data"));
    EXPECT_EQ(existing.count(QStringLiteral("Form")), 1)
        << "the class Formation does not hide the object type";
    EXPECT_TRUE(existing.contains(QStringLiteral("StdPicture")));
    // Choosing "Form" must not select Formation, and the other way round, so a name is matched
    // whole before any partial match.
    Props().setListOf(QStringLiteral("Form"));
    EXPECT_EQ(Props().ListOf(), QStringLiteral("Form"));
    Props().setListOf(QStringLiteral("Formation"));
    EXPECT_EQ(Props().ListOf(), QStringLiteral("Formation"));
}

// ckInit[4] is set to 1 under the previous new-list form before the dialog is reopened on Cages.
// This shows that the disabled comment box keeps its old value and that OK does not copy that
// value to Cages.
TEST_F(frmClassListTest, EditingSavesOnlyTheOptionsAndAttributes) {
    cages->ListOf(QStringLiteral("Animal"));
    cages->Comment(false);
    cages->ListSorted(false);
    cages->Changed(false);
    OpenNew();
    Props().ckInit[4]->setValue(1);
    ClassType kind = ClassType::Not_Vexlane;
    dialog.InitForm(nullptr, model, QStringLiteral("Cages"), kind);
    // Only a new list's kind is replaced, so the caller's Not_Vexlane survives.
    EXPECT_EQ(kind, ClassType::Not_Vexlane) << "only a new list's kind is replaced";
    EXPECT_FALSE(Props().TxtName->isEnabled());
    EXPECT_FALSE(Props().lstClasses->isEnabled());
    EXPECT_FALSE(Props().Frame1->isEnabled());
    EXPECT_FALSE(Props().ckInit[4]->isEnabled());
    EXPECT_TRUE(Props().ckInit[0]->isEnabled());
    EXPECT_EQ(Props().Comment(), 1) << "the box keeps what it showed";
    EXPECT_FALSE(Props().Sorted());
    EXPECT_EQ(Props().ListOf(), QStringLiteral("Animal"));
    Props().setSorted(true);
    Props().setDescending(true);
    dialog.AttributesCtrl1->setHelpContextID(5);
    dialog.cmdAction[0]->click();
    EXPECT_FALSE(dialog.Cancel());
    EXPECT_TRUE(cages->ListSorted());
    EXPECT_TRUE(cages->ListDescending());
    EXPECT_EQ(cages->HelpContextID(), 5);
    EXPECT_FALSE(cages->Comment());
    EXPECT_EQ(cages->ClassType(), ClassType::VXKeyedList);
    EXPECT_EQ(cages->ListOf(), QStringLiteral("Animal"));
    EXPECT_TRUE(cages->Changed());
}

// A VXList class starts with members, which the assertion needs so the member checks mean
// something. OK on an existing list must not rename, retype or rebuild it.
TEST_F(frmClassListTest, AnExistingListNamedLikeAKindKeepsItsNameKindAndMembers) {
    auto named = AddClass(QStringLiteral("VXList"), ClassType::VXList);
    const int32_t members = named->Count();
    ASSERT_GT(members, 0);
    const auto first = named->Item(1);
    named->Changed(false);
    const QStringList before = Names();
    ClassType kind = ClassType::Not_Vexlane;
    dialog.InitForm(nullptr, model, QStringLiteral("VXList"), kind);
    dialog.open();
    dialog.cmdAction[0]->click();
    EXPECT_TRUE(Prompts().isEmpty());
    EXPECT_FALSE(dialog.Cancel());
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(Props().ClassName(), QStringLiteral("VXList"));
    EXPECT_EQ(named->ComponentName(), QStringLiteral("VXList"));
    EXPECT_EQ(named->ClassType(), ClassType::VXList);
    EXPECT_EQ(named->Count(), members);
    EXPECT_EQ(named->Item(1), first);
}

TEST_F(frmClassListTest, ANestedClassDialogMakesTheItemClass) {
    QStringList nested;
    // The script runs in place of the nested dialog's modal loop. It names the class Tiger and
    // presses OK.
    EditorDialog::SetModalScript([&](EditorDialog& shown) {
        nested << shown.windowTitle();
        auto& classDialog = dynamic_cast<frmClass&>(shown);
        classDialog.ClassPropCtrl1->setClassName(QStringLiteral("Tiger"));
        classDialog.cmdAction[0]->click();
    });
    OpenNew();
    // Choosing to make a new item class disables the list of existing types.
    Props().optExist[1]->setValue(true);
    EXPECT_FALSE(Props().lstExist->isEnabled());
    Props().cmdNewClass->click();
    EXPECT_EQ(nested, QStringList{QStringLiteral("Vexlane Class Builder")});
    EXPECT_TRUE(model->Exists(QStringLiteral("Tiger"))) << "the nested dialog added it";
    // After the nested OK the new class is shown by name, added at the end of the existing types,
    // selected there, and used as the item class.
    EXPECT_EQ(Props().NewClassName->text(), QStringLiteral("Tiger"));
    EXPECT_FALSE(Props().optExist[0]->Value());
    EXPECT_EQ(Props().ListOf(), QStringLiteral("Tiger"));
    EXPECT_EQ(Entries(*Props().lstExist).constLast(), QStringLiteral("Tiger"));
    EXPECT_EQ(Props().lstExist->List(Props().lstExist->ListIndex()), QStringLiteral("Tiger"));

    // The list built on OK takes the nested class as its item class.
    Props().setClassName(QStringLiteral("Tigers"));
    dialog.cmdAction[0]->click();
    EXPECT_EQ(model->Item(QStringLiteral("Tigers"))->ListOf(), QStringLiteral("Tiger"));
}

// The window keeps one dialog: opened again, on a list of the project or for a new one, it shows
// no class made in a nested dialog for the list before.
TEST_F(frmClassListTest, AReopenedDialogShowsNoNewClassOfTheListBefore) {
    // The first case reopens on the project list Cages and the second on a new list. In both, the
    // class made in the nested dialog before Cancel must not reappear.
    const struct {
        const char* reopened;
        const char* made;
    } cases[] = {{"Cages", "Tiger"}, {"", "Lion"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made);
        EditorDialog::SetModalScript([&c](EditorDialog& shown) {
            auto& classDialog = dynamic_cast<frmClass&>(shown);
            classDialog.ClassPropCtrl1->setClassName(QLatin1String(c.made));
            classDialog.cmdAction[0]->click();
        });
        OpenNew();
        Props().optExist[1]->setValue(true);
        Props().cmdNewClass->click();
        // Asserted so the checks after reopening test a dialog that really did hold a nested class
        // name.
        ASSERT_EQ(Props().NewClassName->text(), QLatin1String(c.made));
        dialog.cmdAction[1]->click();

        ClassType kind = ClassType::VXKeyedList;
        dialog.InitForm(nullptr, model, QLatin1String(c.reopened), kind);
        EXPECT_EQ(Props().NewClassName->text(), QString());
        EXPECT_TRUE(Props().optExist[0]->Value());
        Props().optExist[1]->setValue(true);
        // With no class made since InitForm, choosing a new item class gives an empty item class.
        EXPECT_EQ(Props().ListOf(), QString()) << "no item class until one is made";
    }
}

TEST_F(frmClassListTest, ACancelledNestedDialogSelectsExistingClassAgain) {
    // The script cancels the nested dialog through its cmdAction[1].
    EditorDialog::SetModalScript([](EditorDialog& shown) { shown.cmdAction[1]->click(); });
    OpenNew();
    Props().optExist[1]->setValue(true);
    const QStringList before = Names();
    Props().cmdNewListClass->click();
    // After the cancel the dialog goes back to existing types with no new name, and the model
    // keeps the same classes.
    EXPECT_TRUE(Props().optExist[0]->Value());
    EXPECT_TRUE(Props().NewClassName->text().isEmpty());
    EXPECT_TRUE(Props().lstExist->isEnabled());
    EXPECT_EQ(Names(), before);
}

// For a VXPropertyBag list, cmdNewListClass shows a prompt and runs no nested dialog.
TEST_F(frmClassListTest, APropertyBagListHoldsOnlyVariants) {
    bool shown = false;
    EditorDialog::SetModalScript([&](EditorDialog&) { shown = true; });
    OpenNew(ClassType::VXPropertyBag);
    Props().optExist[1]->setValue(true);
    Props().cmdNewListClass->click();
    EXPECT_FALSE(shown);
    EXPECT_EQ(Prompts(),
              QStringList{QStringLiteral(
                  "VXPropertyBag is a base Class and can only be a\r\nlist of Variant Data Types")});
}

// Ctrl+Tab switches between the two pages in both directions, and only one page is visible at a
// time.
TEST_F(frmClassListTest, CtrlTabGivesTheTabStopToTheControlInFront) {
    OpenNew();
    QTest::keyClick(Props().TxtName->Txt, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialog.TabStrip1->SelectedItem(), 2);
    EXPECT_TRUE(dialog.AttributesCtrl1->isVisible());
    EXPECT_FALSE(Props().isVisible());
    QTest::keyClick(dialog.AttributesCtrl1->txtDescription, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialog.TabStrip1->SelectedItem(), 1);
    EXPECT_TRUE(Props().isVisible());
    EXPECT_FALSE(dialog.AttributesCtrl1->isVisible());
}

// The layout is checked by relative placement only: Frame1 lies right of the base list, the base
// list ends above Frame2, and the type list and buttons stack downward.
TEST_F(frmClassListTest, TheNewListDialogAsItLooks) {
    OpenNew(ClassType::VXKeyedList);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vexlane List Class Builder"));
    EXPECT_EQ(Props().Frame2->title(), QStringLiteral("Inital List Values"));
    EXPECT_EQ(Props().lstExist->toolTip(), QStringLiteral("List Of Existing Objects "));
    const QRect frame1 = Props().Frame1->geometry();
    EXPECT_GT(frame1.left(), Props().lstClasses->geometry().right());
    EXPECT_LE(Props().lstClasses->geometry().bottom(), Props().Frame2->geometry().top());
    EXPECT_LT(Props().lstExist->geometry().bottom(), Props().optExist[1]->geometry().top());
    EXPECT_LT(Props().cmdNewClass->geometry().bottom(), Props().cmdNewListClass->geometry().top());
    widgettest::SaveShot(&dialog, QStringLiteral("frmClassList"));
    // Saves a second image with the Attributes page selected.
    dialog.TabStrip1->setSelectedItem(2);
    widgettest::SaveShot(&dialog, QStringLiteral("frmClassList_Attributes"));
}

} // namespace
