#pragma once
// The platform's run-time errors: an exception for errors that reach the caller, and the current
// error object that routines running with errors ignored leave behind.
#include <QString>
#include <cstdint>
#include <exception>
#include <string>

namespace vb {

// vbObjectError: the base of every error number a class raises for itself.
inline constexpr int32_t ObjectErrorBase = -2147221504;

class Error : public std::exception {
public:
    Error(int32_t number, QString source, QString description);

    int32_t number() const noexcept { return number_; }
    const QString& source() const noexcept { return source_; }
    const QString& description() const noexcept { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int32_t number_;
    QString source_;
    QString description_;
    std::string what_;
};

// An error numbered from the object-error base, as classes raise them.
class ObjectError : public Error {
public:
    ObjectError(int32_t offset, QString source, QString description)
        : Error(ObjectErrorBase + offset, std::move(source), std::move(description)) {}
};

// The platform's `Err` object: the last error a routine reported while running with errors ignored.
// It stays set until cleared; nothing in the system depends on reading it, tests do.
struct ErrObject {
    int32_t Number = 0;
    QString Source;
    QString Description;

    void Clear();
    void Set(const Error& error);
    void Set(int32_t number, const QString& source, const QString& description);
};

ErrObject& Err();

// The default error source: the name of the project the code belongs to.
QString DefaultErrorSource();
void SetDefaultErrorSource(const QString& source);

} // namespace vb
