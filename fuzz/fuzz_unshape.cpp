// Glyph text back to a code stream on arbitrary bytes: whole and in pieces, its preview, and
// the inverse of shaping when the bytes are taken as a code stream instead.

#include "fuzz_support.h"
#include "shaping/glyph_preview.h"
#include "shaping/glyph_unshaper.h"
#include "shaping/shape_glyphs.h"
#include "shaping/unshape_glyphs.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);

    const kvd::shaping::UnshapedText whole = kvd::shaping::UnshapeGlyphs(bytes);
    FUZZ_CHECK(fuzz::IsPageStream(whole.stream));
    FUZZ_CHECK(whole.unreadable.count <= size);
    kvd::shaping::GlyphUnshaper unshaper;
    std::string stream;
    fuzz::InPieces(bytes, size, [&](std::string_view piece) { unshaper.Feed(piece, stream); });
    unshaper.Finish(stream);
    FUZZ_CHECK(stream == whole.stream);
    FUZZ_CHECK(unshaper.Unreadable().count == whole.unreadable.count);
    FUZZ_CHECK(unshaper.Unreadable().line == whole.unreadable.line);
    FUZZ_CHECK(unshaper.Unreadable().column == whole.unreadable.column);

    // The preview: one character a position, two more a line, and no CR.
    const std::u16string preview = kvd::shaping::PreviewGlyphText(bytes);
    FUZZ_CHECK(preview.size() <= 3 * size);
    FUZZ_CHECK(preview.find(u'\r') == std::u16string::npos);

    const std::string glyphs = kvd::shaping::ShapeGlyphs(bytes);
    for (const auto choice :
         {kvd::shaping::CodeChoice::kPersian, kvd::shaping::CodeChoice::kAscii}) {
        const kvd::shaping::UnshapedText back = kvd::shaping::UnshapeGlyphs(glyphs, choice);
        FUZZ_CHECK(back.unreadable.count == 0);
        FUZZ_CHECK(kvd::shaping::ShapeGlyphs(back.stream) == glyphs);
    }
    return 0;
}
