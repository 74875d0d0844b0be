#pragma once
// Steps run with errors ignored: a step that fails ends alone and the routine goes on with the next.
// Each caller says what a failure leaves in Err and which failures it passes over; any other exception
// still reaches the caller, so a broken invariant is not swallowed.
#include "platform/runtime/VBError.h"

#include <exception>
#include <utility>

namespace vb {

// What a failed step leaves in Err.
enum class ErrAfterFailure {
    Cleared,   // no trace of the failure
    Set,       // the error, as the platform's resume-next leaves it
    Unchanged, // whatever Err held before the step
};

// Which failures a step passes over.
enum class IgnoredFailures {
    SystemErrors,                     // vb::Error only
    SystemErrorsAndLibraryExceptions, // vb::Error and the library's std::exception
};

namespace ignoring_detail {
template <ErrAfterFailure err> void Leave(const Error* error) {
    if constexpr (err == ErrAfterFailure::Set)
        Err().Set(*error);
    else if constexpr (err == ErrAfterFailure::Cleared)
        Err().Clear();
}
} // namespace ignoring_detail

// Runs step; false when it failed and the failure was passed over. A step that passes over system
// errors only has no handler for anything else, so other exceptions leave it untouched.
template <ErrAfterFailure err = ErrAfterFailure::Cleared,
          IgnoredFailures ignored = IgnoredFailures::SystemErrors, class Step>
bool Ignoring(Step&& step) {
    static_assert(err != ErrAfterFailure::Set || ignored == IgnoredFailures::SystemErrors,
                  "a library exception has no error number to leave in Err");
    if constexpr (ignored == IgnoredFailures::SystemErrors) {
        try {
            std::forward<Step>(step)();
            return true;
        } catch (const Error& error) {
            ignoring_detail::Leave<err>(&error);
        }
    } else {
        try {
            std::forward<Step>(step)();
            return true;
        } catch (const Error& error) {
            ignoring_detail::Leave<err>(&error);
        } catch (const std::exception&) {
            ignoring_detail::Leave<err>(nullptr);
        }
    }
    return false;
}

// The platform's resume-next for one step: a system error ends it and stays in Err.
template <class Step> bool ResumeNext(Step&& step) {
    return Ignoring<ErrAfterFailure::Set>(std::forward<Step>(step));
}

// The window code's rule: a step that fails with a system error or a library exception is skipped,
// and Err keeps what it held.
template <class Step> bool SkipFailure(Step&& step) {
    return Ignoring<ErrAfterFailure::Unchanged, IgnoredFailures::SystemErrorsAndLibraryExceptions>(
        std::forward<Step>(step));
}

} // namespace vb
