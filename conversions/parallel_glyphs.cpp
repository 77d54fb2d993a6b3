#include "conversions/parallel_glyphs.h"

#include "shaping/glyph_shaper.h"

#include <algorithm>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace kvd::conversions {
namespace {

// Where the text may be cut: right after a line break that is an LF (alone or ending a
// CR LF), U+2028 or U+2029, or a CR that no LF follows. There the conversion's state is that of
// a fresh start, apart from the line count. Looks at text[from..] only (and the two bytes
// before it), so that a long line is searched once, not once a piece; npos when there is none.
std::size_t LastCut(std::string_view text, std::size_t from) {
    for (std::size_t i = text.size(); i > from;) {
        --i;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || (c == '\r' && i + 1 < text.size())) {
            return i + 1; // scanning backwards, an LF after this CR would have been met first
        }
        if ((c == 0xA8 || c == 0xA9) && i >= 2 && static_cast<unsigned char>(text[i - 1]) == 0x80 &&
            static_cast<unsigned char>(text[i - 2]) == 0xE2) {
            return i + 1; // E2 always starts a sequence, so this is U+2028 or U+2029 whole
        }
    }
    return std::string_view::npos;
}

} // namespace

ParallelUtf8ToGlyphs::ParallelUtf8ToGlyphs(std::size_t chunkSize, unsigned threads)
    : chunkSize_(std::max<std::size_t>(chunkSize, 1)), threads_(std::max(threads, 1u)),
      streaming_(threads_ == 1) {}

void ParallelUtf8ToGlyphs::Stream(std::string_view utf8, std::string& glyphs) {
    codes_.clear();
    (longLine_ ? lineGlyphless_ : glyphless_).Map(builder_, utf8, codes_);
    shaper_.FeedCodes(codes_, glyphs);
}

// The processors this process may run on, which under taskset or a container's CPU set are
// fewer than the machine's: more threads than those only take turns and share the caches.
unsigned ParallelUtf8ToGlyphs::DefaultThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 1; // a module built without threads cannot start one
#else
    unsigned processors = std::thread::hardware_concurrency();
#if defined(__linux__)
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        processors = static_cast<unsigned>(CPU_COUNT(&allowed));
    }
#endif
    return std::clamp(processors, 1u, 8u);
#endif
}

// A chunk through the text mapping and the shaper, as a whole text of its own, by way of code
// text: the same groups as the stream, a byte each. A chunk that is not the last ends with a
// line break, whose CR LF the shaper drops as the text's final one; it is owed to the next
// chunk's first line.
ParallelUtf8ToGlyphs::Chunk ParallelUtf8ToGlyphs::Convert(std::string_view text, bool last,
                                                          std::string& glyphs) {
    kvd::core::CodeBuilder builder;
    // Kept from chunk to chunk on each thread, so that its memory is not mapped afresh each time.
    thread_local std::string codes;
    codes.clear();
    GlyphlessTally glyphless;
    glyphless.Map(builder, text, codes);
    builder.Finish(codes);
    const std::size_t before = glyphs.size();
    kvd::shaping::GlyphShaper shaper;
    shaper.FeedCodes(codes, glyphs);
    shaper.Finish(glyphs);
    Chunk chunk;
    chunk.unmapped = builder.Unmapped();
    chunk.withoutGlyph = glyphless.Found();
    chunk.lineBreaks = builder.LineBreaks();
    chunk.wroteLine = chunk.lineBreaks > 0 || glyphs.size() > before;
    chunk.lineBreakOwed = !last;
    return chunk;
}

ParallelUtf8ToGlyphs::Chunk
ParallelUtf8ToGlyphs::ConvertApart(std::shared_ptr<const std::string> text, bool last) {
    std::string glyphs;
    Chunk chunk = Convert(*text, last, glyphs);
    chunk.glyphs = std::move(glyphs);
    return chunk;
}

// A chunk goes to a thread of its own, but the last, and every chunk when there is one
// thread, is converted on the calling thread, once the chunks before it are joined, straight
// into the output.
void ParallelUtf8ToGlyphs::Submit(std::string_view text, bool last, std::string& glyphs) {
    if (threads_ > 1 && !last) {
        try {
            running_.push_back(std::async(std::launch::async, ConvertApart,
                                          std::make_shared<const std::string>(text), last));
            return;
        } catch (const std::system_error&) {
            threads_ = 1; // no thread to be had: the rest on the calling thread
        }
    }
    while (!running_.empty()) {
        Join(running_.front().get(), glyphs);
        running_.pop_front();
    }
    ConvertHere(text, last, glyphs);
}

// The CR LF owed before the chunk's first line is written ahead and taken back when the chunk
// writes no line.
void ParallelUtf8ToGlyphs::ConvertHere(std::string_view text, bool last, std::string& glyphs) {
    const std::size_t mark = glyphs.size();
    if (lineBreakOwed_) {
        glyphs += "\r\n";
    }
    const Chunk chunk = Convert(text, last, glyphs);
    Account(chunk);
    if (chunk.wroteLine) {
        lineBreakOwed_ = chunk.lineBreakOwed;
    } else {
        glyphs.resize(mark);
    }
}

