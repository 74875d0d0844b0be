#pragma once
// The one way the file units report a failure: what was being done to which file, as the message the
// user reads, and the reason the system gave (errno), so that a caller that must tell one reason from
// another (a folder the file system cannot flush, a journal this user may not read) asks the failure
// itself and never errno after the fact.
#include <QString>

#include <cstring>
#include <optional>
#include <utility>
#include <variant>

namespace vb {

struct FileFailure {
    // errno's value; 0 where no system call failed (a file of the wrong kind, a journal of no save).
    int systemError = 0;
    // Names the file and what was being done to it, with the system's reason where there is one.
    QString message;

    // "<what>: <the system's reason>", the form every system call's failure is reported in.
    static FileFailure System(int error, const QString& what) {
        return {error, QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(error)))};
    }
    static FileFailure Plain(const QString& message) { return {0, message}; }
};

// A value, or the failure that kept it from being made.
template <class T> class [[nodiscard]] FileResult {
public:
    FileResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    FileResult(FileFailure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    explicit operator bool() const { return state_.index() == 0; }
    T& operator*() { return std::get<0>(state_); }
    const T& operator*() const { return std::get<0>(state_); }
    T* operator->() { return &std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }
    const FileFailure& failure() const { return std::get<1>(state_); }
    int systemError() const { return *this ? 0 : failure().systemError; }

    // For the callers that still take a message alone: the failure's message into *error, false.
    bool reportTo(QString* error) const {
        if (!*this && error)
            *error = failure().message;
        return bool(*this);
    }

private:
    std::variant<T, FileFailure> state_;
};

// Done, or the failure that stopped it.
template <> class [[nodiscard]] FileResult<void> {
public:
    FileResult() = default;
    FileResult(FileFailure failure) : failure_(std::move(failure)) {}

    explicit operator bool() const { return !failure_; }
    const FileFailure& failure() const { return *failure_; }
    int systemError() const { return failure_ ? failure_->systemError : 0; }

    bool reportTo(QString* error) const {
        if (failure_ && error)
            *error = failure_->message;
        return !failure_;
    }

private:
    std::optional<FileFailure> failure_;
};

using FileDone = FileResult<void>;

} // namespace vb
