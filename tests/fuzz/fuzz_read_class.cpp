// The class reader over a project that holds one class module of fuzzed code, then an update of that
// class: one member changed and one added. Reading never throws, whatever the markers hold; a class
// read as the add-in's own is written back and reads back as the same kind of class.
#include "addin/generators/VXGeneratorFactory.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXMember.h"
#include "platform/ide/VBIDE.h"
#include "platform/runtime/Machine.h"
#include "platform/runtime/MsgBox.h"
#include "tests/support/AddInProcessState.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Aborts so that any broken condition becomes a crash the fuzzer reports along with the input that
// caused it.
void check(bool condition) {
    if (!condition)
        std::abort();
}

const QString kClassName = QStringLiteral("CFuzz");

// Built once, as a function-local static; the member initializers, including the add-in state and
// the VBE, run before the constructor body sets the code page.
struct Setting {
    Setting() { vb::Machine::SetAnsiCodePageOverride(1252); }
    std::shared_ptr<vb::ScriptedMessageBoxService> boxes = std::make_shared<vb::ScriptedMessageBoxService>();
    testsupport::AddInProcessState state{
        {.registerGenerators = VXGeneratorFactory::Register, .boxes = boxes}};
    std::shared_ptr<VBIDE::VBE> vbe = VBIDE::VBE::Create();
};

// The first generated method or property, counted from a place the input picks.
std::shared_ptr<VXMember> MemberToChange(VXComponent& component, size_t pick) {
    // With a count of 0 the loop never runs, so the modulo below never divides by zero.
    const int32_t count = component.Count();
    for (int32_t n = 0; n < count; ++n) {
        // Starts at pick modulo count and wraps around; with 5 members and pick 7, the items tried
        // are 3, 4, 5, 1, 2.
        const auto member = component.Item(int32_t((pick + size_t(n)) % size_t(count)) + 1);
        if (member->Status() > 0 && IsVexlaneMade(member->IsVexlane()) &&
            (member->MemberType() == MemberKind::Method || member->MemberType() == MemberKind::Property))
            return member;
    }
    // Null when no member is both generated and a method or property.
    return nullptr;
}

void ChangeAndAddMembers(VXComponent& component, size_t pick) {
    if (const auto member = MemberToChange(component, pick)) {
        // Toggles the type: any type containing Double becomes Long, any other becomes Double.
        member->ReturnType(member->ReturnType().contains(QStringLiteral("Double"))
                               ? QStringLiteral("Long")
                               : QStringLiteral("Double"));
        member->Changed(true);
    }
    auto added = component.NewMemberObject();
    added->MemberName(QStringLiteral("FuzzAdded"));
    added->ReturnType(QStringLiteral("String"));
    added->MemberType(MemberKind::Property);
    added->BaseOn(QStringLiteral("Class_Data"));
    added->Status(1);
    // The added property takes the class's own origin.
    added->IsVexlane(component.IsVexlane());
    added->HasMemberGet = 1;
    // It is marked new and changed only when AddItem accepts it.
    if (component.AddItem(added, added->MemberName()) > 0) {
        added->NewComponent(true);
        added->Changed(true);
    }
    // The class is marked changed even when no member was picked or added.
    component.Changed(true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Setting setting;
    // The setting is shared across inputs, so the scripted boxes are cleared for each one.
    setting.boxes->clear();
    // Each input gets a fresh project, made active so the update below writes into it.
    const auto project = VBIDE::VBProject::New();
    setting.vbe->setActiveVBProject(project);
    const auto module = project->VBComponents()->Add(VBIDE::ComponentType::ClassModule);
    module->setName(kClassName);
    const auto code = module->CodeModule();
    // Empty input leaves the class with no code lines.
    if (size > 0)
        code->InsertLines(1, QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size)));

    const auto model = std::make_shared<VXComponents>();
    const int32_t result = model->ReadClass(*module);
    check(result == 0 || result == -1);
    const auto component = model->Item(kClassName);
    check(component != nullptr);
    if (component->Count() == 0)
        check(component->IsVexlane() == Origin::Not_Vexlane || result == 0);
    // Stops on a failed read or a foreign class; only the add-in's own classes go on to the
    // update.
    if (result != 0 || component->IsVexlane() == Origin::Not_Vexlane)
        return 0;
    const int32_t kind = KindNumber(component->ClassType());
    // The kind must be one of 1 to 9, leaving out 8.
    check(kind >= 1 && kind <= 9 && kind != 8);

    // The input's length serves as the pick, so the member chosen varies with the input.
    ChangeAndAddMembers(*component, size);
    // A failed update ends the run without checks.
    if (!component->UpDateProject(*setting.vbe, *model))
        return 0;
    // Read back into a fresh model, so nothing cached from the first read is reused.
    const auto again = std::make_shared<VXComponents>();
    check(again->ReadClass(*module) == 0);
    const auto reread = again->Item(kClassName);
    check(KindNumber(reread->ClassType()) == kind && reread->IsVexlane() == component->IsVexlane());
    return 0;
}
