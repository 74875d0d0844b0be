#pragma once
// The window code's rule for failures: a step that fails is skipped and the next one runs. Only the
// system's own errors and the library's exceptions are caught; the step's result is what it left.
#include "platform/runtime/VBError.h"

#include <exception>

template <class Step> bool SkipFailure(Step&& step) {
    try {
        step();
        return true;
    } catch (const vb::Error&) {
    } catch (const std::exception&) {
    }
    return false;
}
