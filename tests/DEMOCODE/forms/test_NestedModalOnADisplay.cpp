// A modal window opened from a program's main window, on a display whose window manager is the one the
// tests start: painted, and taking the keys a keyboard sends to the window with the focus, while the
// main window it was opened from stays shown without an owner. And that main window, of the
// registration tool, still within the reach of a window manager's task switcher.
#include "tests/support/VirtualDisplay.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(NestedModalOnADisplay, IsPaintedAndTakesKeys) {
#ifndef VX_NESTED_MODAL_PROBE_PROGRAM
    GTEST_SKIP() << "built without the registration tool or the screen probe";
#else
    testsupport::VirtualDisplay display(QStringLiteral(VX_SCREEN_PROBE_PROGRAM));
    if (!display.missing.isEmpty())
        GTEST_SKIP() << display.missing.toStdString();
    ASSERT_TRUE(display.failure.isEmpty()) << display.failure.toStdString();
    QTemporaryDir machine;
    ASSERT_TRUE(machine.isValid());
    // The registration tool's Browse from its chooser, and the demonstration's first demonstration.
    for (const char* program : {"register", "demo"}) {
        SCOPED_TRACE(program);
        QProcess probe;
        QProcessEnvironment environment = display.environment();
        environment.insert(QStringLiteral("VX_MACHINE"), machine.path());
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(VX_NESTED_MODAL_PROBE_PROGRAM), {QString::fromLatin1(program)});
        // A window manager that hands the focus back to the main window keeps the probe's loop busy
        // relaying it, so that the probe may not get to end by itself.
        if (!probe.waitForFinished(30000)) {
            probe.kill();
            probe.waitForFinished();
            ADD_FAILURE() << "the nested window took no key and the probe did not end";
            continue;
        }
        const QString seen = QString::fromLocal8Bit(probe.readAllStandardError());
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << seen.toStdString();
        EXPECT_EQ(probe.exitCode(), 0) << seen.toStdString();
    }
#endif
}

// Behind another program's window, the main window is brought back by Alt+Tab, at its form's size.
TEST(MainWindowOnADisplay, ComesBackByTheTaskSwitcher) {
#ifndef VX_TASK_SWITCH_PROBE_PROGRAM
    GTEST_SKIP() << "built without the registration tool or the screen probe";
#else
    testsupport::VirtualDisplay display(QStringLiteral(VX_SCREEN_PROBE_PROGRAM), QStringLiteral("openbox"));
    if (!display.missing.isEmpty())
        GTEST_SKIP() << display.missing.toStdString();
    ASSERT_TRUE(display.failure.isEmpty()) << display.failure.toStdString();
    QTemporaryDir machine;
    ASSERT_TRUE(machine.isValid());
    QProcess probe;
    QProcessEnvironment environment = display.environment();
    environment.insert(QStringLiteral("VX_MACHINE"), machine.path());
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(VX_TASK_SWITCH_PROBE_PROGRAM),
                {QCoreApplication::applicationDirPath() +
                 QStringLiteral("/register-not-brought-back-by-alt-tab.png")});
    ASSERT_TRUE(probe.waitForFinished(30000)) << "the probe did not end";
    const QString seen = QString::fromLocal8Bit(probe.readAllStandardError());
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << seen.toStdString();
    EXPECT_EQ(probe.exitCode(), 0) << seen.toStdString();
#endif
}

} // namespace
