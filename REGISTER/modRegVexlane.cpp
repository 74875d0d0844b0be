/*
 * Builds the command that registers or unregisters a chosen server file, and records the add-in's
 * entry. RegistrationCommand tries the file name's extension against kKinds in order and picks the
 * register or unregister switch from Index. Libraries and controls go to RegistrationUtility,
 * which prefers the machine setting over the utility beside this program. Executables are started
 * directly with their own switch.
 */
#include "REGISTER/modRegVexlane.h"

#include "platform/com/AddInList.h"
#include "platform/forms/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace modRegVexlane {

namespace {

struct ServerKind {
    const char* extension;
    bool registersItself; // an executable server, started with its own switch
};

// In the order the names are tried.
constexpr ServerKind kKinds[] = {{".dll", false}, {".ocx", false}, {".exe", true}};

// Indexed by the action that RegistrationCommand derives: 0 registers, 1 unregisters.
constexpr const char* kUtilitySwitch[] = {"/s", "/u"};
constexpr const char* kServerSwitch[] = {"/regserver", "/unregserver"};

} // namespace

std::optional<Command> RegistrationCommand(int16_t Index, const QString& FileName) {
    // Any Index other than kUnregister registers, so kRegister and any out-of-range value both
    // give action 0.
    const int action = Index == kUnregister ? 1 : 0;
    for (const ServerKind& kind : kKinds) {
        if (!FileName.endsWith(QLatin1String(kind.extension), Qt::CaseInsensitive))
            continue;
        // An absolute path, so a bare name is never looked up on the search path.
        if (kind.registersItself)
            return Command{QFileInfo(FileName).absoluteFilePath(),
                           {QString::fromLatin1(kServerSwitch[action])}};
        return Command{RegistrationUtility(), {QString::fromLatin1(kUtilitySwitch[action]), FileName}};
    }
    return std::nullopt;
}

QString RegistrationUtility() {
    const QString named = vb::forms::GetSetting(
        QString::fromLatin1(kTitle), QString::fromLatin1(kUtilitySection), QString::fromLatin1(kUtilityKey));
    if (!named.isEmpty())
        return named;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/regsvr32");
}

bool WriteAddInEntry(int16_t Index, QString* error) {
    return vb::com::AddInList::SetEntry(QStringLiteral("Vexlane.Connect"),
                                        Index == kUnregister ? QStringLiteral("0") : QStringLiteral("1"),
                                        error);
}

} // namespace modRegVexlane
