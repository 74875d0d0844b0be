/*
 * Implements the message box, input box and common dialogs over Qt's dialogs, each run modally and
 * owned by BoxOwner::Current. BoxOwner scopes form a stack through innermostOwner: each
 * constructor pushes, each destructor restores the scope it found, so scopes must end in reverse
 * order of creation. MsgBox turns the style bits into buttons, icon and default button, and the
 * clicked Qt button back into the platform's answer.
 */
#include "platform/forms/QtDialogServices.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/OleColors.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <utility>

namespace vb::forms {

namespace {

using Button = std::pair<QMessageBox::StandardButton, int32_t>;

// The buttons of each style, in the order the platform shows them.
const std::array<std::vector<Button>, 6> kStyles = {{
    {{QMessageBox::Ok, vbOK}},
    {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}},
    {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}},
    {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}},
    {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}},
    {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}},
}};

QMessageBox::Icon iconOf(int32_t Buttons) {
    // Bits 0x70 hold the icon; any value other than the four gives no icon.
    switch (Buttons & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// A window manager sizes no window to its title: the box is made wide enough for its whole title,
// drawn bold as title bars mostly draw it, beside the title bar's icon and buttons.
int titleBarWidth(const QWidget& window) {
    QFont font = window.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // Room for five controls, each a line's height plus 10 pixels: with a height of 16, a title
    // 200 wide asks 200 + 5 * 26 = 330.
    constexpr int kTitleBarControls = 5;
    return metrics.horizontalAdvance(window.windowTitle()) + kTitleBarControls * (metrics.height() + 10);
}

// Top of the stack of live BoxOwner scopes; null when none lives.
BoxOwner* innermostOwner = nullptr;

} // namespace

BoxOwner::BoxOwner(QWidget* owner) : owner_(owner), previous_(innermostOwner) {
    innermostOwner = this;
}

BoxOwner::~BoxOwner() {
    innermostOwner = previous_;
}

QWidget* BoxOwner::Current() {
    // Walks outward past scopes whose window is destroyed or was never given.
    for (const BoxOwner* scope = innermostOwner; scope; scope = scope->previous_) {
        if (scope->owner_)
            return scope->owner_;
    }
    return QApplication::activeWindow();
}

int32_t QtMessageBoxService::MsgBox(const QString& Prompt, int32_t Buttons, const QString& Title) {
    // The low three bits pick the style; 6 and 7, beyond the six styles, fall back to OK alone.
    const auto& buttons = kStyles[size_t(Buttons & 7) < kStyles.size() ? size_t(Buttons & 7) : 0];
    QMessageBox box(iconOf(Buttons), Title, Prompt, QMessageBox::NoButton, BoxOwner::Current());
    for (const auto& [standard, answer] : buttons)
        box.addButton(standard);
    // DefaultButton3 is tested first; a default past the style's buttons, e.g. the third of OK and
    // Cancel, falls back to the first.
    const size_t which = (Buttons & vbDefaultButton3) ? 2 : ((Buttons & vbDefaultButton2) ? 1 : 0);
    box.setDefaultButton(buttons[which < buttons.size() ? which : 0].first);
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& [standard, answer] : buttons) {
        if (standard == clicked)
            return answer;
    }
    // A result that matches none of the style's buttons is answered by DefaultAnswer.
    return DefaultAnswer(Buttons);
}

QString QtMessageBoxService::InputBox(const QString& Prompt, const QString& Title, const QString& Default) {
    QInputDialog box(BoxOwner::Current());
    box.setWindowTitle(Title);
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(Prompt);
    box.setTextValue(Default);
    // Never narrower than its contents ask, so the prompt shows whole too.
    const QSize fits = box.sizeHint();
    box.resize(std::max(fits.width(), titleBarWidth(box)), fits.height());
    // Cancel gives the empty string, the same as accepting an empty entry.
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

QStringList QtFileFilters(const QString& Filter) {
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList filters;
    // Takes description and patterns in pairs, so a last part without patterns is dropped;
    // semicolons become spaces: "Text|*.txt;*.log" gives "Text (*.txt *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

std::optional<QString> QtCommonDialogService::ShowOpen(const QString& DialogTitle, const QString& Filter,
                                                       int32_t FilterIndex) {
    QFileDialog dialog(BoxOwner::Current(), DialogTitle);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = QtFileFilters(Filter);
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1; a value out of range leaves Qt's first filter selected.
    if (FilterIndex >= 1 && FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[FilterIndex - 1]);
    // Cancel, or no file chosen, gives no path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<int32_t> QtCommonDialogService::ShowColor(int32_t Color) {
    const QColor chosen = QColorDialog::getColor(ToQColor(Color), BoxOwner::Current());
    // An invalid colour means the user cancelled.
    if (!chosen.isValid())
        return std::nullopt;
    return ToOleColor(chosen);
}

std::optional<FontChoice> QtCommonDialogService::ShowFont(const FontChoice& Initial) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ToQFont(Initial.Font), BoxOwner::Current());
    if (!ok)
        return std::nullopt;
    // Qt's font dialog has no text colour; the colour comes back as it went in.
    return FontChoice{ToStdFont(chosen), Initial.Color};
}

} // namespace vb::forms
