#pragma once
// Unicode output of a code stream: UTF-8 characters, or ASCII with "&#NNNN;" references.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace modConvert {

// Index = editor code - 128. CharTable holds raw UTF-8 bytes or a reference per entry.
extern const std::array<std::string_view, 82> CharTable;
extern const std::array<std::string_view, 82> NumberTable;

// What the output is made of. The values are those of the 16-bit mode of the routines that
// take one: 0 gives characters and every other value numbers; the Convert list passes the
// index of its "UTF8 (Numbers)" item.
enum class UnicodeMode : std::int16_t {
    Characters = 0,
    Numbers = 1,
    ConvertListNumbers = 2,
};

constexpr UnicodeMode UnicodeModeOf(std::int16_t mode) {
    return static_cast<UnicodeMode>(mode);
}

constexpr bool WritesNumbers(UnicodeMode mode) {
    return mode != UnicodeMode::Characters;
}

// Where the output goes. A page takes the text's own "&" as "&amp;", so that a browser shows
// the text as it is; the references the conversion writes ("&#1575;") stay as they are.
enum class UnicodeTarget : std::uint8_t {
    Text,
    Page,
};

// Pure: the hourglass pointer belongs to the window that calls it.
std::string StreamToUnicode(std::string_view stream, UnicodeMode mode,
                            UnicodeTarget target = UnicodeTarget::Text);

inline std::string StreamToUnicode(std::string_view stream, std::int16_t mode) {
    return StreamToUnicode(stream, UnicodeModeOf(mode));
}

} // namespace modConvert
