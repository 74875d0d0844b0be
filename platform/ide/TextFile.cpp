#include "platform/ide/TextFile.h"

#include "platform/runtime/FileReading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace VBIDE {

namespace {

// Characters [start, start + length) of the text, sharing its block of characters.
QString sharedPart(const QString& text, qsizetype start, qsizetype length) {
    QString::DataPointer part = text.data_ptr();
    part.ptr += start;
    part.size = length;
    return QString(std::move(part));
}

// The line feeds of the text, four characters at a time: a character that is LF leaves its lane of
// `x` zero, and only a zero lane keeps its top bit clear after adding the low bits' maximum. The top
// bits, moved to the bottom of their lanes, are summed by one multiplication into the top lane (a
// population count is a call into the compiler's library on processors the build does not assume).
qsizetype countLineFeeds(const char16_t* data, qsizetype size) {
    constexpr uint64_t lineFeeds = 0x000A000A000A000Au;
    constexpr uint64_t low = 0x7FFF7FFF7FFF7FFFu;
    constexpr uint64_t lanes = 0x0001000100010001u;
    qsizetype count = 0;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        uint64_t word = 0;
        std::memcpy(&word, data + i, sizeof word);
        const uint64_t x = word ^ lineFeeds;
        const uint64_t zeroLanes = ~(((x & low) + low) | x | low) >> 15;
        count += qsizetype((zeroLanes * lanes) >> 48);
    }
    for (; i < size; ++i)
        count += data[i] == u'\n' ? 1 : 0;
    return count;
}

// The lines share the one block the text was decoded into instead of each taking a copy of its
// characters. The line end after each line becomes its terminating null, which Qt keeps after every
// string of its own; a line that is changed later detaches from the block as any shared string does.
// `line(start, length, end)` is given each line: its place in the text and its line end ("\r\n",
// "\n", or nothing for a last line without one). The lines are counted first, so that the caller
// reserves its vectors once instead of growing them line by line.
// `data` is the text's characters, to be written: its own block, or a part of a larger block that no
// other string sees yet.
template <class Reserve, class Line>
void splitShared(const QString& text, char16_t* data, Reserve&& reserve, Line&& line) {
    const qsizetype size = text.size();
    const QStringView view(data, size);
    const qsizetype ends = countLineFeeds(data, size);
    reserve(ends + (size > 0 && data[size - 1] != u'\n' ? 1 : 0));
    qsizetype start = 0;
    for (;;) {
        const qsizetype i = view.indexOf(u'\n', start);
        if (i < 0)
            break;
        const bool crlf = i > start && data[i - 1] == u'\r';
        const qsizetype end = crlf ? i - 1 : i;
        data[end] = u'\0';
        line(start, end - start, crlf ? "\r\n" : "\n");
        start = i + 1;
    }
    if (start < size)
        line(start, size - start, "");
}

} // namespace

std::vector<TextLine> SplitLines(QString text) {
    static const QString crlfEnd = QStringLiteral("\r\n");
    static const QString lfEnd = QStringLiteral("\n");
    std::vector<TextLine> lines;
    char16_t* data = reinterpret_cast<char16_t*>(text.data()); // a block of its own
    splitShared(
        text, data, [&](qsizetype count) { lines.reserve(size_t(count)); },
        [&](qsizetype start, qsizetype length, const char* end) {
            const QString lineEnd = *end == 0 ? QString() : end[0] == '\r' ? crlfEnd : lfEnd;
            lines.push_back({sharedPart(text, start, length), lineEnd});
        });
    return lines;
}

SplitText SplitModuleLines(QString text, std::pmr::memory_resource* memory) {
    SplitText split{std::pmr::vector<QString>(memory)};
    // Written through the pointer, not detached: a part of a larger block stays in that block, shared
    // with the lines of the parts before it.
    char16_t* data = text.data_ptr().data();
    splitShared(
        text, data, [&](qsizetype count) { split.lines.reserve(size_t(count)); },
        [&](qsizetype start, qsizetype length, const char* end) {
            split.lines.push_back(sharedPart(text, start, length));
            split.lineFeedAlone = split.lineFeedAlone || end[0] == '\n';
            split.finalLineEnd = *end != 0;
        });
    return split;
}

std::vector<QString> SplitAtEveryLineEnd(const QString& text) {
    QString block(text.constData(), text.size()); // a block of its own, to end the lines in
    char16_t* data = reinterpret_cast<char16_t*>(block.data());
    const qsizetype size = block.size();
    std::vector<QString> lines;
    lines.reserve(size_t(countLineFeeds(data, size) + 1)); // a lone CR, rare, grows it
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i];
        if (c != u'\r' && c != u'\n')
            continue;
        const bool crlf = c == u'\r' && i + 1 < size && data[i + 1] == u'\n';
        data[i] = u'\0';
        lines.push_back(sharedPart(block, start, i - start));
        if (crlf)
            ++i;
        start = i + 1;
    }
    lines.push_back(sharedPart(block, start, size - start));
    return lines;
}

// A project may be a link the user made; a pipe or a device in its place would hang the open or fill
// the memory.
std::optional<QByteArray> ReadFileBytes(const QString& path, QString* error) {
    QString reason;
    auto bytes = vb::ReadRegularFile(path, vb::LinkRule::Follow, &reason);
    if (!bytes && error)
        *error = QStringLiteral("cannot read %1: %2").arg(path, reason);
    return bytes;
}

