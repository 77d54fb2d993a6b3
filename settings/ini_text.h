#pragma once
// Reading and editing the text of an INI file as the Windows profile functions see it: section
// headers in square brackets, "key=value" lines, names compared without regard to (ASCII) case,
// the first of several sections or keys of one name being the one used. Lines end at CR LF or a
// lone CR; a lone LF stays in its line. An edit changes only the lines it is about and leaves
// every other byte as it was; the lines it writes end with CR LF.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modSettings {

// The value of key in section exactly as stored after its "=", or nothing when the section or
// key is missing.
std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key);

// Every section name, in file order.
std::vector<std::string_view> ListIniSections(std::string_view text);

// Every key name of section, in file order; nothing when the section is missing.
std::optional<std::vector<std::string_view>> ListIniKeys(std::string_view text,
                                                         std::string_view section);

// The text with key set to value: an existing key line is rewritten in place, a new key goes
// after the last entry of its section, a new section at the end of the text.
std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value);

// The text without the key's line, or nothing when there is no such key.
std::optional<std::string> RemoveIniKey(std::string_view text, std::string_view section,
                                        std::string_view key);

// The text without the section's header and every line up to the next header, or nothing when
// there is no such section.
std::optional<std::string> RemoveIniSection(std::string_view text, std::string_view section);

} // namespace modSettings
