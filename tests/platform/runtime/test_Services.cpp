#include "platform/runtime/Clock.h"
#include "platform/runtime/Compare.h"
#include "platform/runtime/Machine.h"
#include "platform/runtime/MsgBox.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Compare, BinaryAndTextModes) {
    using vb::CompareMethod;
    EXPECT_EQ(vb::StrComp(QStringLiteral("abc"), QStringLiteral("ABC"), CompareMethod::Text), 0);
    EXPECT_EQ(vb::StrComp(QStringLiteral("abc"), QStringLiteral("ABC"), CompareMethod::Binary), 1);
    EXPECT_EQ(vb::StrComp(QStringLiteral("_a"), QStringLiteral("A"), CompareMethod::Text), -1);
    EXPECT_EQ(vb::StrComp(QString(), QStringLiteral("a"), CompareMethod::Text), -1);
    EXPECT_EQ(vb::InStr(1, QStringLiteral("aXbx"), QStringLiteral("x"), CompareMethod::Text), 2);
    EXPECT_EQ(vb::InStr(1, QStringLiteral("aXbx"), QStringLiteral("x"), CompareMethod::Binary), 4);
}

TEST(Clock, FormatsShortDateAndLongTime) {
    vb::SetClock(std::make_shared<vb::FixedClock>(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9))));
    EXPECT_EQ(vb::NowText(), QStringLiteral("3/7/2026 2:05:09 PM"));
    vb::SetClock(nullptr);
}

TEST(MsgBox, ScriptedAnswersThenDefaults) {
    auto service = std::make_shared<vb::ScriptedMessageBoxService>();
    vb::SetMessageBoxService(service);
    service->QueueAnswer(vb::vbNo);
    EXPECT_EQ(vb::MsgBox(QStringLiteral("Save?"), vb::vbYesNoCancel, QStringLiteral("T")), vb::vbNo);
    EXPECT_EQ(vb::MsgBox(QStringLiteral("Again?"), vb::vbYesNoCancel | vb::vbDefaultButton3), vb::vbCancel);
    ASSERT_EQ(service->shown().size(), 2u);
    EXPECT_EQ(service->shown()[0].Prompt, QStringLiteral("Save?"));
    vb::SetMessageBoxService(nullptr);
}

} // namespace

namespace {

TEST(Machine, FolderFollowsTheEnvironmentAndIsMade) {
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/m1");
    qputenv("VX_MACHINE", folder.toLocal8Bit());
    EXPECT_EQ(vb::Machine::Folder(), folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(vb::Machine::Path(QStringLiteral("VBADDIN.INI")), folder + QStringLiteral("/VBADDIN.INI"));
    qunsetenv("VX_MACHINE");
}

} // namespace

namespace {

TEST(Machine, TheAnsiCodePageIsASettingOfTheMachineThatAProcessMayOverride) {
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/m2");
    qputenv("VX_MACHINE", folder.toLocal8Bit());
    EXPECT_EQ(vb::Machine::AnsiCodePage(), 1252);
    EXPECT_FALSE(QFileInfo::exists(folder)) << "reading a setting makes no machine folder";
    const QString setting = vb::Machine::Path(QString::fromLatin1(vb::Machine::kCodePageFile));
    struct Case {
        const char* value;
        std::optional<int32_t> codePage;
    } cases[] = {{"1253", 1253}, {" 1251\r\n", 1251}, {"874", 874},  {"1258", 1258},
                 {"1249", {}},   {"65001", {}},       {"Greek", {}}, {"", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        QFile file(setting);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.value);
        file.close();
        QString error;
        EXPECT_EQ(vb::Machine::AnsiCodePage(&error), c.codePage);
        EXPECT_EQ(error.contains(setting), !c.codePage) << error.toStdString();
    }

    EXPECT_TRUE(vb::Machine::SetAnsiCodePageOverride(1251));
    EXPECT_EQ(vb::Machine::AnsiCodePage(), 1251) << "the override beats even a broken setting";
    EXPECT_FALSE(vb::Machine::SetAnsiCodePageOverride(65001));
    EXPECT_EQ(vb::Machine::AnsiCodePage(), 1251) << "a refused override changes nothing";
    EXPECT_TRUE(vb::Machine::SetAnsiCodePageOverride(std::nullopt));
    EXPECT_FALSE(vb::Machine::AnsiCodePage());
    qunsetenv("VX_MACHINE");
}

} // namespace
