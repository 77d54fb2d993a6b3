/*
 * Finds the codes that shaping drops and words them for the user. The two counters, one for a
 * group stream and one for code text, look codes up in the same base glyphs that shaping uses and
 * gather the hits in a CodesWithoutGlyph. The message is then built from its count and kind bits.
 */
#include "shaping/codes_without_glyph.h"

#include "core/group_reader.h"
#include "shaping/base_glyph_lines.h"

namespace kvd::shaping {
namespace {

// The control test comes before the ASCII test, so 0x7F counts as a control and not as a symbol.
GlyphlessKind KindOf(int code) {
    if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')) {
        return GlyphlessKind::kLatinLetter;
    }
    if (code < 0x20 || code == 0x7F) {
        return GlyphlessKind::kControl;
    }
    return code < 0x80 ? GlyphlessKind::kSymbol : GlyphlessKind::kOther;
}

} // namespace

bool HasNoGlyph(int code) {
    return BaseGlyphOfCode(code) == kNoGlyph;
}

void CodesWithoutGlyph::Add(int code) {
    if (count == 0) {
        first = code;
    }
    ++count;
    // Kinds are ORed in, so a repeat sets no new bit: "A", "#", "#" give count 3 and kinds 1 | 4 =
    // 5.
    kinds |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(KindOf(code)));
}

// ZWNJ groups and line breaks go to the empty callbacks, so neither is counted.
CodesWithoutGlyph CountCodesWithoutGlyph(std::string_view stream) {
    CodesWithoutGlyph found;
    kvd::core::ForEachGroup(
        stream,
        [&found](int code) {
            if (HasNoGlyph(code)) {
                found.Add(code);
            }
        },
        [] {}, [] {});
    return found;
}

CodesWithoutGlyph CountCodeTextWithoutGlyph(std::string_view codes) {
    const std::array<std::uint8_t, 256>& glyphs = CodeTextBaseGlyphs();
    CodesWithoutGlyph found;
    for (const char c : codes) {
        const auto code = static_cast<unsigned char>(c);
        // A line break is no code; code text never holds code 10 itself.
        if (glyphs[code] == kNoGlyph && c != kvd::core::kCodeTextLineBreak) {
            found.Add(code);
        }
    }
    return found;
}

std::string GlyphlessText(std::string_view stream) {
    const CodesWithoutGlyph found = CountCodesWithoutGlyph(stream);
    if (found.count == 0) {
        return {};
    }
    std::string kinds;
    // Kinds are listed in the order of the calls below, not in the order met in the stream.
    auto add = [&](GlyphlessKind kind, std::string_view name) {
        if (found.Has(kind)) {
            kinds += kinds.empty() ? "" : ", ";
            kinds += name;
        }
    };
    add(GlyphlessKind::kLatinLetter, "Latin letters");
    add(GlyphlessKind::kControl, "control characters");
    add(GlyphlessKind::kSymbol, "symbols");
    add(GlyphlessKind::kOther, "other characters");
    return (found.count == 1 ? std::string("1 character has")
                             : std::to_string(found.count) + " characters have") +
           " no VGF glyph (" + kinds + ")";
}

} // namespace kvd::shaping
