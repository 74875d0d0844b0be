#include "DEMOCODE/forms/modStartUp.h"

#include "DEMOCODE/forms/FrmMainDemo.h"
#include "DEMOCODE/forms/FrmThank.h"

#include "addin/common/frmSplash.h"
#include "platform/forms/MousePointer.h"
#include "platform/runtime/Machine.h"

#include "DemoTest.h"
#include "tests/support/ChildProcess.h"

#include <QTest>

namespace {

using vb::forms::CurrentMousePointer;
using vb::forms::MousePointer;

class modStartUpTest : public demotest::DemoTest {};

// The splash comes first, with its Close button and the arrow, owned by the loaded but hidden menu;
// the menu follows once the splash has closed, and the program's start returns when the menu unloads,
// which only happens through the closing screen.
TEST_F(modStartUpTest, SplashThenMenuThenTheClosingScreen) {
    QPointer<FrmMainDemo> menu;
    script
        .Then([&](QDialog& form) {
            auto& splash = dynamic_cast<frmSplash&>(form);
            EXPECT_FALSE(splash.CloseBtn->isHidden());
            EXPECT_EQ(CurrentMousePointer(), MousePointer::Default);
            menu = qobject_cast<FrmMainDemo*>(splash.parentWidget());
            ASSERT_TRUE(menu);
            EXPECT_TRUE(menu->IsLoaded());
            EXPECT_FALSE(menu->isVisible());
            widgettest::SaveShot(&splash, QStringLiteral("frmSplash_demo"));
            QTest::mouseClick(splash.CloseBtn, Qt::LeftButton);
            EXPECT_FALSE(splash.IsLoaded());
        })
        .Then([&](QDialog& form) {
            EXPECT_EQ(&form, menu.data());
            EXPECT_EQ(form.parentWidget(), nullptr);
            QTest::keyClick(&form, Qt::Key_Escape);
        })
        .Then([&](QDialog& form) {
            EXPECT_NE(dynamic_cast<FrmThank*>(&form), nullptr);
            EXPECT_EQ(form.parentWidget(), menu.data());
            EXPECT_TRUE(menu->IsLoaded()) << "the menu unloads after the closing screen";
            form.close();
        });
    modStartUp::Main();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.shown, (std::vector<QString>{"frmSplash", "FrmMainDemo", "FrmThank"}));
}

TEST_F(modStartUpTest, ThePropertyBagFileLivesInTheMachineFolderWhenOneIsNamed) {
    EXPECT_EQ(modStartUp::PropertyBagFile(), vb::Machine::Path(QStringLiteral("PropBag.dat")));
    qunsetenv("VX_MACHINE");
    EXPECT_EQ(modStartUp::PropertyBagFile(),
              QCoreApplication::applicationDirPath() + QStringLiteral("/PropBag.dat"));
}

// Saving replaces the file as a whole; loading a missing file leaves the bag empty.
TEST_F(modStartUpTest, SaveAndLoadTheBag) {
    vxdemo::VXPropertyBag& bag = modStartUp::DemoPropertyBag();
    bag.Contents(vb::Variant());
    bag.WriteProperty(QStringLiteral("DemoVXPropertyBag1"), vb::Variant(QStringLiteral("one")));
    modStartUp::SavePropertyBagFile();
    bag.Contents(vb::Variant());
    modStartUp::LoadPropertyBagFile();
    ASSERT_EQ(bag.Count(), 1);
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("DemoVXPropertyBag1")).toString(), QStringLiteral("one"));
    ASSERT_TRUE(QFile::remove(modStartUp::PropertyBagFile()));
    modStartUp::LoadPropertyBagFile();
    EXPECT_EQ(bag.Count(), 0);
}

// A file that cannot be written whole keeps what it held, and a box tells the user that the settings
// were not saved, with the reason the system gave.
TEST_F(modStartUpTest, ASaveThatFailsKeepsTheFileAndSaysSo) {
    vxdemo::VXPropertyBag& bag = modStartUp::DemoPropertyBag();
    const QString file = modStartUp::PropertyBagFile();
    bag.Contents(vb::Variant());
    bag.WriteProperty(QStringLiteral("DemoVXPropertyBag1"), vb::Variant(QStringLiteral("kept")));
    modStartUp::SavePropertyBagFile();
    ASSERT_TRUE(boxes->shown().empty());
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();
    bag.WriteProperty(QStringLiteral("DemoVXPropertyBag2"), vb::Variant(QString(4000, QLatin1Char('x'))));

    // The prompt of the one box the save showed, or what went otherwise.
    const auto save = [&] {
        boxes->clear();
        modStartUp::SavePropertyBagFile();
        if (boxes->shown().size() != 1)
            return QByteArray::number(qsizetype(boxes->shown().size())) + " boxes";
        return boxes->shown()[0].Prompt.toUtf8();
    };
    struct Fault {
        const char* what;
        const char* reason;
        std::function<QByteArray()> run;
    } faults[] = {
        {"a file-size limit below the new file (a full disk)", "File too large",
         [&] { return childprocess::RunWithFileSizeLimit(2048, save).value_or("no report"); }},
        {"a folder in place of the file", "Is a directory",
         [&] {
             const QString kept = file + QStringLiteral(".kept");
             QFile::rename(file, kept);
             QDir().mkdir(file);
             const QByteArray prompt = save();
             QDir().rmdir(file);
             QFile::rename(kept, file);
             return prompt;
         }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        const QByteArray prompt = fault.run();
        EXPECT_TRUE(prompt.startsWith("The settings of the forms could not be saved."))
            << prompt.toStdString();
        EXPECT_TRUE(prompt.contains(fault.reason)) << prompt.toStdString();
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), before);
        saved.close();
    }
}

} // namespace
