/*
 * Tests ReadModuleText, which splits a module file's bytes into header lines, module attributes,
 * code lines and the attribute lines read after each code line, and WriteModuleText, which must
 * give the same bytes back. A failed read gives no text, but a problem and the line it is on. Each
 * byte read becomes one character. Lines read together still end and change on their own.
 * SplitCodeText is held to the same rule for text split apart.
 */
#include "platform/ide/ModuleFile.h"

#include <gtest/gtest.h>

namespace {

using namespace VBIDE;

TEST(ModuleFile, ReadsHeaderAttributesCodeAndMemberAttributes) {
    const QByteArray bytes =
        "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
        "Attribute VB_Name = \"C\"\r\nAttribute VB_Exposed = False\r\n"
        "Option Explicit\r\nPublic Sub A()\r\nAttribute A.VB_Description = \"d\"\r\nEnd Sub";
    const ModuleReadResult read = ReadModuleText(bytes, ModuleFileKind::Class);
    ASSERT_TRUE(read.text);
    const ModuleText& text = *read.text;
    EXPECT_EQ(text.name(), QStringLiteral("C"));
    EXPECT_EQ(text.header.size(), 4u);
    EXPECT_EQ(text.moduleAttributes.size(), 2u);
    ASSERT_EQ(text.code.size(), 3u);
    EXPECT_EQ(text.code[1], QStringLiteral("Public Sub A()"));
    EXPECT_EQ(text.hidden[1], QStringList{QStringLiteral("Attribute A.VB_Description = \"d\"")});
    EXPECT_FALSE(text.finalLineEnd);
    EXPECT_EQ(WriteModuleText(text).bytes.value_or(QByteArray()), bytes);
}

// The attribute lines of a module read stay with it: a copy changes alone, a moved module takes them,
// and a change of one group leaves the groups beside it as read.
TEST(ModuleFile, AttributeLinesReadStayWithTheirModule) {
    const QByteArray bytes =
        "Attribute VB_Name = \"M\"\r\nPublic Sub A()\r\nAttribute A.VB_Description = \"a\"\r\n"
        "Attribute A.VB_UserMemId = 0\r\nEnd Sub\r\nPublic Sub B()\r\n"
        "Attribute B.VB_Description = \"b\"\r\nEnd Sub\r\n";
    ModuleReadResult read = ReadModuleText(bytes, ModuleFileKind::Standard);
    ASSERT_TRUE(read.text);
    const QStringList a = {QStringLiteral("Attribute A.VB_Description = \"a\""),
                           QStringLiteral("Attribute A.VB_UserMemId = 0")};
    const QStringList b = {QStringLiteral("Attribute B.VB_Description = \"b\"")};
    // The copy's groups 0 and 2 are edited, yet the read text must still hold both groups whole.
    ModuleText copy = *read.text;
    copy.hidden[0].lines().removeLast();
    copy.hidden[2].lines()[0] = QStringLiteral("Attribute B.VB_Description = \"c\"");
    EXPECT_EQ(read.text->hidden[0], a);
    EXPECT_EQ(read.text->hidden[2], b);
    EXPECT_EQ(copy.hidden[0], a.mid(0, 1));
    // The source is reset after the move, so the moved module must hold the groups itself.
    // hidden[1], after End Sub, is empty, and a line appended to group 0 is written right after
    // that group's last line.
    ModuleText moved = std::move(*read.text);
    read.text.reset();
    EXPECT_EQ(moved.hidden[0], a);
    moved.hidden[0].lines().append(QStringLiteral("Attribute A.VB_MemberFlags = \"40\""));
    EXPECT_EQ(moved.hidden[2], b);
    EXPECT_TRUE(moved.hidden[1].isEmpty());
    EXPECT_EQ(WriteModuleText(moved).bytes.value_or(QByteArray()),
              QByteArray(bytes).replace("= 0\r\n", "= 0\r\nAttribute A.VB_MemberFlags = \"40\"\r\n"));
}

TEST(ModuleFile, FormsKeepTheirNestedDesignerBlock) {
    const QByteArray bytes =
        "VERSION 5.00\r\nObject = \"{GUID}#1.0#0\"; \"X.OCX\"\r\nBegin VB.Form F \r\n"
        "   BeginProperty Font \r\n      Name = \"Arial\"\r\n   EndProperty\r\n"
        "   Begin VB.Frame Fr \r\n      Begin VB.Label L \r\n      End\r\n   End\r\nEnd\r\n"
        "Attribute VB_Name = \"F\"\r\nPrivate Sub Form_Load()\r\nEnd Sub\r\n";
    const ModuleReadResult read = ReadModuleText(bytes, ModuleFileKind::Designer);
    ASSERT_TRUE(read.text) << read.problem.toStdString();
    // Eleven header lines: VERSION, Object, the form's Begin, the three Font property lines, then
    // the Frame and Label blocks with their three End lines. The spaces after names such as "F "
    // must survive the write.
    EXPECT_EQ(read.text->header.size(), 11u);
    EXPECT_EQ(read.text->code.size(), 2u);
    EXPECT_EQ(WriteModuleText(*read.text).bytes.value_or(QByteArray()), bytes);
}

TEST(ModuleFile, HeadersThatCannotBeReadNameTheirLine) {
    struct Case {
        const char* name;
        ModuleFileKind kind;
        const char* bytes;
        int32_t line;
    } cases[] = {
        {"class without VERSION", ModuleFileKind::Class, "Attribute VB_Name = \"C\"\r\n", 1},
        {"class without BEGIN", ModuleFileKind::Class, "VERSION 1.0 CLASS\r\nAttribute VB_Name = \"C\"\r\n",
         2},
        {"BEGIN without END", ModuleFileKind::Class, "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1\r\n", 2},
        {"class without VB_Name", ModuleFileKind::Class,
         "VERSION 1.0 CLASS\r\nBEGIN\r\nEND\r\nOption Explicit\r\n", 4},
        {"module without VB_Name", ModuleFileKind::Standard, "Option Explicit\r\n", 1},
        {"empty module", ModuleFileKind::Standard, "", 1},
        {"form Begin without End", ModuleFileKind::Designer,
         "VERSION 5.00\r\nBegin VB.Form F \r\n   Begin VB.Label L \r\n   End\r\n", 2},
        {"form without designer block", ModuleFileKind::Designer,
         "VERSION 5.00\r\nAttribute VB_Name = \"F\"\r\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModuleReadResult read = ReadModuleText(QByteArray(c.bytes), c.kind);
        EXPECT_FALSE(read.text);
        EXPECT_EQ(read.problemLine, c.line);
        EXPECT_FALSE(read.problem.isEmpty());
    }
}

TEST(ModuleFile, LineFeedsAloneEndLinesAndEveryByteIsRead) {
    // The length 41 is given because the bytes hold a NUL: 24 bytes for the attribute line and 17
    // for the Const line with its LF.
    const QByteArray bytes("Attribute VB_Name = \"M\"\nConst S = \"\x00\x81\xff\r\"\n", 41);
    const ModuleReadResult read = ReadModuleText(bytes, ModuleFileKind::Standard);
    ASSERT_TRUE(read.text);
    ASSERT_EQ(read.text->code.size(), 1u);
    // Only the LF ends the line, so the lone CR stays in it. The 11 characters up to the opening
    // quote, one each for NUL, 0x81, 0xFF and CR, and the closing quote make 16.
    EXPECT_EQ(read.text->code[0].size(), 16);
    EXPECT_EQ(read.text->unwritableBytes, bytes);
}

// The lines read share the decoded text: each still ends where it ends for code that reads it up to
// its terminating null, and a line changed in place leaves its neighbours as they were.
TEST(ModuleFile, LinesReadEndWhereTheyEndAndChangeAlone) {
    // CRLF and a lone LF end lines, a lone CR does not, and two CRLFs in a row leave an empty
    // line.
    const QByteArray bytes = "Attribute VB_Name = \"M\"\r\nDim a\r\nDim b\nDim \rc\r\n\r\nDim d";
    ModuleReadResult read = ReadModuleText(bytes, ModuleFileKind::Standard);
    ASSERT_TRUE(read.text);
    std::pmr::vector<QString>& code = read.text->code;
    const std::pmr::vector<QString> expected = {QStringLiteral("Dim a"), QStringLiteral("Dim b"),
                                                QStringLiteral("Dim \rc"), QString(),
                                                QStringLiteral("Dim d")};
    ASSERT_EQ(code, expected);
    // Each line's UTF-16 data must stop at its own null, or reading to the terminator would run
    // into the following lines.
    for (const QString& line : code)
        EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(line.utf16())), line);
    code[0].append(QStringLiteral(", x"));
    code[1].replace(0, 3, QStringLiteral("Private"));
    code[4].truncate(3);
    EXPECT_EQ(code, (std::pmr::vector<QString>{QStringLiteral("Dim a, x"), QStringLiteral("Private b"),
                                               QStringLiteral("Dim \rc"), QString(), QStringLiteral("Dim")}));
    // With the read lines restored, the write ends every line but the last with CRLF, so the LF
    // after Dim b becomes CRLF.
    read.text->code = expected;
    EXPECT_EQ(WriteModuleText(*read.text).bytes.value_or(QByteArray()),
              QByteArray("Attribute VB_Name = \"M\"\r\nDim a\r\nDim b\r\nDim \rc\r\n\r\nDim d"));
}

TEST(ModuleFile, SplitCodeText) {
    // Here a lone CR splits too, unlike in a read module. A trailing line end leaves an empty last
    // line, and empty text gives one empty line.
    EXPECT_EQ(SplitCodeText(QStringLiteral("a\r\nb\rc\nd")),
              (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                    QStringLiteral("d")}));
    EXPECT_EQ(SplitCodeText(QStringLiteral("a\r\n")), (std::vector<QString>{QStringLiteral("a"), QString()}));
    EXPECT_EQ(SplitCodeText(QString()), (std::vector<QString>{QString()}));
    // The lines share one block as the lines read do: each ends where it ends, and changes alone.
    std::vector<QString> lines = SplitCodeText(QStringLiteral("Dim a\r\nDim b\rDim c\n"));
    for (const QString& line : lines)
        EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(line.utf16())), line);
    lines[0].append(QStringLiteral(", x"));
    lines[1].truncate(3);
    EXPECT_EQ(lines, (std::vector<QString>{QStringLiteral("Dim a, x"), QStringLiteral("Dim"),
                                           QStringLiteral("Dim c"), QString()}));
}

} // namespace
