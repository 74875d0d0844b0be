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
