#pragma once
// Random texts for the tests that read streams in pieces: tokens joined at random, so that a
// text is well formed in places and broken in others, and random cuts of a text into pieces.

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kvd::test {

// Joins count tokens picked at random.
inline std::string RandomText(std::mt19937& random, const std::vector<std::string_view>& tokens,
                              std::size_t count) {
    std::uniform_int_distribution<std::size_t> pick(0, tokens.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += tokens[pick(random)];
    }
    return text;
}

// Cuts text into pieces of smallest to largest bytes (the last may be shorter); a smallest of
// 0 gives empty pieces too.
inline std::vector<std::string_view> RandomPieces(std::mt19937& random, std::string_view text,
                                                  std::size_t smallest, std::size_t largest) {
    std::uniform_int_distribution<std::size_t> size(smallest, largest);
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::size_t n = std::min(size(random), text.size());
        pieces.push_back(text.substr(0, n));
        text.remove_prefix(n);
    }
    return pieces;
}

// The same from a seed alone: the same seed, the same text and cuts; pieces of 1 to maxPiece
// bytes.
inline std::vector<std::string_view> RandomPieces(std::string_view text, unsigned seed,
                                                  std::size_t maxPiece) {
    std::mt19937 random(seed);
    return RandomPieces(random, text, 1, maxPiece);
}

// Joins count random tokens, the same for the same seed.
inline std::string RandomText(const std::vector<std::string_view>& tokens, unsigned seed,
                              std::size_t count) {
    std::mt19937 random(seed);
    return RandomText(random, tokens, count);
}

} // namespace kvd::test
