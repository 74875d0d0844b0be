/*
 * Reads a module file into a ModuleText and writes one back. The read rejects a byte-order mark,
 * splits the text into lines, checks and takes off the header (a class's VERSION, BEGIN ... END
 * block, or a designer's VERSION line and nested Begin ... End block), takes the attribute lines
 * after it, requires VB_Name, and packs the code lines, keeping each run of attribute lines that
 * follows a code line in a hidden entry beside it. The write puts everything back in that order,
 * joined by CRLF through the project's code page. AttributeLines stores one hidden entry either as
 * a block cut from the read's memory or as a heap list, told apart by the pointer's low bit.
 */
#include "platform/ide/ModuleFile.h"

#include "platform/ide/Attributes.h"
#include "platform/ide/TextFile.h"

#include <iterator>
#include <memory>
#include <new>
#include <span>

namespace VBIDE {

namespace {

// Matches the word only as a whole first word, ignoring case: "VERSION 1.0 CLASS" matches VERSION,
// while "BeginProperty Font" does not match Begin.
bool startsWithWord(const QString& line, const char* word) {
    const QString trimmed = line.trimmed();
    const auto length = static_cast<qsizetype>(qstrlen(word));
    return trimmed.startsWith(QLatin1String(word), Qt::CaseInsensitive) &&
           (trimmed.size() == length || trimmed[length].isSpace());
}

// The whole trimmed line must be the word, ignoring case.
bool isWord(const QString& line, const char* word) {
    return line.trimmed().compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// A result with no text, only the 1-based line of the problem and its description.
ModuleReadResult failure(int32_t line, const QString& problem) {
    ModuleReadResult result;
    result.problemLine = line;
    result.problem = problem;
    return result;
}

} // namespace

// The header of one allocation that holds count strings right after it; memory is kept so the
// block goes back to the resource it came from.
struct AttributeLines::Read {
    std::pmr::memory_resource* memory;
    qsizetype count;

