#include "cli/parallel_glyphs.h"

#include "shaping/glyph_shaper.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace modBatch {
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
    : chunkSize_(std::max<std::size_t>(chunkSize, 1)), threads_(std::max(threads, 1u)) {}

unsigned ParallelUtf8ToGlyphs::DefaultThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

// A chunk through the text mapping and the shaper, as a whole text of its own. A chunk that
// is not the last ends with a line break, whose CR LF the shaper drops as the text's final
// one; it is owed to the next chunk's first line.
ParallelUtf8ToGlyphs::Chunk ParallelUtf8ToGlyphs::Convert(std::shared_ptr<const std::string> text,
                                                          bool last) {
    modEditor::StreamBuilder builder;
    std::string stream;
    builder.Append(*text, stream);
    builder.Finish(stream);
    modGlyphs::GlyphShaper shaper;
    Chunk chunk;
    shaper.Feed(stream, chunk.glyphs);
    shaper.Finish(chunk.glyphs);
    chunk.unmapped = builder.Unmapped();
    // The mapping writes a CR only in the CR LF of a line break.
    chunk.lineBreaks = static_cast<std::size_t>(std::count(stream.begin(), stream.end(), '\r'));
    chunk.wroteLine = chunk.lineBreaks > 0 || !chunk.glyphs.empty();
    chunk.lineBreakOwed = !last;
    return chunk;
}

// The last chunk, and every chunk when there is one thread, is converted on the calling
// thread when its turn to be joined comes.
void ParallelUtf8ToGlyphs::Submit(std::string text, bool last) {
    auto shared = std::make_shared<const std::string>(std::move(text));
    if (threads_ > 1 && !last) {
        try {
            running_.push_back(std::async(std::launch::async, Convert, shared, last));
            return;
        } catch (const std::system_error&) {
            threads_ = 1; // no thread to be had: the rest on the calling thread
        }
    }
    running_.push_back(std::async(std::launch::deferred, Convert, std::move(shared), last));
}

// A chunk's first line follows the CR LF owed after the previous chunk's last line; a last
// chunk that writes no line leaves that CR LF out, as the text's final line break.
void ParallelUtf8ToGlyphs::Join(Chunk chunk, std::string& glyphs) {
    if (chunk.unmapped.count > 0) {
        if (unmapped_.count == 0) {
            unmapped_ = chunk.unmapped;
            unmapped_.line += lineBreaks_;
        } else {
            unmapped_.count += chunk.unmapped.count;
        }
    }
    lineBreaks_ += chunk.lineBreaks;
    if (chunk.wroteLine) {
        if (lineBreakOwed_) {
            glyphs += "\r\n";
        }
        glyphs += chunk.glyphs;
        lineBreakOwed_ = chunk.lineBreakOwed;
    }
}

void ParallelUtf8ToGlyphs::Append(std::string_view utf8, std::string& glyphs) {
    pending_ += utf8;
    if (pending_.size() >= chunkSize_) {
        // The last two bytes searched may have become a cut: a CR now followed by a byte,
        // U+2028 now whole.
        const std::size_t cut = LastCut(pending_, searched_ > 2 ? searched_ - 2 : 0);
        if (cut == pending_.size()) {
            Submit(std::move(pending_), false);
            pending_.clear();
        } else if (cut != std::string_view::npos) {
            Submit(pending_.substr(0, cut), false);
            pending_.erase(0, cut);
        }
        searched_ = pending_.size(); // what is left holds no cut
    }
    // Chunks are joined in order as they are done, never more than threads_ of them waiting.
    while (!running_.empty() &&
           (running_.size() > threads_ ||
            running_.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
        Join(running_.front().get(), glyphs);
        running_.pop_front();
    }
}

void ParallelUtf8ToGlyphs::Finish(std::string& glyphs) {
    Submit(std::move(pending_), true);
    pending_.clear();
    while (!running_.empty()) {
        Join(running_.front().get(), glyphs);
        running_.pop_front();
    }
}

} // namespace modBatch
