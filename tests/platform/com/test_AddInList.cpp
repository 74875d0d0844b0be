#include "ComTestSupport.h"
#include "platform/com/AddInList.h"

#include <gtest/gtest.h>

namespace {

// "ProgID=loads" for each entry, joined by "|".
QString listed() {
    QStringList parts;
    for (const auto& e : vb::com::AddInList::Entries())
        parts.append(e.ProgID + (e.Loads() ? QStringLiteral("=yes") : QStringLiteral("=no")));
    return parts.join(QLatin1Char('|'));
}

TEST(AddInList, OnlyAOneLoadsAndKeysIgnoreCase) {
    struct Case {
        const char* name;
        QByteArray text;
        const char* listed;
    };
    const Case cases[] = {
        {"enabled and disabled", "[Add-Ins32]\r\nVexlane.Connect=1\r\nOther.Connect=0\r\n",
         "Vexlane.Connect=yes|Other.Connect=no"},
        {"only \"1\" loads", "[Add-Ins32]\r\nA.C=01\r\nB.C=true\r\nC.C= 1 \r\nD.C=\r\n",
         "A.C=no|B.C=no|C.C=yes|D.C=no"},
        {"section name ignores case", "[add-ins32]\r\nA.C=1\r\n", "A.C=yes"},
        {"a key twice in other case: the first counts",
         "[Add-Ins32]\r\nvexlane.connect=0\r\nVexlane.Connect=1\r\n", "vexlane.connect=no"},
        {"other sections are not the list", "[Add-Ins16]\r\nA.C=1\r\n[Add-Ins32]\r\nB.C=1\r\n", "B.C=yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        comtest::MachineFolder folder;
        comtest::writeBytes(folder.path(QStringLiteral("VBADDIN.INI")), c.text);
        EXPECT_EQ(listed(), QString::fromUtf8(c.listed));
    }
}

TEST(AddInList, LivesInTheMachineFolderAndMayBeMissing) {
    comtest::MachineFolder folder;
    EXPECT_EQ(vb::com::AddInList::FileName(), folder.path(QStringLiteral("VBADDIN.INI")));
    EXPECT_TRUE(vb::com::AddInList::Entries().empty());
}

} // namespace
