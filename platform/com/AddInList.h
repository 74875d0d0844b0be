#pragma once
// The development environment's add-in list, VBADDIN.INI in the machine folder: section
// "Add-Ins32", one key per add-in's programmatic identifier, "1" when the environment loads it at
// start.
#include <QString>
#include <vector>

namespace vb::com::AddInList {

struct Entry {
    QString ProgID;
    QString Value;

    bool Loads() const { return Value == QStringLiteral("1"); }
};

QString FileName();

// The add-ins the list names, in file order, each once (keys ignore case; the first counts).
std::vector<Entry> Entries();

// Sets the add-in's value in place ("1" to load it at start, "0" to keep it listed but unloaded),
// making the file and the section when they are missing and leaving every other byte as it was.
// False, with `error`, when the file cannot be read or written; the file is then unchanged.
bool SetEntry(const QString& ProgID, const QString& Value, QString* error = nullptr);

} // namespace vb::com::AddInList
