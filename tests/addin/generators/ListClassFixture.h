#pragma once
// A class of a list kind with its standard members as the class dialog leaves it, and the shared
// template objects the list generators write through.
#include "addin/generators/VXGeneratorFactory.h"
#include "addin/generators/VXKeyListCode.h"
#include "addin/generators/VXModClassCode.h"
#include "addin/generators/VXTemplateObjects.h"
#include "addin/generators/VXmodListCode.h"
#include "addin/model/VXCodeLines.h"
#include "addin/model/VXComponent.h"
#include "addin/model/VXComponents.h"
#include "addin/model/VXMember.h"
#include "addin/model/modVexlaneMain.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace listfixture {

constexpr int32_t kAll = -1;
constexpr int32_t kFn = 0;
constexpr int32_t kLet = 1;
constexpr int32_t kSet = 2;
constexpr int32_t kGet = 3;

class ListClass {
public:
    ListClass(int32_t nClassType, const QString& name = QStringLiteral("Orders")) {
        model = std::make_shared<VXComponents>();
        component = model->NewComponentObject();
        component->ClassTypeInitialize(ClassType(nClassType));
        component->ComponentName(name);
        component->LoadKeyDefault();
        model->AddItem(component, name);
    }

    VXComponent& C() { return *component; }
    VXMember& M(const QString& name) {
        std::shared_ptr<VXMember> member;
        if (!component->ItemFn(vb::Variant(name), member) || !member)
            throw std::logic_error("fixture lacks member " + name.toStdString());
        return *member;
    }
    VXMember& AddMember(const QString& name, const QString& baseOn, int32_t memberType,
                        const QString& arguments, const QString& returnType) {
        auto member = component->NewMemberObject();
        member->MemberName(name);
        member->BaseOn(baseOn);
        member->MemberType(memberType);
        member->Arguments(arguments);
        member->ReturnType(returnType);
        member->IsVexlane(1);
        member->Status(1);
        component->AddItem(member, name);
        return *member;
    }
    void RemoveMember(const QString& name) {
        int32_t index = 0;
        if (component->Exists(name, index))
            component->RemoveAt(index);
    }

private:
    std::shared_ptr<VXComponents> model;
    std::shared_ptr<VXComponent> component;
};

// Starts the module data, which makes the generators' template objects.
class KeyListTest : public ::testing::Test {
protected:
    void SetUp() override {
        VXGeneratorFactory::Register();
        modVexlaneMain::InitModuleData();
    }
    void TearDown() override {
        modVexlaneMain::ReleaseModuleData();
    }

    static QStringList Lines(const VXCodeLines& lines) {
        return lines.Count() == 0 ? QStringList() : lines.ClassCodeText().split(QStringLiteral("\r\n"));
    }

    VXKeyListCode generator;
};

} // namespace listfixture
