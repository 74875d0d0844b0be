#pragma once
// The one-to-one mapping between the bytes of a Visual Basic source file and text: Windows-1252, with
// its five undefined bytes mapped to the control characters of the same value, so that every byte
// reads as one character and writes back as the same byte, whatever code page the author used.
#include <QByteArray>
#include <QString>
#include <optional>

namespace VBIDE {

QString DecodeAnsi(const QByteArray& bytes);
QString DecodeAnsi(const char* data, qsizetype size);

// The bytes of `text`, or nothing when a character has no byte in the mapping; `badIndex` then
// receives the position of the first such character.
std::optional<QByteArray> EncodeAnsi(const QString& text, qsizetype* badIndex = nullptr);

// Appends the bytes of `text` to `out`; false (and `out` unchanged) when a character has no byte.
bool AppendAnsi(QByteArray& out, const QString& text, qsizetype* badIndex = nullptr);

// Whether one character can be written.
bool IsAnsiEncodable(QChar c);

} // namespace VBIDE
