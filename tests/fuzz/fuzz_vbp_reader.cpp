// The project-file reader: every byte comes back as it was, and a component line added reads back.
#include "platform/ide/ProjectFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Aborts on a failed condition, so the fuzzer records the input as a crash in every build mode,
// not only where assert is kept.
void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace VBIDE;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ProjectFile file = ProjectFile::Read(bytes);
    // A failed Write counts as an empty file here, so when writing fails only an empty input
    // passes.
    check(file.Write().value_or(QByteArray()) == bytes);
    file.Value(QStringLiteral("Name"));
    file.Value(QStringLiteral("HelpFile"));
    const auto components = file.ComponentLines();
    // Each component's index must point into Lines(), the list whose positions AddComponentLine's
    // result also refers to.
    for (const auto& line : components)
        check(line.index >= 0 && static_cast<size_t>(line.index) < file.Lines().size());
    const int32_t at = file.AddComponentLine(QStringLiteral("Class"), QStringLiteral("CNew; CNew.cls"));
    const auto written = file.Write();
    check(written.has_value());
    const ProjectFile again = ProjectFile::Read(*written);
    const auto after = again.ComponentLines();
    // The written text, read again, must hold exactly one more component, found at the returned
    // index with its name and path split apart.
    check(after.size() == components.size() + 1);
    bool found = false;
    for (const auto& line : after)
        found = found || (line.index == at && line.name == QStringLiteral("CNew") &&
                          line.path == QStringLiteral("CNew.cls"));
    check(found);
    return 0;
}
