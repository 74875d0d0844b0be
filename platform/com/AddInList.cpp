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

// Under the file's lock, so that two programs setting entries at once keep both.
bool SetEntry(const QString& ProgID, const QString& Value, QString* error) {
    return ProfileFile::ChangeLocked(
        FileName(), [&](ProfileFile& profile) { profile.SetValue(kSection, ProgID, Value); }, error);
}

} // namespace vb::com::AddInList
