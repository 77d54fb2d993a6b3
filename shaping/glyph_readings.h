#pragma once
// Glyph text read backwards: what each font position can stand for. Derived once from the
// shaping tables, so the inverse can never drift from the forward direction.

#include "shaping/glyph_tables.h"

#include <array>
#include <cstdint>

namespace kvd::shaping {

// The forms a position can be, as bits of 1 << GlyphForm. A position that is both a base
// glyph and a form (tah's 8A is its isolated and initial form) has several bits.
using FormSet = std::uint8_t;

inline constexpr FormSet FormBit(GlyphForm form) {
    return static_cast<FormSet>(1u << static_cast<unsigned>(form));
}

// Forms that join to the letter before (right in the visual line) or after (left).
inline constexpr FormSet kJoinsPrevious = FormBit(GlyphForm::kFinal) | FormBit(GlyphForm::kMedial);
inline constexpr FormSet kJoinsNext = FormBit(GlyphForm::kInitial) | FormBit(GlyphForm::kMedial);

struct GlyphReading {
    std::uint8_t baseGlyph; // kNoGlyph: shaping never writes this position
    FormSet forms;
};

// Entry p is what position p stands for.
const std::array<GlyphReading, 256>& GlyphReadings();

// Which code a base glyph that several codes share comes back as.
enum class CodeChoice : std::uint8_t {
    kPersian, // keheh, farsi yeh, waw, heh, Persian digits, Arabic comma, semicolon, question mark
    kAscii,   // the same letters, but ASCII digits and punctuation
};

// Entry g is the editor code that base glyph g comes back as, or -1 for no base glyph. Shaping
// that code gives g again. Mirrored brackets come back as what they mirror (29 as "(").
const std::array<std::int16_t, 256>& CodesOfBaseGlyphs(CodeChoice choice);

} // namespace kvd::shaping
