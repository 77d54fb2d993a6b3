#include "core/code_stream.h"

#include <algorithm>

namespace modConvert {
namespace {

constexpr int kNumberCap = 100000;

} // namespace

std::string PrepareStream(std::string_view stream) {
    std::string prepared;
    prepared.reserve(stream.size() + stream.size() / 8);
    std::size_t i = 0;
    while (i < stream.size()) {
        if (stream[i] == '\r' && i + 1 < stream.size() && stream[i + 1] == '\n') {
            prepared += kLineBreakToken;
            i += 2;
        } else {
            prepared += stream[i];
            ++i;
        }
    }
    return prepared;
}

std::string_view NextGroup(std::string_view& rest) {
    const std::size_t length =
        rest.starts_with(kZwnjGroup) ? kZwnjGroup.size() : std::min<std::size_t>(4, rest.size());
    const std::string_view group = rest.substr(0, length);
    rest.remove_prefix(length);
    return group;
}

int GroupNumber(std::string_view group) {
    int number = 0;
    for (const char c : group) {
        // A long run of digits stops growing once it is past every code, rather than overflow.
        if (c < '0' || c > '9' || number >= kNumberCap) {
            break;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace modConvert
