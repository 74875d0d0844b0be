#pragma once
// A profile file ("[Section]" headers, "Key=Value" lines) read and written the way the platform's
// profile-string functions do: section and key names ignore case, the first of duplicates counts,
// and a change leaves every other byte as it was (comments, blank lines, order, each line's own line
// end, a last line without one), so a file that other programs keep too is never rewritten.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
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
    // Replaces the file in one step through a temporary file renamed into place once it is complete
    // on disk (vb::WriteFileReplacing), so a reader never sees half a file and a failed write keeps
    // the old one and returns false. Lines read are written back as their bytes were; lines this
    // object wrote end in CR LF.
    bool Save(const QString& FileName, QString* error = nullptr) const;
    // Loads the file, lets `edit` change it and saves it, all under the file's lock, so that two
    // programs changing the same file at once keep each other's changes.
    static bool ChangeLocked(const QString& FileName, const std::function<void(ProfileFile&)>& edit,
                             QString* error = nullptr);

    // The keys of the first section of that name, in file order, each once (its first occurrence);
    // blanks around keys and values and one pair of double quotes around a value are dropped.
    std::vector<ProfileEntry> Section(const QString& Section) const;
    std::optional<QString> Value(const QString& Section, const QString& Key) const;
    QStringList SectionNames() const;

    // Sets the key in the first section of that name. A present key keeps its spelling and
    // everything before its value; a missing key goes after the section's last non-blank line, a
    // missing section at the end of the file.
    void SetValue(const QString& Section, const QString& Key, const QString& Value);
    // Removes every section of that name with all its lines.
    void RemoveSection(const QString& Section);

private:
    struct Line {
        QString text;   // decoded, without its line end or a byte-order mark
        QByteArray raw; // the bytes written back, without the line end
        QByteArray end; // "\r\n", "\n", or nothing for a last line without one
    };
    struct Range {
        qsizetype header = -1; // index of the "[Section]" line
        qsizetype end = 0;     // index after its last line
    };
    std::optional<Range> findSection(const QString& name, qsizetype from = 0) const;
    void insertLine(qsizetype at, const QString& text);

    std::vector<Line> lines_;
};

} // namespace vb::com
