#pragma once
// The help routines of a deliverable: one help file beside the deliverable's own library, and the
// window that owns help calls. Each deliverable keeps one instance, configured with its help file
// name ("VEXLANE.HLP" for the add-in, "GLYPHTAG.HLP" with a viewer placement for the control
// library).
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

class ContextIDs {
public:
    explicit ContextIDs(QString sHelpFileName, std::optional<QRect> placement = std::nullopt,
                        QString libraryFolder = LibraryFolder());

    // Makes hWnd the owner of later help calls and points the help file at the library's folder.
    void HelpInit(QWidget* hWnd);
    // Closes the help file's viewer; the help system's answer, which callers may ignore.
    int32_t HelpQuit();
    // Opens the help file at its contents (the add-in's Help menu).
    int32_t HelpContents();

    // Empty before the first HelpInit.
    const QString& HelpFile() const { return helpFile_; }
    // The window of the last HelpInit that still exists, else the active window (null when none).
    QWidget* Owner() const;
    // The viewer placement HelpInit records for a deliverable that gives one.
    const std::optional<QRect>& Placement() const { return placement_; }

    // The folder of the loaded library or program this code is linked into.
    static QString LibraryFolder();
    // The folder followed by the name, with one separator between them.
    static QString HelpFilePath(const QString& folder, const QString& sHelpFileName);

private:
    QString helpFileName_;
    std::optional<QRect> configuredPlacement_;
    std::optional<QRect> placement_;
    QString libraryFolder_;
    QString helpFile_;
    std::vector<QPointer<QWidget>> owners_;
};
