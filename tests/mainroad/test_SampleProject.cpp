// The shipped sample project as a user meets it: opened, given a generated keyed list of its own
// class, saved, and opened again, with the user's own files left as they were.
#include "MainRoadFixture.h"

#include <map>


using namespace mainroad;

namespace {

// Reads a whole file as bytes. A file that cannot be opened gives an empty array instead of
// failing, so the before-and-after comparison still runs.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SampleProject : public MainRoadTest {
protected:
    // Copies each file of the shipped sample into the test folder and then reopens, so every test
    // starts from the sample as shipped rather than from what an earlier test left there.
    void SetUp() override {
        MainRoadTest::SetUp();
        const QString sample = QStringLiteral(VX_SOURCE_DIR "/examples/Sample/");
        for (const QString& name : QDir(sample).entryList(QDir::Files)) {
            // QFile::copy refuses to overwrite an existing file, so any earlier copy is removed
            // first.
            QFile::remove(folder.filePath(name));
            ASSERT_TRUE(QFile::copy(sample + name, folder.filePath(name))) << name.toStdString();
            // QFile::copy carries the source's permissions over; owner read and write are set so
            // that a later save can rewrite the copy.
            QFile::setPermissions(folder.filePath(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        QFile::remove(ProjectFile());
        // The project the fixture opens is a copy of Sample.vbp under the fixture's own project
        // file name.
        ASSERT_TRUE(QFile::copy(folder.filePath(QStringLiteral("Sample.vbp")), ProjectFile()));
        QFile::setPermissions(ProjectFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Reopen comes after the copies so the environment loads the sample's files.
        Reopen();
    }
};

TEST_F(SampleProject, TakesAGeneratedKeyedListAndKeepsTheUsersFiles) {
    const QStringList userFiles = {"CCustomer.cls", "modMain.bas", "frmCustomers.frm"};
    // Byte snapshot of each user file, keyed by name, taken before anything is written.
    std::map<QString, QByteArray> before;
    for (const QString& name : userFiles)
        before[name] = Bytes(folder.filePath(name));

    model = ReadBack();
    // If the user's class were not read as Not_Vexlane, the comparison of its bytes after the save
    // would test nothing, so the test stops here.
    ASSERT_EQ(model->Item(QStringLiteral("CCustomer"))->IsVexlane(), Origin::Not_Vexlane)
        << "a class of the user's is read-only";
    // The support module is added before the list is designed; kind 2 with item type CCustomer is
    // then written, saved and reopened.
    model->AddModVexlane(*vbe);
    auto customers = Design(QStringLiteral("KLCustomers"), 2);
    customers->ListOf(QStringLiteral("CCustomer"));
    UpdateProject();
    SaveAndReopen();

    for (const QString& name : userFiles)
        EXPECT_EQ(Bytes(folder.filePath(name)), before[name]) << name.toStdString() << " was rewritten";
    const QByteArray vbp = Bytes(ProjectFile());
    // Project file lines end in CRLF; the user's class must still be listed, beside both added
    // modules.
    EXPECT_TRUE(vbp.contains("Class=CCustomer; CCustomer.cls\r\n"));
    EXPECT_TRUE(vbp.contains("Module=modVexlane; modVexlane.bas\r\n"));
    EXPECT_TRUE(vbp.contains("Class=KLCustomers; KLCustomers.cls\r\n"));

    // A fresh read of the saved project must give back the list's kind, origin and item type, and
    // the user's class must keep its origin.
    const auto read = ReadBack();
    const auto written = read->Item(QStringLiteral("KLCustomers"));
    ASSERT_TRUE(written);
    EXPECT_EQ(KindNumber(written->ClassType()), 2);
    EXPECT_EQ(written->IsVexlane(), Origin::Generated);
    EXPECT_EQ(written->ListOf(), QStringLiteral("CCustomer"));
    EXPECT_EQ(read->Item(QStringLiteral("CCustomer"))->IsVexlane(), Origin::Not_Vexlane);
}

} // namespace
