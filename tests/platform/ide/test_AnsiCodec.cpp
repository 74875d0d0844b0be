#include "platform/ide/AnsiCodec.h"

#include <gtest/gtest.h>

namespace {

using namespace VBIDE;

TEST(AnsiCodec, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = DecodeAnsi(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x81], QChar(0x81));
    EXPECT_EQ(text[0x93], QChar(0x201C));
    EXPECT_EQ(text[0xE9], QChar(0xE9));
    EXPECT_EQ(EncodeAnsi(text).value_or(QByteArray()), all);
}

TEST(AnsiCodec, CharactersOutsideTheCodePageAreReported) {
    qsizetype bad = -1;
    EXPECT_FALSE(EncodeAnsi(QString::fromUtf8("ab\u4e2d"), &bad));
    EXPECT_EQ(bad, 2);
    EXPECT_FALSE(EncodeAnsi(QString(QChar(0x80))));
    EXPECT_TRUE(IsAnsiEncodable(QChar(0x20AC)));
}

} // namespace
