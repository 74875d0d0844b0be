/*
 * Tests the machine services, which answer message boxes, input boxes and common dialogs from
 * files in the machine folder's Boxes directory instead of showing them. Answers.txt gives one
 * line per box in call order and loses each line it gives, each box shown is appended to
 * Shown.txt, and a file named Unattended makes boxes take their defaults.
 */
#include "platform/forms/MachineServices.h"

#include "platform/runtime/App.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/WidgetTest.h"

#include <QFile>

namespace {

using namespace vb::forms;

class MachineServicesTest : public widgettest::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        QDir(machine.path()).mkpath(QStringLiteral("Boxes"));
        InstallMachineServices();
    }
    // The services and the app title are global settings, so they are reset before the next test.
    void TearDown() override {
        vb::SetMessageBoxService(nullptr);
        SetCommonDialogService(nullptr);
        vb::App::SetTitle(QString());
        MachineTest::TearDown();
    }
    void write(const QString& name, const QByteArray& content) {
        QFile file(machine.path() + QStringLiteral("/Boxes/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray read(const QString& name) {
        QFile file(machine.path() + QStringLiteral("/Boxes/") + name);
        // A missing file reads as empty, so a used-up file and an absent one compare alike.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(MachineServicesTest, AnswersComeFromTheMachineFolderInOrderThenDefaults) {
    // Lines are taken in call order: 7 answers the MsgBox, then the caption, a path, an empty line
    // that cancels the second Open, 255 for the colour, and a font line ending in 16711680, which
    // is 0xFF0000.
    write(QStringLiteral("Answers.txt"),
          "7\nMy caption\n/tmp/Vexlane.dll\n\n255\nArial;12;1;0;0;0;16711680\n");
    vb::App::SetTitle(QStringLiteral("Vexlane Code Generator"));
    EXPECT_EQ(vb::MsgBox(QStringLiteral("Update?\r\nNow"), vb::vbYesNoCancel), vb::vbNo);
    EXPECT_EQ(vb::InputBox(QStringLiteral("Insert a new caption"), QStringLiteral("Customize Caption")),
              QStringLiteral("My caption"));
    EXPECT_EQ(CommonDialogs().ShowOpen(QString(), QStringLiteral("*.dll|*.dll"), 1),
              QStringLiteral("/tmp/Vexlane.dll"));
    EXPECT_EQ(CommonDialogs().ShowOpen(QString(), QStringLiteral("*.dll|*.dll"), 1), std::nullopt);
    EXPECT_EQ(CommonDialogs().ShowColor(0), 255);
    const auto font = CommonDialogs().ShowFont(FontChoice{});
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Font.Name(), QStringLiteral("Arial"));
    EXPECT_TRUE(font->Font.Bold());
    EXPECT_EQ(font->Color, 0xFF0000);
    // The answers are used up: defaults and Cancel.
    EXPECT_EQ(vb::MsgBox(QStringLiteral("Again?"), vb::vbYesNo | vb::vbDefaultButton2), vb::vbNo);
    EXPECT_EQ(CommonDialogs().ShowColor(0), std::nullopt);
    EXPECT_EQ(read(QStringLiteral("Answers.txt")), QByteArray());
    // Each shown box is one line of kind, a number, title and prompt; the prompt's CRLF is written
    // as backslash-n so a box stays on one line.
    EXPECT_TRUE(read(QStringLiteral("Shown.txt"))
                    .startsWith("MsgBox|3|Vexlane Code Generator|Update?\\nNow\n"
                                "InputBox|0|Customize Caption|Insert a new caption\n"));
}

// An answer that could not be removed from the file (a file-size limit below the rest of the
// answers, in a child) is not given: the box takes its default, and the file keeps every answer.
TEST_F(MachineServicesTest, AnAnswerThatCannotBeTakenOutIsNotGiven) {
    QByteArray answers = "6\n";
    for (int i = 0; i < 300; ++i)
        answers += "answer " + QByteArray::number(i) + "\n";
    write(QStringLiteral("Answers.txt"), answers);
    // The box runs in a child under a 1024-byte file-size limit, and its result must come back;
    // the answer 6 is not given, only the default, No.
    const auto given = childprocess::RunWithFileSizeLimit(1024, [] {
        return QByteArray::number(vb::MsgBox(QStringLiteral("Save?"), vb::vbYesNo | vb::vbDefaultButton2));
    });
    ASSERT_TRUE(given);
    EXPECT_EQ(*given, QByteArray::number(vb::vbNo));
    EXPECT_EQ(read(QStringLiteral("Answers.txt")), answers);
}

TEST_F(MachineServicesTest, UnattendedMachinesTakeTheDefaults) {
    write(QStringLiteral("Unattended"), "");
    // The third default button of Yes/No/Cancel gives Cancel, InputBox returns its default text
    // and the font dialog cancels; no app title is set, so the title field is empty.
    EXPECT_EQ(vb::MsgBox(QStringLiteral("Save?"), vb::vbYesNoCancel | vb::vbDefaultButton3), vb::vbCancel);
    EXPECT_EQ(vb::InputBox(QStringLiteral("Name?"), QString(), QStringLiteral("Class1")),
              QStringLiteral("Class1"));
    EXPECT_EQ(CommonDialogs().ShowFont(FontChoice{}), std::nullopt);
    EXPECT_TRUE(read(QStringLiteral("Shown.txt")).startsWith("MsgBox|515||Save?\n"));
}

TEST(CommonDialogs, ScriptedAnswersThenCancel) {
    // Queued answers are handed out per dialog kind in order; a queued nullopt or an empty queue
    // gives Cancel.
    auto dialogs = std::make_shared<ScriptedCommonDialogService>();
    SetCommonDialogService(dialogs);
    dialogs->QueueOpen(QStringLiteral("/x/a.exe"));
    dialogs->QueueColor(std::nullopt);
    EXPECT_EQ(CommonDialogs().ShowOpen(QStringLiteral("Open"), QStringLiteral("All Files(*.*)|*.*"), 1),
              QStringLiteral("/x/a.exe"));
    EXPECT_EQ(CommonDialogs().ShowColor(5), std::nullopt);
    EXPECT_EQ(CommonDialogs().ShowOpen(QString(), QString(), 1), std::nullopt);
    // shown() records every request, cancelled or not, with its filter.
    ASSERT_EQ(dialogs->shown().size(), 3u);
    EXPECT_EQ(dialogs->shown()[0].Filter, QStringLiteral("All Files(*.*)|*.*"));
    SetCommonDialogService(nullptr);
}

} // namespace
