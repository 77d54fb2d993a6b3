#include "cli/parallel_glyphs.h"

#include <algorithm>
#include <thread>

namespace modBatch {
namespace {

// Where the text may be cut: right after an LF (a line break, alone or the end of a CR LF),
// or after a CR that no LF follows. There the conversion's state is that of a fresh start,
// apart from the line count. npos when there is no such place.
std::size_t LastCut(std::string_view text) {
    if (const std::size_t lf = text.rfind('\n'); lf != std::string_view::npos) {
        return lf + 1;
    }
    if (text.size() >= 2) {
        // With no LF in the text, the byte after this CR is known not to be one.
        if (const std::size_t cr = text.rfind('\r', text.size() - 2);
            cr != std::string_view::npos) {
            return cr + 1;
        }
    }
    return std::string_view::npos;
}

} // namespace

ParallelUtf8ToGlyphs::ParallelUtf8ToGlyphs(std::size_t chunkSize, unsigned threads)
    : chunkSize_(std::max<std::size_t>(chunkSize, 1)), threads_(std::max(threads, 1u)) {}

unsigned ParallelUtf8ToGlyphs::DefaultThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

ParallelUtf8ToGlyphs::Chunk ParallelUtf8ToGlyphs::Convert(std::string text, bool last) {
    Utf8ToGlyphs converter;
    Chunk chunk;
    converter.Append(text, chunk.glyphs);
    if (last) {
        converter.Finish(chunk.glyphs);
    }
    chunk.unmapped = converter.Unmapped();
    chunk.lineBreaks = converter.LineBreaks();
    chunk.wroteLine = converter.WroteLine();
    chunk.lineBreakOwed = converter.LineBreakOwed();
    return chunk;
}

// The last chunk, and every chunk when there is one thread, is converted on the calling
// thread when its turn to be joined comes.
void ParallelUtf8ToGlyphs::Submit(std::string text, bool last) {
    const auto policy = threads_ > 1 && !last ? std::launch::async : std::launch::deferred;
    running_.push_back(std::async(policy, Convert, std::move(text), last));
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
        const std::size_t cut = LastCut(pending_);
        if (cut == pending_.size()) {
            Submit(std::move(pending_), false);
            pending_.clear();
        } else if (cut != std::string_view::npos) {
            Submit(pending_.substr(0, cut), false);
            pending_.erase(0, cut);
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

void ParallelUtf8ToGlyphs::Finish(std::string& glyphs) {
    Submit(std::move(pending_), true);
    pending_.clear();
    while (!running_.empty()) {
        Join(running_.front().get(), glyphs);
        running_.pop_front();
    }
}

} // namespace modBatch
