/*
 * Finds a character's entry by binary search in kCharacters, which must be sorted by code point; a
 * search that lands on a higher neighbour gives nullptr.
 */
#include "bidi/character_properties.h"

#include <algorithm>

namespace kvd::bidi::characterData {

const CharacterData* FindAbove(char32_t codePoint) {
    const CharacterData* begin = bidiData::kCharacters;
    const CharacterData* end = begin + kCount;
    const CharacterData* found =
        std::lower_bound(begin, end, codePoint, [](const CharacterData& entry, char32_t cp) {
            return entry.codePoint < cp;
        });
    return found != end && found->codePoint == codePoint ? found : nullptr;
}

} // namespace kvd::bidi::characterData