    QString* lines() { return reinterpret_cast<QString*>(this + 1); }
    static std::size_t bytesFor(qsizetype count) {
        return sizeof(Read) + std::size_t(count) * sizeof(QString);
    }
};
// The first assert keeps the strings after the header aligned; the second keeps a list pointer's
// low bit clear, free to mark the Read form.
static_assert(alignof(QString) <= alignof(std::pmr::memory_resource*));
static_assert(alignof(QStringList) % 2 == 0);

// An empty list takes no allocation and leaves bits_ at 0.
AttributeLines::AttributeLines(const QStringList& lines)
    : bits_(lines.isEmpty() ? 0 : reinterpret_cast<std::uintptr_t>(new QStringList(lines))) {}

// The strings are moved out of the span, leaving moved-from strings in the caller's vector, into a
// single block from memory.
AttributeLines::AttributeLines(std::span<QString> lines, std::pmr::memory_resource* memory) {
    if (lines.empty())
        return;
    const auto count = qsizetype(lines.size());
    Read* read = new (memory->allocate(Read::bytesFor(count), alignof(Read))) Read{memory, count};
    QString* kept = read->lines();
    for (QString& line : lines)
        new (kept++) QString(std::move(line));
    bits_ = reinterpret_cast<std::uintptr_t>(read) | 1;
}

AttributeLines::Read* AttributeLines::read() const {
    return bits_ & 1 ? reinterpret_cast<Read*>(bits_ & ~std::uintptr_t(1)) : nullptr;
}

QStringList* AttributeLines::list() const {
    return bits_ & 1 ? nullptr : reinterpret_cast<QStringList*>(bits_);
}

// Destroys the strings before freeing the block, and leaves the object empty; deleting a null list
// does nothing.
void AttributeLines::drop() noexcept {
    if (Read* read = this->read()) {
        std::destroy_n(read->lines(), read->count);
        read->memory->deallocate(read, Read::bytesFor(read->count), alignof(Read));
    } else {
        delete list();
    }
    bits_ = 0;
}

// Assigns a temporary copy, so the old contents are released only after the copy has been made.
AttributeLines& AttributeLines::operator=(const AttributeLines& other) {
    if (this != &other)
        *this = AttributeLines(other);
    return *this;
}

const QString* AttributeLines::first() const {
    if (Read* read = this->read())
        return read->lines();
    return list()->constData();
}

const QString* AttributeLines::last() const {
    if (Read* read = this->read())
        return read->lines() + read->count;
    return list()->constData() + list()->size();
}

// Mutable access always leaves the heap-list form: the strings of a Read block move into a new
// list and the block is freed, so pointers taken earlier from first or last no longer hold.
QStringList& AttributeLines::lines() {
    if (Read* read = this->read()) {
        auto made = std::make_unique<QStringList>();
        made->reserve(read->count);
        std::move(read->lines(), read->lines() + read->count, std::back_inserter(*made));
        drop();
        bits_ = reinterpret_cast<std::uintptr_t>(made.release());
    } else if (!bits_) {
        bits_ = reinterpret_cast<std::uintptr_t>(new QStringList());
    }
    return *list();
}

// Text with a byte-order mark is not decoded, since the other overload rejects it before using the
// decoded text.
ModuleReadResult ReadModuleText(const QByteArray& bytes, ModuleFileKind kind, const AnsiCodec& codec) {
    if (ByteOrderMarkOf(bytes))
        return ReadModuleText(bytes, QString(), kind, codec);
    return ReadModuleText(bytes, codec.Decode(bytes), kind, codec);
}

ModuleReadResult ReadModuleText(const QByteArray& bytes, QString decoded, ModuleFileKind kind,
                                const AnsiCodec& codec, std::shared_ptr<LineArena> arena) {
    if (const auto mark = ByteOrderMarkOf(bytes))
        return failure(1,
                       QStringLiteral("the file begins with a %1 byte-order mark; a module is ANSI text in "
                                      "the code page of the project (%2)")
                           .arg(*mark, codec.Name()));
    // The lines are split into memory of the resource text.code uses, so the final move into
    // text.code takes the buffer instead of moving each string.
    ModuleText text(std::move(arena));
    SplitText split = SplitModuleLines(std::move(decoded), text.code.get_allocator().resource());
    std::pmr::vector<QString>& lines = split.lines;
    const auto count = static_cast<int32_t>(lines.size());
    // The original bytes are kept when the split found a line feed without a carriage return.
    if (split.lineFeedAlone)
        text.unwritableBytes = bytes;
    text.codec = codec;
    text.finalLineEnd = split.finalLineEnd;
    int32_t at = 0;
    // For a class the header ends just past the first END line: VERSION, BEGIN, "MultiUse = -1",
    // END gives headerEnd 4.
    if (kind == ModuleFileKind::Class) {
        if (count == 0 || !startsWithWord(lines[0], "VERSION"))
            return failure(1, QStringLiteral("a class module must begin with its VERSION line"));
        if (count < 2 || !isWord(lines[1], "BEGIN"))
            return failure(2, QStringLiteral("the VERSION line of a class module must be followed by BEGIN"));
        at = 2;
        while (at < count && !isWord(lines[at], "END"))
            ++at;
        if (at == count)
            return failure(2, QStringLiteral("BEGIN without END"));
        ++at;
    } else if (kind == ModuleFileKind::Designer) {
        if (count == 0 || !startsWithWord(lines[0], "VERSION"))
            return failure(1, QStringLiteral("a form or designer module must begin with its VERSION line"));
        at = 1;
        while (at < count && !startsWithWord(lines[at], "Begin")) {
            // An attribute line before any Begin means the module's attributes were reached
            // without a designer block.
            if (IsAttributeLine(lines[at]))
                return failure(at + 1, QStringLiteral("the designer block (Begin ... End) is missing"));
            ++at;
        }
        if (at == count)
            return failure(count, QStringLiteral("the designer block (Begin ... End) is missing"));
        const int32_t begin = at;
        int depth = 0;
        for (; at < count; ++at) {
            if (startsWithWord(lines[at], "Begin"))
                ++depth;
            else if (isWord(lines[at], "End") && --depth == 0)
                break;
        }
        if (at == count)
            return failure(begin + 1, QStringLiteral("Begin without End"));
        ++at;
    }
    // 0 for a standard module, which has no header.
    const int32_t headerEnd = at;
    while (at < count && IsAttributeLine(lines[at]))
        ++at;
    const int32_t attributesEnd = at;
    text.header.assign(std::make_move_iterator(lines.begin()),
                       std::make_move_iterator(lines.begin() + headerEnd));
    text.moduleAttributes.assign(std::make_move_iterator(lines.begin() + headerEnd),
                                 std::make_move_iterator(lines.begin() + attributesEnd));
    const auto name = FindModuleAttribute(text.moduleAttributes, QStringLiteral("VB_Name"));
    if (!name)
        return failure(std::min(at + 1, std::max(count, 1)),
                       QStringLiteral("the module has no Attribute VB_Name line"));
    text.setName(name->value);
    // The code lines move down over the header and the attribute lines, in the vector they were split
    // into; each attribute line after a code line goes beside it.
    text.hidden.reserve(size_t(count - at));
    // kept never passes at, so each code line moves down into a slot already read. Every code line
    // gets exactly one hidden entry, often empty, which WriteModuleText relies on: code A,
    // Attribute X, code B gives code [A, B] and hidden [[X], []].
    size_t kept = 0;
    while (at < count) {
        lines[kept++] = std::move(lines[at++]);
        const int32_t attributes = at;
        while (at < count && IsAttributeLine(lines[at]))
            ++at;
        text.hidden.emplace_back(std::span<QString>(lines.data() + attributes, size_t(at - attributes)),
                                 lines.get_allocator().resource());
    }
    // Drops the moved-from slots past the last kept code line.
    lines.resize(kept);
    text.code = std::move(lines);
    ModuleReadResult result;
    result.text.emplace(std::move(text));
    return result;
}

ModuleWriteResult WriteModuleText(const ModuleText& text) {
    ModuleWriteResult result;
    // A reserve hint only: line lengths in UTF-16 units plus 2 for each CRLF, while the code page
    // may encode them in other byte counts.
    qsizetype size = 0;
    for (const std::span<const QString> lines :
         {std::span<const QString>(text.header), std::span<const QString>(text.moduleAttributes),
          std::span<const QString>(text.code)})
        for (const QString& line : lines)
            size += line.size() + 2;
    for (const AttributeLines& lines : text.hidden)
        for (const QString& line : lines)
            size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    int32_t lineNumber = 0;
    bool first = true;
    // CRLF goes between lines, not after each. The line number counts every line written, header
    // and attributes included; at the first character the code page cannot write, the problem is
    // recorded with its 1-based column and the write stops, leaving bytes unset.
    auto put = [&](const QString& line) {
        ++lineNumber;
        if (!first)
            bytes.append("\r\n", 2);
        first = false;
        qsizetype bad = 0;
        if (!text.codec.Append(bytes, line, &bad)) {
            result.problemLine = lineNumber;
            result.problem = QStringLiteral("line %1, column %2: %3")
                                 .arg(lineNumber)
                                 .arg(bad + 1)
                                 .arg(text.codec.UnwritableText(line[bad]));
            return false;
        }
        return true;
    };
    for (const QString& line : text.header)
        if (!put(line))
            return result;
    for (const QString& line : text.moduleAttributes)
        if (!put(line))
            return result;
    for (size_t i = 0; i < text.code.size(); ++i) {
        if (!put(text.code[i]))
            return result;
        for (const QString& line : text.hidden[i])
            if (!put(line))
                return result;
    }
    // A final CRLF only when the file read had one and some line was written.
    if (!first && text.finalLineEnd)
        bytes.append("\r\n", 2);
    result.bytes = std::move(bytes);
    return result;
}

// A fresh module is marked changed and dirty; a standard module gets only its VB_Name line, a
// class also its header and the class attributes after VB_Name.
ModuleText NewModuleText(ModuleFileKind kind, const QString& name, bool exposed, bool version5) {
    ModuleText text;
    text.changed = true;
    text.dirty = true;
    text.moduleAttributes.push_back(
        FormatAttributeLine(QString(), QStringLiteral("VB_Name"), QuoteAttributeText(name)));
    text.setName(name);
    if (kind != ModuleFileKind::Class)
        return text;
    text.header = {QStringLiteral("VERSION 1.0 CLASS"), QStringLiteral("BEGIN"),
                   QStringLiteral("  MultiUse = -1  'True")};
    // Without version5 the header also gets these four property lines.
    if (!version5) {
        text.header.push_back(QStringLiteral("  Persistable = 0  'NotPersistable"));
        text.header.push_back(QStringLiteral("  DataBindingBehavior = 0  'vbNone"));
        text.header.push_back(QStringLiteral("  DataSourceBehavior  = 0  'vbNone"));
        text.header.push_back(QStringLiteral("  MTSTransactionMode  = 0  'NotAnMTSObject"));
    }
    text.header.push_back(QStringLiteral("END"));
    text.moduleAttributes.push_back(QStringLiteral("Attribute VB_GlobalNameSpace = False"));
    text.moduleAttributes.push_back(QStringLiteral("Attribute VB_Creatable = True"));
    text.moduleAttributes.push_back(QStringLiteral("Attribute VB_PredeclaredId = False"));
    text.moduleAttributes.push_back(exposed ? QStringLiteral("Attribute VB_Exposed = True")
                                            : QStringLiteral("Attribute VB_Exposed = False"));
    return text;
}

std::vector<QString> SplitCodeText(const QString& text) {
    return SplitAtEveryLineEnd(text);
}

} // namespace VBIDE
