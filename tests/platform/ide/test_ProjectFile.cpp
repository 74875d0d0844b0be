/*
 * Tests ProjectFile, which reads a project file's lines and answers settings and component lines
 * from the part before the first section. It also adds component lines and writes the whole file
 * back in a code page, failing with a message when a character has no byte there. NotAProjectFile
 * checks bytes before a read and says why they are not a project file.
 */
#include "platform/ide/ProjectFile.h"

#include <gtest/gtest.h>

namespace {

using namespace VBIDE;

// Keys match without regard to case and values lose their quotes. An empty quoted value gives an
// empty string, while an absent key gives no value. Name is Proj because the lines under [Section]
// count neither as settings nor as components.
TEST(ProjectFile, ReadsComponentLinesAndSettingsBeforeTheFirstSection) {
    const QByteArray bytes =
        "Type=OleDll\r\nReference=*\\G{X}#1.0#0#a.tlb#A\r\nClass=CA; Sub\\A.cls\r\nModule=M;M.bas\r\n"
        "Form=F.frm\r\nUserControl=U.ctl\r\nPropertyPage=P.pag\r\nDesigner=D.dsr\r\n"
        "Name=\"Proj\"\r\nHelpFile=\"\"\r\n\r\n[Section]\r\nName=\"Other\"\r\nClass=X; X.cls\r\n";
    const ProjectFile file = ProjectFile::Read(bytes);
    EXPECT_EQ(file.Value(QStringLiteral("Name")), QStringLiteral("Proj"));
    EXPECT_EQ(file.Value(QStringLiteral("helpfile")), QString());
    EXPECT_EQ(file.Value(QStringLiteral("Type")), QStringLiteral("OleDll"));
    EXPECT_FALSE(file.Value(QStringLiteral("Startup")));
    // The five are Class, Module, Form, UserControl and PropertyPage; the Designer line is not
    // among them. index counts file lines from 0, so the Class after Type and Reference is 2. Name
    // and path split at the semicolon, and the space after it is dropped.
    const auto lines = file.ComponentLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].key, QStringLiteral("Class"));
    EXPECT_EQ(lines[0].name, QStringLiteral("CA"));
    EXPECT_EQ(lines[0].path, QStringLiteral("Sub\\A.cls"));
    EXPECT_EQ(lines[0].index, 2);
    EXPECT_EQ(lines[1].name, QStringLiteral("M"));
    EXPECT_EQ(lines[1].path, QStringLiteral("M.bas"));
    EXPECT_EQ(lines[2].key, QStringLiteral("Form"));
    EXPECT_EQ(lines[2].path, QStringLiteral("F.frm"));
    EXPECT_EQ(lines[4].key, QStringLiteral("PropertyPage"));
    EXPECT_EQ(file.Write().value_or(QByteArray()), bytes);
}

TEST(ProjectFile, AddsComponentLinesAfterTheLastComponentLine) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;
    } cases[] = {
        {"after the components", "Type=Exe\r\nForm=F.frm\r\nStartup=\"F\"\r\n",
         "Type=Exe\r\nForm=F.frm\r\nClass=C; C.cls\r\nStartup=\"F\"\r\n"},
        {"after the Type line when there is none", "Type=Exe\r\nName=\"P\"\r\n",
         "Type=Exe\r\nClass=C; C.cls\r\nName=\"P\"\r\n"},
        {"a last line without a line end stays so", "Type=Exe\r\nForm=F.frm",
         "Type=Exe\r\nForm=F.frm\r\nClass=C; C.cls"},
        {"line feeds of other lines are kept", "Type=Exe\nForm=F.frm\nName=\"P\"\n",
         "Type=Exe\nForm=F.frm\nClass=C; C.cls\r\nName=\"P\"\n"},
        {"an empty file", "", "Class=C; C.cls\r\n"},
    };
    // A new line goes after the last component line, else after the Type line. Where the file's
    // last line had no end, that line gains a CRLF and the new last line goes without one. A new
    // line ends in CRLF even where the others end in LF.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectFile file = ProjectFile::Read(QByteArray(c.before));
        file.AddComponentLine(QStringLiteral("Class"), QStringLiteral("C; C.cls"));
        EXPECT_EQ(file.Write().value_or(QByteArray()), QByteArray(c.after));
    }
    // Several lines at once, as a save with several new modules adds them: in their order, each on a
    // line of its own.
    const Case several[] = {
        {"between the components and the settings", "Type=Exe\r\nForm=F.frm\r\nStartup=\"F\"\r\n",
         "Type=Exe\r\nForm=F.frm\r\nClass=C; C.cls\r\nClass=D; D.cls\r\nModule=M; "
         "M.bas\r\nStartup=\"F\"\r\n"},
        {"a last line without a line end stays so", "Type=Exe\r\nForm=F.frm",
         "Type=Exe\r\nForm=F.frm\r\nClass=C; C.cls\r\nClass=D; D.cls\r\nModule=M; M.bas"},
    };
    for (const Case& c : several) {
        SCOPED_TRACE(c.name);
        ProjectFile file = ProjectFile::Read(QByteArray(c.before));
        // Both cases expect 2, which matches the index the first added line takes after Type at 0
        // and Form at 1.
        EXPECT_EQ(file.AddComponentLines({{QStringLiteral("Class"), QStringLiteral("C; C.cls")},
                                          {QStringLiteral("Class"), QStringLiteral("D; D.cls")},
                                          {QStringLiteral("Module"), QStringLiteral("M; M.bas")}}),
                  2);
        EXPECT_EQ(file.Write().value_or(QByteArray()), QByteArray(c.after));
    }
}

