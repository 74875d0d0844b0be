#pragma once
// The application object: the title a program or library gives itself, shown by every message box
// that has no title of its own, and the version numbers of the build.
#include <QString>
#include <cstdint>

namespace vb::App {

// Empty until the program or library sets it.
QString Title();
void SetTitle(const QString& Title);

int16_t Major();
int16_t Minor();
int16_t Revision();

} // namespace vb::App
