#pragma once
// A virtual X server with a window manager, for the tests of what a user sees on a display. The test
// programs themselves run offscreen; what runs on the display is a program they start with its
// environment.
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

#include <utility>

namespace testsupport {

// A virtual X server with a window manager that frames windows, as on a user's display, for as long
// as the object lives: matchbox, or the one named. Its root is black, as a window shown but not
// painted is inside. `missing` names the programs the machine lacks for it, `failure` what went wrong
// in starting them. The screen probe (tests/platform/vbenv/ScreenProbe.cpp) looks at the display from
// a program of its own on it.
class VirtualDisplay {
public:
    explicit VirtualDisplay(QString screenProbe,
                            const QString& windowManager = QStringLiteral("matchbox-window-manager"))
        : screenProbe_(std::move(screenProbe)) {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString manager = QStandardPaths::findExecutable(windowManager);
        if (server.isEmpty() || manager.isEmpty()) {
            missing = QStringLiteral("needs Xvfb and ") + windowManager +
                      QStringLiteral(", which scripts/setup.sh installs");
            return;
        }
        // The server writes the number of a free display when it takes connections.
        server_.start(server, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-br"),
                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        const QDeadlineTimer deadline(10000);
        while (!server_.canReadLine() && server_.waitForReadyRead(int(deadline.remainingTime()))) {
        }
        const QString number = QString::fromLatin1(server_.readLine()).trimmed();
        if (number.isEmpty()) {
            failure = QStringLiteral("Xvfb did not start: ") +
                      QString::fromLocal8Bit(server_.readAllStandardError());
            return;
        }
        environment_.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + number);
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        manager_.setProcessEnvironment(environment_);
        manager_.start(manager, {});
        if (const QString problem = probe(QStringLiteral("--framed")); !problem.isEmpty())
            failure = QFileInfo(manager).fileName() + QStringLiteral(" frames no window: ") + problem;
    }
    ~VirtualDisplay() {
        for (QProcess* process : {&manager_, &server_}) {
            process->kill();
            process->waitForFinished();
        }
    }

    QString missing;
    QString failure;

    // For a program to run on the display.
    QProcessEnvironment environment() const { return environment_; }

    // The whole screen as a user sees it, saved as `png` too.
    QImage grab(const QString& png) const { return probe(png).isEmpty() ? QImage(png) : QImage(); }

private:
    // What went wrong, if anything, in a look at the display from a program of its own on it.
    QString probe(const QString& argument) const {
        QProcess probe;
        // A sanitizing build would fail the look for the memory the display's D-Bus library keeps to
        // the end, not this project's.
        QProcessEnvironment environment = environment_;
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                               QStringLiteral(":detect_leaks=0"));
        probe.setProcessEnvironment(environment);
        probe.start(screenProbe_, {argument});
        if (probe.waitForFinished(15000) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return QString();
        return QString::fromLocal8Bit(probe.readAllStandardError()) + QStringLiteral(" (exit ") +
               QString::number(probe.exitCode()) + QLatin1Char(')');
    }

    QString screenProbe_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
    QProcess server_;
    QProcess manager_;
};

} // namespace testsupport
