/*
 * Checks the environment object: its version string, which project is active across a good and a
 * failed open, and lookup of command bars by name. It also follows a click from an Add-Ins button
 * through an event source taken from the environment's Events, including what happens once that
 * source is released or the control is deleted.
 */
#include "IdeTestSupport.h"
#include "platform/ide/VBIDE.h"

#include <gtest/gtest.h>

namespace {

using namespace VBIDE;

TEST(VBE, VersionDefaultsToSixAndCanBeFive) {
    auto vbe = VBE::Create();
    EXPECT_EQ(vbe->Version(), QStringLiteral("6.00"));
    vbe->setVersion(QStringLiteral("5.00"));
    EXPECT_EQ(vbe->Version(), QStringLiteral("5.00"));
}

TEST(VBE, TheActiveProject) {
    auto vbe = VBE::Create();
    EXPECT_FALSE(vbe->HasActiveVBProject());
    // With no project open, asking for the active one throws instead of returning null.
    EXPECT_THROW(vbe->ActiveVBProject(), vb::Error);
    auto project = vbe->OpenProject(idetest::fixtureFolder("Fixture") + "/Fixture.vbp");
    ASSERT_TRUE(project);
    EXPECT_EQ(vbe->ActiveVBProject(), project);
    EXPECT_EQ(project->VBE(), vbe);
    QString error;
    EXPECT_FALSE(vbe->OpenProject(QStringLiteral("/nonexistent/x.vbp"), &error));
    EXPECT_FALSE(error.isEmpty());
    // A failed open reports its error through the out parameter and does not replace the active
    // project.
    EXPECT_EQ(vbe->ActiveVBProject(), project) << "a failed open keeps the project";
}

TEST(VBE, AddInsMenuButtonRaisesClickThroughItsEventSource) {
    auto vbe = VBE::Create();
    auto bar = vbe->CommandBars()->Item(QStringLiteral("Add-Ins"));
    EXPECT_EQ(bar->Name(), QStringLiteral("Add-Ins"));
    // A bar name that does not exist throws instead of returning null.
    EXPECT_THROW(vbe->CommandBars()->Item(QStringLiteral("No Such Bar")), vb::Error);
    int changes = 0;
    bar->setChangedHandler([&] { ++changes; });
    auto controls = bar->Controls();
    auto control = controls->Add(ControlType::Button);
    control->setCaption(QStringLiteral("&Vexlane - Class Code Generator"));
    EXPECT_EQ(controls->Count(), 1);
    EXPECT_EQ(controls->Item(1)->Caption(), QStringLiteral("&Vexlane - Class Code Generator"));
    // Two changes are counted, because the Add and the caption set each notify the bar's handler
    // once.
    EXPECT_EQ(changes, 2);

    auto source = vbe->Events()->CommandBarEvents(control);
    int clicks = 0;
    std::shared_ptr<CommandBarControl> clicked;
    source->setClickHandler(
        [&](const std::shared_ptr<CommandBarControl>& c, bool& handled, bool& cancelDefault) {
            ++clicks;
            clicked = c;
            EXPECT_FALSE(handled);
            EXPECT_FALSE(cancelDefault);
            // Both flags arrive false on every click, the second one included, so a value the
            // handler sets does not carry over to the next Execute.
            handled = true;
        });
    control->Execute();
    control->Execute();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(clicked, control);

    source.reset(); // the add-in releases its handler
    control->Execute();
    // The count stays at 2, so once the last reference to the source is dropped, the control's
    // Execute reaches no handler.
    EXPECT_EQ(clicks, 2);

    control->Delete();
    EXPECT_EQ(controls->Count(), 0);
    // Delete is the third change the bar's handler hears.
    EXPECT_EQ(changes, 3);
    // Deleting the same control again throws, as does asking the now empty collection for item 1.
    EXPECT_THROW(control->Delete(), vb::Error);
    EXPECT_THROW(controls->Item(1), vb::Error);
}

TEST(VBE, ADeletedControlRaisesNoClick) {
    auto vbe = VBE::Create();
    auto control = vbe->CommandBars()->Item(QStringLiteral("Add-Ins"))->Controls()->Add();
    auto source = vbe->Events()->CommandBarEvents(control);
    int clicks = 0;
    source->setClickHandler([&](const auto&, bool&, bool&) { ++clicks; });
    // The source and its handler are still alive here, so the zero count comes from the deletion
    // alone.
    control->Delete();
    control->Execute();
    EXPECT_EQ(clicks, 0);
}

} // namespace
