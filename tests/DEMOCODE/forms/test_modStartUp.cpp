#include "DEMOCODE/forms/modStartUp.h"

#include "DEMOCODE/forms/FrmMainDemo.h"
#include "DEMOCODE/forms/FrmThank.h"
#include "DEMOCODE/modVexlane.h"

#include "addin/common/frmSplash.h"
#include "platform/forms/MousePointer.h"
#include "platform/runtime/Machine.h"

#include "DemoTest.h"
#include "tests/support/ChildProcess.h"

#include <QFile>
#include <QTest>

namespace {

using vb::forms::CurrentMousePointer;
using vb::forms::MousePointer;

class modStartUpTest : public demotest::DemoTest {
protected:
    // The load set the file aside as `aside`, holding the bytes it had, showed one box that names
    // it, and left the bag empty.
    void ExpectSetAside(const QByteArray& bytes, const QString& aside) {
        EXPECT_EQ(modStartUp::DemoPropertyBag().Count(), 0);
        EXPECT_FALSE(QFile::exists(modStartUp::PropertyBagFile()));
        QFile kept(vb::Machine::Path(aside));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << aside.toStdString();
        EXPECT_EQ(kept.readAll(), bytes);
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_TRUE(boxes->shown()[0].Prompt.contains(aside)) << boxes->shown()[0].Prompt.toStdString();
    }
};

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

QByteArray FileBytes() {
    QFile file(modStartUp::PropertyBagFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bag's stream without its last 10 words (the growth step and the two switches), as a file.
void WriteCutFile(const vxdemo::VXPropertyBag& bag) {
    const auto words = vxdemo::modVexlane::wordsFromIntegerArray(bag.Contents()).value();
    QFile file(modStartUp::PropertyBagFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (size_t i = 0; i + 10 < words.size(); ++i) {
        const char bytes[] = {char(words[i] & 0xFF), char((words[i] >> 8) & 0xFF)};
        file.write(bytes, 2);
    }
}

// A file cut before the bag's settings: its records are the bag the program wrote when their names
// ascend without repeats (text comparison), and the program then finds them by name and writes them
// back whole; otherwise the file is set aside with a box and the bag starts empty.
TEST_F(modStartUpTest, AFileCutBeforeItsSettings) {
    const struct {
        const char* what;
        QStringList names;
        bool byName; // written by name, as the program writes, or by position
        bool kept;
    } cases[] = {
        {"names ascend", {"DemoVXPropertyBag1", "DemoVXPropertyBag2", "demovxpropertybag3"}, true, true},
        {"one record", {"DemoVXPropertyBag1"}, true, true},
        {"names out of order", {"DemoVXPropertyBag2", "DemoVXPropertyBag1"}, false, false},
        {"a name repeated in another case", {"DemoVXPropertyBag1", "DEMOVXPROPERTYBAG1"}, false, false},
    };
    vxdemo::VXPropertyBag& bag = modStartUp::DemoPropertyBag();
    int setAside = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vxdemo::VXPropertyBag written;
        for (int32_t i = 0; i < c.names.size(); ++i)
            written.WriteProperty(c.names[i], vb::Variant(i + 1), std::nullopt, c.byName ? 0 : i + 1);
        ASSERT_NO_FATAL_FAILURE(WriteCutFile(written));
        const QByteArray cut = FileBytes();
        boxes->clear();
        modStartUp::LoadPropertyBagFile();
        EXPECT_TRUE(bag.Sorted());
        if (c.kept) {
            EXPECT_TRUE(boxes->shown().empty());
            ASSERT_EQ(bag.Count(), c.names.size());
            for (int32_t i = 0; i < c.names.size(); ++i)
                EXPECT_EQ(bag.ReadProperty(c.names[i]), vb::Variant(i + 1));
            bag.WriteProperty(QStringLiteral("DemoVXPropertyBag9"), vb::Variant(9));
            EXPECT_EQ(bag.Count(), c.names.size() + 1) << "a new setting is stored";
            EXPECT_EQ(FileBytes(), cut) << "nothing is written at a load";
            modStartUp::SavePropertyBagFile();
            vxdemo::VXPropertyBag back;
            back.Contents(vxdemo::modVexlane::VXReadPropertyBagFromDisk(modStartUp::PropertyBagFile()));
            EXPECT_TRUE(back.Sorted()) << "written back whole, settings and all";
            EXPECT_EQ(back.Count(), c.names.size() + 1);
            continue;
        }
        ExpectSetAside(cut, QStringLiteral("PropBag.dat.damaged") +
                                (++setAside > 1 ? QStringLiteral("2") : QString()));
    }
}

// A whole file in which one changed byte puts a name out of order: the bag finds its names by halving
// on their order, so entries around that name would be missed and written a second time. The file is
// set aside as a cut one is.
TEST_F(modStartUpTest, AWholeFileWithANameOutOfOrder) {
    const struct {
        const char* what;
        const char* name;
        const char* changed; // the name with one character changed
    } cases[] = {
        {"a name raised above the next", "DemoVXPropertyBag1", "DemoVXPropertyBag7"},
        {"a name made the same as the one before", "DemoVXPropertyBag3", "DemoVXPropertyBag2"},
        {"a name lowered below the one before", "DemoVXPropertyBag4", "DemoVXPropertyBag0"},
    };
    const auto utf16 = [](const char* name) {
        const QString text = QString::fromLatin1(name);
        return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    vxdemo::VXPropertyBag& bag = modStartUp::DemoPropertyBag();
    int setAside = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bag.Contents(vb::Variant());
        for (int32_t i = 1; i <= 4; ++i)
            bag.WriteProperty(QStringLiteral("DemoVXPropertyBag%1").arg(i), vb::Variant(i));
        modStartUp::SavePropertyBagFile();
        QByteArray damaged = FileBytes();
        const qsizetype at = damaged.indexOf(utf16(c.name));
        ASSERT_GE(at, 0);
        damaged.replace(at, utf16(c.changed).size(), utf16(c.changed));
        {
            QFile file(modStartUp::PropertyBagFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }
        boxes->clear();
        modStartUp::LoadPropertyBagFile();
        ExpectSetAside(damaged, QStringLiteral("PropBag.dat.damaged") +
                                    (++setAside > 1 ? QString::number(setAside) : QString()));
    }
}

} // namespace
