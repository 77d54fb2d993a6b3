#include "bidi/character_properties.h"

#include <algorithm>
#include <array>

namespace kvd::bidi {
namespace {

using bidiData::CharacterData;
using bidiData::kCharacters;

constexpr CharacterData kNotHeld{0, BidiClass::kON, 0, BracketType::kNone, 0};

// Every held character but a few lies below U+0700: those are read from a direct table.
constexpr char32_t kDirectLimit = 0x700;

struct DirectTable {
    std::array<std::uint8_t, kDirectLimit> index{}; // into kCharacters, plus one; 0: not held
    DirectTable() {
        for (std::size_t i = 0; i < bidiData::kCharacterCount; ++i) {
            if (kCharacters[i].codePoint < kDirectLimit) {
                index[kCharacters[i].codePoint] = static_cast<std::uint8_t>(i + 1);
            }
        }
    }
};
static_assert(bidiData::kCharacterCount < 255, "the direct table holds indices as bytes");

const CharacterData* Find(char32_t codePoint) {
    if (codePoint < kDirectLimit) {
        static const DirectTable table;
        const std::uint8_t index = table.index[codePoint];
        return index == 0 ? nullptr : &kCharacters[index - 1];
    }
    const CharacterData* end = kCharacters + bidiData::kCharacterCount;
    const CharacterData* found =
        std::lower_bound(kCharacters, end, codePoint, [](const CharacterData& entry, char32_t cp) {
            return entry.codePoint < cp;
        });
    return found != end && found->codePoint == codePoint ? found : nullptr;
}

const CharacterData& DataOf(char32_t codePoint) {
    const CharacterData* found = Find(codePoint);
    return found != nullptr ? *found : kNotHeld;
}

} // namespace

bool IsHeld(char32_t codePoint) {
    return Find(codePoint) != nullptr;
}

BidiClass ClassOf(char32_t codePoint) {
    return DataOf(codePoint).bidiClass;
}

char32_t MirrorOf(char32_t codePoint) {
    return DataOf(codePoint).mirror;
}

BracketType BracketOf(char32_t codePoint) {
    return DataOf(codePoint).bracket;
}

std::uint8_t JoinClassOf(char32_t codePoint) {
    return DataOf(codePoint).joinClass;
}

} // namespace kvd::bidi
