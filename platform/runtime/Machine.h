#pragma once
// The simulated machine: one folder that holds what a Windows machine keeps outside a program (the
// class registry, the add-in list file, application settings, printed pages, its ANSI code page).
// Every test runs in a folder of its own by setting VX_MACHINE, so nothing reaches the user's own
// machine folder.
#include <QString>
#include <cstdint>
#include <optional>

namespace vb::Machine {

// The folder named by VX_MACHINE, or "machine" under the user's data location when it is not set.
// The folder is made when it does not exist yet; it is read again on every call, so a test may point
// it elsewhere between calls.
QString Folder();

// A file or folder inside the machine folder ("Registry/classes.ini" and the like).
QString Path(const QString& relative);

inline constexpr int32_t kDefaultAnsiCodePage = 1252;

// The file in the machine folder that sets the ANSI code page: the number alone ("1253"), blanks
// around it ignored. Without the file the machine has Windows-1252.
inline constexpr char kCodePageFile[] = "codepage.txt";

// Whether a machine can have `codePage` as its ANSI code page: the single-byte ones, 874 (Thai) and
// 1250 to 1258.
bool IsAnsiCodePage(int32_t codePage);

// The code page the machine's programs read and write 8-bit text in: this process's override when
// one is set, else the machine's setting, else 1252. Nothing, with the reason in `error`, when the
// setting holds anything but an ANSI code page.
std::optional<int32_t> AnsiCodePage(QString* error = nullptr);

// The code page this process uses whatever the machine's setting says (the environment program's
// --codepage option); nothing goes back to the setting. False, and the override unchanged, for a
// number that is not an ANSI code page.
bool SetAnsiCodePageOverride(std::optional<int32_t> codePage);

} // namespace vb::Machine
