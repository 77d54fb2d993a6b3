/*
 * Passes groups from the reader, or code text directly, to the line store, which shapes each
 * finished line through ShapeLine.
 */
#include "shaping/glyph_shaper.h"

#include "shaping/shape_reading_order_line.h"

namespace kvd::shaping {

void GlyphShaper::Feed(std::string_view piece, std::string& out) {
    lines_.Read(
        out, piece.size() / 4 + 2,
        [this, piece](auto&&... onGroup) { reader_.Feed(piece, onGroup...); }, ShapeLine{});
}

void GlyphShaper::FeedCodes(std::string_view codes, std::string& out) {
    lines_.ReadCodeText(out, codes, ShapeLine{});
}

void GlyphShaper::Finish(std::string& out) {
    // The reader finishes first, as a group it still holds may belong to the last line.
    lines_.Read(
        out, 2, [this](auto&&... onGroup) { reader_.Finish(onGroup...); }, ShapeLine{});
    lines_.Finish(out, ShapeLine{});
}

} // namespace kvd::shaping
