#pragma once
// The text of a module file (.cls, .bas, .frm, .ctl, .pag, .dob) as the environment holds it: the
// header block, the module attributes, and the code lines with the member attribute lines that
// follow some of them, hidden from the line API.
#include "platform/ide/AnsiCodec.h"
#include "platform/ide/LineArena.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace VBIDE {

enum class ModuleFileKind {
    Class,    // .cls: VERSION 1.0 CLASS, BEGIN ... END
    Standard, // .bas: no header
    Designer, // .frm, .ctl, .pag, .dob: VERSION 5.00, Object lines, Begin ... End
};

// The attribute lines after one code line. Few code lines have any, so a line without them holds one
// null pointer instead of a list. The lines an open reads sit where its code lines sit (in its arena),
// a count before them, until they are changed; lines made or changed have a list of their own. The
// pointer's low bit tells the two apart: both are aligned to eight bytes.
class AttributeLines {
public:
    AttributeLines() = default;
    AttributeLines(const QStringList& lines);
    // The lines, moved from `lines`, kept in `memory`.
    AttributeLines(std::span<QString> lines, std::pmr::memory_resource* memory);
    AttributeLines(const AttributeLines& other) : AttributeLines(other.toList()) {}
    AttributeLines(AttributeLines&& other) noexcept : bits_(std::exchange(other.bits_, 0)) {}
    AttributeLines& operator=(const AttributeLines& other);
    // Inserting or deleting a code line moves every line after it, nearly all without attribute
    // lines: those cost a test of the pointer and nothing more.
    AttributeLines& operator=(AttributeLines&& other) noexcept {
        if (this != &other) {
            if (bits_)
                drop();
            bits_ = std::exchange(other.bits_, 0);
        }
        return *this;
    }
    ~AttributeLines() {
        if (bits_)
            drop();
    }

    bool isEmpty() const { return !bits_ || first() == last(); }
    const QString* begin() const { return bits_ ? first() : nullptr; }
    const QString* end() const { return bits_ ? last() : nullptr; }
    // The lines to change, made empty when there were none.
    QStringList& lines();
    QStringList toList() const { return QStringList(begin(), end()); }

    friend bool operator==(const AttributeLines& a, const AttributeLines& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const AttributeLines& a, const QStringList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    struct Read; // the lines as read: where they were kept, their count, then the strings
    Read* read() const;
    QStringList* list() const;
    // The bounds of the lines there are.
    const QString* first() const;
    const QString* last() const;
    void drop() noexcept;

    std::uintptr_t bits_ = 0; // a list of its own, or (low bit set) the lines as read
};

struct ModuleText {
    ModuleText() = default;
    // A module whose code lines are kept in the arena of the open that reads it.
    explicit ModuleText(std::shared_ptr<LineArena> arena)
        : arena_(std::move(arena)), code(arena_.resource()), hidden(arena_.resource()) {}
    ModuleText(const ModuleText&) = default; // the copy's lines on the heap
    ModuleText(ModuleText&&) = default;
    // Not assigned: the attribute lines moved over would stay in the arena of the module they came
    // from, which the module assigned to does not keep.
    ModuleText& operator=(const ModuleText&) = delete;
    ModuleText& operator=(ModuleText&&) = delete;

private:
    ArenaHold arena_; // before the vectors, which it outlives

public:
    std::vector<QString> header;             // as read, without line ends
    std::vector<QString> moduleAttributes;   // the attribute lines after the header, as read
    std::pmr::vector<QString> code;          // the code lines the line API shows
    std::pmr::vector<AttributeLines> hidden; // beside each code line: the attribute lines after it
    bool finalLineEnd = true;                // false when the file ended without CR LF
    AnsiCodec codec;                         // the project's code page, read and written in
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
// The code lines are kept in `arena` where one is given.
ModuleReadResult ReadModuleText(const QByteArray& bytes, QString decoded, ModuleFileKind kind,
                                const AnsiCodec& codec, std::shared_ptr<LineArena> arena = nullptr);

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