void ParallelUtf8ToGlyphs::Account(const Chunk& chunk) {
    AddLeftOut(unmapped_, chunk.unmapped, lineBreaks_);
    glyphless_.Add(chunk.withoutGlyph, lineBreaks_);
    lineBreaks_ += chunk.lineBreaks;
}

kvd::core::UnmappedChars ParallelUtf8ToGlyphs::Unmapped() const {
    if (streaming_) {
        return builder_.Unmapped();
    }
    kvd::core::UnmappedChars all = unmapped_;
    if (longLine_) {
        AddLeftOut(all, builder_.Unmapped(), lineBreaks_);
    }
    return all;
}

kvd::core::UnmappedChars ParallelUtf8ToGlyphs::WithoutGlyph() const {
    kvd::core::UnmappedChars all = glyphless_.Found();
    if (longLine_) {
        AddLeftOut(all, lineGlyphless_.Found(), lineBreaks_);
    }
    return all;
}

// A chunk's first line follows the CR LF owed after the previous chunk's last line; a last
// chunk that writes no line leaves that CR LF out, as the text's final line break.
void ParallelUtf8ToGlyphs::Join(Chunk chunk, std::string& glyphs) {
    Account(chunk);
    if (chunk.wroteLine) {
        if (lineBreakOwed_) {
            glyphs += "\r\n";
        }
        glyphs += chunk.glyphs;
        lineBreakOwed_ = chunk.lineBreakOwed;
    }
}

// The chunks before a line longer than a chunk are joined, and the line is mapped and shaped
// from here as it comes, after the CR LF owed to it, as a chunk of its own would be.
void ParallelUtf8ToGlyphs::StartLongLine(std::string& glyphs) {
    while (!running_.empty()) {
        Join(running_.front().get(), glyphs);
        running_.pop_front();
    }
    longLine_ = true;
    builder_ = kvd::core::CodeBuilder();
    lineGlyphless_ = GlyphlessTally();
    if (lineBreakOwed_) {
        shaper_.OweLineBreak();
    }
    Stream(pending_, glyphs);
    pending_.clear();
    searched_ = 0;
}

// At a cut or at the end of the text: what was streamed ends as a chunk would.
void ParallelUtf8ToGlyphs::EndLongLine(std::string& glyphs) {
    FinishStream(glyphs);
    Chunk chunk;
    chunk.unmapped = builder_.Unmapped();
    chunk.withoutGlyph = lineGlyphless_.Found();
    chunk.lineBreaks = builder_.LineBreaks();
    Account(chunk);
    longLine_ = false;
    // At a cut, after a line break, the shaper dropped the CR LF after the line: it is owed.
    lineBreakOwed_ = true;
}

void ParallelUtf8ToGlyphs::Append(std::string_view utf8, std::string& glyphs) {
    if (streaming_) {
        Stream(utf8, glyphs);
        return;
    }
    if (longLine_) {
        // The long line, and any lines after it, stream up to the last cut of this piece; a cut
        // split between two pieces is missed, which only streams a little further.
        const std::size_t cut = LastCut(utf8, 0);
        if (cut == std::string_view::npos) {
            Stream(utf8, glyphs);
            return;
        }
        Stream(utf8.substr(0, cut), glyphs);
        EndLongLine(glyphs);
        utf8.remove_prefix(cut);
    }
    pending_ += utf8;
    if (pending_.size() >= chunkSize_) {
        // The last two bytes searched may have become a cut: a CR now followed by a byte,
        // U+2028 now whole.
        const std::size_t cut = LastCut(pending_, searched_ > 2 ? searched_ - 2 : 0);
        if (cut != std::string_view::npos) {
            Submit(std::string_view(pending_).substr(0, cut), false, glyphs);
            pending_.erase(0, cut);
            searched_ = pending_.size(); // what is left holds no cut
        } else {
            StartLongLine(glyphs);
            return;
        }
    }
    // Chunks are joined in order as they are done, never more than threads_ of them waiting.
    while (!running_.empty() &&
           (running_.size() > threads_ ||
            running_.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
        Join(running_.front().get(), glyphs);
        running_.pop_front();
    }
}

void ParallelUtf8ToGlyphs::FinishStream(std::string& glyphs) {
    codes_.clear();
    builder_.Finish(codes_);
    shaper_.FeedCodes(codes_, glyphs);
    shaper_.Finish(glyphs);
}

void ParallelUtf8ToGlyphs::Finish(std::string& glyphs) {
    if (streaming_) {
        FinishStream(glyphs);
        return;
    }
    if (longLine_) {
        EndLongLine(glyphs);
        return;
    }
    Submit(pending_, true, glyphs);
    pending_.clear();
}

} // namespace kvd::conversions
