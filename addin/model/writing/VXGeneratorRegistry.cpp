/*
 * Holds the one installed generator factory and passes each writing request on to it. Register
 * replaces the factory. If the module data is already in use, Register also makes the factory's
 * shared objects at once. Every request that writes something goes through Registered, which
 * throws std::logic_error when no factory is installed. CreateSharedObjects and
 * ReleaseSharedObjects instead do nothing in that case.
 */
#include "addin/model/writing/VXGeneratorRegistry.h"

#include "addin/model/design/modVexlaneMain.h"

#include <stdexcept>

namespace VXGeneratorRegistry {

namespace {

// A function-local static is built on first use, so the factory slot exists whatever order other
// translation units start in.
std::shared_ptr<IVXGeneratorFactory>& Factory() {
    static std::shared_ptr<IVXGeneratorFactory> factory;
    return factory;
}

} // namespace

void Register(std::shared_ptr<IVXGeneratorFactory> factory) {
    Factory() = std::move(factory);
    // A first start that came before registration found no factory and made nothing, so a factory
    // registered later makes its shared objects here.
    if (Factory() && modVexlaneMain::ModuleDataUseCount() > 0)
        Factory()->CreateSharedObjects();
}

bool IsRegistered() {
    return Factory() != nullptr;
}

IVXGeneratorFactory& Registered() {
    // Called before Register, or after Register with a null pointer.
    if (!Factory())
        throw std::logic_error("no code generators are registered: call VXGeneratorFactory::Register() at start-up");
    return *Factory();
}

std::unique_ptr<IVXClass> CreateGenerator(ClassType nClassType) {
    return Registered().CreateGenerator(nClassType);
}

QString SupportModuleText(const QString& environmentVersion) {
    return Registered().SupportModuleText(environmentVersion);
}

int32_t WriteSection(modVXCode::Section section, SectionUse nUse, int32_t Line, VXComponent& oVXComponent,
                     vb::ILineTarget& oTarget) {
    return Registered().WriteSection(section, nUse, Line, oVXComponent, oTarget);
}

void WriteMember(IVXClass& oGenerator, ClassType nKind, VXComponent& oVXComponent, VXMember& oVXMember,
                 int32_t WhatPropertyCode) {
    Registered().WriteMember(oGenerator, nKind, oVXComponent, oVXMember, WhatPropertyCode);
}

void WriteMemberProperty(IVXClass& oGenerator, VXComponent& oVXComponent, VXMember& oVXMember,
                         int32_t WhatPropertyCode) {
    Registered().WriteMemberProperty(oGenerator, oVXComponent, oVXMember, WhatPropertyCode);
}

void CreateSharedObjects() {
    if (Factory())
        Factory()->CreateSharedObjects();
}

void ReleaseSharedObjects() {
    if (Factory())
        Factory()->ReleaseSharedObjects();
}

} // namespace VXGeneratorRegistry
