// A look at the display it runs on, for the test of the window on a virtual X server, which runs
// offscreen itself. `--framed` waits up to ten seconds for a window manager to frame a window of its
// own, so that the test's window is framed as on a user's display; a file name saves a picture of
// the whole screen there, every window on it as a user sees it.
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace {

bool framed() {
    QWindow window;
    window.resize(100, 100);
    window.show();
    const QDeadlineTimer deadline(10000);
    while (window.frameMargins().isNull() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return !window.frameMargins().isNull();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 2)
        return 2;
    const QString argument = QString::fromLocal8Bit(argv[1]);
    if (argument == QLatin1String("--framed"))
        return framed() ? 0 : 1;
    return QGuiApplication::primaryScreen()->grabWindow(0).save(argument) ? 0 : 1;
}
