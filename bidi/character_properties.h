#pragma once
// The bidirectional and joining properties of the characters the code set holds, from the
// Unicode data kept under data/unicode/ (generated into bidi_data.cpp).

#include "bidi/bidi_data.h"

namespace kvd::bidi {

// Whether the data has the character; a character it lacks reads as ON, without mirror,
// bracket or join.
bool IsHeld(char32_t codePoint);

BidiClass ClassOf(char32_t codePoint);

// The character drawn mirrored in a right-to-left run (")" for "("); 0 when there is none.
char32_t MirrorOf(char32_t codePoint);

BracketType BracketOf(char32_t codePoint);

// The join classes of shaping (0 joins to nothing, 1 to the letter before it, 2 on both
// sides) and kTransparent for a mark that neighbours join across.
inline constexpr std::uint8_t kTransparent = 3;
std::uint8_t JoinClassOf(char32_t codePoint);

} // namespace kvd::bidi
