/*
 * Maps the standard error numbers to the platform's descriptions and throws them as Error
 * exceptions. RaiseStandardError builds its text from StandardErrorText plus an optional detail.
 */
#include "platform/runtime/StandardErrors.h"

#include "platform/runtime/VBError.h"

namespace vb {

QString StandardErrorText(StandardError number) {
    // A number cast into the enum that no case lists falls through to the empty string below.
    switch (number) {
    case StandardError::InvalidProcedureCall:
        return QStringLiteral("Invalid procedure call or argument");
    case StandardError::SubscriptOutOfRange:
        return QStringLiteral("Subscript out of range");
    case StandardError::TypeMismatch:
        return QStringLiteral("Type mismatch");
    case StandardError::ObjectVariableNotSet:
        return QStringLiteral("Object variable or With block variable not set");
    case StandardError::ObjectDoesNotSupport:
        return QStringLiteral("Object doesn't support this property or method");
    case StandardError::CannotCreateObject:
        return QStringLiteral("ActiveX component can't create object");
    case StandardError::KeyAlreadyAssociated:
        return QStringLiteral("This key is already associated with an element of this collection");
    }
    return QString();
}

void RaiseStandardError(StandardError number, const QString& source, const QString& detail) {
    QString text = StandardErrorText(number);
    // Example: ObjectDoesNotSupport with detail "Caption" gives "Object doesn't support this
    // property or method: Caption".
    if (!detail.isEmpty())
        text += QStringLiteral(": ") + detail;
    // The enumerator's value is the error number raised, e.g. 438.
    throw Error(static_cast<int32_t>(number), source, text);
}

} // namespace vb
