// The readers of a code stream on arbitrary bytes: glyph shaping and the Unicode output, whole
// and in pieces.

#include "core/stream_to_unicode.h"
#include "fuzz_support.h"
#include "shaping/glyph_shaper.h"
#include "shaping/shape_glyphs.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view stream = fuzz::AsText(data, size);

    const std::string glyphs = kvd::shaping::ShapeGlyphs(stream);
    for (const char c : glyphs) {
        const auto position = static_cast<unsigned char>(c);
        // Every glyph lies in the font's range; CR and LF end lines.
        FUZZ_CHECK(position == '\r' || position == '\n' || (position >= 0x20 && position <= 0xE0));
    }
    kvd::shaping::GlyphShaper shaper;
    std::string shaped;
    fuzz::InPieces(stream, size, [&](std::string_view piece) { shaper.Feed(piece, shaped); });
    shaper.Finish(shaped);
    FUZZ_CHECK(shaped == glyphs);

    for (const std::int16_t mode : {0, 1}) {
        const std::string unicode = modConvert::StreamToUnicode(stream, mode);
        for (const char c : unicode) {
            FUZZ_CHECK(c != '<' && c != '>'); // the output goes into HTML pages
            if (mode != 0) {
                FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80);
            }
        }
    }
    return 0;
}
