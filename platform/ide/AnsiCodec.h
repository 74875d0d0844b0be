#pragma once
// The mapping between the bytes of a Visual Basic source file and text, in one of the ANSI code pages
// a machine can have. It is one to one: a byte the code page leaves undefined reads as a character of
// its own (below 0xA0 the control character of the same value, from 0xA0 up U+F700 plus the byte) and
// writes back as that byte, so every file round-trips byte for byte whatever code page its author
// used.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace VBIDE {

class AnsiCodec {
public:
    // Windows-1252, the code page of a machine that sets none.
    AnsiCodec();
    // The codec of an ANSI code page (874, 1250 to 1258); nothing for any other number.
    static std::optional<AnsiCodec> ForCodePage(int32_t codePage);

    int32_t CodePage() const;
    QString Name() const; // "Windows-1253"

    QString Decode(const QByteArray& bytes) const;
    // Decodes into `out`, which has room for bytes.size() characters.
    void DecodeInto(const QByteArray& bytes, char16_t* out) const;

    // Appends the bytes of `text` to `out`; false (and `out` unchanged) when a character has no byte in
    // the code page, and `badIndex` then receives the position of the first such character.
    bool Append(QByteArray& out, const QString& text, qsizetype* badIndex = nullptr) const;
    // Whether all of `text` can be written; `badIndex` as for Append.
    bool CanEncode(const QString& text, qsizetype* badIndex = nullptr) const;

    // Why `c` cannot be written: "the character U+03A0 cannot be written in the code page of the
    // project (Windows-1252)".
    QString UnwritableText(QChar c) const;

    struct Tables; // the lookups of one code page, built once per process

private:
    explicit AnsiCodec(const Tables* tables) : tables_(tables) {}
    const Tables* tables_;
};

} // namespace VBIDE
