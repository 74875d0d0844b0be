#pragma once
// Where code is written line by line: a code buffer of the add-in or a module of the environment.
#include <QString>
#include <cstdint>

namespace vb {

class ILineTarget {
public:
    virtual ~ILineTarget() = default;
    // The text (which may hold CR LF, making several lines) becomes line `Line` (1-based); the
    // lines from there on move down.
    virtual void InsertLines(int32_t Line, const QString& String) = 0;
};

} // namespace vb
