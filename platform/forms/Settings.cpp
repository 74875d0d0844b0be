#include "platform/forms/Settings.h"

#include "platform/runtime/Machine.h"

#include <QDir>
#include <QSettings>

namespace vb::forms {

namespace {

QString safeFileName(const QString& name) {
    QString safe;
    for (const QChar c : name)
        safe +=
            (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_'))
                ? c
                : QLatin1Char('_');
    return safe.isEmpty() ? QStringLiteral("_") : safe;
}

// Section and key as one settings path; "/" would nest groups, so it is escaped away.
QString settingsKey(const QString& Section, const QString& Key) {
    QString section = Section;
    QString key = Key;
    return section.replace(QLatin1Char('/'), QLatin1Char('\\')) + QLatin1Char('/') +
           key.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

} // namespace

QString SettingsFile(const QString& AppName) {
    QDir().mkpath(vb::Machine::Path(QStringLiteral("Settings")));
    return vb::Machine::Path(QStringLiteral("Settings/") + safeFileName(AppName) + QStringLiteral(".ini"));
}

QString GetSetting(const QString& AppName, const QString& Section, const QString& Key,
                   const QString& Default) {
    QSettings settings(SettingsFile(AppName), QSettings::IniFormat);
    return settings.value(settingsKey(Section, Key), Default).toString();
}

void SaveSetting(const QString& AppName, const QString& Section, const QString& Key, const QString& Setting) {
    QSettings settings(SettingsFile(AppName), QSettings::IniFormat);
    settings.setValue(settingsKey(Section, Key), Setting);
    settings.sync();
}

} // namespace vb::forms
