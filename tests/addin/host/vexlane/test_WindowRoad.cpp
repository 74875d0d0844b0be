// The main road through the windows: the environment started on a copy of the sample with the add-in
// enabled, the add-in's command, the warning for the class the add-in did not make, Update Project,
// the project saved and opened again in a new environment; and a status switched in the member lists
// of a generated keyed list reaching its file.
#include "VexlaneTest.h"

#include "platform/ide/VBIDE.h"
#include "platform/vbenv/Startup.h"

#include <QMenu>
#include <QTabBar>

namespace {

using vexlanetest::ReadBytes;

// The sample's own files, which Update Project must leave byte for byte as they were.
const QStringList kUserFiles = {"CCustomer.cls", "modMain.bas", "frmCustomers.frm"};

class WindowRoadTest : public vexlanetest::VexlaneTest {
protected:
    std::unique_ptr<vbenv::MainWindow> StartEnvironment() {
        QString error;
        auto environment = vbenv::Start({Sample()}, &error);
        EXPECT_TRUE(environment) << error.toStdString();
        return environment;
    }

    // The add-in's command on the environment's Add-Ins menu, clicked.
    QWidget* OpenAddIn(vbenv::MainWindow& environment) {
        // EXPECT rather than ASSERT, so a missing command is reported here while the caller's
        // ASSERT on the null window stops the test.
        QAction* command = Action(environment.addInsMenu(), vexlanetest::kCommand);
        EXPECT_NE(command, nullptr);
        if (command)
            command->trigger();
        return MainWindow();
    }

    // Counts the project components named modVexlane; the tests require exactly 1, before and
    // after a repeated update.
    int SupportModules(vbenv::MainWindow& environment) const {
        int count = 0;
        for (const auto& component : environment.VBE()->ActiveVBProject()->VBComponents()->items())
            count += component->Name() == QLatin1String("modVexlane") ? 1 : 0;
        return count;
    }

    // Maps each file name to its bytes; tests compare the whole map, so an added, removed or
    // changed file all show up.
    QMap<QString, QByteArray> SampleFiles() const {
        QMap<QString, QByteArray> files;
        for (const QString& file : QDir(SamplePath(QString())).entryList(QDir::Files))
            files.insert(file, ReadBytes(SamplePath(file)));
        return files;
    }

    static void ClickNode(QTreeWidget* tree, const QString& text) {
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        tree->scrollToItem(found.first());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.first()).center());
    }
};

TEST_F(WindowRoadTest, TheSampleIsUpdatedThroughTheWindowOnceAndForAll) {
    RegisterAndEnable();
    // Taken before the add-in runs, to compare the user files with afterwards.
    const auto before = SampleFiles();
    {
        auto environment = StartEnvironment();
        ASSERT_TRUE(environment);
        QWidget* window = OpenAddIn(*environment);
        ASSERT_NE(window, nullptr);
        // Opening the add-in shows the warning exactly once and no other box.
        EXPECT_EQ(Prompts(), QStringList{vexlanetest::kWarning});
        ClickNode(window->findChild<QTreeWidget*>(QStringLiteral("TreeView1")), QStringLiteral("CCustomer"));
        widgettest::SaveShot(window, QStringLiteral("frmMain_sample"));
        // Cleared so that the check below sees only what Update Project raises.
        boxes->clear();
        Action(window, QStringLiteral("&Update Project"))->trigger();
        EXPECT_TRUE(boxes->shown().empty());
        EXPECT_EQ(SupportModules(*environment), 1);
        // The environment's list shows the support module once the command is done.
        QCoreApplication::processEvents();
        EXPECT_EQ(
            environment->componentList()->findItems(QStringLiteral("modVexlane"), Qt::MatchExactly).size(),
            1);
        ASSERT_TRUE(environment->saveProject());
        EXPECT_TRUE(environment->close());
        // Closing the environment also takes the add-in's main window away.
        EXPECT_EQ(MainWindow(), nullptr);
    }
    const auto written = SampleFiles();
    for (const QString& file : kUserFiles)
        EXPECT_EQ(written.value(file), before.value(file)) << file.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("modVexlane.bas")));

    // The second session starts from the saved files; a further Update Project and save must leave
    // every file as the first run wrote it.
    auto environment = StartEnvironment();
    ASSERT_TRUE(environment);
    EXPECT_EQ(SupportModules(*environment), 1);
    QWidget* window = OpenAddIn(*environment);
    ASSERT_NE(window, nullptr);
    Action(window, QStringLiteral("&Update Project"))->trigger();
    ASSERT_TRUE(environment->saveProject());
    EXPECT_EQ(SupportModules(*environment), 1);
    EXPECT_EQ(SampleFiles(), written) << "a second run adds nothing";
}

TEST_F(WindowRoadTest, AStatusSwitchedInTheMemberListsReachesTheFile) {
    // The golden classes are copied in and listed in the project by inserting their lines after
    // the CCustomer line; if that line is not found, the replace does nothing and the project
    // lists neither class.
    for (const char* name : {"CPerson.cls", "KLPeople.cls"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VX_SOURCE_DIR "/tests/golden/classes/") + QLatin1String(name),
                                SamplePath(QLatin1String(name))));
    QByteArray project = ReadBytes(Sample());
    project.replace(
        "Class=CCustomer; CCustomer.cls\r\n",
        "Class=CCustomer; CCustomer.cls\r\nClass=CPerson; CPerson.cls\r\nClass=KLPeople; KLPeople.cls\r\n");
    vexlanetest::WriteBytes(Sample(), project);
    RegisterAndEnable();
    // The leading CR LF makes the text match only a declaration at the start of a line.
    const QByteArray getter = "\r\nPublic Property Get Nickname(";
    ASSERT_TRUE(ReadBytes(SamplePath(QStringLiteral("KLPeople.cls"))).contains(getter));

    auto environment = StartEnvironment();
    ASSERT_TRUE(environment);
    QWidget* window = OpenAddIn(*environment);
    ASSERT_NE(window, nullptr);
    ClickNode(window->findChild<QTreeWidget*>(QStringLiteral("TreeView1")), QStringLiteral("KLPeople"));
    // The first of the member lists, which shows the keyed list's Nickname row.
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("ListView1_0"));
    ASSERT_NE(list, nullptr);
    const auto rows = list->findItems(QStringLiteral("Nickname"), Qt::MatchExactly, 1);
    ASSERT_EQ(rows.size(), 1);
    // After a single click on the row, its status reads UnCheck.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows.first()).center());
    EXPECT_EQ(rows.first()->data(0, Qt::UserRole).toString(), QStringLiteral("UnCheck"));
    widgettest::SaveShot(window, QStringLiteral("frmMain_keyed_list"));
    boxes->clear();
    Action(window, QStringLiteral("&Update Project"))->trigger();
    ASSERT_TRUE(environment->saveProject());
    const QByteArray text = ReadBytes(SamplePath(QStringLiteral("KLPeople.cls")));
    // After the update and save, the getter declaration is gone from the file while the name
    // Nickname still occurs in it.
    EXPECT_FALSE(text.contains(getter));
    EXPECT_TRUE(text.contains("Nickname"));
}

} // namespace
