/*
 * Runs one GlyphUnshaper over a whole glyph text in a single Feed, and words the notice for what
 * was left out.
 */
#include "shaping/unshape_glyphs.h"

#include "shaping/glyph_unshaper.h"

namespace kvd::shaping {

UnshapedText UnshapeGlyphs(std::string_view glyphs, CodeChoice choice) {
    GlyphUnshaper unshaper(choice);
    UnshapedText text;
    text.stream.reserve(glyphs.size() * 4 + 2);
    unshaper.Feed(glyphs, text.stream);
    // Finish appends to the same stream, so it must follow the last Feed.
    unshaper.Finish(text.stream);
    text.unreadable = unshaper.Unreadable();
    return text;
}

std::string UnreadableNotice(std::size_t count) {
    return (count == 1 ? std::string("1 position was")
                       : std::to_string(count) + " positions were") +
           " left out: glyph text never holds " + (count == 1 ? "it." : "them.");
}

} // namespace kvd::shaping
