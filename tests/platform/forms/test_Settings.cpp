/*
 * Checks SaveSetting, GetSetting and SettingsFile. They keep each application's settings in an INI
 * file named after the application, in the Settings folder of the directory named by VX_MACHINE.
 * The variable is read at each call, and the application name is turned into a plain file name.
 * The file stays readable and writable by QSettings in INI form. A failed write raises error 5 and
 * leaves the old file as it was.
 */
#include "platform/forms/Settings.h"

#include "platform/runtime/VBError.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/WidgetTest.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

using namespace vb::forms;

class SettingsTest : public widgettest::MachineTest {};

TEST_F(SettingsTest, KeptInTheMachinesSettingsPlace) {
    const QString app = QStringLiteral("Vexlane Code Generator");
    const QString section = QStringLiteral("Microsoft Visual Basic AddIns");
    const QString key = QStringLiteral("DisplayOnConnect mfrmMain");
    // An absent key returns the default passed in, here 0, until SaveSetting writes 1.
    EXPECT_EQ(GetSetting(app, section, key, QStringLiteral("0")), QStringLiteral("0"));
    SaveSetting(app, section, key, QStringLiteral("1"));
    EXPECT_EQ(GetSetting(app, section, key, QStringLiteral("0")), QStringLiteral("1"));
    EXPECT_EQ(SettingsFile(app), machine.path() + QStringLiteral("/Settings/Vexlane Code Generator.ini"));
    EXPECT_TRUE(QFileInfo::exists(SettingsFile(app)));
}

TEST_F(SettingsTest, AnApplicationNameCannotLeaveTheSettingsPlace) {
    // Slashes in the section and the key must not add further levels, and the application name
    // must not climb out of the Settings folder.
    SaveSetting(QStringLiteral("../../outside"), QStringLiteral("a/b"), QStringLiteral("c/d"),
                QStringLiteral("x"));
    // Each of the six dots and slashes in ../../ becomes an underscore, which keeps the file
    // inside Settings.
    EXPECT_EQ(SettingsFile(QStringLiteral("../../outside")),
              machine.path() + QStringLiteral("/Settings/______outside.ini"));
    EXPECT_EQ(GetSetting(QStringLiteral("../../outside"), QStringLiteral("a/b"), QStringLiteral("c/d")),
              QStringLiteral("x"));
    // Splitting the same characters differently names a different setting, so a/b with c/d cannot
    // be reached as a with b/c/d.
    EXPECT_EQ(GetSetting(QStringLiteral("../../outside"), QStringLiteral("a"), QStringLiteral("b/c/d")),
              QString());
}

TEST_F(SettingsTest, TheFolderFollowsTheVariableAtEveryUse) {
    SaveSetting(QStringLiteral("App"), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("first"));
    QTemporaryDir other;
    // Pointing the variable elsewhere redirects the very next call: the value saved just before is
    // no longer found.
    qputenv("VX_MACHINE", other.path().toLocal8Bit());
    EXPECT_EQ(GetSetting(QStringLiteral("App"), QStringLiteral("S"), QStringLiteral("K")), QString());
    EXPECT_TRUE(SettingsFile(QStringLiteral("App")).startsWith(other.path()));
}

