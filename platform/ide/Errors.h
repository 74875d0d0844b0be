#pragma once
// The errors the environment raises, with its numbers and a text that says what was wrong.
#include "platform/runtime/VBError.h"

namespace VBIDE {

inline constexpr int32_t ErrInvalidCall = 5;          // Invalid procedure call or argument
inline constexpr int32_t ErrSubscriptOutOfRange = 9;  // Subscript out of range
inline constexpr int32_t ErrProcedureNotDefined = 35; // Sub or Function not defined
inline constexpr int32_t ErrObjectNotSet = 91;        // Object variable or With block variable not set
inline constexpr int32_t ErrInvalidPropertyValue = 380;

[[noreturn]] void Raise(int32_t number, const QString& description);

} // namespace VBIDE
