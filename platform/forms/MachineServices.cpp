/*
 * Serves message boxes, input boxes and common dialogs in one of two ways. When the machine folder
 * holds Answers.txt or Unattended, answers are scripted; otherwise each call goes to Qt's
 * services. The check is made anew at every call. In the scripted case a call first appends a line
 * to Shown.txt through record. It then takes one line from Answers.txt through takeAnswer and
 * parses it for its kind. An answer that is missing or cannot be parsed gives the box's default or
 * cancels the dialog.
 */
#include "platform/forms/MachineServices.h"

#include "platform/forms/QtDialogServices.h"
#include "platform/runtime/FileReplacing.h"
#include "platform/runtime/Machine.h"

#include <QFile>
#include <QFileInfo>

namespace vb::forms {

// Qt's own boxes and dialogs, built in the constructor even when every call is scripted.
struct MachineServices::Interactive {
    QtMessageBoxService boxes;
    QtCommonDialogService dialogs;
};

namespace {

QString boxesPath(const QString& name) {
    return vb::Machine::Path(QStringLiteral("Boxes/") + name);
}

bool scripted() {
    return QFileInfo::exists(boxesPath(QStringLiteral("Answers.txt"))) ||
           QFileInfo::exists(boxesPath(QStringLiteral("Unattended")));
}

// The first line of the answers file, removed from it under the file's lock, so that two programs
// never take the same answer; nothing when no line is left, or when the line could not be removed
// (an answer still in the file would be given again to the next box).
std::optional<QString> takeAnswer() {
    const QString path = boxesPath(QStringLiteral("Answers.txt"));
    std::optional<QString> answer;
    if (!QFileInfo::exists(path))
        return answer;
    // When the file cannot be read or has no lines, the lambda answers false and takeAnswer gives
    // nothing. A failed rewrite also leaves taken false, so the answer already read is dropped.
    const bool taken = vb::ChangeFileLocked(path, [&](QString* error) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        file.close();
        // Splitting "6\n1\n" gives "6", "1" and "", and dropping the final empty piece keeps the
        // closing newline from counting as an answer. An empty line in the middle stays, and it
        // cancels a dialog.
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        if (lines.isEmpty())
            return false;
        answer = lines.takeFirst();
        // The remaining lines are written back with a closing newline; taking the last line leaves
        // the file empty.
        return vb::WriteFileReplacing(
            path,
            (lines.join(QLatin1Char('\n')) + (lines.isEmpty() ? QString() : QStringLiteral("\n"))).toUtf8(),
            error);
    });
    return taken ? answer : std::nullopt;
}

void record(const QString& kind, int32_t Buttons, const QString& Title, const QString& Prompt) {
    QFile file(boxesPath(QStringLiteral("Shown.txt")));
    if (!file.open(QIODevice::Append))
        return;
    QString prompt = Prompt;
    // CR LF is replaced first; replacing the bare LF first would leave each CR in the line.
    prompt.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    // Title and prompt fill %3 and %4 in one arg call, so a "%4" inside the title is not filled
    // again.
    file.write(QStringLiteral("%1|%2|%3|%4\n").arg(kind).arg(Buttons).arg(Title, prompt).toUtf8());
}

// "Arial;10;1;0;0;0;255" gives Arial at 10 points, bold, with Color 255. Fewer than seven fields,
// an empty line among them, cancels; extra fields are ignored, and a field that is not a number
// reads as 0.
std::optional<FontChoice> parseFont(const QString& line) {
    const QStringList fields = line.split(QLatin1Char(';'));
    if (fields.size() < 7)
        return std::nullopt;
    FontChoice choice;
    choice.Font.setName(fields[0]);
    choice.Font.setSize(fields[1].toDouble());
    choice.Font.setBold(fields[2].toInt() != 0);
    choice.Font.setItalic(fields[3].toInt() != 0);
    choice.Font.setUnderline(fields[4].toInt() != 0);
    choice.Font.setStrikethrough(fields[5].toInt() != 0);
    choice.Color = fields[6].toInt();
    return choice;
}

} // namespace

MachineServices::MachineServices() : interactive_(std::make_unique<Interactive>()) {}
MachineServices::~MachineServices() = default;

int32_t MachineServices::MsgBox(const QString& Prompt, int32_t Buttons, const QString& Title) {
    if (!scripted())
        return interactive_->boxes.MsgBox(Prompt, Buttons, Title);
    record(QStringLiteral("MsgBox"), Buttons, Title, Prompt);
    bool ok = false;
    // An answer of "6" returns 6. An empty line, text that is not a number, or no line left all
    // return DefaultAnswer(Buttons).
    const int32_t answer = takeAnswer().value_or(QString()).toInt(&ok);
    return ok ? answer : DefaultAnswer(Buttons);
}

QString MachineServices::InputBox(const QString& Prompt, const QString& Title, const QString& Default) {
    if (!scripted())
        return interactive_->boxes.InputBox(Prompt, Title, Default);
    record(QStringLiteral("InputBox"), 0, Title, Prompt);
    // An empty line answers empty text; only an answer that is missing gives Default.
    return takeAnswer().value_or(Default);
}

std::optional<QString> MachineServices::ShowOpen(const QString& DialogTitle, const QString& Filter,
                                                 int32_t FilterIndex) {
    if (!scripted())
        return interactive_->dialogs.ShowOpen(DialogTitle, Filter, FilterIndex);
    record(QStringLiteral("Open"), 0, DialogTitle, Filter);
    const auto answer = takeAnswer();
    // An empty line and no line left both cancel.
    if (!answer || answer->isEmpty())
        return std::nullopt;
    return answer;
}

std::optional<int32_t> MachineServices::ShowColor(int32_t Color) {
    if (!scripted())
        return interactive_->dialogs.ShowColor(Color);
    record(QStringLiteral("Color"), 0, QString(), QString());
    bool ok = false;
    // The Color passed in plays no part here; the answer alone decides.
    const int32_t colour = takeAnswer().value_or(QString()).toInt(&ok);
    return ok ? std::optional<int32_t>(colour) : std::nullopt;
}

std::optional<FontChoice> MachineServices::ShowFont(const FontChoice& Initial) {
    if (!scripted())
        return interactive_->dialogs.ShowFont(Initial);
    record(QStringLiteral("Font"), 0, QString(), QString());
    return parseFont(takeAnswer().value_or(QString()));
}

// One object serves both roles, so they share its interactive dialogs.
void InstallMachineServices() {
    auto services = std::make_shared<MachineServices>();
    vb::SetMessageBoxService(services);
    SetCommonDialogService(services);
}

} // namespace vb::forms
