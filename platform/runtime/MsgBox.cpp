/*
 * Implements the default answers, the unattended and scripted services, and the process-wide
 * service slot. The free MsgBox and InputBox replace an empty title with the application title and
 * forward to the installed service. The slot starts with an unattended service and is refilled
 * with one whenever null is installed.
 */
#include "platform/runtime/MsgBox.h"

#include "platform/runtime/App.h"

#include <cstdio>

namespace vb {

int32_t DefaultAnswer(int32_t Buttons) {
    // Rows are indexed by the button kind in the low three bits (0 OK only through 5
    // Retry/Cancel), columns by the default button. Rows with fewer than three buttons repeat a
    // value, so every column index is valid.
    static const int32_t answers[6][3] = {
        {vbOK, vbOK, vbOK},
        {vbOK, vbCancel, vbCancel},
        {vbAbort, vbRetry, vbIgnore},
        {vbYes, vbNo, vbCancel},
        {vbYes, vbNo, vbNo},
        {vbRetry, vbCancel, vbCancel},
    };
    const int32_t kind = Buttons & 7;
    // Example: vbYesNo | vbDefaultButton2 = 4 | 256 gives kind 4 and column 1, so the answer is
    // vbNo. When both default bits are set (768), Button3 wins.
    const int32_t which = (Buttons & vbDefaultButton3) ? 2 : ((Buttons & vbDefaultButton2) ? 1 : 0);
    // Kinds 6 and 7 have no row and answer vbOK.
    return kind < 6 ? answers[kind][which] : vbOK;
}

int32_t UnattendedMessageBoxService::MsgBox(const QString& Prompt, int32_t Buttons, const QString& Title) {
    std::fprintf(stderr, "[%s] %s\n", qPrintable(Title), qPrintable(Prompt));
    return DefaultAnswer(Buttons);
}

QString UnattendedMessageBoxService::InputBox(const QString& Prompt, const QString& Title, const QString& Default) {
    std::fprintf(stderr, "[%s] %s\n", qPrintable(Title), qPrintable(Prompt));
    return Default;
}

int32_t ScriptedMessageBoxService::MsgBox(const QString& Prompt, int32_t Buttons, const QString& Title) {
    shown_.push_back({Prompt, Buttons, Title});
    // An empty queue falls back to the default answer. Queued answers are returned as given and
    // are not checked against the buttons shown.
    if (answers_.empty())
        return DefaultAnswer(Buttons);
    const int32_t answer = answers_.front();
    answers_.pop_front();
    return answer;
}

QString ScriptedMessageBoxService::InputBox(const QString& Prompt, const QString& Title, const QString& Default) {
    // An input box is recorded with Buttons -1, so tests can tell inputs from message boxes in
    // shown().
    shown_.push_back({Prompt, -1, Title});
    if (inputs_.empty())
        return Default;
    QString text = inputs_.front();
    inputs_.pop_front();
    return text;
}

namespace {
std::shared_ptr<IMessageBoxService>& currentService() {
    // This function-local static is created on first use, so a box shown before any
    // SetMessageBoxService still has a service.
    static std::shared_ptr<IMessageBoxService> service = std::make_shared<UnattendedMessageBoxService>();
    return service;
}
} // namespace

void SetMessageBoxService(std::shared_ptr<IMessageBoxService> service) {
    // Null is replaced, so the slot never holds null and MessageBoxService can dereference without
    // checking.
    currentService() = service ? std::move(service) : std::make_shared<UnattendedMessageBoxService>();
}

IMessageBoxService& MessageBoxService() { return *currentService(); }

// A box without a title of its own shows the application's title, as the platform does.
static QString titleOrApp(const QString& Title) { return Title.isEmpty() ? App::Title() : Title; }

int32_t MsgBox(const QString& Prompt, int32_t Buttons, const QString& Title) {
    return currentService()->MsgBox(Prompt, Buttons, titleOrApp(Title));
}

QString InputBox(const QString& Prompt, const QString& Title, const QString& Default) {
    return currentService()->InputBox(Prompt, titleOrApp(Title), Default);
}

} // namespace vb
