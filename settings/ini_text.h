#pragma once
// Reading and editing the text of an INI file as the Windows profile functions see it: section
// headers in square brackets, "key=value" lines, names compared without regard to (ASCII) case
// and trimmed of blanks, the first of several sections or keys of one name being the one used.
// A line ends at CR LF, a lone CR or a lone LF. An edit changes only the lines it is about and
// leaves every other byte as it was; the lines it writes end with CR LF.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvd::settings {

// The blanks the profile functions trim from names and values: space, tab, vertical tab,
// form feed and Ctrl-Z (an old end-of-file mark).
bool IsIniBlank(char c);

// The value of key in section as the profile functions return it: without the blanks around
// it, ended by the first NUL byte, and without one pair of enclosing quotes (single or double).
// Nothing when the section or key is missing.
std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key);

// Every section name, in file order.
std::vector<std::string_view> ListIniSections(std::string_view text);

// Every key name of section, in file order, comment lines left out; nothing when the section
// is missing.
std::optional<std::vector<std::string_view>> ListIniKeys(std::string_view text,
                                                         std::string_view section);

// The text with key set to value: an existing key line is rewritten in place, a new key goes
// after the last entry of its section, a new section at the end of the text.
std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value);

// The text without the key's line, or nothing when there is no such key. When the first
// section of that name lacks the key, a later section of the same name loses it, as the
// profile functions do.
std::optional<std::string> RemoveIniKey(std::string_view text, std::string_view section,
                                        std::string_view key);

// The text without the first section of that name: its header and every line up to the next
// header. Nothing when there is no such section.
std::optional<std::string> RemoveIniSection(std::string_view text, std::string_view section);

} // namespace kvd::settings
