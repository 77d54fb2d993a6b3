/*
 * Expands the sparse glyph lists into 256-entry tables, so any byte can index them without a
 * search or range check. Both builders set a default everywhere, then overwrite the entries the
 * lists name. The join classes from three glyph rows select an entry of the context table, whose
 * form then indexes the middle glyph's row.
 */
#include "shaping/glyph_tables.h"

#include "shaping/glyph_table_data.h"

#include <cstddef>

namespace kvd::shaping {
namespace {

using glyphData::CodeGlyph;
using glyphData::JoiningGlyph;
using glyphData::kCodeGlyphs;
using glyphData::kJoiningGlyphs;

constexpr std::array<std::uint8_t, 256> BuildBaseGlyphTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kNoGlyph);
    for (const CodeGlyph& entry : kCodeGlyphs) {
        // If a code is listed twice, the later entry wins.
        table[entry.code] = entry.glyph;
    }
    return table;
}

constexpr std::array<GlyphRow, 256> BuildGlyphRowTable() {
    std::array<GlyphRow, 256> table{};
    for (std::size_t g = 0; g < table.size(); ++g) {
        const auto glyph = static_cast<std::uint8_t>(g);
        table[g] = GlyphRow{0, {glyph, glyph, glyph, glyph}};
    }
    for (const JoiningGlyph& row : kJoiningGlyphs) {
        // A 0 here means no such form, so the glyph stands in; final is copied as given, without
        // this fallback.
        const std::uint8_t initial = row.initial != 0 ? row.initial : row.glyph;
        const std::uint8_t medial = row.medial != 0 ? row.medial : row.glyph;
        table[row.glyph] = GlyphRow{row.joinClass, {row.glyph, row.final, initial, medial}};
    }
    return table;
}

// Short names keep the grid below readable: left 1, self 2, right 2 is entry 9 + 6 + 2 = 17, M.
constexpr GlyphForm B = GlyphForm::kBase;
constexpr GlyphForm F = GlyphForm::kFinal;
constexpr GlyphForm I = GlyphForm::kInitial;
constexpr GlyphForm M = GlyphForm::kMedial;

} // namespace

const std::array<std::uint8_t, 256> kBaseGlyphTable = BuildBaseGlyphTable();

const std::array<GlyphRow, 256> kGlyphRowTable = BuildGlyphRowTable();

// Rows by left class, columns by self class then right class:
//                                  self 0        self 1        self 2
//                                  r0 r1 r2      r0 r1 r2      r0 r1 r2
const std::array<GlyphForm, 27> kContextFormTable = {B, B, B, /**/ B, B, F, /**/ B, B, F,  // l0
                                                     B, B, B, /**/ B, B, F, /**/ I, I, M,  // l1
                                                     B, B, B, /**/ B, B, F, /**/ I, I, M}; // l2

} // namespace kvd::shaping
