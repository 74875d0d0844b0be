// regsvr32 [/s] [/u] file: loads a server library and calls its DllRegisterServer, or with /u its
// DllUnregisterServer. Exit codes: 0 done, 1 bad arguments, 3 the library does not load, 4 it lacks
// the function, 5 the function failed. Without /s the outcome is reported through the message-box
// service; this program has no window, so its boxes are answered unattended and kept in the machine
// folder.
#include "platform/com/ClassRegistry.h"
#include "platform/runtime/MachineMessageBoxService.h"
#include "platform/runtime/MsgBox.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace {

const QString kTitle = QStringLiteral("RegSvr32");

enum ExitCode : int { Done = 0, BadArguments = 1, NotLoaded = 3, NoEntryPoint = 4, CallFailed = 5 };

struct Arguments {
    bool silent = false;
    bool unregister = false;
    QString file;
};

// Switches are "/s" and "/u" in either case; anything longer is a file, so an absolute path is never
// taken for a switch.
std::optional<Arguments> parse(const QStringList& words, bool& silent) {
    Arguments arguments;
    bool valid = true;
    for (const QString& word : words) {
        const bool isSwitch = word.size() == 2 && word.startsWith(QLatin1Char('/'));
        if (isSwitch && word.at(1).toLower() == QLatin1Char('s'))
            arguments.silent = true;
        else if (isSwitch && word.at(1).toLower() == QLatin1Char('u'))
            arguments.unregister = true;
        else if (!isSwitch && !word.isEmpty() && arguments.file.isEmpty())
            arguments.file = word;
        else
            valid = false;
    }
    silent = arguments.silent;
    if (!valid || arguments.file.isEmpty())
        return std::nullopt;
    return arguments;
}

int report(bool silent, int code, const QString& text) {
    if (!silent)
        vb::MsgBox(text, code == Done ? vb::vbInformation : vb::vbCritical, kTitle);
    return code;
}

int run(const Arguments& arguments) {
    const QString function =
        arguments.unregister ? QStringLiteral("DllUnregisterServer") : QStringLiteral("DllRegisterServer");
    const auto result =
        vb::com::ClassRegistry::Instance().CallRegistration(arguments.file, arguments.unregister);
    switch (result.Outcome) {
    case vb::com::RegistrationOutcome::Done:
        return report(arguments.silent, Done,
                      QStringLiteral("%1 in \"%2\" succeeded.").arg(function, arguments.file));
    case vb::com::RegistrationOutcome::NotLoaded:
        return report(arguments.silent, NotLoaded,
                      QStringLiteral("The library \"%1\" could not be loaded.\n\n%2")
                          .arg(arguments.file, result.Detail));
    case vb::com::RegistrationOutcome::NoEntryPoint:
        return report(arguments.silent, NoEntryPoint,
                      QStringLiteral("The library \"%1\" was loaded, but it has no entry point %2.")
                          .arg(arguments.file, function));
    case vb::com::RegistrationOutcome::Failed:
        break;
    }
    return report(arguments.silent, CallFailed,
                  QStringLiteral("%1 in \"%2\" failed with the code %3.")
                      .arg(function, arguments.file, vb::com::ResultText(result.Code)));
}

} // namespace

int main(int argc, char** argv) {
    vb::SetMessageBoxService(std::make_shared<vb::MachineMessageBoxService>());
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words.append(QString::fromLocal8Bit(argv[i]));
    bool silent = false;
    const auto arguments = parse(words, silent);
    if (!arguments)
        return report(
            silent, BadArguments,
            QStringLiteral("Usage: regsvr32 [/s] [/u] file\n\n/s\tno message boxes\n/u\tunregister the "
                           "server"));
    return run(*arguments);
}
