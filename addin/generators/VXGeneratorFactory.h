#pragma once
// The generators of the component kinds, handed to the model at start-up. A generator holds no state
// and serves one piece of work; a list generator also implements IVXList.
#include "addin/codetext/VXCodes.h"
#include "addin/model/writing/IVXClass.h"

#include <memory>

namespace VXGeneratorFactory {

// The generator of the component kind, or none for a kind without a generator.
std::unique_ptr<IVXClass> CreateGenerator(ClassType nClassType);

// Hands this library's generators and template objects to the model. Every program that writes code
// calls it once at start-up; calling it again changes nothing.
void Register();

} // namespace VXGeneratorFactory
