#include "platform/forms/MachineServices.h"
#include "platform/ide/LineArena.h"
#include "platform/vbenv/Startup.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // The environment opens and closes projects all day: a reopen finds the memory of the last one.
    VBIDE::KeepFreedBlocksAtEachOpen();
    QApplication application(argc, argv);
    // Boxes for the user, or answered from the machine folder when a test prepared answers there.
    vb::forms::InstallMachineServices();
    QString error;
    const auto window = vbenv::Start(application.arguments().mid(1), &error);
    if (!window) {
        std::fprintf(stderr, "vbenv: %s\nUsage: vbenv [--vb5] [--codepage N] [project.vbp]\n",
                     qPrintable(error));
        return 1;
    }
    return application.exec();
}
