/*
 * Runs three new-item dialogs through one table of lambdas and checks how they save to the
 * fixture's model. Each entry builds a dialog, starts it on a new item against the model, and
 * fills in what an OK needs to save. Every test loops over the table with SCOPED_TRACE naming the
 * dialog, then checks the Cancel flag, visibility, the model's items and change flags, and the
 * message boxes the fixture records. The order for each dialog is initNew, open, fill, then a
 * button click. The last test drops the fixture's model partway and builds a new one at the end of
 * each round.
 */
#include "EditorTest.h"
#include "addin/editors/frmClass.h"
#include "addin/editors/frmClassList.h"
#include "addin/editors/frmNewInterface.h"
#include "platform/runtime/App.h"

#include <functional>

namespace {

using editortest::EditorTest;

// The three dialogs that take the model as a pointer, each with its entry for a new item and with what
// the user fills in for an OK to save.
struct DialogKind {
    // Shown by SCOPED_TRACE, and appended to typed names so that each kind saves under its own
    // name in the shared model.
    const char* name;
    std::function<std::unique_ptr<ComponentDialog>()> make;
    // Starts the dialog on a new item. The weak pointer is the only link to the model, so an
    // expired one shows what the dialog does once its model is gone.
    std::function<void(ComponentDialog&, const std::weak_ptr<VXComponents>&)> initNew;
    std::function<void(ComponentDialog&, const QString&)> fill;
};

// Built once on first call as a function-local static. Each lambda downcasts the base reference,
// so an entry's fill and initNew only work on a dialog made by that same entry's make.
const std::vector<DialogKind>& Kinds() {
    static const std::vector<DialogKind> kinds = {
        {"frmClass", [] { return std::make_unique<frmClass>(); },
         [](ComponentDialog& d, const std::weak_ptr<VXComponents>& m) {
             static_cast<frmClass&>(d).InitForm(nullptr, m, QString(), ClassType::VXClass);
         },
         [](ComponentDialog& d, const QString& name) {
             static_cast<frmClass&>(d).ClassPropCtrl1->setClassName(name);
         }},
        {"frmClassList", [] { return std::make_unique<frmClassList>(); },
         [](ComponentDialog& d, const std::weak_ptr<VXComponents>& m) {
             ClassType kind = ClassType::VXKeyedList;
             static_cast<frmClassList&>(d).InitForm(nullptr, m, QString(), kind);
         },
         [](ComponentDialog& d, const QString& name) {
             static_cast<frmClassList&>(d).ListClassPropCtrl1->setClassName(name);
         }},
        {"frmNewInterface", [] { return std::make_unique<frmNewInterface>(); },
         [](ComponentDialog& d, const std::weak_ptr<VXComponents>& m) {
             static_cast<frmNewInterface&>(d).InitForm(nullptr, m);
         },
         [](ComponentDialog& d, const QString& name) {
             auto& dialog = static_cast<frmNewInterface&>(d);
             dialog.TxtName->setText(name);
             // Picks the first row of the base list as well as the name, so the new interface has
             // everything its OK needs.
             dialog.lstBaseOn->setListIndex(0);
         }},
    };
    return kinds;
}

class EditorDialogTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // An existing class whose Changed flag the cancel test checks stays false.
        AddClass(QStringLiteral("Animal"), ClassType::VXClass);
    }
};

