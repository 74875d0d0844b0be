#include "platform/runtime/Machine.h"

#include <QDir>
#include <QStandardPaths>

namespace vb::Machine {

QString Folder() {
    QString folder = qEnvironmentVariable("VX_MACHINE");
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                 QStringLiteral("/Vexlane/machine");
    }
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

QString Path(const QString& relative) {
    return Folder() + QLatin1Char('/') + relative;
}

} // namespace vb::Machine
