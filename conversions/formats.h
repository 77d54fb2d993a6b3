#pragma once
// The formats kvd-convert reads and writes, by the names used on its command line.

#include <optional>
#include <string_view>

namespace kvd::conversions {

enum class InputFormat { Kvd, Utf8, Utf8Number, Stream, Vgf, VgfAscii };
enum class OutputFormat { Vgf, Utf8, Utf8Number, Html, HtmlNumber, Kvd, Stream };

std::optional<InputFormat> InputFormatNamed(std::string_view name);
std::optional<OutputFormat> OutputFormatNamed(std::string_view name);

// The names, separated by ", ", for messages.
std::string_view InputFormatNames();
std::string_view OutputFormatNames();

} // namespace kvd::conversions
