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

// A window manager that is still starting may drop the request to map a window made meanwhile, which
// then stays unmapped and is never framed; the window is shown again each second until it is.
bool framed() {
    QWindow window;
    window.resize(100, 100);
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        window.show();
        const QDeadlineTimer shown(1000);
        while (window.frameMargins().isNull() && !shown.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        if (!window.frameMargins().isNull())
            return true;
        window.hide();
    }
    return false;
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
