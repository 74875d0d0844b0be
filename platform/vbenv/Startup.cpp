#include "platform/vbenv/Startup.h"

#include "platform/ide/VBE.h"
#include "platform/vbenv/CodePage.h"
#include "platform/vbenv/Options.h"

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
    if (!options->project.isEmpty())
        window->openProject(options->project);
    window->AddIns().ConnectAtStartup();
    window->show();
    window->AddIns().StartupComplete();
    return window;
}

} // namespace vbenv