TEST(ProjectFile, UnwritableCharactersAreReported) {
    ProjectFile file = ProjectFile::Read("Type=Exe\r\n");
    // U+4E2D has no byte in the default Windows-1252, so Write gives no bytes and its error names
    // the character.
    file.AddComponentLine(QStringLiteral("Class"), QString::fromUtf8("C\u4e2d; C.cls"));
    QString error;
    EXPECT_FALSE(file.Write(&error));
    EXPECT_TRUE(error.contains(QLatin1String("U+4E2D")));
}

TEST(ProjectFile, BytesThatAreNoProjectFileAreNamed) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason; // nullptr for a project file
    } cases[] = {
        {"the environment's form", "Type=Exe\r\nName=\"P\"\r\n", nullptr},
        {"one line without a line end, any case", "type=OleDll", nullptr},
        {"tabs and text in any code page", "Type=Exe\r\nTitle=\"\xD0\xE5\t\x81\"\n", nullptr},
        {"an empty file", "", "its first line is not a Type= line"},
        {"another key first", "Name=\"P\"\r\nType=Exe\r\n", "its first line is not a Type= line"},
        {"a Type line without a value", "Type=\r\n", "its first line is not a Type= line"},
        {"a section first", "[Type=Exe]\r\n", "its first line is not a Type= line"},
        {"binary", QByteArray("MZ\x90\x00\x03", 5), "it holds the byte 0x00 at offset 3"},
        {"a control byte after the Type line", "Type=Exe\r\n\x1A", "it holds the byte 0x1a at offset 10"},
        {"UTF-8 with its mark", "\xEF\xBB\xBFType=Exe\r\n", "it begins with a UTF-8 byte-order mark"},
        {"UTF-16", QByteArray("\xFF\xFET\0y\0", 6), "it begins with a UTF-16 byte-order mark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A non-empty Type value must open the file, whatever the key's case, while tabs and high
        // bytes are accepted. A NUL or a control byte is named with its offset, 10 right after
        // "Type=Exe\r\n". The MZ bytes are named for their NUL rather than their first line, and a
        // byte-order mark is named before the Type line is checked.
        const auto reason = ProjectFile::NotAProjectFile(c.bytes);
        ASSERT_EQ(reason.has_value(), c.reason != nullptr);
        if (c.reason) {
            EXPECT_TRUE(reason->startsWith(QLatin1String(c.reason))) << reason->toStdString();
        }
    }
}

TEST(ProjectFile, ReadsAndWritesInTheProjectsCodePage) {
    const QByteArray bytes =
        "Type=Exe\r\nClass=\xD0\xE5\xEB\xDC\xF4\xE7\xF2; Pelatis.cls\r\nTitle=\"\xAA\"\r\n";
    // Read in code page 1253, the undefined byte 0xAA becomes U+F7AA and is written back as 0xAA.
    ProjectFile file = ProjectFile::Read(bytes, *AnsiCodec::ForCodePage(1253));
    EXPECT_EQ(file.ComponentLines().at(0).name, QString::fromUtf8("Πελάτης"));
    EXPECT_EQ(file.Value(QStringLiteral("Title")), QString(QChar(0xF7AA))) << "an undefined byte";
    file.AddComponentLine(QStringLiteral("Class"), QString::fromUtf8("Λογαριασμός; L.cls"));
    EXPECT_EQ(file.Write().value_or(QByteArray()),
              QByteArray(bytes).replace("Title", "Class=\xCB\xEF\xE3\xE1\xF1\xE9\xE1\xF3\xEC\xFC\xF2; "
                                                 "L.cls\r\nTitle"));

    // Without a codec, every byte of this file comes back unchanged. The Greek name added has no
    // bytes in Windows-1252, so the error names both the character and the code page.
    ProjectFile western = ProjectFile::Read(bytes);
    EXPECT_EQ(western.Write().value_or(QByteArray()), bytes) << "every byte comes back in Windows-1252 too";
    western.AddComponentLine(QStringLiteral("Class"), QString::fromUtf8("Λογαριασμός; L.cls"));
    QString error;
    EXPECT_FALSE(western.Write(&error));
    EXPECT_TRUE(error.contains(QLatin1String("U+039B"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("Windows-1252"))) << error.toStdString();
}

} // namespace
