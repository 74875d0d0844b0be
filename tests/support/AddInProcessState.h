#pragma once
// The add-in's process-wide state for the life of one guard: the generators handed to the model, the
// module data started, message boxes answered by a service and the time read from a clock. The guard
// undoes what it started in the reverse order, so the next test or benchmark starts from where this one
// did. The program links the model; a program that also links the generators passes their Register.
#include "addin/model/design/modVexlaneMain.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MsgBox.h"

#include <memory>
#include <utility>

namespace testsupport {

struct AddInState {
    // VXGeneratorFactory::Register: the generators' template objects are made as the module data starts,
    // so they are handed over first. Registration lasts for the process, as it does in the add-in.
    void (*registerGenerators)() = nullptr;
    bool moduleData = true;
    // None leaves the service or clock in place.
    std::shared_ptr<vb::IMessageBoxService> boxes = nullptr;
    std::shared_ptr<vb::IClock> clock = nullptr;
};

class AddInProcessState {
public:
    explicit AddInProcessState(AddInState state = {}) : state_(std::move(state)) {
        if (state_.registerGenerators)
            state_.registerGenerators();
        if (state_.moduleData)
            modVexlaneMain::InitModuleData();
        if (state_.boxes)
            vb::SetMessageBoxService(state_.boxes);
        if (state_.clock)
            vb::SetClock(state_.clock);
    }
    ~AddInProcessState() {
        if (state_.clock)
            vb::SetClock(nullptr);
        if (state_.boxes)
            vb::SetMessageBoxService(nullptr);
        if (state_.moduleData)
            modVexlaneMain::ReleaseModuleData();
    }
    AddInProcessState(const AddInProcessState&) = delete;
    AddInProcessState& operator=(const AddInProcessState&) = delete;

private:
    AddInState state_;
};

} // namespace testsupport
