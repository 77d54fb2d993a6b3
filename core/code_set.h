#pragma once
// The editor code set: 0-127 ASCII, 128-209 the Persian and Arabic characters of
// CodePointTable, 200 the zero-width non-joiner in documents and pages. Its tables are
// generated from data/code_set.txt (core/code_set_data.h).

#include <array>
#include <cstdint>

namespace kvd::core {

inline constexpr int kFirstTableCode = 128;
inline constexpr int kLastTableCode = 209;
inline constexpr int kZwnjCode = 200;     // stands for U+200C everywhere but a stream group 0200
inline constexpr char32_t kZwnj = 0x200C; // ZERO WIDTH NON-JOINER

// Entry i is the code point of editor code 128 + i. The entries rise in Unicode order, but the
// digits 178-187 are the Persian digits U+06F0-U+06F9, as are the codes 200-209 that no
// typed character gives.
extern const std::array<std::uint16_t, 82> CodePointTable;

} // namespace kvd::core
