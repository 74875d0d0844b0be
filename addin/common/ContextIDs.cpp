#include "addin/common/ContextIDs.h"

#include "platform/forms/Help.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <dlfcn.h>

namespace {
// Its address names the module this file is linked into; file-local, so no other module's copy can
// stand in for it.
void moduleAnchor() {}
} // namespace

ContextIDs::ContextIDs(QString sHelpFileName, std::optional<QRect> placement, QString libraryFolder)
    : helpFileName_(std::move(sHelpFileName)), configuredPlacement_(placement),
      libraryFolder_(std::move(libraryFolder)) {}

QString ContextIDs::LibraryFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&moduleAnchor), &info) != 0 && info.dli_fname && *info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString ContextIDs::HelpFilePath(const QString& folder, const QString& sHelpFileName) {
    if (folder.trimmed().endsWith(QLatin1Char('/')))
        return folder + sHelpFileName;
    return folder + QLatin1Char('/') + sHelpFileName;
}

void ContextIDs::HelpInit(QWidget* hWnd) {
    std::erase_if(owners_,
                  [hWnd](const QPointer<QWidget>& owner) { return owner.isNull() || owner == hWnd; });
    owners_.emplace_back(hWnd);
    helpFile_ = HelpFilePath(libraryFolder_, helpFileName_);
    placement_ = configuredPlacement_;
}

// A later HelpInit may come from a dialog that is gone by the time help is called (the argument
// dialog): the owner falls back to an earlier window that still exists.
QWidget* ContextIDs::Owner() const {
    for (auto owner = owners_.rbegin(); owner != owners_.rend(); ++owner) {
        if (*owner)
            return owner->data();
    }
    return QApplication::activeWindow();
}

int32_t ContextIDs::HelpQuit() {
    return vb::forms::WinHelp(Owner(), helpFile_, vb::forms::HELP_QUIT, 0);
}

int32_t ContextIDs::HelpContents() {
    return vb::forms::WinHelp(Owner(), helpFile_, vb::forms::HELP_FINDER, 0);
}
