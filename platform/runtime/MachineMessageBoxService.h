#pragma once
// The box service of a program that runs without a window and without anyone to answer: each box
// gets its default answer, and what was shown is kept in the machine folder, where whoever started
// the program (a test, the registration tool) can read it afterwards.
#include "platform/runtime/MsgBox.h"

namespace vb {

class MachineMessageBoxService : public UnattendedMessageBoxService {
public:
    // One JSON object per line: "title", "prompt", "buttons" and "answer".
    static QString LogFile(); // "MsgBox.log" in the machine folder

    int32_t MsgBox(const QString& Prompt, int32_t Buttons, const QString& Title) override;
};

} // namespace vb
