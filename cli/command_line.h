#pragma once
// The command line of kvd-convert:
//   kvd-convert [--from FORMAT] [--to FORMAT] [--strict] [-o OUTPUT] [INPUT]

#include "conversions/formats.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kvd::cli {

using kvd::conversions::InputFormat;
using kvd::conversions::OutputFormat;

struct Options {
    std::optional<InputFormat> from; // unset: chosen by the input's name
    OutputFormat to = OutputFormat::Vgf;
    bool strict = false;
    std::string input;  // empty: standard input
    std::string output; // empty: standard output
    bool help = false;
    bool version = false;
};

struct ParsedCommandLine {
    Options options;
    std::string error; // empty when the command line is valid
};

// args are the arguments after the program's name.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args);

// The format the input is read in: --from, else kvd for a name ending in ".kvd", else utf8.
InputFormat EffectiveInputFormat(const Options& options);

std::string_view UsageText();
std::string_view HelpText();

} // namespace kvd::cli
