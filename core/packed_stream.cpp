/*
 * Expands a packed stream of one byte a group, either into the spelled-out groups or straight into
 * document bytes. Both functions go over the input once to learn the result's size and again to
 * write it. Neither calls the other.
 */
#include "core/packed_stream.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kvd::core {

std::string UnpackedStream(std::string_view packed) {
    // The group of every byte, padded to eight characters so that one copy moves any of them.
    struct Group {
        char text[8];
        std::size_t length;
    };
    static const std::array<Group, 256> groups = [] {
        std::array<Group, 256> table{};
        for (unsigned code = 0; code < 256; ++code) {
            Group& group = table[code];
            // Adding 10000 and dropping the first digit keeps leading zeros: 65 gives "10065",
            // then "0065".
            const std::string text = code == 13    ? std::string("\r\n")
                                     : code == 200 ? std::string("08204")
                                                   : std::to_string(10000 + code).substr(1);
            std::memcpy(group.text, text.data(), text.size());
            group.length = text.size();
        }
        return table;
    }();
    std::size_t length = 0;
    for (const char byte : packed) {
        length += groups[static_cast<unsigned char>(byte)].length;
    }
    // Room for the padding of the last copy, taken off again at the end.
    std::string stream(length + sizeof(Group::text), '\0');
    char* out = stream.data();
    for (const char byte : packed) {
        const Group& group = groups[static_cast<unsigned char>(byte)];
        std::memcpy(out, group.text, sizeof group.text);
        // Moves by the group's own length, so the next copy overwrites the padding.
        out += group.length;
    }
    stream.resize(length);
    return stream;
}

std::string DocumentBytesOfPacked(std::string_view packed) {
    constexpr char kPackedLineBreak = 13;
    const auto lineBreaks =
        static_cast<std::size_t>(std::count(packed.begin(), packed.end(), kPackedLineBreak));
    std::string bytes;
    // Each 13 grows by one byte and the end adds two: "A", 13, "B" needs 3 + 1 + 2 = 6.
    bytes.reserve(packed.size() + lineBreaks + 2);
    // With <=, an empty last line still gets its CR LF, so empty input gives one line break.
    for (std::size_t from = 0; from <= packed.size();) {
        const std::size_t at = std::min(packed.find(kPackedLineBreak, from), packed.size());
        bytes.append(packed.substr(from, at - from));
        bytes += "\r\n";
        from = at + 1;
    }
    return bytes;
}

} // namespace kvd::core
