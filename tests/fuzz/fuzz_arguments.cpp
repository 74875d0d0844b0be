// The argument parser: whatever list text it is given, the declaration list it prints reads back to
// the same records and prints the same again. The first byte picks the member's return type (none, a
// type, a placeholder), which the list keeps as its last record.
#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXMember.h"
#include "platform/runtime/Machine.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Variant.h"
#include "tests/support/AddInProcessState.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

// A class with the properties Item, Key and Items, for placeholders to refer to.
struct Setting {
    Setting() {
        vb::Machine::SetAnsiCodePageOverride(1252);
        component->ComponentName(QStringLiteral("Orders"));
        model->AddItem(component, component->ComponentName());
        for (const char* name : {"Item", "Key", "Items"}) {
            auto member = component->NewMemberObject();
            member->MemberName(QLatin1String(name));
            member->ReturnType(QStringLiteral("Long"));
            member->MemberType(MemberKind::Property);
            component->AddItem(member, member->MemberName());
        }
    }
    std::shared_ptr<vb::ScriptedMessageBoxService> boxes = std::make_shared<vb::ScriptedMessageBoxService>();
    testsupport::AddInProcessState state{{.boxes = boxes}};
    std::shared_ptr<VXComponents> model = std::make_shared<VXComponents>();
    std::shared_ptr<VXComponent> component = model->NewComponentObject();
};

std::shared_ptr<VXArguments> Parsed(VXComponent& component, const QString& returnType, const QString& text) {
    auto list = component.NewArgumentObject();
    list->MemberName(QStringLiteral("Add"));
    list->ReturnType(returnType);
    list->Arguments(text);
    return list;
}

int32_t ArgumentCount(VXArguments& list) {
    return list.HasReturn() ? list.Count() - 1 : list.Count();
}

// The plain form leaves out what it is meant to: the type of a placeholder argument (it is declared
// like the member it names) and the default of an argument that is not optional.
void CheckSameRecords(VXArguments& first, VXArguments& second) {
    check(ArgumentCount(first) == ArgumentCount(second));
    for (int32_t i = 1; i <= ArgumentCount(first); ++i) {
        const vb::Variant at(i);
        check(first.Key(i) == second.Key(i));
        if (!first.Key(i).contains(u'?'))
            check(first.CopyItemValue(i, 6).toString() == second.CopyItemValue(i, 6).toString());
        check(first.AsArray(at) == second.AsArray(at) && first.AsByVal(at) == second.AsByVal(at) &&
              first.AsOptional(at) == second.AsOptional(at) &&
              first.AsParamArray(at) == second.AsParamArray(at));
        if (first.AsOptional(at) > 0)
            check(first.AsDefault(at) == second.AsDefault(at));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Setting setting;
    if (size == 0)
        return 0;
    setting.boxes->clear();
    const QString returnTypes[] = {QString(), QStringLiteral("Long"), QStringLiteral("Item?")};
    const QString& returnType = returnTypes[data[0] % 3];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const auto list = Parsed(*setting.component, returnType, text);
    check(list->HasReturn() == !returnType.isEmpty());
    check(list->ReturnType() == returnType);
    for (int32_t i = 1; i <= ArgumentCount(*list); ++i)
        check(!list->Key(i).isEmpty());
    const QString printed = list->Arguments();
    const auto again = Parsed(*setting.component, returnType, printed);
    CheckSameRecords(*list, *again);
    check(again->Arguments() == printed);
    check(again->ReturnType() == returnType);
    list->ArgumentsEx();
    list->Parameters();
    return 0;
}
