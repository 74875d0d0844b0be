#pragma once
// Every message box and input box of the system goes through one service, so that tests answer
// them by script and nothing ever blocks without a user.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace vb {

// Buttons and icons, as the platform numbers them.
enum MsgBoxStyle : int32_t {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int32_t {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// The answer a box gives when nobody picks a button: its default button.
int32_t DefaultAnswer(int32_t Buttons);

class IMessageBoxService {
public:
    virtual ~IMessageBoxService() = default;
    virtual int32_t MsgBox(const QString& Prompt, int32_t Buttons, const QString& Title) = 0;
    // InputBox: the text entered, or the empty string for Cancel.
    virtual QString InputBox(const QString& Prompt, const QString& Title, const QString& Default) = 0;
};

// Answers every box with its default and writes the prompt to standard error: the service of a
// program that runs without a window system.
class UnattendedMessageBoxService : public IMessageBoxService {
public:
    int32_t MsgBox(const QString& Prompt, int32_t Buttons, const QString& Title) override;
    QString InputBox(const QString& Prompt, const QString& Title, const QString& Default) override;
};

// Records every box and answers from a queue (then with the default).
class ScriptedMessageBoxService : public IMessageBoxService {
public:
    struct Shown {
        QString Prompt;
        int32_t Buttons = 0;
        QString Title;
    };

    void QueueAnswer(int32_t answer) { answers_.push_back(answer); }
    void QueueInput(const QString& text) { inputs_.push_back(text); }
    const std::vector<Shown>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

    int32_t MsgBox(const QString& Prompt, int32_t Buttons, const QString& Title) override;
    QString InputBox(const QString& Prompt, const QString& Title, const QString& Default) override;

private:
    std::deque<int32_t> answers_;
    std::deque<QString> inputs_;
    std::vector<Shown> shown_;
};

// Installs the service every later box goes through; null restores the unattended one.
void SetMessageBoxService(std::shared_ptr<IMessageBoxService> service);
IMessageBoxService& MessageBoxService();

// An empty Title shows the application title (App.h) to the service.
int32_t MsgBox(const QString& Prompt, int32_t Buttons = vbOKOnly, const QString& Title = QString());
QString InputBox(const QString& Prompt, const QString& Title = QString(), const QString& Default = QString());

} // namespace vb
