#pragma once
// Designs written by Update Project into a project on disk, saved, and checked as whole module files
// against the golden files.
#include "tests/mainroad/GoldenModule.h"
#include "tests/mainroad/MainRoadFixture.h"

namespace mainroad {

class GoldenModuleTest : public MainRoadTest {
protected:
    // A write that asks nothing of the user, then the project saved and opened again.
    void WriteAndSave() {
        UpdateProject();
        EXPECT_TRUE(messages->shown().empty());
        ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    }

    ::testing::AssertionResult Golden(const QString& name) {
        return MatchesGoldenModule(name + QStringLiteral(".cls"),
                                   SavedFile(*project->VBComponents()->Item(name)));
    }
};

} // namespace mainroad
