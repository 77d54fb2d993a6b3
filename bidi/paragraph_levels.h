#pragma once
// The bidirectional algorithm (UAX #9) for one paragraph of the characters the code set holds:
// their classes have no explicit embeddings, overrides or isolates, so the paragraph is one
// level run and one isolating run sequence. Bracket pairs are resolved (N0).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kvd::bidi {

enum class ParagraphDirection : std::uint8_t { kLeftToRight, kRightToLeft, kAuto };

// The level of a character that rule X9 removes (the boundary neutrals: controls, the
// non-joiner).
inline constexpr std::uint8_t kRemoved = 0xFF;

// Deeper bracket nesting than this ends the pairing (BD16).
inline constexpr std::size_t kMostOpenBrackets = 63;

// Resolves the levels of one line, rules L1 included. Keeps its working space from one line to
// the next, so a long text costs no allocation a line.
class LevelResolver {
public:
    // levels gets one entry a character. Returns the paragraph level.
    std::uint8_t Resolve(std::u32string_view text, ParagraphDirection direction,
                         std::vector<std::uint8_t>& levels);

private:
    void ResolveWeak();
    void ResolveBrackets(std::u32string_view text);
    void ResolveNeutrals();

    std::vector<std::uint8_t> classes_; // of every character of the text
    std::vector<std::size_t> kept_;     // the characters X9 keeps, by index into the text
    std::vector<std::uint8_t> types_;   // their classes as the rules change them
    std::vector<std::uint8_t> original_;
    std::vector<std::size_t> openers_;
    std::vector<std::pair<std::size_t, std::size_t>> pairs_;
    std::uint8_t embedding_ = 0; // the class of the paragraph's direction, sos and eos too
};

// The order in which the characters are shown, left to right (L2): indices into levels,
// removed characters left out.
void VisualOrder(const std::vector<std::uint8_t>& levels, std::vector<std::size_t>& order);

} // namespace kvd::bidi