vb::FileResult<QByteArray> ReadStampedBytes(const QString& path, vb::FileStamp& stamp) {
    QByteArray bytes;
    if (const vb::FileDone read = vb::ReadRegularFileInto(path, vb::LinkRule::Follow, bytes, &stamp); !read)
        return read.failure();
    return bytes;
}

// A line of 16 characters or more takes no more than this in the arena for each of its characters: the
// line's string and the pointer beside it to its attribute lines. It tells a large open from a small one.
constexpr qsizetype kArenaBytesPerCharacter = 2;

ModuleTextReader::ModuleTextReader(qsizetype characters)
    : arena_(
          std::make_shared<LineArena>(size_t(std::max<qsizetype>(characters, 0) * kArenaBytesPerCharacter))) {
    if (characters <= 0)
        return;
    end_ = characters;
    const auto bytes = size_t(characters) * sizeof(char16_t);
    const bool large = LargePagesPay(bytes);
    // Before the block and the arena's first region are taken; the block of a large open is two large
    // pages longer (see below).
    KeepFreedBlocks(large ? bytes + 2 * kLargePage : bytes,
                    bytes + size_t(characters) * size_t(kArenaBytesPerCharacter));
    if (large) {
        // The block takes two large pages more, so that the characters begin on a large page's start
        // and their last large page lies inside the block; the pages before that start are never
        // touched, so never taken.
        constexpr auto large = qsizetype(kLargePage);
        block_ = QString(characters + 2 * large / qsizetype(sizeof(char16_t)), Qt::Uninitialized);
        const auto begin = reinterpret_cast<uintptr_t>(block_.constData());
        const uintptr_t first = (begin + uintptr_t(large) - 1) & ~(uintptr_t(large) - 1);
        used_ = qsizetype(first - begin) / qsizetype(sizeof(char16_t));
        end_ = used_ + characters;
        AdviseLargePages(reinterpret_cast<void*>(first), bytes);
        return;
    }
    block_ = QString(characters, Qt::Uninitialized);
}

// A module may be a link the user made (a class shared between projects); a pipe or a device in its
// place would hang the open or fill the memory.
const QByteArray* ModuleTextReader::Read(const QString& path, QString* error, vb::FileStamp* stamp) {
    if (!buffer_.isDetached()) // a module kept the bytes last read
        buffer_ = QByteArray();
    if (!vb::ReadRegularFileInto(path, vb::LinkRule::Follow, buffer_, stamp).reportTo(error))
        return nullptr;
    return &buffer_;
}

QString ModuleTextReader::Decode(const QByteArray& bytes, const AnsiCodec& codec) {
    const qsizetype size = bytes.size();
    if (end_ - used_ < size + 1)
        return codec.Decode(bytes);
    char16_t* part = block_.data_ptr().data() + used_; // not detached: no string sees this part yet
    codec.DecodeInto(bytes, part);
    part[size] = u'\0';
    QString text = sharedPart(block_, used_, size);
    used_ += size + 1;
    return text;
}

std::optional<QString> ByteOrderMarkOf(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QStringLiteral("UTF-8");
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return QStringLiteral("UTF-16");
    return std::nullopt;
}

QString SaveJournalFor(const QString& projectFile) {
    const QFileInfo info(projectFile);
    return info.absoluteDir().filePath(QStringLiteral(".%1.vbide-journal").arg(info.fileName()));
}

QString SaveLockFor(const QString& projectFile) {
    const QFileInfo info(projectFile);
    return info.absoluteDir().filePath(QStringLiteral(".%1.vbide-lock").arg(info.fileName()));
}

std::optional<QString> ProjectPathResolver::Resolve(const QString& relativePath) {
    QString path = relativePath.trimmed();
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty() || (path.size() >= 2 && path[1] == QLatin1Char(':')))
        return std::nullopt;
    QString current = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : projectFolder_;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String(".")) {
            continue;
        }
        if (part == QLatin1String("..")) {
            current = QDir::cleanPath(current + QStringLiteral("/.."));
            continue;
        }
        const QString exact = QDir(current).filePath(part);
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const Listing& listing = listingOf(current);
        const auto found = listing.find(part);
        if (found == listing.end())
            return std::nullopt;
        current = QDir(current).filePath(*found);
    }
    const QFileInfo info(current);
    if (!info.isFile())
        return std::nullopt;
    return current;
}

// Links may reach one folder under as many spellings as a project file has lines, so the listings are
// kept by the folder itself. A folder without a canonical path (not there, or one whose real path is
// longer than the system takes) is kept by its spelling, and listed as that reads.
const ProjectPathResolver::Listing& ProjectPathResolver::listingOf(const QString& folder) {
    for (const auto& [spelling, listing] : recent_)
        if (listing && spelling == folder)
            return *listing;
    QString key = QFileInfo(folder).canonicalFilePath();
    if (key.isEmpty())
        key = folder;
    const auto [at, unlisted] = listings_.try_emplace(std::move(key));
    if (unlisted) {
        const QStringList entries =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& entry : entries)
            at->second.insert(entry); // an entry equal to one sorted before it is not taken
    }
    recent_[nextRecent_++ % recent_.size()] = {folder, &at->second};
    return at->second;
}

} // namespace VBIDE
