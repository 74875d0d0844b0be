/*
 * Extends the unattended service. The base class picks the default answer and echoes the prompt to
 * standard error. Each box is then appended to MsgBox.log in the machine folder as one compact
 * JSON line.
 */
#include "platform/runtime/MachineMessageBoxService.h"

#include "platform/runtime/Machine.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace vb {

QString MachineMessageBoxService::LogFile() {
    return Machine::Path(QStringLiteral("MsgBox.log"));
}

int32_t MachineMessageBoxService::MsgBox(const QString& Prompt, int32_t Buttons, const QString& Title) {
    const int32_t answer = UnattendedMessageBoxService::MsgBox(Prompt, Buttons, Title);
    const QJsonObject record{{QStringLiteral("title"), Title},
                             {QStringLiteral("prompt"), Prompt},
                             {QStringLiteral("buttons"), Buttons},
                             {QStringLiteral("answer"), answer}};
    QFile log(LogFile());
    // Append mode keeps the records of earlier boxes and runs. If the log cannot be opened, the
    // record is dropped and the answer is still returned.
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
    return answer;
}

} // namespace vb
