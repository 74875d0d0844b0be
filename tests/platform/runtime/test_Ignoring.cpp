/*
 * Runs each variant of a family of wrappers that run one step and pass over some of its failures.
 * A table gives the expected outcome and the expected state of Err for each variant and each kind
 * of failure. Each runner is a plain function pointer made from a captureless lambda, so one table
 * can hold different template instantiations side by side. For every row, Err is first set to an
 * earlier error, and the step counts its runs and then throws as the row says. The runner's result
 * maps to Done on true, Skipped on false and Propagated if the call threw.
 */
#include "platform/runtime/Ignoring.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// The step can throw nothing, a vb::Error, a standard library exception, or a bare int, which is
// not an exception class at all.
enum class Throws { Nothing, SystemError, LibraryException, Other };
// Done means the runner returned true, Skipped means it returned false, and Propagated means the
// throw came out of the runner.
enum class Ends { Done, Skipped, Propagated };
// Nothing means Err was cleared: number 0 and an empty description.
enum class ErrHolds { Earlier, Raised, Nothing };

using Runner = bool (*)(const std::function<void()>&);

// Each variant of the family, as its callers run it.
const Runner kIgnoring = [](const std::function<void()>& step) { return vb::Ignoring(step); };
const Runner kResumeNext = [](const std::function<void()>& step) { return vb::ResumeNext(step); };
// The rows show this keeps the earlier error after a caught vb::Error, where the default Ignoring
// leaves Err cleared.
const Runner kErrUnchanged = [](const std::function<void()>& step) {
    return vb::Ignoring<vb::ErrAfterFailure::Unchanged>(step);
};
const Runner kSkipFailure = [](const std::function<void()>& step) { return vb::SkipFailure(step); };
// With both arguments given, the wrapper also skips library exceptions, and it clears Err after
// either kind of failure.
const Runner kClearedAnyFailure = [](const std::function<void()>& step) {
    return vb::Ignoring<vb::ErrAfterFailure::Cleared, vb::IgnoredFailures::SystemErrorsAndLibraryExceptions>(
        step);
};

// Err holds an earlier error before every step; the step does its work, then fails as the row says.
TEST(Ignoring, EachVariantPassesOverItsFailuresAndLeavesErrAsItSays) {
    struct Case {
        const char* variant;
        Runner run;
        Throws thrown;
        Ends ends;
        ErrHolds err;
    };
    // For example, the ResumeNext row with a system error expects the step to throw error 13, the
    // runner to return false, and Err to then hold 13 from "Step" rather than the earlier 5.
    const Case cases[] = {
        {"Ignoring", kIgnoring, Throws::Nothing, Ends::Done, ErrHolds::Earlier},
        {"Ignoring", kIgnoring, Throws::SystemError, Ends::Skipped, ErrHolds::Nothing},
        {"Ignoring", kIgnoring, Throws::LibraryException, Ends::Propagated, ErrHolds::Earlier},
        {"ResumeNext", kResumeNext, Throws::Nothing, Ends::Done, ErrHolds::Earlier},
        {"ResumeNext", kResumeNext, Throws::SystemError, Ends::Skipped, ErrHolds::Raised},
        {"ResumeNext", kResumeNext, Throws::LibraryException, Ends::Propagated, ErrHolds::Earlier},
        {"ErrUnchanged", kErrUnchanged, Throws::Nothing, Ends::Done, ErrHolds::Earlier},
        {"ErrUnchanged", kErrUnchanged, Throws::SystemError, Ends::Skipped, ErrHolds::Earlier},
        {"ErrUnchanged", kErrUnchanged, Throws::LibraryException, Ends::Propagated, ErrHolds::Earlier},
        {"SkipFailure", kSkipFailure, Throws::Nothing, Ends::Done, ErrHolds::Earlier},
        {"SkipFailure", kSkipFailure, Throws::SystemError, Ends::Skipped, ErrHolds::Earlier},
        {"SkipFailure", kSkipFailure, Throws::LibraryException, Ends::Skipped, ErrHolds::Earlier},
        {"SkipFailure", kSkipFailure, Throws::Other, Ends::Propagated, ErrHolds::Earlier},
        {"ClearedAnyFailure", kClearedAnyFailure, Throws::SystemError, Ends::Skipped, ErrHolds::Nothing},
        {"ClearedAnyFailure", kClearedAnyFailure, Throws::LibraryException, Ends::Skipped, ErrHolds::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " thrown " << static_cast<int>(c.thrown));
        // Err starts each row at 5, so Earlier can be told apart from a cleared Err (0) or the
        // raised 13.
        vb::Err().Set(5, QStringLiteral("Earlier"), QStringLiteral("Invalid procedure call or argument"));
        int worked = 0;
        const auto step = [&] {
            ++worked;
            switch (c.thrown) {
            case Throws::SystemError:
                throw vb::Error(13, QStringLiteral("Step"), QStringLiteral("Type mismatch"));
            case Throws::LibraryException:
                throw std::length_error("library");
            case Throws::Other:
                throw 42;
            case Throws::Nothing:
                break;
            }
        };
        // The value starts as Propagated so that the empty catch leaves it unchanged when the
        // runner throws; a return overwrites it.
        Ends ends = Ends::Propagated;
        try {
            ends = c.run(step) ? Ends::Done : Ends::Skipped;
        } catch (...) {
        }
        EXPECT_EQ(ends, c.ends);
        // This shows every runner calls the step exactly once, whether or not the step then fails.
        EXPECT_EQ(worked, 1) << "the work before the failure stays done";
        switch (c.err) {
        case ErrHolds::Earlier:
            EXPECT_EQ(vb::Err().Number, 5);
            EXPECT_EQ(vb::Err().Source, QStringLiteral("Earlier"));
            break;
        case ErrHolds::Raised:
            EXPECT_EQ(vb::Err().Number, 13);
            EXPECT_EQ(vb::Err().Source, QStringLiteral("Step"));
            EXPECT_EQ(vb::Err().Description, QStringLiteral("Type mismatch"));
            break;
        case ErrHolds::Nothing:
            EXPECT_EQ(vb::Err().Number, 0);
            EXPECT_TRUE(vb::Err().Description.isEmpty());
            break;
        }
    }
    // Err keeps its value from call to call, so it is cleared here to keep the last row's error
    // out of later tests.
    vb::Err().Clear();
}

} // namespace
