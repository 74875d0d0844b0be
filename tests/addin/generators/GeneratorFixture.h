#pragma once
// Small designed classes for the generator tests: a project model with components made as the
// editors make them (the standard members of their kind) and members added by hand.
#include "addin/generators/VXGeneratorFactory.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXMember.h"
#include "platform/runtime/MsgBox.h"
#include "tests/support/AddInProcessState.h"
#include "tests/support/QStringPrinting.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace genfixture {

// Starts the module data (type lists) for each test and answers every message box by script.
class GeneratorTest : public ::testing::Test {
protected:
    // A component of the model; with standard members as ClassTypeInitialize gives them, or empty.
    std::shared_ptr<VXComponent> AddComponent(const QString& name, int32_t kind,
                                              bool standardMembers = true) {
        auto component = model->NewComponentObject();
        if (standardMembers)
            component->ClassTypeInitialize(ClassType(kind));
        else
            component->ClassType(ClassType(kind));
        component->IsVexlane(Origin::Generated);
        component->ComponentName(name);
        model->AddItem(component, name);
        return component;
    }

    // A member as the member dialog leaves it: active and generated unless told otherwise.
    static std::shared_ptr<VXMember> AddMember(VXComponent& component, const QString& name,
                                               const QString& base, const QString& type,
                                               int32_t memberType = 2, int32_t status = 1,
                                               int32_t isVexlane = 1) {
        auto member = component.NewMemberObject();
        member->MemberName(name);
        member->MemberType(static_cast<MemberKind>(memberType));
        member->BaseOn(base);
        member->ReturnType(type);
        member->Status(status);
        member->IsVexlane(static_cast<Origin>(isVexlane));
        EXPECT_GT(component.AddItem(member, name), 0) << name.toStdString();
        return member;
    }

    std::shared_ptr<VXComponents> model = std::make_shared<VXComponents>();
    std::shared_ptr<vb::ScriptedMessageBoxService> messages =
        std::make_shared<vb::ScriptedMessageBoxService>();
    testsupport::AddInProcessState state{
        {.registerGenerators = VXGeneratorFactory::Register, .boxes = messages}};
};

} // namespace genfixture
