/*
 * Tests string comparison and search, time formatting through a replaceable clock, scripted
 * message boxes, and the machine folder and its ANSI code page setting. The clock, the message box
 * service and the VX_MACHINE variable are process-wide. Each test that sets one of them resets it
 * at its end, with nullptr or qunsetenv, so later tests see the default. The code page test writes
 * a setting file into the machine folder and then checks how each value is read back and how an
 * override wins over it.
 */
#include "platform/runtime/Clock.h"
#include "platform/runtime/Compare.h"
#include "platform/runtime/Machine.h"
#include "platform/runtime/MsgBox.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

#include <gtest/gtest.h>

namespace {

TEST(Compare, BinaryAndTextModes) {
    using vb::CompareMethod;
    // StrComp answers -1, 0 or 1; text mode folds case, so "abc" and "ABC" compare equal.
    EXPECT_EQ(vb::StrComp(QStringLiteral("abc"), QStringLiteral("ABC"), CompareMethod::Text), 0);
    // In binary mode lowercase code units are greater than uppercase ones, so "abc" sorts after
    // "ABC".
    EXPECT_EQ(vb::StrComp(QStringLiteral("abc"), QStringLiteral("ABC"), CompareMethod::Binary), 1);
    // A comparison that uppercased both sides would put '_' (0x5F) after 'A' (0x41), but text mode
    // expects "_a" to come first.
    EXPECT_EQ(vb::StrComp(QStringLiteral("_a"), QStringLiteral("A"), CompareMethod::Text), -1);
    // A null QString compares as less than "a".
    EXPECT_EQ(vb::StrComp(QString(), QStringLiteral("a"), CompareMethod::Text), -1);
    // Both the start and the result are 1-based: text mode matches "X" at 2, while binary mode
    // passes over it and finds "x" at 4.
    EXPECT_EQ(vb::InStr(1, QStringLiteral("aXbx"), QStringLiteral("x"), CompareMethod::Text), 2);
    EXPECT_EQ(vb::InStr(1, QStringLiteral("aXbx"), QStringLiteral("x"), CompareMethod::Binary), 4);
}

// The expected answer for every text and find pair is Qt's case-insensitive contains. The pairs
// include empty strings, U+212A and U+017F, and characters stored as surrogate pairs.
TEST(Compare, ContainsTextAnswersAsTheSearchThatFoldsCase) {
    const char16_t* const texts[] = {u"Public Property Get Item() As Long",
                                     u"'//Warning - DO NOT Remove - VexlaneMap:1:Add",
                                     u"\u00C9t\u00E9 \u212Aelvin \u017Fum",
                                     u"a\U0001D400b \U00010400x",
                                     u"",
                                     u"end"};
    const char16_t* const finds[] = {u"",
                                     u"item",
                                     u"ITEM()",
                                     u"vexlanemap:1:",
                                     u"END",
                                     u"\u00E9T\u00C9",
                                     u"kelvin",
                                     u"SUM",
                                     u"\U00010428X",
                                     u"a\U0001D400B",
                                     u"Long!",
                                     u"e",
                                     u"property get item() as long"};
    for (const char16_t* text : texts) {
        for (const char16_t* find : finds) {
            const QString t = QString::fromUtf16(text);
            const QString f = QString::fromUtf16(find);
            SCOPED_TRACE((t + QStringLiteral(" / ") + f).toStdString());
            EXPECT_EQ(vb::ContainsText(t, f), t.contains(f, Qt::CaseInsensitive));
            // Only a find whose every unit is below 0x100 converts to Latin-1 without loss, so
            // only those finds also test the QLatin1String overload.
            const bool latin1 = std::all_of(f.begin(), f.end(), [](QChar c) { return c.unicode() < 0x100; });
            if (latin1) {
                const QByteArray bytes = f.toLatin1();
                EXPECT_EQ(vb::ContainsText(t, QLatin1String(bytes)), t.contains(f, Qt::CaseInsensitive));
            }
        }
    }
}

TEST(Clock, FormatsShortDateAndLongTime) {
    // FixedClock pins the time, so NowText can be checked exactly: a date without leading zeros
    // and a 12-hour time with seconds.
    vb::SetClock(std::make_shared<vb::FixedClock>(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9))));
    EXPECT_EQ(vb::NowText(), QStringLiteral("3/7/2026 2:05:09 PM"));
    vb::SetClock(nullptr);
}

TEST(MsgBox, ScriptedAnswersThenDefaults) {
    auto service = std::make_shared<vb::ScriptedMessageBoxService>();
    vb::SetMessageBoxService(service);
    // The one queued answer is used by the first MsgBox call only.
    service->QueueAnswer(vb::vbNo);
    EXPECT_EQ(vb::MsgBox(QStringLiteral("Save?"), vb::vbYesNoCancel, QStringLiteral("T")), vb::vbNo);
    // With no answer queued, the third button of Yes/No/Cancel is returned, which vbDefaultButton3
    // names as the default.
    EXPECT_EQ(vb::MsgBox(QStringLiteral("Again?"), vb::vbYesNoCancel | vb::vbDefaultButton3), vb::vbCancel);
    ASSERT_EQ(service->shown().size(), 2u);
    EXPECT_EQ(service->shown()[0].Prompt, QStringLiteral("Save?"));
    vb::SetMessageBoxService(nullptr);
}

} // namespace

namespace {

// VX_MACHINE names the machine folder. Folder() returns it and creates it, and Path joins a file
// name onto it with '/'.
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

// With no setting file the code page is 1252, and reading it creates no folder.
TEST(Machine, TheAnsiCodePageIsASettingOfTheMachineThatAProcessMayOverride) {
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/m2");
    qputenv("VX_MACHINE", folder.toLocal8Bit());
    EXPECT_EQ(vb::Machine::AnsiCodePage(), 1252);
    EXPECT_FALSE(QFileInfo::exists(folder)) << "reading a setting makes no machine folder";
    const QString setting = vb::Machine::Path(QString::fromLatin1(vb::Machine::kCodePageFile));
    // Surrounding spaces and the line end are trimmed, so " 1251\r\n" reads as 1251. 65001, an
    // unlisted number, a word or an empty file gives no value.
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
        // The error text names the setting file exactly when the value is refused.
        EXPECT_EQ(error.contains(setting), !c.codePage) << error.toStdString();
    }

    // A value the setting would refuse, such as 65001, is also refused as an override: the call
    // returns false and the earlier override stays.
    EXPECT_TRUE(vb::Machine::SetAnsiCodePageOverride(1251));
    EXPECT_EQ(vb::Machine::AnsiCodePage(), 1251) << "the override beats even a broken setting";
    EXPECT_FALSE(vb::Machine::SetAnsiCodePageOverride(65001));
    EXPECT_EQ(vb::Machine::AnsiCodePage(), 1251) << "a refused override changes nothing";
    EXPECT_TRUE(vb::Machine::SetAnsiCodePageOverride(std::nullopt));
    // With the override cleared, the file still holds the last row's empty value, so the result is
    // an empty optional.
    EXPECT_FALSE(vb::Machine::AnsiCodePage());
    qunsetenv("VX_MACHINE");
}

} // namespace
