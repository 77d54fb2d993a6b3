#pragma once
// The code stream: four-digit zero-padded editor codes, "08204" for a zero-width non-joiner,
// CR LF between lines. Readers prepare the stream (CR LF becomes "<en>") and then take groups
// off the front with NextGroup. The rest is a view, so taking a group costs nothing and a
// whole read is linear in the length of the stream. (core/group_reader.h reads the same
// groups without preparing a copy; these are the rules it is held to.)

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace kvd::core {

inline constexpr std::string_view kLineBreakToken = "<en>";
inline constexpr std::string_view kZwnjGroup = "08204";

// Every CR LF, scanned left to right without overlap, becomes "<en>"; lone CR or LF stay.
std::string PrepareStream(std::string_view stream);

// Takes the next group off the non-empty rest: the ZWNJ group when the rest starts with
// "08204", else the first four characters (or all that is left).
inline std::string_view NextGroup(std::string_view& rest) {
    const std::size_t length =
        rest.starts_with(kZwnjGroup) ? kZwnjGroup.size() : std::min<std::size_t>(4, rest.size());
    const std::string_view group = rest.substr(0, length);
    rest.remove_prefix(length);
    return group;
}

// The decimal value of the group's leading digits; 0 when it starts with a non-digit. (Digits
// past the sixth are not read: a group is at most five characters.)
inline int GroupNumber(std::string_view group) {
    // A long run of digits stops growing once it is past every code, rather than overflow.
    constexpr int kNumberCap = 100000;
    int number = 0;
    for (const char c : group) {
        if (c < '0' || c > '9' || number >= kNumberCap) {
            break;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace kvd::core
