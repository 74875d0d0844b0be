#pragma once
// The generator that writes the code of a component kind. A generator holds no state and serves one
// piece of work; a list generator also implements IVXList, which its caller reaches by dynamic_cast.
#include "addin/generators/IVXClass.h"

#include <cstdint>
#include <memory>

namespace VXGeneratorFactory {

// The generator of the component kind nClassType (ClassType, or ClassTypeEx for one member), or
// none for a kind without a generator: nothing is written for such a kind.
std::unique_ptr<IVXClass> CreateGenerator(int32_t nClassType);

} // namespace VXGeneratorFactory