// The file stays the INI form Qt's settings read and write: what one writes, the other reads.
TEST_F(SettingsTest, TheFileReadsTheSameWithQtsSettings) {
    // The values include quotes, separators, a leading @, surrounding blanks, control characters
    // and an empty string, each of which the INI form has to quote or escape.
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Microsoft Visual Basic AddIns", "DisplayOnConnect mfrmMain", "1"},
        {"Registration", "Utility", "/opt/a folder/regsvr32"},
        {"a/b", "c/d", "x y;z,\"q\" \xC3\xA9\xE2\x82\xAC"},
        {"General", "K", "@at"},
        {"S", "empty", ""},
        {"S", "blanks", " lead and trail "},
        {"S", "escapes",
         "back\\slash\ttab\nline\r\x01"
         "1"},
        {"S", "=;,", "a=b"},
    };
    const QString app = QStringLiteral("Format");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QString section = QString::fromUtf8(c.section);
        const QString key = QString::fromUtf8(c.key);
        const QString value = QString::fromUtf8(c.value);
        // Builds the key QSettings uses for this setting: each slash inside the section or the key
        // becomes a backslash, and the two parts are joined by a slash.
        QString qtKey = section;
        qtKey.replace(QLatin1Char('/'), QLatin1Char('\\'));
        QString qtName = key;
        qtKey += QLatin1Char('/') + qtName.replace(QLatin1Char('/'), QLatin1Char('\\'));

        // Each case checks both directions: a file from SaveSetting read by QSettings, then a file
        // from QSettings read and rewritten by GetSetting and SaveSetting. The Other section
        // checks that writing one key keeps the rest.
        QFile::remove(SettingsFile(app));
        SaveSetting(app, section, key, value);
        SaveSetting(app, QStringLiteral("Other"), QStringLiteral("Key"), QStringLiteral("kept"));
        QSettings written(SettingsFile(app), QSettings::IniFormat);
        EXPECT_EQ(written.value(qtKey).toString(), value);
        EXPECT_EQ(written.value(QStringLiteral("Other/Key")).toString(), QStringLiteral("kept"));

        QFile::remove(SettingsFile(app));
        {
            // The scope destroys QSettings, which writes the file before GetSetting reads it.
            QSettings settings(SettingsFile(app), QSettings::IniFormat);
            settings.setValue(qtKey, value);
            settings.setValue(QStringLiteral("Other/Key"), QStringLiteral("kept"));
        }
        EXPECT_EQ(GetSetting(app, section, key, QStringLiteral("missing")), value);
        SaveSetting(app, section, key, QStringLiteral("changed"));
        EXPECT_EQ(GetSetting(app, section, key), QStringLiteral("changed"));
        EXPECT_EQ(GetSetting(app, QStringLiteral("Other"), QStringLiteral("Key")), QStringLiteral("kept"));
    }
}

// A setting that cannot be written raises error 5 naming the file and the reason the system gave, and
// the file keeps what it held.
TEST_F(SettingsTest, AWriteThatFailsRaisesAndKeepsTheFile) {
    const QString app = QStringLiteral("Vexlane Code Generator");
    const QString file = SettingsFile(app);
    // A hundred lines of about 15 bytes each make the old file some 1.5 KB, above the 1024 byte
    // limit used below.
    QByteArray before = "[S]\n";
    for (int i = 0; i < 100; ++i)
        before += "Key" + QByteArray::number(i) + "=value " + QByteArray::number(i) + "\n";
    // The number and the text of the error raised, or "none".
    const auto save = [&] {
        try {
            SaveSetting(app, QStringLiteral("S"), QStringLiteral("New"), QStringLiteral("1"));
        } catch (const vb::Error& error) {
            return QByteArray::number(error.number()) + ' ' + error.description().toUtf8();
        }
        return QByteArray("none");
    };
    struct Fault {
        const char* what;
        const char* reason;
        bool folder;
        std::function<QByteArray()> run;
    } faults[] = {
        {"a file-size limit below the new file (a full disk)", "File too large", false,
         [&] { return childprocess::RunWithFileSizeLimit(1024, save).value_or("no report"); }},
        {"a folder in place of the file", "directory", true, save},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        // Clears whatever the previous case left, a file or a folder, before this case is set up.
        QFile::remove(file);
        QDir().rmdir(file);
        if (fault.folder) {
            ASSERT_TRUE(QDir().mkdir(file));
        } else {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(before);
        }
        const QByteArray raised = fault.run();
        // The report is the error number, a space and the description, so it must begin with 5 and
        // contain the reason the system gave.
        EXPECT_TRUE(raised.startsWith("5 ")) << raised.toStdString();
        EXPECT_TRUE(raised.contains(fault.reason)) << raised.toStdString();
        if (fault.folder) {
            EXPECT_TRUE(QFileInfo(file).isDir());
            QDir().rmdir(file);
        } else {
            QFile in(file);
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            // The failed rewrite must leave the original bytes exactly as they were.
            EXPECT_EQ(in.readAll(), before);
        }
    }
}

} // namespace
