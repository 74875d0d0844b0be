/*
 * Tests what frmRegister does when Run is pressed in its chooser. The tests cover which program it
 * starts and with which arguments, what it writes to the add-in list, whether it closes, and which
 * box it shows. The fake utility records each start in FakeRuns.txt, where runs() reads it back.
 * FakeExitCode.txt and FakeHold set how the utility ends and how long it waits. Other tests check
 * the busy state while the child runs, add-in lists that cannot be written (one is run in a child
 * process under a file-size limit), and the window's layout.
 */
#include "RegisterTestSupport.h"

#include "platform/forms/Twips.h"
#include "tests/support/ChildProcess.h"

namespace {

using modRegVexlane::kRegister;
using modRegVexlane::kUnregister;
using registertest::eventually;
using registertest::Leave;
using registertest::RegisterTest;
using registertest::writeBytes;
using vb::forms::Twips::ToPixels;

const QByteArray kListBefore = "; the environment's add-ins\r\n[Add-Ins32]\r\nOther.Connect=1\r\n";

// Each row: the button and chosen file, how the fake utility ends, then what the child received
// (program first; nothing when nothing started), the add-in list after, whether the tool closed, and
// the start of the box shown (nothing when none).
TEST_F(RegisterTest, WhatARunStartsWritesAndShows) {
    const QString fake = QStringLiteral(VX_FAKE_UTILITY);
    // The fake is copied as Server.exe into a folder named x.dll.d, so the kind of file comes from
    // the name's own extension and not from ".dll" earlier in the path; it is started directly
    // with /regserver or /unregserver.
    const QString server = chosen(QStringLiteral("x.dll.d/Server.exe"));
    QDir().mkpath(QFileInfo(server).absolutePath());
    ASSERT_TRUE(QFile::copy(fake, server));
    const QString ocx = chosen(QStringLiteral("LABELS.OCX"));
    const QString library = chosen(QStringLiteral("lib.dll"));
    // Blanks, quotes, a semicolon, $(x), a backquote and an ampersand must reach the utility as
    // one unchanged argument, with nothing expanded or split.
    const QString awkward = chosen(QStringLiteral("my \"new\" lib's; $(x) `y` & z.dll"));
    // No extension at all: nothing is started, no box is shown, the list is left alone and the
    // window stays.
    const QString plain = chosen(QStringLiteral("x.dll.d/Server"));
    // Never created, so starting it fails; the box text goes on after "(" with the system's
    // reason, hence the startsWith check below.
    const QString missingUtility = chosen(QStringLiteral("no-such-utility"));
    const QByteArray enabled = kListBefore + "Vexlane.Connect=1\r\n";
    const QByteArray disabled = kListBefore + "Vexlane.Connect=0\r\n";

    struct Case {
        const char* name;
        int16_t Index;
        QString file;
        const char* exitCode; // nothing: the fake exits with 0
        QString utility;      // nothing: the fake
        QStringList received;
        QByteArray listAfter;
        bool closed;
        QString message;
    };
    const Case cases[] = {
        {"a name ending in .OCX", kRegister, ocx, nullptr, {}, {fake, "/s", ocx}, enabled, true, {}},
        {"a library unregistered",
         kUnregister,
         library,
         nullptr,
         {},
         {fake, "/u", library},
         disabled,
         true,
         {}},
        {"an .exe in a .dll folder registers itself",
         kRegister,
         server,
         nullptr,
         {},
         {server, "/regserver"},
         enabled,
         true,
         {}},
        {"and unregisters itself",
         kUnregister,
         server,
         nullptr,
         {},
         {server, "/unregserver"},
         disabled,
         true,
         {}},
        {"no extension, Register", kRegister, plain, nullptr, {}, {}, kListBefore, false, {}},
        {"no extension, Unregister", kUnregister, plain, nullptr, {}, {}, kListBefore, false, {}},
        {"blanks, quotes, ';' and '$(x)' arrive as one argument",
         kRegister,
         awkward,
         nullptr,
         {},
         {fake, "/s", awkward},
         enabled,
         true,
         {}},
        {"exit code 3",
         kRegister,
         library,
         "3",
         {},
         {fake, "/s", library},
         kListBefore,
         false,
         QStringLiteral("Registering \"%1\" failed: \"%2\" ended with the exit code 3.").arg(library, fake)},
        {"a crash",
         kUnregister,
         library,
         "crash",
         {},
         {fake, "/u", library},
         kListBefore,
         false,
         QStringLiteral("Unregistering \"%1\" failed: \"%2\" ended abnormally.").arg(library, fake)},
        {"a missing utility",
         kRegister,
         library,
         nullptr,
         missingUtility,
         {},
         kListBefore,
         false,
         QStringLiteral("Registering \"%1\" failed: \"%2\" could not be started (")
             .arg(library, missingUtility)},
    };
    // Each case starts from the same list and removes the fake's record and exit code, so runs()
    // sees only this case's start and the fake exits with 0 unless the case sets a code.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(vb::com::AddInList::FileName(), kListBefore);
        QFile::remove(inMachine(QStringLiteral("FakeRuns.txt")));
        QFile::remove(inMachine(QStringLiteral("FakeExitCode.txt")));
        if (c.exitCode)
            writeBytes(inMachine(QStringLiteral("FakeExitCode.txt")), c.exitCode);
        useUtility(c.utility.isEmpty() ? fake : c.utility);
        boxes->clear();

        frmRegister form;
        form.show();
        press(form, c.Index, c.file);
        // The run ends asynchronously; the checks start only once the form is no longer busy.
        ASSERT_TRUE(eventually([&] { return !form.Busy(); }));

        const auto started = runs();
        // An empty received list means no child may have been started at all.
        if (c.received.isEmpty()) {
            EXPECT_TRUE(started.empty());
        } else {
            ASSERT_EQ(started.size(), 1u);
            EXPECT_EQ(started[0], c.received);
        }
        EXPECT_EQ(addInList(), c.listAfter);
        // Closing means both hidden and unloaded; a case that stays must be neither.
        EXPECT_EQ(!form.isVisible(), c.closed);
        EXPECT_EQ(!form.IsLoaded(), c.closed);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(boxes->shown().empty());
        } else {
            ASSERT_EQ(boxes->shown().size(), 1u);
            const auto& box = boxes->shown()[0];
            EXPECT_TRUE(box.Prompt.startsWith(c.message)) << box.Prompt.toStdString();
            EXPECT_EQ(box.Buttons, vb::vbCritical);
            EXPECT_EQ(box.Title, QStringLiteral("RegVexlane"));
            // After a failure both buttons are enabled again, so the user can retry.
            EXPECT_TRUE(form.Command1[0]->isEnabled() && form.Command1[1]->isEnabled());
        }
    }
}

