/*
 * Looks a format name up in one of two constant tables and returns its enum value, or nullopt when
 * no entry matches. The comparison is exact, so "UTF8" or an empty name finds nothing. The name
 * lists for messages are separate string literals, not built from the tables.
 */
#include "conversions/formats.h"

#include <array>
#include <utility>

namespace kvd::conversions {
namespace {

constexpr std::array<std::pair<std::string_view, InputFormat>, 6> kInputFormats{{
    {"kvd", InputFormat::Kvd},
    {"utf8", InputFormat::Utf8},
    {"utf8-number", InputFormat::Utf8Number},
    {"stream", InputFormat::Stream},
    {"vgf", InputFormat::Vgf},
    {"vgf-ascii", InputFormat::VgfAscii},
}};

constexpr std::array<std::pair<std::string_view, OutputFormat>, 7> kOutputFormats{{
    {"vgf", OutputFormat::Vgf},
    {"utf8", OutputFormat::Utf8},
    {"utf8-number", OutputFormat::Utf8Number},
    {"html", OutputFormat::Html},
    {"html-number", OutputFormat::HtmlNumber},
    {"kvd", OutputFormat::Kvd},
    {"stream", OutputFormat::Stream},
}};

template <class Format, std::size_t N>
std::optional<Format> Find(const std::array<std::pair<std::string_view, Format>, N>& table,
                           std::string_view name) {
    for (const auto& [entry, format] : table) {
        if (entry == name) {
            return format;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<InputFormat> InputFormatNamed(std::string_view name) {
    return Find(kInputFormats, name);
}

std::optional<OutputFormat> OutputFormatNamed(std::string_view name) {
    return Find(kOutputFormats, name);
}

// A name added to kInputFormats has to be added here by hand too, or messages will not mention a
// format that the lookup accepts.
std::string_view InputFormatNames() {
    return "kvd, utf8, utf8-number, stream, vgf, vgf-ascii";
}

std::string_view OutputFormatNames() {
    return "vgf, utf8, utf8-number, html, html-number, kvd, stream";
}

} // namespace kvd::conversions
