/*
 * Checks AnsiCodec, the conversion between module bytes and text for ANSI code pages. Within each
 * code page in kCodePages, every byte must decode to a different character and encode back to
 * itself. Defined bytes must match what the C library's iconv reads, and undefined bytes must read
 * as fixed characters. Sample words in several scripts must convert both ways. The codec must
 * report the first character a code page cannot hold, and must accept exactly the code page
 * numbers that vb::Machine::IsAnsiCodePage accepts.
 */
#include "platform/ide/AnsiCodec.h"
#include "platform/runtime/Machine.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <set>

namespace {

using namespace VBIDE;

// The code pages that the round-trip and iconv tests loop over.
constexpr int32_t kCodePages[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

// Encodes the text and records a failure if Append reports that some character cannot be written;
// the bytes are returned either way.
QByteArray encoded(const AnsiCodec& codec, const QString& text) {
    QByteArray bytes;
    EXPECT_TRUE(codec.Append(bytes, text));
    return bytes;
}

// The 256 byte values in order, so a decoded character's index equals the byte it came from.
QByteArray everyByte() {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    return all;
}

// The character the C library reads for one byte, or nothing when it calls the byte undefined.
std::optional<char16_t> libraryCharacter(iconv_t cd, unsigned char byte) {
    // Resets the converter's state so that no earlier byte affects this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[1] = {static_cast<char>(byte)};
    char16_t out[4] = {};
    char* from = in;
    char* to = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = sizeof out;
    // A return of -1 means the converter refused the byte, which counts as undefined.
    if (iconv(cd, &from, &inLeft, &to, &outLeft) == size_t(-1))
        return std::nullopt;
    // Some converters hold a letter back until they know whether an accent follows.
    iconv(cd, nullptr, nullptr, &to, &outLeft);
    // Only exactly one UTF-16 unit counts as a character. Nothing, or more than one unit, is
    // treated as undefined.
    if (sizeof out - outLeft != sizeof(char16_t))
        return std::nullopt;
    return out[0];
}

TEST(AnsiCodec, EveryByteRoundTripsInEveryCodePage) {
    const QByteArray all = everyByte();
    for (const int32_t codePage : kCodePages) {
        SCOPED_TRACE(codePage);
        const auto codec = AnsiCodec::ForCodePage(codePage);
        ASSERT_TRUE(codec);
        EXPECT_EQ(codec->CodePage(), codePage);
        const QString text = codec->Decode(all);
        ASSERT_EQ(text.size(), 256);
        // Decoded into a set, 256 distinct units mean no two bytes share a character, which is
        // what lets the encoding come back byte for byte.
        EXPECT_EQ(std::set<char16_t>(text.utf16(), text.utf16() + 256).size(), 256u)
            << "two bytes read as one character";
        EXPECT_EQ(encoded(*codec, text), all);
    }
}

TEST(AnsiCodec, DefinedBytesReadAsTheCLibraryReadsThemAndUndefinedOnesAsTheirOwnCharacter) {
    const QByteArray all = everyByte();
    for (const int32_t codePage : kCodePages) {
        SCOPED_TRACE(codePage);
        const iconv_t cd =
            iconv_open("UTF-16LE", QByteArray("CP" + QByteArray::number(codePage)).constData());
        if (cd == iconv_t(-1))
            GTEST_SKIP() << "the C library has no converter for code page " << codePage;
        const QString text = AnsiCodec::ForCodePage(codePage)->Decode(all);
        for (int b = 0x80; b < 0x100; ++b) {
            SCOPED_TRACE(b);
            const auto expected = libraryCharacter(cd, static_cast<unsigned char>(b));
            // An undefined byte below 0xA0 reads as the character with its own number. From 0xA0
            // up it reads as 0xF700 plus the byte: byte 0xA5 reads as U+F7A5.
            EXPECT_EQ(text[b].unicode(), expected.value_or(b < 0xA0 ? char16_t(b) : char16_t(0xF700 + b)));
        }
        iconv_close(cd);
    }
}

TEST(AnsiCodec, LettersOfEachScript) {
    struct Case {
        int32_t codePage;
        const char* text; // UTF-8
        QByteArray bytes;
    } cases[] = {
        {1252, "Café Ÿ€", "Caf\xE9 \x9F\x80"},
        {1253, "Πελάτης Ά", "\xD0\xE5\xEB\xDC\xF4\xE7\xF2 \xA2"},
        {1251, "Привет Ё", "\xCF\xF0\xE8\xE2\xE5\xF2 \xA8"},
        {1250, "Łódź", "\xA3\xF3\x64\x9F"},
        {874, "ภาษา", "\xC0\xD2\xC9\xD2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto codec = AnsiCodec::ForCodePage(c.codePage);
        EXPECT_EQ(encoded(*codec, QString::fromUtf8(c.text)), c.bytes);
        EXPECT_EQ(codec->Decode(c.bytes), QString::fromUtf8(c.text));
    }
}

TEST(AnsiCodec, CharactersOutsideTheCodePageAreReported) {
    struct Case {
        int32_t codePage;
        const char* text; // UTF-8
        // bad is the index of the first character that cannot be written. For example, in "ab"
        // followed by a CJK character under 1252 it is 2, and in Greek text under 1252 it is 0.
        qsizetype bad;    // -1 when the text can be written
    } cases[] = {
        {1252, "ab\u4e2d", 2}, {1252, "Πελάτης", 0}, {1253, "Πελάτης", -1},
        {1253, "Café", 3},     {1251, "Ωμέγα", 0},   {1252, "\u0081\u00FF", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto codec = AnsiCodec::ForCodePage(c.codePage);
        const QString text = QString::fromUtf8(c.text);
        qsizetype bad = -1, appendBad = -1;
        EXPECT_EQ(codec->CanEncode(text, &bad), c.bad < 0);
        EXPECT_EQ(bad, c.bad);
        // The buffer starts non-empty so that a failed append can be seen to leave it untouched.
        QByteArray out = "kept";
        EXPECT_EQ(codec->Append(out, text, &appendBad), c.bad < 0);
        EXPECT_EQ(appendBad, c.bad);
        if (c.bad >= 0) {
            EXPECT_EQ(out, QByteArray("kept")) << "a failed append leaves what was there";
        }
    }
    // A default AnsiCodec uses 1252. The message gives the character as U+ and four hex digits and
    // names the code page.
    EXPECT_EQ(AnsiCodec().UnwritableText(QChar(0x3A0)),
              QStringLiteral("the character U+03A0 cannot be written in the code page of the project "
                             "(Windows-1252)"));
}

TEST(AnsiCodec, EveryCodePageAMachineCanHaveAndNoOther) {
    // Every number from 0 to 69999 must be accepted exactly when the machine accepts it. ASSERT
    // stops at the first mismatch, and the number is streamed so it shows in the failure.
    for (int32_t number = 0; number < 70000; ++number)
        ASSERT_EQ(AnsiCodec::ForCodePage(number).has_value(), vb::Machine::IsAnsiCodePage(number)) << number;
    EXPECT_EQ(AnsiCodec().CodePage(), 1252);
    EXPECT_EQ(AnsiCodec::ForCodePage(1253)->Name(), QStringLiteral("Windows-1253"));
}

} // namespace
