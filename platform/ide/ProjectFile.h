#pragma once
// The project file (.vbp) as the environment keeps it: every line as read, with its line end, so that
// saving changes only the lines of components that were added or renamed.
#include "platform/ide/AnsiCodec.h"
#include "platform/ide/TextFile.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace VBIDE {

struct ProjectComponentLine {
    int32_t index = 0; // 0-based position among the file's lines
    QString key;       // "Class", "Module", "Form", "UserControl", "PropertyPage", "UserDocument"
    QString name;      // for Class and Module: the name the line gives
    QString path;      // as written, relative to the project file
};

class ProjectFile {
public:
    // Reads any bytes, decoded in the project's code page; Write gives them back unchanged.
    static ProjectFile Read(const QByteArray& bytes, const AnsiCodec& codec = AnsiCodec());
    // Why `bytes` are not a project file (a byte-order mark, a control byte that no project file
    // holds, a first line that is not a Type= line), or nothing when they can be one.
    static std::optional<QString> NotAProjectFile(const QByteArray& bytes);

    // A key of the project's own settings (before the first [Section]), unquoted.
    std::optional<QString> Value(const QString& key) const;
    // The component lines the environment loads modules from, in file order.
    std::vector<ProjectComponentLine> ComponentLines() const;

    // Adds "Key=Value" after the last component or reference line; returns its index.
    int32_t AddComponentLine(const QString& key, const QString& value);
    // Adds the lines ("Key=Value" each) there in one pass, in their order; returns the first's index.
    int32_t AddComponentLines(const std::vector<std::pair<QString, QString>>& keysAndValues);
    void ReplaceLine(int32_t index, const QString& text);

    // Every line with its own line end; fails on a character the code page cannot hold.
    std::optional<QByteArray> Write(QString* error = nullptr) const;

    const std::vector<TextLine>& Lines() const { return lines_; }

private:
    std::vector<TextLine> lines_;
    AnsiCodec codec_;
};

} // namespace VBIDE
