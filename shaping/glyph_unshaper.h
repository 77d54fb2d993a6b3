#pragma once
// Glyph text back to a code stream, the inverse of glyph shaping, for glyph text that arrives
// in pieces: memory stays bounded by the longest line.

#include "core/text_mapping.h"
#include "shaping/glyph_readings.h"
#include "shaping/line_blocks.h"

#include <functional>

#include <string>
#include <string_view>

namespace kvd::shaping {

// Feed glyph text in pieces of any size (a CR LF may be split), then call Finish once; the
// stream is the same as for the whole text at once. Lines end at CR LF, CR or LF. Each line is
// put back into reading order (digit runs, then the whole line reversed), every position
// becomes the code it stands for, and a zero-width non-joiner goes between two letters whose
// forms show them apart although they would join. Positions that shaping never writes are
// left out and counted. A line is held as given and read from its end; with a drain, the
// stream of a line longer than a block goes out through it in pieces as it is written.
class GlyphUnshaper {
public:
    // Takes the stream written so far and empties it.
    using Drain = std::function<void(std::string& stream)>;

    // blockSize: the size of the pieces a long line is held and its stream handed out in.
    explicit GlyphUnshaper(CodeChoice choice = CodeChoice::kPersian,
                           std::size_t blockSize = LineBlocks::kDefaultBlockSize);

    void SetDrain(Drain drain) { drain_ = std::move(drain); }

    // Appends to stream the groups of every line that this piece completes.
    void Feed(std::string_view glyphs, std::string& stream);
    // Appends the rest of the stream; the text ends here.
    void Finish(std::string& stream);

    // The positions left out so far, all of them once Finish has run; codePoint is the
    // Windows-1252 character of the first one.
    const kvd::core::UnmappedChars& Unreadable() const { return unreadable_; }

private:
    void EndLine(std::string& stream);
    void WriteLine(std::string& stream);
    template <class At>
    void WriteGroups(At at, std::string& stream);
    void CountUnreadable();

    const std::array<std::int16_t, 256>& codes_;
    LineBlocks line_; // the positions of the current line, as given
    Drain drain_;
    kvd::core::UnmappedChars unreadable_;
    std::size_t lineNumber_ = 1;
    bool afterCr_ = false;   // the last byte was a CR: an LF now ends no further line
    bool lineEnded_ = false; // the text so far ends with a line end
};

} // namespace kvd::shaping
