/*
 * Connects this library's generators to the model. The private Factory implements
 * IVXGeneratorFactory by forwarding each call to a free function, and Register installs one shared
 * instance in VXGeneratorRegistry. CreateGenerator maps each component kind to its generator
 * class. The two template objects are process-wide shared pointers: CreateSharedObjects fills each
 * one only when it is empty, and ReleaseSharedObjects empties both.
 */
#include "addin/generators/VXGeneratorFactory.h"

#include "addin/generators/VXClassCode.h"
#include "addin/generators/VXKeyListCode.h"
#include "addin/generators/VXListCode.h"
#include "addin/generators/VXMemberCode.h"
#include "addin/generators/VXModClassCode.h"
#include "addin/generators/VXQueueCode.h"
#include "addin/generators/VXTemplateObjects.h"
#include "addin/generators/VXmodListCode.h"
#include "addin/generators/VXmodVexlaneCode.h"
#include "addin/generators/modVXCodeSections.h"
#include "addin/model/writing/VXGeneratorRegistry.h"

namespace VXGeneratorFactory {

namespace {

class Factory : public IVXGeneratorFactory {
public:
    std::unique_ptr<IVXClass> CreateGenerator(ClassType nClassType) const override {
        // The call is qualified because the member has the same name; an unqualified call here
        // would call itself.
        return VXGeneratorFactory::CreateGenerator(nClassType);
    }
    QString SupportModuleText(const QString& environmentVersion) const override {
        // Builds a new generator for the given version on every call and returns its text.
        return VXmodVexlaneCode(environmentVersion).modVexlaneCodeText();
    }
    void CreateSharedObjects() override {
        // Fills only an empty slot, so a second call keeps the existing objects and anything
        // already holding them.
        if (!VXTemplateObjects::ClassCodeObject())
            VXTemplateObjects::ClassCodeObject() = std::make_shared<VXModClassCode>();
        if (!VXTemplateObjects::ListCodeObject())
            VXTemplateObjects::ListCodeObject() = std::make_shared<VXmodListCode>();
    }
    void ReleaseSharedObjects() override {
        // reset drops only the references these slots hold; copies held elsewhere stay alive.
        VXTemplateObjects::ClassCodeObject().reset();
        VXTemplateObjects::ListCodeObject().reset();
    }
    int32_t WriteSection(modVXCode::Section section, SectionUse nUse, int32_t Line, VXComponent& oVXComponent,
                         vb::ILineTarget& oTarget) const override {
        return modVXCode::WriteSection(section, nUse, Line, oVXComponent, oTarget);
    }
    void WriteMember(IVXClass& oGenerator, ClassType nKind, VXComponent& oVXComponent, VXMember& oVXMember,
                     int32_t WhatPropertyCode) const override {
        VXMemberCode::WriteMember(oGenerator, nKind, oVXComponent, oVXMember, WhatPropertyCode);
    }
    void WriteMemberProperty(IVXClass& oGenerator, VXComponent& oVXComponent, VXMember& oVXMember,
                             int32_t WhatPropertyCode) const override {
        VXMemberCode::WriteMemberProperty(oGenerator, oVXComponent, oVXMember, WhatPropertyCode);
    }
};

} // namespace

std::unique_ptr<IVXClass> CreateGenerator(ClassType nClassType) {
    switch (nClassType) {
    // All three keyed kinds share one generator.
    case ClassType::VXCollection:
    case ClassType::VXKeyedList:
    case ClassType::VXPropertyBag:
        return std::make_unique<VXKeyListCode>();
    case ClassType::VXList:
        return std::make_unique<VXListCode>();
    case ClassType::VXQueue:
        return std::make_unique<VXQueueCode>();
    case ClassType::IVXPropertyBag:
    case ClassType::VXClass:
    case ClassType::PropertyBag:
        return std::make_unique<VXClassCode>();
    // Every other kind gets nullptr, which the caller has to test for.
    default:
        return nullptr;
    }
}

void Register() {
    // The guard makes a second Register call do nothing.
    if (!VXGeneratorRegistry::IsRegistered())
        VXGeneratorRegistry::Register(std::make_shared<Factory>());
}

} // namespace VXGeneratorFactory
