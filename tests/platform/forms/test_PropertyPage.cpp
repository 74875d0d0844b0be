/*
 * Checks a property page inside its PropertyPageWindow. Setting the selection calls
 * SelectionChanged and then clears Changed. Changed decides whether Apply is enabled, and
 * ApplyChanges runs from Apply or OK only while Changed is set. Escape closes the window without
 * applying and leaves the change pending.
 */
#include "platform/forms/PropertyPage.h"

#include "tests/support/WidgetTest.h"

#include <QTest>

namespace {

using namespace vb::forms;

// Counts the two overridden callbacks so the test can see when the page calls them.
class CountingPage : public PropertyPage {
public:
    int shown = 0;
    int applied = 0;

protected:
    void PropertyPage_SelectionChanged() override {
        ++shown;
        setChanged(true); // filling the page's boxes marks it changed, as a user's edit would
    }
    void PropertyPage_ApplyChanges() override { ++applied; }
};

TEST(PropertyPage, ApplyOnlyWithChangesAndOkAppliesThem) {
    auto* page = new CountingPage;
    page->setCaption(QStringLiteral("Page"));
    PropertyPageWindow window(page);
    UserControl first;
    UserControl second;
    page->SetSelectedControls({&first, &second});
    EXPECT_EQ(page->shown, 1);
    EXPECT_EQ(page->SelectedControls(), (QList<UserControl*>{&first, &second}));
    EXPECT_FALSE(page->Changed()) << "a selection just shown has nothing to apply";
    EXPECT_FALSE(window.ApplyButton->isEnabled());

    // Applying clears Changed, which disables Apply again.
    page->setChanged(true);
    EXPECT_TRUE(window.ApplyButton->isEnabled());
    window.ApplyButton->click();
    EXPECT_EQ(page->applied, 1);
    EXPECT_FALSE(window.ApplyButton->isEnabled());

    window.open();
    window.OK->click();
    EXPECT_EQ(page->applied, 1) << "OK with nothing changed applies nothing";
    EXPECT_FALSE(window.isVisible());
    window.open();
    page->setChanged(true);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(page->applied, 1);
    window.open();
    // The change left pending by Escape is still set, so this OK applies it.
    window.OK->click();
    EXPECT_EQ(page->applied, 2);
    widgettest::SaveShot(&window, QStringLiteral("PropertyPageWindow"));
}

} // namespace
