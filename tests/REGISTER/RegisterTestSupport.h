#pragma once
// What the registration tool's tests share: a machine folder and a folder for chosen files of each
// test's own, scripted boxes and open dialogs, the registration utility the tool is pointed at, and
// the press of a button carried through the chooser.
#include "REGISTER/frmRegister.h"
#include "REGISTER/modRegVexlane.h"
#include "platform/com/AddInList.h"
#include "platform/forms/CommonDialogs.h"
#include "platform/forms/Settings.h"
#include "platform/runtime/App.h"
#include "platform/runtime/MsgBox.h"
#include "tests/support/WidgetTest.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <optional>

namespace registertest {

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Waits, processing events, until `done` holds; false when it never did.
template <class Condition> bool eventually(Condition done, int milliseconds = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.hasExpired(milliseconds))
            return false;
        QTest::qWait(10);
    }
    return true;
}

// How a chooser is left.
enum class Leave { Run, Cancel, Frame, Escape };

class RegisterTest : public widgettest::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        vb::App::SetTitle(QString::fromLatin1(modRegVexlane::kTitle));
        vb::SetMessageBoxService(boxes);
        vb::forms::SetCommonDialogService(dialogs);
        useUtility(QStringLiteral(VX_FAKE_UTILITY));
    }
    void TearDown() override {
        vb::forms::SetCommonDialogService(nullptr);
        vb::SetMessageBoxService(nullptr);
        vb::App::SetTitle(QString());
        MachineTest::TearDown();
    }

    void useUtility(const QString& program) {
        vb::forms::SaveSetting(QString::fromLatin1(modRegVexlane::kTitle),
                               QString::fromLatin1(modRegVexlane::kUtilitySection),
                               QString::fromLatin1(modRegVexlane::kUtilityKey), program);
    }

    QString inMachine(const QString& relative) const { return machine.filePath(relative); }
    QString chosen(const QString& relative) const { return files.filePath(relative); }

    // Presses Command1(Index), browses to `file` when one is given, and leaves the chooser.
    void press(frmRegister& form, int16_t Index, const std::optional<QString>& file,
               Leave leave = Leave::Run) {
        form.Command1[Index]->click();
        frmAction* chooser = form.Chooser();
        ASSERT_TRUE(chooser);
        ASSERT_TRUE(chooser->isVisible());
        if (file) {
            dialogs->QueueOpen(*file);
            chooser->Command1->click();
        }
        switch (leave) {
        case Leave::Run:
            chooser->cmdOK[0]->click();
            break;
        case Leave::Cancel:
            chooser->cmdCancel->click();
            break;
        case Leave::Frame:
            chooser->close();
            break;
        case Leave::Escape:
            QTest::keyClick(chooser, Qt::Key_Escape);
            break;
        }
        EXPECT_FALSE(form.Chooser());
    }

    // The words each run of the fake utility was started with, its own path first.
    std::vector<QStringList> runs() const {
        std::vector<QStringList> all;
        for (const QByteArray& line : readBytes(inMachine(QStringLiteral("FakeRuns.txt"))).split('\n')) {
            if (line.isEmpty())
                continue;
            QStringList words;
            for (const auto& word : QJsonDocument::fromJson(line).array())
                words.append(word.toString());
            all.push_back(words);
        }
        return all;
    }

    QByteArray addInList() const { return readBytes(vb::com::AddInList::FileName()); }

    QTemporaryDir files;
    std::shared_ptr<vb::ScriptedMessageBoxService> boxes = std::make_shared<vb::ScriptedMessageBoxService>();
    std::shared_ptr<vb::forms::ScriptedCommonDialogService> dialogs =
        std::make_shared<vb::forms::ScriptedCommonDialogService>();
};

} // namespace registertest
