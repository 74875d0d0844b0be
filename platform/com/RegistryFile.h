#pragma once
// The class registry of the simulated machine: one section per programmatic identifier, giving the
// class identifier, the description and the library that serves the class.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vb::com {

struct RegisteredClass {
    QString ProgID;
    QString ClassID; // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"
    QString Description;
    QString Library; // absolute path of the library file
};

namespace RegistryFile {

// "Registry/classes.ini" in the machine folder.
QString FileName();

// The class registered under that identifier (ignoring case); nothing when there is none.
std::optional<RegisteredClass> Find(const QString& ProgID);

// Writes the classes, each replacing what was registered under its identifier before.
bool Add(const std::vector<RegisteredClass>& classes, QString* error = nullptr);

// Removes those identifiers that `Library` registered; an identifier another library registered
// since stays.
bool Remove(const QStringList& ProgIDs, const QString& Library, QString* error = nullptr);

} // namespace RegistryFile

} // namespace vb::com