TEST_F(RegisterTest, WhileTheChildRunsTheButtonsAreDisabledAndTheWindowStays) {
    // While FakeHold exists, the fake waits (up to 60 seconds) after recording its start, which
    // keeps the form busy.
    writeBytes(inMachine(QStringLiteral("FakeHold")), "");
    frmRegister form;
    form.show();
    press(form, kRegister, chosen(QStringLiteral("lib.dll")));
    // One recorded run means the child has started and is now waiting on FakeHold.
    ASSERT_TRUE(eventually([&] { return runs().size() == 1; }));

    EXPECT_TRUE(form.Busy());
    EXPECT_FALSE(form.Command1[0]->isEnabled());
    EXPECT_FALSE(form.Command1[1]->isEnabled());
    widgettest::SaveShot(&form, QStringLiteral("frmRegister_busy"));
    // Both a real mouse click and click() are tried on each disabled button, and neither may open
    // a chooser.
    for (QPushButton* button : form.Command1) {
        QTest::mouseClick(button, Qt::LeftButton);
        button->click();
        EXPECT_FALSE(form.Chooser());
    }
    // Closing is refused while the child runs.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    QTest::qWait(100);
    EXPECT_TRUE(form.Busy());
    // The list is written only after the child ends.
    EXPECT_TRUE(addInList().isEmpty());

    // Without FakeHold the fake goes on, and with no FakeExitCode.txt it exits with 0, so the
    // registration succeeds.
    QFile::remove(inMachine(QStringLiteral("FakeHold")));
    ASSERT_TRUE(eventually([&] { return !form.Busy(); }));
    EXPECT_EQ(runs().size(), 1u);
    // The list was empty here, so it ends up holding just the section header and the new entry.
    EXPECT_EQ(addInList(), QByteArray("[Add-Ins32]\r\nVexlane.Connect=1\r\n"));
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(RegisterTest, AListThatCannotBeWrittenIsReportedAndTheWindowStays) {
    // A folder at the list's path makes the list unwritable while the utility itself still
    // succeeds.
    QDir().mkpath(vb::com::AddInList::FileName());
    frmRegister form;
    form.show();
    press(form, kUnregister, chosen(QStringLiteral("lib.dll")));
    ASSERT_TRUE(eventually([&] { return !form.Busy(); }));
    // The utility did run; only writing the list failed.
    EXPECT_EQ(runs().size(), 1u);
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_TRUE(boxes->shown()[0].Prompt.startsWith(
        QStringLiteral("\"%1\" was unregistered, but the add-in list could not be written: ")
            .arg(chosen(QStringLiteral("lib.dll")))));
}

// On a full disk (a file-size limit below the list's new size, in a child) the list keeps every
// byte, and the box says the list could not be written, with the system's reason.
TEST_F(RegisterTest, AListThatCannotBeWrittenWholeKeepsItsEntriesAndIsReported) {
    QByteArray list = kListBefore;
    // The 100 extra lines bring the list to about 1950 bytes, well over the child's limit of 1024.
    for (int i = 1; i <= 100; ++i)
        list += "Other" + QByteArray::number(i) + ".Connect=0\r\n";
    writeBytes(vb::com::AddInList::FileName(), list);
    // The form runs in a child under the limit; its result comes back as an optional, and the
    // parent checks the prompt and the list on disk.
    const auto prompt = childprocess::RunWithFileSizeLimit(1024, [&] {
        frmRegister form;
        form.show();
        press(form, kRegister, chosen(QStringLiteral("lib.dll")));
        // A failure returns a marker text that no expected prompt starts with, so the check below
        // fails and prints it.
        if (!eventually([&] { return !form.Busy(); }) || !form.isVisible() || boxes->shown().size() != 1)
            return QByteArray("no box, or the window closed");
        return boxes->shown()[0].Prompt.toUtf8();
    });
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(
        prompt->startsWith(QStringLiteral("\"%1\" was registered, but the add-in list could not be written: ")
                               .arg(chosen(QStringLiteral("lib.dll")))
                               .toUtf8()))
        << prompt->toStdString();
    // "File too large" is the system's message for the error that a write past the file-size limit
    // gets.
    EXPECT_TRUE(prompt->contains("File too large")) << prompt->toStdString();
    EXPECT_EQ(addInList(), list);
}

TEST_F(RegisterTest, TheWindowAsLaidOut) {
    frmRegister form;
    // Shown without an owner it is a window of its own, which is still of the utility kind.
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool)) << "no task-bar button";
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(form.size(), QSize(494, 461));
    // The whole frame, title bar included, is centred on the screen's available area.
    EXPECT_EQ(form.frameGeometry().center(), form.screen()->availableGeometry().center());
    EXPECT_EQ(form.Command1[0]->text(), QStringLiteral("Register Vexlane"));
    EXPECT_EQ(form.Command1[1]->text(), QStringLiteral("Unregister Vexlane"));
    EXPECT_EQ(form.Command1[0]->geometry(), ToPixels(1200, 6480, 2175, 375));
    EXPECT_EQ(form.Command1[1]->geometry(), ToPixels(4058, 6480, 2175, 375));
    EXPECT_EQ(form.fraMainFrame->geometry(), ToPixels(0, 0, 7380, 6375));
    EXPECT_EQ(form.lblVersion->text(), QStringLiteral("Version 1.0.0"));
    EXPECT_EQ(form.lblProductName->text(), QStringLiteral("RegVexlane"));
    EXPECT_EQ(form.lblCompanyProduct->text(), QStringLiteral("Add-In for VB5/6"));
    EXPECT_EQ(form.lblPlatform->text(), QStringLiteral("Windows NT/95/98"));
    EXPECT_FALSE(form.Label2->text().isEmpty());
    // Sixteenths of 6615 twips: 413.4375, so 413.
    EXPECT_EQ(form.ProgressBar1->geometry(), ToPixels(0, 0, 4 * 413, 255));
    // Label3 starts at the fifth sixteenth, one sixteenth past the end of the progress bar, and is
    // ten sixteenths wide.
    EXPECT_EQ(form.Label3->geometry(), ToPixels(5 * 413, 0, 10 * 413, 255));
    EXPECT_TRUE(form.Label3->text().isEmpty());
    EXPECT_TRUE(form.Picture1->isHidden());
    widgettest::SaveShot(&form, QStringLiteral("frmRegister"));
}

} // namespace
