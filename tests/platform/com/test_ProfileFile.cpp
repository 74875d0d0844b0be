#include "ComTestSupport.h"
#include "platform/com/ProfileFile.h"

#include <gtest/gtest.h>

namespace {

using vb::com::ProfileFile;

ProfileFile loaded(const QByteArray& text) {
    comtest::MachineFolder folder;
    const QString file = folder.path(QStringLiteral("p.ini"));
    comtest::writeBytes(file, text);
    ProfileFile profile;
    EXPECT_TRUE(profile.Load(file));
    return profile;
}

QString entriesText(const ProfileFile& profile, const QString& section) {
    QStringList parts;
    for (const auto& e : profile.Section(section))
        parts.append(e.Key + QLatin1Char('=') + e.Value);
    return parts.join(QLatin1Char('|'));
}

TEST(ProfileFile, ReadsSectionsAsTheProfileFunctionsDo) {
    struct Case {
        const char* name;
        QByteArray text;
        const char* entries; // of section "S"
    };
    const Case cases[] = {
        {"plain", "[S]\r\na=1\r\nb=2\r\n", "a=1|b=2"},
        {"LF line ends and no last line end", "[S]\na=1\nb=2", "a=1|b=2"},
        {"section and key names ignore case, first key counts", "[s]\r\nA=1\r\na=2\r\n", "A=1"},
        {"first section of a name counts", "[S]\r\na=1\r\n[T]\r\nb=2\r\n[S]\r\nc=3\r\n", "a=1"},
        {"blanks, comments, lines without '=', keys before any section",
         "x=0\r\n [ S ] \r\n ; a=9\r\n  a  =  1  \r\nnoise\r\n=lost\r\n", "a=1"},
        {"one pair of quotes around a value", "[S]\r\na=\"1\"\r\nb=\"x\r\nc=\"\"\r\n", "a=1|b=\"x|c="},
        {"a byte-order mark", "\xEF\xBB\xBF[S]\r\na=1\r\n", "a=1"},
        {"no such section", "[T]\r\na=1\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entriesText(loaded(c.text), QStringLiteral("S")), QString::fromUtf8(c.entries));
    }
}

TEST(ProfileFile, AMissingFileIsEmptyAndAnUnreadableOneFails) {
    comtest::MachineFolder folder;
    ProfileFile profile;
    EXPECT_TRUE(profile.Load(folder.path(QStringLiteral("none.ini"))));
    EXPECT_TRUE(profile.SectionNames().isEmpty());
    QString error;
    QDir().mkpath(folder.path(QStringLiteral("dir.ini")));
    EXPECT_FALSE(profile.Load(folder.path(QStringLiteral("dir.ini")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ProfileFile, ChangesLeaveEveryOtherLineAsItWas) {
    ProfileFile profile = loaded("; machine notes\r\n[S]\r\nA=1\r\n; keep\r\nb=2\r\n\r\n[T]\r\nc=3\r\n");
    profile.SetValue(QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("9"));   // in place, as spelt
    profile.SetValue(QStringLiteral("S"), QStringLiteral("new"), QStringLiteral("4")); // after b=2
    profile.SetValue(QStringLiteral("U"), QStringLiteral("d"), QStringLiteral("5"));   // a new section
    comtest::MachineFolder folder;
    const QString file = folder.path(QStringLiteral("out.ini"));
    ASSERT_TRUE(profile.Save(file));
    EXPECT_EQ(comtest::readBytes(file),
              QByteArray("; machine notes\r\n[S]\r\nA=9\r\n; keep\r\nb=2\r\nnew=4\r\n"
                         "\r\n[T]\r\nc=3\r\n\r\n[U]\r\nd=5\r\n"));

    profile.RemoveSection(QStringLiteral("s"));
    profile.SetValue(QStringLiteral("T"), QStringLiteral("e"), QStringLiteral("6"));
    ASSERT_TRUE(profile.Save(file));
    EXPECT_EQ(comtest::readBytes(file),
              QByteArray("; machine notes\r\n[T]\r\nc=3\r\ne=6\r\n\r\n[U]\r\nd=5\r\n"));
}

// Bytes the writer did not set come back as they were read: line ends of either kind, a last line
// without one, a byte-order mark, blanks around "=", bytes that are no UTF-8.
TEST(ProfileFile, WritesBackEveryByteItDidNotSet) {
    struct Case {
        const char* name;
        QByteArray before;
        const char* key; // set to "9" in section "S"
        QByteArray after;
    };
    const Case cases[] = {
        {"nothing set", "; \xE9t\xE9\n[S]\r\na=1\n\n  b  =  2  ", nullptr,
         "; \xE9t\xE9\n[S]\r\na=1\n\n  b  =  2  "},
        {"the blanks before a value stay, the value and what follows it go", "[S]\n  b  =  \"2\"  \n", "B",
         "[S]\n  b  =  9\n"},
        {"a value set on a last line without a line end", "[S]\r\na=1", "a", "[S]\r\na=9"},
        {"a key added after a last line without a line end", "[S]\r\na=1", "c", "[S]\r\na=1\r\nc=9\r\n"},
        {"a section added after a last line ending in CR alone", "[T]\r\na=1\r", "c",
         "[T]\r\na=1\r\n\r\n[S]\r\nc=9\r\n"},
        {"a byte-order mark", "\xEF\xBB\xBF[S]\r\na=1\r\n", "a", "\xEF\xBB\xBF[S]\r\na=9\r\n"},
        {"a key added before the blank lines that end its section", "[S]\r\na=1\r\n\r\n\r\n[T]\r\n", "c",
         "[S]\r\na=1\r\nc=9\r\n\r\n\r\n[T]\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileFile profile = loaded(c.before);
        if (c.key)
            profile.SetValue(QStringLiteral("S"), QString::fromUtf8(c.key), QStringLiteral("9"));
        comtest::MachineFolder folder;
        const QString file = folder.path(QStringLiteral("out.ini"));
        ASSERT_TRUE(profile.Save(file));
        EXPECT_EQ(comtest::readBytes(file), c.after);
    }
}

TEST(ProfileFile, RemovingASectionRemovesEveryCopyOfIt) {
    ProfileFile profile = loaded("[S]\r\na=1\r\n[T]\r\nb=2\r\n[s]\r\nc=3\r\n");
    profile.RemoveSection(QStringLiteral("S"));
    EXPECT_EQ(profile.SectionNames(), QStringList{QStringLiteral("T")});
    EXPECT_FALSE(profile.Value(QStringLiteral("S"), QStringLiteral("c")));
}

} // namespace
