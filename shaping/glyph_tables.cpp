#include "shaping/glyph_tables.h"

#include <cstddef>

namespace modGlyphs {
namespace {

struct CodeGlyph {
    std::uint8_t code;
    std::uint8_t glyph;
};

// Editor codes that yield a glyph; every other code yields none. Brackets and "<" ">" are
// mirrored because lines are written in visual order.
constexpr CodeGlyph kCodeGlyphs[] = {
    // Letters.
    {134, 0x41},
    {139, 0x48},
    {140, 0x4A},
    {191, 0x4E},
    {142, 0x52},
    {143, 0x56},
    {144, 0x5A},
    {192, 0x5E},
    {145, 0x62},
    {146, 0x66},
    {147, 0x6A},
    {148, 0x6C},
    {149, 0x6E},
    {150, 0x70},
    {193, 0x72},
    {151, 0x74},
    {152, 0x78},
    {153, 0x7C},
    {154, 0x83},
    {155, 0x8A},
    {156, 0xCB},
    {157, 0x93},
    {158, 0x97},
    {160, 0x9B},
    {161, 0xA1},
    {162, 0xA5},
    {195, 0xA5},
    {196, 0xA9},
    {163, 0xCF},
    {164, 0xB3},
    {165, 0xB7},
    {167, 0xBB},
    {166, 0xBD},
    {168, 0xC1},
    {169, 0xC1},
    {198, 0xC1},
    {135, 0x43},
    {136, 0xBB},
    {138, 0xC1},
    {141, 0xBD},
    // Diacritic signs.
    {173, 0xD2},
    {170, 0xD3},
    {174, 0xD4},
    {171, 0xD5},
    {175, 0xDF},
    {172, 0xE0},
    {177, 0xD6},
    {176, 0xD8},
    // Arabic-Indic digits become ASCII digits.
    {178, 0x30},
    {179, 0x31},
    {180, 0x32},
    {181, 0x33},
    {182, 0x34},
    {183, 0x35},
    {184, 0x36},
    {185, 0x37},
    {186, 0x38},
    {187, 0x39},
    // ASCII digits.
    {48, 0x30},
    {49, 0x31},
    {50, 0x32},
    {51, 0x33},
    {52, 0x34},
    {53, 0x35},
    {54, 0x36},
    {55, 0x37},
    {56, 0x38},
    {57, 0x39},
    // Space, the zero-width non-joiner as a space, punctuation.
    {32, 0x20},
    {200, 0x20},
    {33, 0x21},
    {34, 0x22},
    {188, 0x22},
    {190, 0x2A},
    {37, 0x25},
    {40, 0x29},
    {91, 0x29},
    {123, 0x29},
    {41, 0x28},
    {93, 0x28},
    {125, 0x28},
    {42, 0x2A},
    {43, 0x2B},
    {44, 0x2C},
    {130, 0x2C},
    {45, 0x2D},
    {46, 0x2E},
    {47, 0x2F},
    {58, 0x3A},
    {59, 0x3B},
    {131, 0x3B},
    {60, 0x3E},
    {61, 0x3D},
    {62, 0x3C},
    {63, 0x3F},
    {132, 0x3F},
    // Hamza does not join.
    {133, 0x45},
};

struct JoiningGlyph {
    std::uint8_t glyph;
    std::uint8_t joinClass;
    std::uint8_t final;
    std::uint8_t initial; // 0: none
    std::uint8_t medial;  // 0: none
};

// The forms follow no fixed offset from the base glyph (waw, tah, ain, lam, zah), so every
// value is listed.
constexpr JoiningGlyph kJoiningGlyphs[] = {
    // Join only to the letter before.
    {0x41, 1, 0x42, 0, 0},
    {0x43, 1, 0x44, 0, 0},
    {0x48, 1, 0x49, 0, 0},
    {0x6A, 1, 0x6B, 0, 0},
    {0x6C, 1, 0x6D, 0, 0},
    {0x6E, 1, 0x6F, 0, 0},
    {0x70, 1, 0x71, 0, 0},
    {0x72, 1, 0x73, 0, 0},
    {0xBB, 1, 0xBB, 0, 0},
    // Join on both sides.
    {0x4A, 2, 0x4B, 0x4D, 0x4C},
    {0x4E, 2, 0x4F, 0x51, 0x50},
    {0x52, 2, 0x53, 0x55, 0x54},
    {0x56, 2, 0x57, 0x59, 0x58},
    {0x5A, 2, 0x5B, 0x5D, 0x5C},
    {0x5E, 2, 0x5F, 0x61, 0x60},
    {0x62, 2, 0x63, 0x65, 0x64},
    {0x66, 2, 0x67, 0x69, 0x68},
    {0x74, 2, 0x75, 0x77, 0x76},
    {0x78, 2, 0x79, 0x7B, 0x7A},
    {0x7C, 2, 0x7D, 0x82, 0x7E},
    {0x83, 2, 0x84, 0x86, 0x85},
    {0x93, 2, 0xCD, 0x96, 0x95},
    {0x97, 2, 0x98, 0x9A, 0x99},
    {0x9B, 2, 0x9C, 0xA0, 0x9F},
    {0xA1, 2, 0xA2, 0xA4, 0xA3},
    {0xA5, 2, 0xA6, 0xA8, 0xA7},
    {0xA9, 2, 0xAA, 0xAC, 0xAB},
    {0xCF, 2, 0xAE, 0xB2, 0xB1},
    {0xB3, 2, 0xB4, 0xB6, 0xB5},
    {0xB7, 2, 0xB8, 0xBA, 0xB9},
    {0xBD, 2, 0xBE, 0xC0, 0xBF},
    {0xC1, 2, 0xC2, 0xC4, 0xC3},
    {0xCB, 2, 0xCA, 0x92, 0x91},
    {0x8A, 2, 0x88, 0x8A, 0x88},
};

constexpr std::array<std::uint8_t, 256> BuildBaseGlyphTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kNoGlyph);
    for (const CodeGlyph& entry : kCodeGlyphs) {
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
        const std::uint8_t initial = row.initial != 0 ? row.initial : row.glyph;
        const std::uint8_t medial = row.medial != 0 ? row.medial : row.glyph;
        table[row.glyph] = GlyphRow{row.joinClass, {row.glyph, row.final, initial, medial}};
    }
    return table;
}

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

} // namespace modGlyphs
