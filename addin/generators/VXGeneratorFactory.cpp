#include "addin/generators/VXGeneratorFactory.h"

#include "addin/generators/VXClassCode.h"
#include "addin/generators/VXKeyListCode.h"
#include "addin/generators/VXListCode.h"
#include "addin/generators/VXQueueCode.h"

namespace VXGeneratorFactory {

std::unique_ptr<IVXClass> CreateGenerator(int32_t nClassType) {
    switch (nClassType) {
    case 1:
    case 2:
    case 5:
        return std::make_unique<VXKeyListCode>();
    case 3:
        return std::make_unique<VXListCode>();
    case 4:
        return std::make_unique<VXQueueCode>();
    case 6:
    case 7:
    case 8:
        return std::make_unique<VXClassCode>();
    default:
        return nullptr;
    }
}

} // namespace VXGeneratorFactory
