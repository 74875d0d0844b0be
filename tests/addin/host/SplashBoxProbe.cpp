// The main window loaded on a project on the display it runs on, with Qt's own boxes, as a user meets
// it: for the test of the box shown for a class the add-in did not make. Once that box is up, the
// screen is grabbed until the box shows on it as the box draws itself (or five seconds pass), saved as
// the picture named, and the box is answered. Exits 0 when the box was seen whole above the splash
// while the splash was up, and the splash was gone at the end of the load; otherwise 1, with what was
// seen on standard error. Arguments: the project file, the picture's path.
#include "addin/common/frmSplash.h"
#include "addin/generators/VXGeneratorFactory.h"
#include "addin/host/frmMain.h"
#include "platform/forms/QtDialogServices.h"
#include "platform/ide/VBIDE.h"
#include "tests/support/AddInProcessState.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace {

bool SplashShown() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<frmSplash*>(widget) && widget->isVisible())
            return true;
    }
    return false;
}

// The share of the pixels the box draws in other colours than its background that the screen shows
// in those colours where the box is.
double ShareOnScreen(QMessageBox& box, const QImage& screen) {
    const QImage drawn = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = box.mapToGlobal(QPoint(0, 0));
    const QRgb background = box.palette().color(QPalette::Window).rgb();
    qsizetype own = 0;
    qsizetype shown = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb pixel = drawn.pixel(x, y);
            if (pixel == background)
                continue;
            ++own;
            const QPoint on = at + QPoint(x, y);
            shown += screen.rect().contains(on) && screen.pixel(on) == pixel;
        }
    }
    return own > 0 ? double(shown) / double(own) : 0.0;
}

struct Seen {
    bool box = false;
    bool splashWithBox = false;
    double share = 0;
};

// The box on the screen as a user sees it, looked at on every tick of the poll once it is up until the
// window manager has placed, stacked and painted it, or the time is out; then it is answered.
class BoxWatch {
public:
    explicit BoxWatch(QString png) : png_(std::move(png)) {
        poll_.setInterval(50);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Look(); });
        poll_.start();
    }

    Seen seen;

private:
    void Look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (!seen.box) {
            seen.box = true;
            seen.splashWithBox = SplashShown();
            deadline_.setRemainingTime(5000);
            settled_.setRemainingTime(1000);
        }
        if (!settled_.hasExpired())
            return;
        const QImage screen =
            QApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        seen.share = ShareOnScreen(*box, screen);
        if (seen.share < 0.95 && !deadline_.hasExpired())
            return;
        poll_.stop();
        screen.save(png_);
        box->button(QMessageBox::Ok)->click();
    }

    QString png_;
    QTimer poll_;
    QDeadlineTimer deadline_;
    QDeadlineTimer settled_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const QString project = QString::fromLocal8Bit(argv[1]);
    const QString png = QString::fromLocal8Bit(argv[2]);
    testsupport::AddInProcessState state{{.registerGenerators = VXGeneratorFactory::Register,
                                          .boxes = std::make_shared<vb::forms::QtMessageBoxService>()}};
    const auto vbe = VBIDE::VBE::Create();
    QString error;
    const auto opened = vbe->OpenProject(project, &error);
    if (!opened) {
        std::fprintf(stderr, "the project did not open: %s\n", qPrintable(error));
        return 2;
    }
    // The environment's window, active as the user opens the add-in from it.
    QMainWindow environment;
    environment.setWindowTitle(QStringLiteral("vbenv"));
    environment.resize(800, 600);
    environment.show();
    environment.activateWindow();
    // Where the window manager gives it no focus the probe goes on: what it looks at is the stacking.
    (void)QTest::qWaitForWindowActive(&environment);
    BoxWatch watch(png);
    frmMain window;
    window.VBInstance = vbe;
    window.show();
    const bool splashGone = !SplashShown();
    std::fprintf(stderr, "box shown: %d, the splash up with it: %d, %.0f%% of the box on the screen, "
                         "the splash gone after the load: %d (screen in %s)\n",
                 watch.seen.box, watch.seen.splashWithBox, watch.seen.share * 100, splashGone, qPrintable(png));
    const Seen& seen = watch.seen;
    return seen.box && seen.splashWithBox && seen.share >= 0.95 && splashGone ? 0 : 1;
}
