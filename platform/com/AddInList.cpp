#include "platform/com/AddInList.h"

#include "platform/com/ProfileFile.h"
#include "platform/runtime/Machine.h"

namespace vb::com::AddInList {

namespace {
const QString kSection = QStringLiteral("Add-Ins32");
}

QString FileName() {
    return vb::Machine::Path(QStringLiteral("VBADDIN.INI"));
}

std::vector<Entry> Entries() {
    std::vector<Entry> entries;
    ProfileFile profile;
    if (!profile.Load(FileName()))
        return entries;
    for (const ProfileEntry& e : profile.Section(kSection))
        entries.push_back({e.Key, e.Value});
    return entries;
}

bool SetEntry(const QString& ProgID, const QString& Value, QString* error) {
    ProfileFile profile;
    if (!profile.Load(FileName(), error))
        return false;
    profile.SetValue(kSection, ProgID, Value);
    return profile.Save(FileName(), error);
}

} // namespace vb::com::AddInList
