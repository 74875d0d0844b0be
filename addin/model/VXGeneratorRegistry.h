#pragma once
// The model writes code through generators it does not know: it declares what it needs of them
// (IVXClass, IVXList and this factory) and the generator library hands its factory over by one
// explicit call at start-up, before the first code is written.
#include "addin/codetext/VXCodes.h"
#include "addin/model/IVXClass.h"

#include <QString>
#include <memory>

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
};

namespace VXGeneratorRegistry {

// Installs the factory; when the module data is already started its shared objects are made at once.
// Registering again replaces the factory.
void Register(std::shared_ptr<IVXGeneratorFactory> factory);
bool IsRegistered();

// The generator of a kind (ClassType, or ClassTypeEx for one member), or none for a kind without one:
// nothing is written for such a kind. Asking before a factory is registered is a fault of the program
// and throws std::logic_error.
std::unique_ptr<IVXClass> CreateGenerator(ClassType nClassType);
QString SupportModuleText(const QString& environmentVersion);

// Called by the module data's first start and last release.
void CreateSharedObjects();
void ReleaseSharedObjects();

} // namespace VXGeneratorRegistry
