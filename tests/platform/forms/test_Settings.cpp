#include "platform/forms/Settings.h"

#include "tests/support/WidgetTest.h"

#include <QFileInfo>

namespace {

using namespace vb::forms;

class SettingsTest : public widgettest::MachineTest {};

TEST_F(SettingsTest, KeptInTheMachinesSettingsPlace) {
    const QString app = QStringLiteral("Vexlane Code Generator");
    const QString section = QStringLiteral("Microsoft Visual Basic AddIns");
    const QString key = QStringLiteral("DisplayOnConnect mfrmMain");
    EXPECT_EQ(GetSetting(app, section, key, QStringLiteral("0")), QStringLiteral("0"));
    SaveSetting(app, section, key, QStringLiteral("1"));
    EXPECT_EQ(GetSetting(app, section, key, QStringLiteral("0")), QStringLiteral("1"));
    EXPECT_EQ(SettingsFile(app), machine.path() + QStringLiteral("/Settings/Vexlane Code Generator.ini"));
    EXPECT_TRUE(QFileInfo::exists(SettingsFile(app)));
}

TEST_F(SettingsTest, AnApplicationNameCannotLeaveTheSettingsPlace) {
    SaveSetting(QStringLiteral("../../outside"), QStringLiteral("a/b"), QStringLiteral("c/d"),
                QStringLiteral("x"));
    EXPECT_EQ(SettingsFile(QStringLiteral("../../outside")),
              machine.path() + QStringLiteral("/Settings/______outside.ini"));
    EXPECT_EQ(GetSetting(QStringLiteral("../../outside"), QStringLiteral("a/b"), QStringLiteral("c/d")),
              QStringLiteral("x"));
    EXPECT_EQ(GetSetting(QStringLiteral("../../outside"), QStringLiteral("a"), QStringLiteral("b/c/d")),
              QString());
}

TEST_F(SettingsTest, TheFolderFollowsTheVariableAtEveryUse) {
    SaveSetting(QStringLiteral("App"), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("first"));
    QTemporaryDir other;
    qputenv("VX_MACHINE", other.path().toLocal8Bit());
    EXPECT_EQ(GetSetting(QStringLiteral("App"), QStringLiteral("S"), QStringLiteral("K")), QString());
    EXPECT_TRUE(SettingsFile(QStringLiteral("App")).startsWith(other.path()));
}

} // namespace
