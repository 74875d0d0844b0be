/*
 * Converts between bytes and text one unit for one. Decoding sends each byte through the table
 * when it lies in 0x80..0x9F and to its own value otherwise, so the text is exactly as long as the
 * bytes. Encoding goes back through byteOf and stops at the first character without a byte.
 */
#include "platform/ide/AnsiCodec.h"

#include <array>

namespace VBIDE {

namespace {

// Windows-1252 at 0x80..0x9F; the undefined bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D stay themselves.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Returns -1 for a character with no byte; a character in 0x80..0x9F or above 0xFF is looked up in
// the table, at most 32 comparisons.
int byteOf(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QString DecodeAnsi(const char* data, qsizetype size) {
    QString text(size, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return text;
}

QString DecodeAnsi(const QByteArray& bytes) {
    return DecodeAnsi(bytes.constData(), bytes.size());
}

std::optional<QByteArray> EncodeAnsi(const QString& text, qsizetype* badIndex) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = in[i].unicode();
        // Characters below 0x80 skip the lookup, since they are their own byte.
        const int b = c < 0x80 ? int(c) : byteOf(c);
        if (b < 0) {
            if (badIndex)
                *badIndex = i;
            return std::nullopt;
        }
        out[i] = static_cast<char>(b);
    }
    return bytes;
}

bool AppendAnsi(QByteArray& out, const QString& text, qsizetype* badIndex) {
    const qsizetype base = out.size();
    out.resize(base + text.size());
    char* to = out.data() + base;
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = in[i].unicode();
        const int b = c < 0x80 ? int(c) : byteOf(c);
        if (b < 0) {
            // The bytes already written are cut away again, so out keeps exactly its earlier
            // contents: 5 bytes before and a bad third character still leave 5.
            out.resize(base);
            if (badIndex)
                *badIndex = i;
            return false;
        }
        to[i] = static_cast<char>(b);
    }
    return true;
}

bool IsAnsiEncodable(QChar c) {
    return byteOf(c.unicode()) >= 0;
}

} // namespace VBIDE
