/*
 * Sets up the Qt application, its title, the platform's font substitutions and machine services,
 * then hands control to modStartUp::Main.
 */
#include "DEMOCODE/forms/modStartUp.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/MachineServices.h"
#include "platform/runtime/App.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    vb::App::SetTitle(QStringLiteral("VXDemo"));
    vb::forms::InstallFontSubstitutions();
    vb::forms::InstallMachineServices();
    modStartUp::Main();
    return 0;
}
