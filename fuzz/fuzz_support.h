#pragma once
// Shared by the fuzz targets: a failed check aborts, so libFuzzer keeps the input that broke it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Feeds text to an incremental converter in pieces whose sizes cycle through a pattern chosen
// by seed (pieces of one byte included), so every kind of split point is met.
template <class Feed>
void InPieces(std::string_view text, unsigned seed, Feed&& feed) {
    static constexpr std::size_t kSizes[] = {1, 2, 3, 4, 5, 7, 13, 64, 1000};
    constexpr std::size_t kCount = sizeof kSizes / sizeof kSizes[0];
    std::size_t turn = seed;
    while (!text.empty()) {
        const std::size_t size = kSizes[turn++ % kCount];
        const std::size_t take = size < text.size() ? size : text.size();
        feed(text.substr(0, take));
        text.remove_prefix(take);
    }
}

// The form of stream the editor page reports: four-digit groups of the codes a character can
// have (1-199 without CR and LF), "08204" for the zero-width non-joiner, CR LF between lines.
inline bool IsPageStream(std::string_view stream) {
    while (!stream.empty()) {
        if (stream.starts_with("\r\n") || stream.starts_with("08204")) {
            stream.remove_prefix(stream[0] == '\r' ? 2 : 5);
            continue;
        }
        if (stream.size() < 4 || stream[0] != '0') {
            return false;
        }
        int code = 0;
        for (std::size_t i = 1; i < 4; ++i) {
            if (stream[i] < '0' || stream[i] > '9') {
                return false;
            }
            code = code * 10 + (stream[i] - '0');
        }
        if (code == 0 || code == '\r' || code == '\n' || code > 199) {
            return false;
        }
        stream.remove_prefix(4);
    }
    return true;
}

} // namespace fuzz
