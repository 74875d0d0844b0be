/*
 * Tests how modRegVexlane turns a register or unregister index and a file name into the command it
 * starts, and where it finds the registration utility. A .dll or .ocx of any case runs the utility
 * with /s to register or /u to unregister, followed by the file. An .exe runs itself with
 * /regserver or /unregserver. Any other last extension gives no command.
 */
#include "RegisterTestSupport.h"

#include <QCoreApplication>

namespace {

using modRegVexlane::kRegister;
using modRegVexlane::kUnregister;
using modRegVexlane::RegistrationCommand;
using registertest::RegisterTest;

// "program|argument|argument", or "" when nothing is started.
QString commandText(int16_t Index, const QString& FileName) {
    // The command is tested for presence before Program and Arguments are read. Joining them with
    // '|' turns a whole command into one comparable string, such as "/opt/utility|/s|/s/lib.dll".
    const auto command = RegistrationCommand(Index, FileName);
    return command ? (QStringList{command->Program} + command->Arguments).join(QLatin1Char('|')) : QString();
}

// The utility path set here is the program that every library case below expects first in its
// command.
TEST_F(RegisterTest, TheCommandFollowsTheNamesExtensionIgnoringCase) {
    useUtility(QStringLiteral("/opt/utility"));
    struct Case {
        const char* name;
        int16_t Index;
        const char* file;
        const char* command;
    };
    // Only the last extension of the file's own name decides the case. "a.exe.dll" goes to the
    // utility, "lib.dll.txt" starts nothing, and a folder named "x.dll.d" counts for nothing.
    const Case cases[] = {
        {"a library", kRegister, "/s/lib.dll", "/opt/utility|/s|/s/lib.dll"},
        {"a control in capitals", kUnregister, "/s/CTL.OCX", "/opt/utility|/u|/s/CTL.OCX"},
        {"mixed case", kRegister, "/s/Lib.Dll", "/opt/utility|/s|/s/Lib.Dll"},
        {"an executable server", kRegister, "/s/Server.EXE", "/s/Server.EXE|/regserver"},
        {"an executable server, unregistered", kUnregister, "/s/Server.exe", "/s/Server.exe|/unregserver"},
        {"an executable in a folder named like a library", kRegister, "/s/x.dll.d/Server.exe",
         "/s/x.dll.d/Server.exe|/regserver"},
        {"a library named like an executable first", kRegister, "/s/a.exe.dll",
         "/opt/utility|/s|/s/a.exe.dll"},
        {"an extension inside the name", kRegister, "/s/lib.dll.txt", ""},
        {"no extension", kUnregister, "/s/x.dll.d/Server", ""},
        {"a shared object", kRegister, "/s/libVexlane.so", ""},
    };
    for (const Case& c : cases) {
        // The case name is added to any failure message, so a failing row can be found in the
        // table.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(commandText(c.Index, QString::fromUtf8(c.file)), QString::fromUtf8(c.command));
    }
    // A relative executable's name is made absolute, so no search path picks the program.
    EXPECT_EQ(commandText(kRegister, QStringLiteral("Server.exe")),
              QDir::currentPath() + QStringLiteral("/Server.exe|/regserver"));
}

// Before useUtility is called, the fixture's VX_FAKE_UTILITY is what the lookup returns. After an
// empty name is given, the lookup falls back to "regsvr32" in the application's own folder.
TEST_F(RegisterTest, TheUtilityIsFoundBesideTheProgramUnlessTheMachineNamesOne) {
    EXPECT_EQ(modRegVexlane::RegistrationUtility(), QStringLiteral(VX_FAKE_UTILITY));
    useUtility(QString());
    EXPECT_EQ(modRegVexlane::RegistrationUtility(), QCoreApplication::applicationDirPath() + "/regsvr32");
}

} // namespace
