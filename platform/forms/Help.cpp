/*
 * Shows help files in Qt text browsers, one per absolute path, loading each file as UTF-8 HTML.
 * Every WinHelp call is also recorded in a process-wide list that HelpCalls reads and
 * ClearHelpCalls empties.
 */
#include "platform/forms/Help.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <map>

namespace vb::forms {

namespace {

std::vector<HelpCall>& calls() {
    static std::vector<HelpCall> recorded;
    return recorded;
}

std::map<QString, QPointer<QTextBrowser>>& viewers() {
    static std::map<QString, QPointer<QTextBrowser>> open;
    return open;
}

QString keyOf(const QString& HelpFile) {
    return QFileInfo(HelpFile).absoluteFilePath();
}

QTextBrowser* openViewer(const QString& HelpFile) {
    // A relative and an absolute name for one file share a viewer; once a closed viewer deletes
    // itself, the QPointer is null and the file is read again.
    QPointer<QTextBrowser>& viewer = viewers()[keyOf(HelpFile)];
    if (!viewer) {
        QFile file(HelpFile);
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        viewer = new QTextBrowser;
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setWindowTitle(QFileInfo(HelpFile).fileName());
        viewer->setHtml(QString::fromUtf8(file.readAll()));
        viewer->resize(512, 512);
    }
    viewer->show();
    viewer->raise();
    return viewer;
}

} // namespace

int32_t WinHelp(QWidget* Owner, const QString& HelpFile, uint32_t Command, uint64_t Data) {
    calls().push_back({Owner, HelpFile, Command, Data});
    if (Command == HELP_QUIT) {
        if (QTextBrowser* viewer = viewers()[keyOf(HelpFile)])
            viewer->close();
        // Quitting reports success even when no viewer is open.
        return 1;
    }
    if (!QFileInfo(HelpFile).isFile())
        return 0;
    QTextBrowser* viewer = openViewer(HelpFile);
    if (!viewer)
        return 0;
    // Example: Data 42 scrolls to the anchor named "42".
    if (Command == HELP_CONTEXT)
        viewer->scrollToAnchor(QString::number(Data));
    return 1;
}

const std::vector<HelpCall>& HelpCalls() {
    return calls();
}

void ClearHelpCalls() {
    calls().clear();
}

QWidget* HelpViewer(const QString& HelpFile) {
    auto found = viewers().find(keyOf(HelpFile));
    return found == viewers().end() ? nullptr : found->second.data();
}

} // namespace vb::forms
