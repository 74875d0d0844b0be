#pragma once
// The help system's stand-in: a small viewer window opened at a topic of a help file. A help file
// here is an HTML page whose topics are anchors named by their context ids. Every call is recorded,
// so tests see what a window asked of help without a viewer being needed.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace vb::forms {

inline constexpr uint32_t HELP_CONTEXT = 1;
inline constexpr uint32_t HELP_QUIT = 2;
inline constexpr uint32_t HELP_FINDER = 11;

struct HelpCall {
    QPointer<QWidget> Owner;
    QString HelpFile;
    uint32_t Command = 0;
    uint64_t Data = 0;
};

// HELP_FINDER opens the file's viewer at its top, HELP_CONTEXT at the topic Data; both answer 1,
// or 0 without a word when the file does not exist. HELP_QUIT closes the file's viewer (1).
int32_t WinHelp(QWidget* Owner, const QString& HelpFile, uint32_t Command, uint64_t Data);

const std::vector<HelpCall>& HelpCalls();
void ClearHelpCalls();

// The viewer open on a help file, or null.
QWidget* HelpViewer(const QString& HelpFile);

} // namespace vb::forms
