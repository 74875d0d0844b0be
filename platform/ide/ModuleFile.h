#pragma once
// The text of a module file (.cls, .bas, .frm, .ctl, .pag, .dob) as the environment holds it: the
// header block, the module attributes, and the code lines with the member attribute lines that
// follow some of them, hidden from the line API.
#include "platform/ide/AnsiCodec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace VBIDE {

enum class ModuleFileKind {
    Class,    // .cls: VERSION 1.0 CLASS, BEGIN ... END
    Standard, // .bas: no header
    Designer, // .frm, .ctl, .pag, .dob: VERSION 5.00, Object lines, Begin ... End
};

struct ModuleText {
    std::vector<QString> header;           // as read, without line ends
    std::vector<QString> moduleAttributes; // the attribute lines after the header, as read
    std::vector<QString> code;             // the code lines the line API shows
    std::vector<QStringList> hidden;       // beside each code line: the attribute lines after it
    bool finalLineEnd = true;              // false when the file ended without CR LF
    AnsiCodec codec;                       // the project's code page, read and written in
    // The bytes the file held when read or last saved, and whether anything changed since.
    QByteArray original;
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
