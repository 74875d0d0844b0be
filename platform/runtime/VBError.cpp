/*
 * Builds the Error exception, whose message is fixed at construction. Also defines the global Err
 * object that errors are copied into, and the default source name that can be changed. The Err
 * object and the source name are each held in a function-local static.
 */
#include "platform/runtime/VBError.h"

namespace vb {

Error::Error(int32_t number, QString source, QString description)
    : number_(number), source_(std::move(source)), description_(std::move(description)) {
    // The message is built once and kept as std::string, so the pointer what() returns stays valid
    // while the exception lives. Example: "Error 6 in Vexlane: Overflow".
    what_ = QStringLiteral("Error %1 in %2: %3").arg(number_).arg(source_, description_).toStdString();
}

void ErrObject::Clear() {
    Number = 0;
    Source.clear();
    Description.clear();
}

void ErrObject::Set(const Error& error) {
    // Forwards to the three-field overload, so both ways of setting fill the same fields.
    Set(error.number(), error.source(), error.description());
}

void ErrObject::Set(int32_t number, const QString& source, const QString& description) {
    Number = number;
    Source = source;
    Description = description;
}

ErrObject& Err() {
    static ErrObject current;
    return current;
}

namespace {
QString& defaultSource() {
    static QString source = QStringLiteral("Vexlane");
    return source;
}
} // namespace

QString DefaultErrorSource() { return defaultSource(); }
void SetDefaultErrorSource(const QString& source) { defaultSource() = source; }

} // namespace vb
