#include "REGISTER/frmRegister.h"
#include "REGISTER/modRegVexlane.h"
#include "platform/forms/MachineServices.h"
#include "platform/runtime/App.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    vb::App::SetTitle(QString::fromLatin1(modRegVexlane::kTitle));
    vb::forms::InstallMachineServices();
    frmRegister form;
    // A tool window leaves the task bar alone, and would not end the program when it closes.
    form.setAttribute(Qt::WA_QuitOnClose);
    form.show();
    return application.exec();
}
