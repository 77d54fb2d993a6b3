#pragma once
// The character an editor code is shown as where it stands for one: ASCII as itself, code 200
// as the zero-width non-joiner, every other code of the table as its code point (the digits
// 178-187 as the Persian digits that type them).

#include "core/code_set.h"

namespace kvd::core {

// 0 for a code that names no character (210 and above, negative).
inline char32_t ShownCodePoint(int code) {
    if (code < 0 || code > kLastTableCode) {
        return 0;
    }
    if (code < kFirstTableCode) {
        return static_cast<char32_t>(code);
    }
    if (code == kZwnjCode) {
        return kZwnj;
    }
    return CodePointTable[static_cast<std::size_t>(code - kFirstTableCode)];
}

} // namespace kvd::core
