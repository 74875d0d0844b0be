#pragma once
// The text of a module file (.cls, .bas, .frm, .ctl, .pag, .dob) as the environment holds it: the
// header block, the module attributes, and the code lines with the member attribute lines that
// follow some of them, hidden from the line API.
#include "platform/ide/AnsiCodec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace VBIDE {

enum class ModuleFileKind {
    Class,    // .cls: VERSION 1.0 CLASS, BEGIN ... END
    Standard, // .bas: no header
    Designer, // .frm, .ctl, .pag, .dob: VERSION 5.00, Object lines, Begin ... End
};

// The attribute lines after one code line. Few code lines have any, so a line without them holds no
// list at all: one pointer beside each line instead of a list.
class AttributeLines {
public:
    AttributeLines() = default;
    AttributeLines(const QStringList& lines)
        : lines_(lines.isEmpty() ? nullptr : std::make_unique<QStringList>(lines)) {}
    AttributeLines(const AttributeLines& other)
        : AttributeLines(other.lines_ ? *other.lines_ : QStringList()) {}
    AttributeLines(AttributeLines&&) noexcept = default;
    AttributeLines& operator=(const AttributeLines& other) {
        if (this != &other)
            lines_ = other.isEmpty() ? nullptr : std::make_unique<QStringList>(*other.lines_);
        return *this;
    }
    AttributeLines& operator=(AttributeLines&&) noexcept = default;

    bool isEmpty() const { return !lines_ || lines_->isEmpty(); }
    const QString* begin() const { return lines_ ? lines_->constData() : nullptr; }
    const QString* end() const { return lines_ ? lines_->constData() + lines_->size() : nullptr; }
    // The lines to change, made empty when there were none.
    QStringList& lines() {
        if (!lines_)
            lines_ = std::make_unique<QStringList>();
        return *lines_;
    }
    QStringList toList() const { return lines_ ? *lines_ : QStringList(); }

    friend bool operator==(const AttributeLines& a, const AttributeLines& b) {
        return a.isEmpty() ? b.isEmpty() : !b.isEmpty() && *a.lines_ == *b.lines_;
    }
    friend bool operator==(const AttributeLines& a, const QStringList& b) { return a.toList() == b; }

private:
    std::unique_ptr<QStringList> lines_;
};

struct ModuleText {
    std::vector<QString> header;           // as read, without line ends
    std::vector<QString> moduleAttributes; // the attribute lines after the header, as read
    std::vector<QString> code;             // the code lines the line API shows
    std::vector<AttributeLines> hidden;    // beside each code line: the attribute lines after it
    bool finalLineEnd = true;              // false when the file ended without CR LF
    AnsiCodec codec;                       // the project's code page, read and written in
    // The bytes of the file as read, kept only while writing the lines would not give them back (a
    // line the file ended with LF alone): an unchanged module is otherwise written from its lines,
    // which give the bytes read or last saved to the byte, since the code page reads one to one.
    QByteArray unwritableBytes;
    // Whether anything changed since the module was read or last saved.
    bool changed = false;
    bool dirty = false;
    // Counts the changes of the code lines; whatever changes them moves it on, so that what a code
    // module keeps about the lines (its declaration scan) is made again after a change it did not make.
    uint64_t revision = 0;

    QString name() const { return name_; } // VB_Name
    void setName(const QString& name) { name_ = name; }

private:
    QString name_;
};

struct ModuleReadResult {
    std::optional<ModuleText> text;
    int32_t problemLine = 0; // 1-based line of the file where reading failed
    QString problem;
};

// Never fails on a byte: text is decoded one to one. Fails only on a byte-order mark (a module is ANSI
// text) or a header it cannot read.
ModuleReadResult ReadModuleText(const QByteArray& bytes, ModuleFileKind kind,
                                const AnsiCodec& codec = AnsiCodec());
// The same, with `bytes` decoded already into `decoded`, which may be a part of a larger block that no
// other string sees yet, followed by a character free to be overwritten.
ModuleReadResult ReadModuleText(const QByteArray& bytes, QString decoded, ModuleFileKind kind,
                                const AnsiCodec& codec);

struct ModuleWriteResult {
    std::optional<QByteArray> bytes;
    int32_t problemLine = 0;
    QString problem;
};

// Header, module attributes, then every code line followed by its attribute lines, CR LF after each
// line (after the last only when the file had one). Fails on a character the code page cannot hold.
ModuleWriteResult WriteModuleText(const ModuleText& text);

// The header and module attributes of a new module, as the environment writes them.
ModuleText NewModuleText(ModuleFileKind kind, const QString& name, bool exposed, bool version5);

// Joins and splits text of the line API: CR LF, a lone CR or a lone LF each end a line.
std::vector<QString> SplitCodeText(const QString& text);

} // namespace VBIDE
