/*
 * Gives each add-in test a temporary folder holding a fresh copy of the sample project, with the
 * scripted message-box service installed before any test step runs. Helpers register the library,
 * write the add-in list, list the prompts shown so far, and find the add-in's main window and its
 * actions. SetUp must run before SamplePath names any file, since it creates the folder and copies
 * into it. TearDown removes the service again, so a later test does not report into this fixture's
 * boxes.
 */
#pragma once
// The built add-in library in a machine folder of the test's own: registered, enabled in the add-in
// list, and a fresh copy of the sample project to open. The add-in's boxes reach the test's scripted
// service, as they reach the environment's.
#include "platform/com/ClassRegistry.h"
#include "platform/runtime/Machine.h"
#include "platform/runtime/MsgBox.h"
#include "tests/support/WidgetTest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTreeWidget>

namespace vexlanetest {

// The identifier RegisterAndEnable writes into the add-in list and the server tests look up in the
// registry.
inline const QString kProgID = QStringLiteral("Vexlane.Connect");
inline const QString kCommand = QStringLiteral("&Vexlane - Class Code Generator");
// Compared whole with a recorded prompt, so the CR LF pairs between its lines must match exactly.
inline const QString kWarning =
    QStringLiteral("The Project contains a Class which was not created by Vexlane\r\n\r\n"
                   "Vexlane will not alter the Code in Externally created Classes\r\n"
                   "Nor will it permit Editing of Members not created by Vexlane");

// A file that cannot be opened reads as an empty array, so a check on its contents fails instead
// of throwing.
inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncate replaces the whole file; if the open fails, nothing is written and the file stays as it
// was.
inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

class VexlaneTest : public widgettest::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        // Installed before any test step, so every box the add-in shows is recorded in boxes and
        // answered by script instead of waiting on a user.
        vb::SetMessageBoxService(boxes);
        const QDir source(QStringLiteral(VX_SOURCE_DIR "/examples/Sample"));
        // SamplePath with an empty name gives the Sample folder itself, which is created here
        // before any file is copied into it.
        QDir().mkpath(SamplePath(QString()));
        // ASSERT inside SetUp stops the setup at the first copy that fails, so a test never runs
        // on a partial sample.
        for (const QString& file : source.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(source.filePath(file), SamplePath(file)));
    }

    void TearDown() override {
        vb::SetMessageBoxService(nullptr);
        MachineTest::TearDown();
    }

    QString SamplePath(const QString& file) const {
        return folder.filePath(QStringLiteral("Sample/") + file);
    }
    QString Sample() const { return SamplePath(QStringLiteral("Sample.vbp")); }

    void RegisterAndEnable() {
        const auto registered =
            vb::com::ClassRegistry::Instance().CallRegistration(QStringLiteral(VX_VEXLANE_LIBRARY), false);
        ASSERT_EQ(registered.Outcome, vb::com::RegistrationOutcome::Done);
        // Replaces any add-in list the machine folder had with one that holds only this add-in.
        WriteBytes(vb::Machine::Path(QStringLiteral("VBADDIN.INI")), "[Add-Ins32]\r\nVexlane.Connect=1\r\n");
    }

    // Kept in the order the service recorded them; tests compare the whole list, so both the count
    // and the order of prompts matter.
    QStringList Prompts() const {
        QStringList prompts;
        for (const auto& shown : boxes->shown())
            prompts.append(shown.Prompt);
        return prompts;
    }

    // The add-in's main window, when it is on screen.
    static QWidget* MainWindow() {
        // Only a visible frmMain counts, so a window that is hidden after closing reads as null.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("frmMain") && widget->isVisible())
                return widget;
        return nullptr;
    }

    // Matches the full text, ampersand accelerators included, and returns the first match or null.
    static QAction* Action(const QWidget* window, const QString& text) {
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == text)
                return action;
        return nullptr;
    }

    // Removed with its contents when the fixture is destroyed, so every test starts from its own
    // copy of the sample.
    QTemporaryDir folder;
    // The same object is handed to the process service in SetUp; tests read and clear its record
    // through this pointer.
    std::shared_ptr<vb::ScriptedMessageBoxService> boxes = std::make_shared<vb::ScriptedMessageBoxService>();
};

} // namespace vexlanetest
