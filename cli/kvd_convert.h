#pragma once
// kvd-convert as a function of its arguments and standard streams, returning the exit code.

#include "cli/command_line.h"
#include "core/text_mapping.h"

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace kvd::cli {

enum ExitCode : int {
    kExitDone = 0,
    kExitFileError = 1, // a file could not be read or written
    kExitUsage = 2,
    kExitRefused = 3, // --strict and the output left something out
};

struct StandardStreams {
    std::FILE* in;
    std::FILE* out;
    std::FILE* err;
};

// args are the arguments after the program's name.
int RunKvdConvert(std::span<const std::string_view> args, const StandardStreams& io);

// Closes standard output after a run; a failure there turns a done run into exit code 1.
int CloseStandardOutput(const StandardStreams& io, int exitCode);

} // namespace kvd::cli
