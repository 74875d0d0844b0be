#include "platform/vbenv/Startup.h"

#include "platform/ide/VBE.h"
#include "platform/vbenv/CodePage.h"
#include "platform/vbenv/Options.h"

#include <QCoreApplication>

namespace vbenv {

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
    // Shown, and drawn, before the project is opened: the open may wait for another program's lock
    // without handling events, and its wait is told in the status bar, which no one sees otherwise.
    window->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!options->project.isEmpty())
        window->openProject(options->project);
    window->AddIns().ConnectAtStartup();
    window->AddIns().StartupComplete();
    return window;
}

} // namespace vbenv
