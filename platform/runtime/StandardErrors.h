#pragma once
// The platform's own run-time errors, raised by number with the description the platform gives them.
#include <QString>
#include <cstdint>

namespace vb {

enum class StandardError : int32_t {
    InvalidProcedureCall = 5,
    SubscriptOutOfRange = 9,
    TypeMismatch = 13,
    ObjectVariableNotSet = 91,
    CannotCreateObject = 429,
    ObjectDoesNotSupport = 438,
    KeyAlreadyAssociated = 457,
};

QString StandardErrorText(StandardError number);

// Raises the error with its standard description; the source is the caller's project. A detail, when
// given, follows the description after ": " (the member or interface that was missing).
[[noreturn]] void RaiseStandardError(StandardError number, const QString& source,
                                     const QString& detail = QString());

} // namespace vb
