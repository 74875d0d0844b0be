/*
 * Reads and writes the class registry as a profile file with one section per programmatic
 * identifier and the keys CLSID, Description and Library. Find reads without the lock and takes
 * the first section whose name matches ignoring case. Add and Remove each make all their changes
 * in one locked load, edit and save through change, so a batch is written as a whole or the file
 * keeps its old contents.
 */
#include "platform/com/RegistryFile.h"

#include "platform/com/ProfileFile.h"
#include "platform/runtime/Machine.h"

#include <functional>

namespace vb::com::RegistryFile {

namespace {

const QString kClassID = QStringLiteral("CLSID");
const QString kDescription = QStringLiteral("Description");
const QString kLibrary = QStringLiteral("Library");

// Two programs registering at the same time must not drop each other's classes.
bool change(const std::function<void(ProfileFile&)>& edit, QString* error) {
    return ProfileFile::ChangeLocked(FileName(), edit, error);
}

} // namespace

QString FileName() {
    return vb::Machine::Path(QStringLiteral("Registry/classes.ini"));
}

std::optional<RegisteredClass> Find(const QString& ProgID) {
    ProfileFile profile;
    // A file that cannot be read counts as holding no classes.
    if (!profile.Load(FileName()))
        return std::nullopt;
    for (const QString& name : profile.SectionNames()) {
        if (name.compare(ProgID, Qt::CaseInsensitive) != 0)
            continue;
        // ProgID takes the file's spelling of the section name, not the caller's.
        RegisteredClass found{name, profile.Value(name, kClassID).value_or(QString()),
                              profile.Value(name, kDescription).value_or(QString()),
                              profile.Value(name, kLibrary).value_or(QString())};
        // A section missing its class identifier or its library counts as not registered rather
        // than as a partial class.
        if (found.ClassID.isEmpty() || found.Library.isEmpty())
            return std::nullopt;
        return found;
    }
    return std::nullopt;
}

bool Add(const std::vector<RegisteredClass>& classes, QString* error) {
    // One line per value: a line break would end the value early and start a line of its own.
    for (const RegisteredClass& c : classes) {
        // Every class is checked before anything is written, so one bad value fails the whole
        // batch.
        for (const QString* field : {&c.ProgID, &c.ClassID, &c.Description, &c.Library}) {
            if (field->contains(QLatin1Char('\n')) || field->contains(QLatin1Char('\r'))) {
                if (error)
                    *error =
                        QStringLiteral("%1 cannot be registered: a value holds a line break").arg(c.ProgID);
                return false;
            }
        }
    }
    return change(
        [&](ProfileFile& profile) {
            for (const RegisteredClass& c : classes) {
                // Removing first drops any keys the old registration had besides the three written
                // here, along with duplicate sections of that name.
                profile.RemoveSection(c.ProgID);
                profile.SetValue(c.ProgID, kClassID, c.ClassID);
                profile.SetValue(c.ProgID, kDescription, c.Description);
                profile.SetValue(c.ProgID, kLibrary, c.Library);
            }
        },
        error);
}

bool Remove(const QStringList& ProgIDs, const QString& Library, QString* error) {
    return change(
        [&](ProfileFile& profile) {
            for (const QString& progId : ProgIDs)
                if (profile.Value(progId, kLibrary) == Library)
                    profile.RemoveSection(progId);
        },
        error);
}

} // namespace vb::com::RegistryFile
