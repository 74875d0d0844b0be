#pragma once
// The simulated machine: one folder that holds what a Windows machine keeps outside a program (the
// class registry, the add-in list file, application settings, printed pages). Every test runs in a
// folder of its own by setting VX_MACHINE, so nothing reaches the user's own machine folder.
#include <QString>

namespace vb::Machine {

// The folder named by VX_MACHINE, or "machine" under the user's data location when it is not set.
// The folder is made when it does not exist yet; it is read again on every call, so a test may point
// it elsewhere between calls.
QString Folder();

// A file or folder inside the machine folder ("Registry/classes.ini" and the like).
QString Path(const QString& relative);

} // namespace vb::Machine
