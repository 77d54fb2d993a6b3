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
class GlyphShaper {
public:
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
