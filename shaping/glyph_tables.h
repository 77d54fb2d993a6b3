#pragma once
// The constant data of glyph shaping: editor code to base glyph, each glyph's join class and
// contextual forms, and the form that each join context selects.

#include <array>
#include <cstdint>

namespace kvd::shaping {

// No VGF font position is 0, so 0 marks an editor code that yields no glyph.
inline constexpr std::uint8_t kNoGlyph = 0;

// Index into GlyphRow::form.
enum class GlyphForm : std::uint8_t { kBase = 0, kFinal = 1, kInitial = 2, kMedial = 3 };

struct GlyphRow {
    std::uint8_t joinClass; // 0 joins to nothing, 1 to the letter before it, 2 on both sides
    // Indexed by GlyphForm. A form the glyph does not have holds the glyph itself, so a lookup
    // never yields an invalid position.
    std::array<std::uint8_t, 4> form;
};

// Entry c is the base (isolated) glyph of editor code c, or kNoGlyph.
extern const std::array<std::uint8_t, 256> kBaseGlyphTable;

// Entry g is the join class and forms of glyph g; a glyph without a row has class 0.
extern const std::array<GlyphRow, 256> kGlyphRowTable;

// Entry 9 * left + 3 * self + right is the form chosen by the join classes of the left
// neighbour, the glyph and the right neighbour in the visual line.
extern const std::array<GlyphForm, 27> kContextFormTable;

} // namespace kvd::shaping
