#pragma once
// The bidirectional and joining properties of the characters the code set holds, from the
// Unicode data kept under data/unicode/ (generated into bidi_data.h). A character the data
// lacks reads as ON, without mirror, bracket or join.

#include "bidi/bidi_data.h"

#include <array>
#include <cstddef>

namespace kvd::bidi {
namespace characterData {

using bidiData::CharacterData;

inline constexpr std::size_t kCount = std::size(bidiData::kCharacters);
inline constexpr CharacterData kNotHeld{0, BidiClass::kON, 0, BracketType::kNone, 0};

// Every held character but a few lies below U+0700: those are found by a direct index.
inline constexpr char32_t kDirectLimit = 0x700;
static_assert(kCount < 255, "the direct index holds positions as bytes");
inline constexpr auto kDirectIndex = [] {
    std::array<std::uint8_t, kDirectLimit> index{}; // position in kCharacters plus one; 0: none
    for (std::size_t i = 0; i < kCount; ++i) {
        if (bidiData::kCharacters[i].codePoint < kDirectLimit) {
            index[bidiData::kCharacters[i].codePoint] = static_cast<std::uint8_t>(i + 1);
        }
    }
    return index;
}();

// The few above the direct index; nullptr for a character the data lacks.
const CharacterData* FindAbove(char32_t codePoint);

inline constexpr char32_t kLastHeld = bidiData::kCharacters[kCount - 1].codePoint;

inline const CharacterData* Find(char32_t codePoint) {
    if (codePoint < kDirectLimit) {
        const std::uint8_t index = kDirectIndex[codePoint];
        return index == 0 ? nullptr : &bidiData::kCharacters[index - 1];
    }
    return codePoint > kLastHeld ? nullptr : FindAbove(codePoint);
}

inline const CharacterData& DataOf(char32_t codePoint) {
    const CharacterData* found = Find(codePoint);
    return found != nullptr ? *found : kNotHeld;
}

} // namespace characterData

inline bool IsHeld(char32_t codePoint) {
    return characterData::Find(codePoint) != nullptr;
}

inline BidiClass ClassOf(char32_t codePoint) {
    return characterData::DataOf(codePoint).bidiClass;
}

// The character drawn mirrored in a right-to-left run (")" for "("); 0 when there is none.
inline char32_t MirrorOf(char32_t codePoint) {
    return characterData::DataOf(codePoint).mirror;
}

// The character as a run of that level shows it: mirrored at an odd level.
inline char32_t ShownAtLevel(char32_t codePoint, std::uint8_t level) {
    const char32_t mirror = (level & 1) != 0 ? MirrorOf(codePoint) : 0;
    return mirror != 0 ? mirror : codePoint;
}

inline BracketType BracketOf(char32_t codePoint) {
    return characterData::DataOf(codePoint).bracket;
}

// The join classes of shaping (0 joins to nothing, 1 to the letter before it, 2 on both
// sides) and kTransparent for a mark that neighbours join across.
inline constexpr std::uint8_t kTransparent = 3;
inline std::uint8_t JoinClassOf(char32_t codePoint) {
    return characterData::DataOf(codePoint).joinClass;
}

} // namespace kvd::bidi
