#pragma once
// Starting the environment, for the program and for tests alike.
#include "platform/vbenv/MainWindow.h"

#include <QStringList>
#include <memory>

namespace vbenv {

// Takes the arguments after the program name. Shows the window, opens the project they name,
// connects the add-ins the add-in list enables (start-up mode), then tells those add-ins that start-up
// is complete. Nothing, with the reason in `error`, when the arguments are wrong.
std::unique_ptr<MainWindow> Start(const QStringList& arguments, QString* error = nullptr);

} // namespace vbenv
