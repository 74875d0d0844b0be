#pragma once
// What every program installs at its start: boxes and common dialogs that a test can answer through
// the simulated machine's folder, so a program started by a test never waits for a user.
//
// The folder's Boxes/ place decides at every box:
//   Boxes/Answers.txt  one answer per line, taken from the top (the file is rewritten without it):
//                      a button number for a message box, the text for an input box, the path for an
//                      open dialog, an OLE colour for the colour dialog,
//                      "Name;Size;Bold;Italic;Underline;Strikethrough;Color" for the font dialog;
//                      an empty line cancels a dialog. Once the lines run out, boxes take their
//                      defaults and dialogs cancel.
//   Boxes/Unattended   (any content) the same defaults from the first box on.
// With either, every box is also written to Boxes/Shown.txt, one line each:
//   kind|buttons|title|prompt, line breaks in the prompt written as \n.
// With neither, boxes and dialogs are Qt's own.
#include "platform/forms/CommonDialogs.h"
#include "platform/runtime/MsgBox.h"

namespace vb::forms {

class MachineServices : public vb::IMessageBoxService, public ICommonDialogService {
public:
    MachineServices();
    ~MachineServices() override;

    int32_t MsgBox(const QString& Prompt, int32_t Buttons, const QString& Title) override;
    QString InputBox(const QString& Prompt, const QString& Title, const QString& Default) override;
    std::optional<QString> ShowOpen(const QString& DialogTitle, const QString& Filter,
                                    int32_t FilterIndex) override;
    std::optional<int32_t> ShowColor(int32_t Color) override;
    std::optional<FontChoice> ShowFont(const FontChoice& Initial) override;

private:
    struct Interactive;
    std::unique_ptr<Interactive> interactive_;
};

// Installs one MachineServices as both the message-box and the common-dialog service.
void InstallMachineServices();

} // namespace vb::forms
