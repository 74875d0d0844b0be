#pragma once
// The command line: vbenv [--vb5] [--codepage N] [project.vbp]
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace vbenv {

struct Options {
    bool vb5 = false;                // the environment reports version "5.00"
    std::optional<int32_t> codePage; // the machine's ANSI code page for this run
    QString project;                 // a project file to open
};

// The arguments after the program name; nothing, with the reason in `error`, when they are wrong.
std::optional<Options> ParseOptions(const QStringList& arguments, QString* error = nullptr);

} // namespace vbenv
