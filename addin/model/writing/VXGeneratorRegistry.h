#pragma once
// The model writes code through generators it does not know: it declares what it needs of them
// (IVXClass, IVXList and this factory) and the generator library hands its factory over by one
// explicit call at start-up, before the first code is written. The road is one way: the model asks the
// registry, the registry the generators.
#include "addin/codetext/VXCodes.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/model/writing/IVXClass.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace vb {
class ILineTarget;
}

// Where a marked section is written: into the text of a new module, or in place when Update Project
// rewrites it; each section has an indent for each.
enum class SectionUse {
    NewModule,
    Update,
};

class IVXGeneratorFactory {
public:
    virtual ~IVXGeneratorFactory() = default;
    // The generator of a component kind, or none for a kind without a generator.
    virtual std::unique_ptr<IVXClass> CreateGenerator(ClassType nClassType) const = 0;
    // The text of the support module modVexlane that a project receives once, for the environment of
    // the version text given (its runtime library).
    virtual QString SupportModuleText(const QString& environmentVersion) const = 0;
    // The shared template objects live from the first start of the module data to the last release.
    virtual void CreateSharedObjects() = 0;
    virtual void ReleaseSharedObjects() = 0;
    // Inserts the lines of a marked section from Line on and returns how many.
    virtual int32_t WriteSection(modVXCode::Section section, SectionUse nUse, int32_t Line,
                                 VXComponent& oVXComponent, vb::ILineTarget& oTarget) const = 0;
    // Appends to the member's buffer the code its base calls for, through oGenerator, the generator of
    // the member's effective kind nKind. WhatPropertyCode: 0 Fn, 1 Let, 2 Set, 3 Get, anything else all
    // the member has.
    virtual void WriteMember(IVXClass& oGenerator, ClassType nKind, VXComponent& oVXComponent,
                             VXMember& oVXMember, int32_t WhatPropertyCode) const = 0;
    // The same for one accessor of a data member (Class_Data, StdProperty, List_Data); -1 the comment
    // block when the component asks for comments.
    virtual void WriteMemberProperty(IVXClass& oGenerator, VXComponent& oVXComponent, VXMember& oVXMember,
                                     int32_t WhatPropertyCode) const = 0;
};

namespace VXGeneratorRegistry {

// Installs the factory; when the module data is already started its shared objects are made at once.
// Registering again replaces the factory.
void Register(std::shared_ptr<IVXGeneratorFactory> factory);
bool IsRegistered();

// The generator of a kind (ClassType, or ClassTypeEx for one member), or none for a kind without one:
// nothing is written for such a kind. Asking this or anything below before a factory is registered is
// a fault of the program and throws std::logic_error.
std::unique_ptr<IVXClass> CreateGenerator(ClassType nClassType);
QString SupportModuleText(const QString& environmentVersion);
int32_t WriteSection(modVXCode::Section section, SectionUse nUse, int32_t Line, VXComponent& oVXComponent,
                     vb::ILineTarget& oTarget);
void WriteMember(IVXClass& oGenerator, ClassType nKind, VXComponent& oVXComponent, VXMember& oVXMember,
                 int32_t WhatPropertyCode);
void WriteMemberProperty(IVXClass& oGenerator, VXComponent& oVXComponent, VXMember& oVXMember,
                         int32_t WhatPropertyCode);

// Called by the module data's first start and last release.
void CreateSharedObjects();
void ReleaseSharedObjects();

} // namespace VXGeneratorRegistry
