#pragma once
// UTF-8 text to VGF glyph text on several threads, the conversion batch work needs most. Lines
// are mapped and shaped apart, so the text is cut into chunks right after line breaks, each
// chunk goes through the text mapping (CodeBuilder) and the shaper (GlyphShaper) on a thread
// of its own, and the results are joined in order: the same bytes and the same account of what
// was left out as the two over the whole text. Memory stays bounded: a few chunks at a time. A
// line longer than a chunk is not gathered: once the chunks before it are joined, it is mapped
// and shaped on the calling thread piece by piece as it comes, up to the next cut, so it costs
// its base glyphs and no more. With one thread there is nothing to gain from chunks, and the
// whole text goes that way.

#include "conversions/glyphless_tally.h"
#include "core/text_mapping.h"
#include "shaping/glyph_shaper.h"

#include <cstddef>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <string_view>

namespace kvd::conversions {

class ParallelUtf8ToGlyphs {
public:
    // chunkSize: bytes a thread takes at a time; threads: how many chunks are converted at
    // once (1 converts on the calling thread).
    ParallelUtf8ToGlyphs(std::size_t chunkSize, unsigned threads);

    void Append(std::string_view utf8, std::string& glyphs);
    void Finish(std::string& glyphs);
    // What was left out in the chunks joined so far and the text mapped on the calling thread.
    kvd::core::UnmappedChars Unmapped() const;
    // The characters without a VGF glyph among the same.
    kvd::core::UnmappedChars WithoutGlyph() const;
    // A long line's glyph text goes out through drain in pieces (see GlyphShaper::SetDrain).
    void SetDrain(kvd::shaping::GlyphShaper::Drain drain) { shaper_.SetDrain(std::move(drain)); }

    // The threads worth using here: the processor's, but at most eight.
    static unsigned DefaultThreads();

private:
    struct Chunk {
        std::string glyphs;
        kvd::core::UnmappedChars unmapped;
        kvd::core::UnmappedChars withoutGlyph;
        std::size_t lineBreaks = 0;
        bool wroteLine = false;
        bool lineBreakOwed = false;
    };

    // Appends the chunk's glyph text to glyphs; the rest of the result is returned.
    static Chunk Convert(std::string_view text, bool last, std::string& glyphs);
    static Chunk ConvertApart(std::shared_ptr<const std::string> text, bool last);
    void Submit(std::string_view text, bool last, std::string& glyphs);
    void ConvertHere(std::string_view text, bool last, std::string& glyphs);
    void Account(const Chunk& chunk);
    void Join(Chunk chunk, std::string& glyphs);

    // The text is mapped and shaped as it comes, with no chunks to cut and join: all of it with
    // one thread, else a line longer than a chunk up to the next cut.
    void Stream(std::string_view utf8, std::string& glyphs);
    void FinishStream(std::string& glyphs);
    void StartLongLine(std::string& glyphs);
    void EndLongLine(std::string& glyphs);

    std::size_t chunkSize_;
    unsigned threads_;
    bool streaming_;
    bool longLine_ = false;            // streaming a line longer than a chunk
    kvd::core::CodeBuilder builder_;   // while streaming
    kvd::shaping::GlyphShaper shaper_; // while streaming
    std::string codes_;                // while streaming
    std::string pending_;              // text after the last cut
    std::size_t searched_ = 0;         // bytes of it already searched for a cut
    std::deque<std::future<Chunk>> running_;

    kvd::core::UnmappedChars unmapped_;
    GlyphlessTally glyphless_;     // while streaming, and of the chunks joined
    GlyphlessTally lineGlyphless_; // of a line longer than a chunk, while it streams
    std::size_t lineBreaks_ = 0;
    bool lineBreakOwed_ = false;
};

} // namespace kvd::conversions
