#pragma once
// Glyph shaping of a code stream that arrives in pieces, so that a large file converts in
// bounded memory. The output is byte for byte ShapeGlyphs of the whole stream.

#include "core/group_reader.h"
#include "shaping/base_glyph_lines.h"

#include <string>
#include <string_view>

namespace kvd::shaping {

// Feed the stream in pieces of any size, split anywhere (even inside a group or between CR
// and LF), then call Finish once. Memory stays bounded by the longest line plus the largest
// piece. Shaping never joins across a line break, so each line is written as soon as its
// line break has been read; the CR LF after a line is held back until another line follows,
// because the text's final line break is dropped. After Finish the shaper starts afresh.
// With a drain, a line longer than a block goes out through it in pieces as it is written, so
// that its glyph text is never held whole beside its base glyphs.
class GlyphShaper {
public:
    using Drain = GlyphLines::Drain;

    // blockSize: the size of the pieces a long line is held and written in.
    explicit GlyphShaper(std::size_t blockSize = LineBlocks::kDefaultBlockSize)
        : lines_(blockSize) {}

    // drain(out) takes what out holds and empties it.
    void SetDrain(Drain drain) { lines_.SetDrain(std::move(drain)); }

    // The text so far ended with a line break after a line written elsewhere: the next line
    // written starts with its CR LF, unless the text ends first.
    void OweLineBreak() { lines_.OweLineBreak(); }

    // Appends to out the glyph text of every line that this piece completes.
    void Feed(std::string_view piece, std::string& out);

    // The same for a piece of code text (kvd::core::CodeBuilder), which may be cut anywhere.
    // A text is fed either as stream or as code text, not both.
    void FeedCodes(std::string_view codes, std::string& out);

    // Appends the rest of the glyph text to out.
    void Finish(std::string& out);

private:
    kvd::core::GroupReader reader_; // holds the few characters of a group not yet complete
    GlyphLines lines_;              // the current line, and whether a CR LF is owed
};

} // namespace kvd::shaping
