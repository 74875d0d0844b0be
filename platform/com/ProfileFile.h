#pragma once
// A profile file ("[Section]" headers, "Key=Value" lines) read and written the way the platform's
// profile-string functions do: section and key names ignore case, the first of duplicates counts,
// and a change leaves every other line, comments included, as it was.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vb::com {

struct ProfileEntry {
    QString Key;
    QString Value;
};

class ProfileFile {
public:
    // A missing file reads as an empty one; false, with `error`, only when an existing file cannot
    // be read.
    bool Load(const QString& FileName, QString* error = nullptr);
    // Replaces the file in one step, with CR LF line ends.
    bool Save(const QString& FileName, QString* error = nullptr) const;

    // The keys of the first section of that name, in file order, each once (its first occurrence);
    // blanks around keys and values and one pair of double quotes around a value are dropped.
    std::vector<ProfileEntry> Section(const QString& Section) const;
    std::optional<QString> Value(const QString& Section, const QString& Key) const;
    QStringList SectionNames() const;

    // Sets the key in the first section of that name, adding the key or the section at its end.
    void SetValue(const QString& Section, const QString& Key, const QString& Value);
    // Removes every section of that name with all its lines.
    void RemoveSection(const QString& Section);

private:
    struct Range {
        qsizetype header = -1; // index of the "[Section]" line
        qsizetype end = 0;     // index after its last line
    };
    std::optional<Range> findSection(const QString& name, qsizetype from = 0) const;

    QStringList lines_;
};

} // namespace vb::com
