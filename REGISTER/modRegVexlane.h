#pragma once
// What the registration tool runs and writes: the command for a chosen server file, the
// registration utility it hands libraries and controls to, and the add-in's entry in the
// development environment's add-in list.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace modRegVexlane {

// The program's name, its application title.
inline constexpr char kTitle[] = "RegVexlane";

// Command1's indexes.
inline constexpr int16_t kRegister = 0;
inline constexpr int16_t kUnregister = 1;

// The machine setting (application kTitle) that names another registration utility.
inline constexpr char kUtilitySection[] = "Registration";
inline constexpr char kUtilityKey[] = "Utility";

// A program and its argument vector: the chosen name is one argument of its own, never part of a
// command line that something would split or expand.
struct Command {
    QString Program;
    QStringList Arguments;
};

// Register (kRegister) or Unregister (kUnregister) the chosen file, by the name's extension ignoring
// case: ".dll" and ".ocx" go to the registration utility with "/s" or "/u", an ".exe" server is
// started itself with "/regserver" or "/unregserver". Nothing for any other name.
std::optional<Command> RegistrationCommand(int16_t Index, const QString& FileName);

// The program the machine's setting names, else "regsvr32" beside this program.
QString RegistrationUtility();

// "1" after Register, "0" after Unregister, as Vexlane.Connect in the add-in list. False, with
// `error`, when the list cannot be read or written.
bool WriteAddInEntry(int16_t Index, QString* error = nullptr);

} // namespace modRegVexlane
