#include "platform/ide/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace VBIDE {

namespace {

// Characters [start, start + length) of the text, sharing its block of characters.
QString sharedPart(const QString& text, qsizetype start, qsizetype length) {
    QString::DataPointer part = text.data_ptr();
    part.ptr += start;
    part.size = length;
    return QString(std::move(part));
}

} // namespace

// The lines share the one block the text was decoded into instead of each taking a copy of its
// characters. The line end after each line becomes its terminating null, which Qt keeps after every
// string of its own; a line that is changed later detaches from the block as any shared string does.
std::vector<TextLine> SplitLines(QString text) {
    static const QString crlfEnd = QStringLiteral("\r\n");
    static const QString lfEnd = QStringLiteral("\n");
    std::vector<TextLine> lines;
    char16_t* data = reinterpret_cast<char16_t*>(text.data()); // the block is this text's alone
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (;;) {
        const qsizetype i = QStringView(data, size).indexOf(u'\n', start);
        if (i < 0)
            break;
        const bool crlf = i > start && data[i - 1] == u'\r';
        const qsizetype end = crlf ? i - 1 : i;
        lines.push_back({sharedPart(text, start, end - start), crlf ? crlfEnd : lfEnd});
        data[end] = u'\0';
        start = i + 1;
    }
    if (start < size)
        lines.push_back({sharedPart(text, start, size - start), QString()});
    return lines;
}

std::optional<QByteArray> ReadFileBytes(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return file.readAll();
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

std::optional<QString> ResolveProjectPath(const QString& projectFolder, const QString& relativePath) {
    QString path = relativePath.trimmed();
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty() || (path.size() >= 2 && path[1] == QLatin1Char(':')))
        return std::nullopt;
    QString current = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : projectFolder;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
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
        const QDir dir(current);
        const QStringList entries =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString found;
        for (const QString& entry : entries) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
        }
        if (found.isEmpty())
            return std::nullopt;
        current = dir.filePath(found);
    }
    const QFileInfo info(current);
    if (!info.isFile())
        return std::nullopt;
    return current;
}

} // namespace VBIDE
