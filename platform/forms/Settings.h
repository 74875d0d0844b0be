#pragma once
// Application settings (the platform's GetSetting and SaveSetting), kept in the simulated machine's
// Settings/ place: one file per application name, one group per section.
#include <QString>

namespace vb::forms {

QString GetSetting(const QString& AppName, const QString& Section, const QString& Key,
                   const QString& Default = QString());
// Changes the one line of the key under the file's lock, every other byte kept; raises error 5, with
// the file and the system's reason, when the file cannot be read or written, the file then as it was.
void SaveSetting(const QString& AppName, const QString& Section, const QString& Key, const QString& Setting);

// The file that holds an application's settings. The name is made safe for a file name, so an
// application name can never reach outside Settings/.
QString SettingsFile(const QString& AppName);

} // namespace vb::forms
