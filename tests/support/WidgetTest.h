#pragma once
// What the window tests share: one QApplication for the test program (made before the first test,
// on the platform CTest names, offscreen), a simulated machine folder of each test's own, and
// screenshots saved beside the test program for review (never in the source tree).
#include "platform/forms/Beep.h"
#include "tests/support/QStringPrinting.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace widgettest {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "widget-tests";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override { delete app_; }

private:
    QApplication* app_ = nullptr;
};

inline ::testing::Environment* const kApplication =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// A test with a machine folder of its own and a beep counter.
class MachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("VX_MACHINE", machine.path().toLocal8Bit());
        vb::forms::SetBeepHook([this] { ++beeps; });
    }
    void TearDown() override {
        vb::forms::SetBeepHook(nullptr);
        qunsetenv("VX_MACHINE");
    }

    QTemporaryDir machine;
    int beeps = 0;
};

// The window as it looks, as <test program folder>/shots/<name>.png.
inline QString SaveShot(QWidget* window, const QString& name) {
    const QString folder = QApplication::applicationDirPath() + QStringLiteral("/shots");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    window->grab().save(path);
    return path;
}

} // namespace widgettest
