#include "platform/vbenv/Startup.h"

#include "platform/ide/VBE.h"
#include "platform/vbenv/CodePage.h"
#include "platform/vbenv/Options.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

namespace vbenv {

namespace {

// How long the start waits for the window to reach the screen before it opens the project anyway.
constexpr int kDrawingWaitMs = 3000;

// Shown, and drawn, before the project is opened: the open may wait for another program's lock
// without handling events, and its wait is told in the status bar, which no one sees otherwise. On a
// display with a window manager the window is exposed only once the manager has framed it, some
// passes of the event loop after it is shown, and until then nothing drawn in it reaches the screen;
// the user's input waits meanwhile.
void showDrawn(QWidget& window) {
    window.show();
    const QDeadlineTimer deadline(kDrawingWaitMs);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (window.windowHandle()->isExposed() || deadline.hasExpired())
            loop.quit();
    });
    poll.start(10);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    window.repaint();
}

} // namespace

std::unique_ptr<MainWindow> Start(const QStringList& arguments, QString* error) {
    const auto options = ParseOptions(arguments, error);
    if (!options)
        return nullptr;
    if (options->codePage && !ApplyCodePage(*options->codePage, error))
        return nullptr;
    auto vbe = VBIDE::VBE::Create();
    if (options->vb5)
        vbe->setVersion(QStringLiteral("5.00"));
    auto window = std::make_unique<MainWindow>(vbe);
    showDrawn(*window);
    if (!options->project.isEmpty())
        window->openProject(options->project);
    window->AddIns().ConnectAtStartup();
    window->AddIns().StartupComplete();
    return window;
}

} // namespace vbenv