TEST_F(EditorDialogTest, TheEntrySetsCancelAndASecondEntryReplacesTheComponent) {
    for (const DialogKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto dialog = kind.make();
        kind.initNew(*dialog, model);
        // Right after the entry and before any click, Cancel reads true. Only the accepted OK
        // below turns it false.
        EXPECT_TRUE(dialog->Cancel());
        dialog->open();
        // For example, "ZebrafrmClass". The three kinds save in turn into one model, so their
        // names must differ.
        kind.fill(*dialog, QStringLiteral("Zebra") + QLatin1String(kind.name));
        dialog->cmdAction[0]->click();
        EXPECT_FALSE(dialog->Cancel());
        EXPECT_FALSE(dialog->isVisible()) << "OK hides";
        // The component the OK stored. The model must hand back this same pointer when asked by
        // its name.
        const auto first = dialog->VXComponent();
        ASSERT_TRUE(first);
        EXPECT_EQ(model->Item(first->ComponentName()), first);

        // A second entry on the same dialog sets Cancel back to true and gives it a new component
        // that is distinct from the saved one.
        kind.initNew(*dialog, model);
        EXPECT_TRUE(dialog->Cancel());
        ASSERT_TRUE(dialog->VXComponent());
        EXPECT_NE(dialog->VXComponent(), first);

        // Unloading returns true, and afterwards the dialog reports Cancel and holds no component.
        EXPECT_TRUE(dialog->Unload());
        EXPECT_TRUE(dialog->Cancel());
        EXPECT_FALSE(dialog->VXComponent());
    }
    // Across all three kinds, no message box was shown.
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(EditorDialogTest, CancelOnANewItemLeavesTheModelUnchanged) {
    // One snapshot taken before the loop, so every kind is compared with the same name list.
    const QStringList before = Names();
    for (const DialogKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto dialog = kind.make();
        kind.initNew(*dialog, model);
        dialog->open();
        kind.fill(*dialog, QStringLiteral("Zebra"));
        // cmdAction[1] is the Cancel button. Clicking it after a fill must leave no trace in the
        // model or on the Animal class.
        dialog->cmdAction[1]->click();
        EXPECT_TRUE(dialog->Cancel());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(Names(), before);
        EXPECT_FALSE(model->Changed());
        EXPECT_FALSE(model->Item(QStringLiteral("Animal"))->Changed());
    }
}

TEST_F(EditorDialogTest, ARefusedOKKeepsTheDialogShownWithWhatWasTyped) {
    for (const DialogKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // Clears the recorded boxes so the count of exactly one applies to this kind alone.
        boxes->clear();
        auto dialog = kind.make();
        kind.initNew(*dialog, model);
        dialog->open();
        kind.fill(*dialog, QStringLiteral("ab"));
        // OK with the name "ab" is refused. The dialog stays open with Cancel true, and one
        // OK-only box titled with the application title is shown.
        dialog->cmdAction[0]->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->Cancel());
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].Buttons, vb::vbOKOnly);
        EXPECT_EQ(boxes->shown()[0].Title, vb::App::Title());

        // A name the OK accepts, made distinct per kind, hides the dialog and clears Cancel.
        kind.fill(*dialog, QStringLiteral("Abc") + QLatin1String(kind.name));
        dialog->cmdAction[0]->click();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(dialog->Cancel());
    }
}

TEST_F(EditorDialogTest, AModelThatIsGoneStopsTheEntryAndOK) {
    for (const DialogKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        boxes->clear();
        // A weak copy taken before the fixture's share is released, so the dialog's pointer
        // expires once model.reset runs.
        const std::weak_ptr<VXComponents> weak = model;
        auto dialog = kind.make();
        kind.initNew(*dialog, weak);
        dialog->open();
        kind.fill(*dialog, QStringLiteral("Zebra"));
        // The model goes after the fill but before OK, so OK finds no model. It leaves the dialog
        // shown and shows no box.
        model.reset();
        dialog->cmdAction[0]->click();
        EXPECT_TRUE(dialog->isVisible()) << "OK does nothing";
        EXPECT_TRUE(dialog->Cancel());
        EXPECT_TRUE(boxes->shown().empty());

        // A dialog whose entry never reached the model holds no model pointer: OK hides it.
        auto fresh = kind.make();
        // A dialog started with the already expired pointer has Cancel true and no component, and
        // its OK just hides it.
        kind.initNew(*fresh, weak);
        EXPECT_TRUE(fresh->Cancel());
        EXPECT_FALSE(fresh->VXComponent());
        fresh->open();
        fresh->cmdAction[0]->click();
        EXPECT_FALSE(fresh->isVisible());
        EXPECT_TRUE(fresh->Cancel());

        // Gives the next kind, and the fixture's teardown, a live model again.
        model = std::make_shared<VXComponents>();
    }
}

} // namespace
