#pragma once
// The lines of a ".reg" file as they stand, so that a change touches only its own lines and
// everything else (comments, other roots, values of other types, line ends) stays byte for byte.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvd::system {

// One line: its text is [start, end), the next line starts at next.
struct TextLine {
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t next = 0;
};

// A section: its "[...]" line and the lines up to the next one, with their line ends. The
// text before the first section is a section without a header.
struct TextSection {
    std::string text;
    std::optional<std::string> key; // the key below HKEY_CLASSES_ROOT it names, if any
};

// Every line of text; a line ends at CR LF, a lone CR or a lone LF.
std::vector<TextLine> LinesOf(std::string_view text);

std::string_view TrimBlanks(std::string_view text);

// Names compare without regard to ASCII case, as in the Windows registry.
bool SameName(std::string_view a, std::string_view b);

// The text cut into its sections, in order; joined again they give the text.
std::vector<TextSection> SectionsOf(std::string_view text);

// Just after the last line of a section that is not blank (after its header when none).
std::size_t AfterLastContent(std::string_view section);

// The key below HKEY_CLASSES_ROOT that a section line names, if it names one.
std::optional<std::string> SectionKey(std::string_view line);

// The value name of a value line of any type ("" for "@"); none for other lines.
std::optional<std::string> ValueLineName(std::string_view line);

// Reads a quoted string at the front of rest and removes it from rest.
std::optional<std::string> TakeQuoted(std::string_view& rest);

// The quoted form of a name or string value.
void AppendQuoted(std::string& out, std::string_view text);

} // namespace kvd::system
