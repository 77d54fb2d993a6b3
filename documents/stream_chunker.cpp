#include "documents/stream_chunker.h"

#include "core/code_stream.h"

namespace modDocuments {

void StreamChunker::Append(std::string_view piece, std::string& run) {
    if (piece.empty()) {
        return;
    }
    std::string prepared = std::move(tail_);
    tail_.clear();
    prepared.reserve(prepared.size() + piece.size() + piece.size() / 8 + 8);
    std::size_t i = 0;
    if (pendingCr_) {
        pendingCr_ = false;
        if (piece[0] == '\n') {
            prepared += modConvert::kLineBreakToken;
            i = 1;
        } else {
            prepared += '\r';
        }
    }
    std::size_t end = piece.size();
    if (end > i && piece[end - 1] == '\r') {
        pendingCr_ = true; // may be the first half of a CR LF
        --end;
    }
    while (i < end) {
        if (piece[i] == '\r' && i + 1 < end && piece[i + 1] == '\n') {
            prepared += modConvert::kLineBreakToken;
            i += 2;
        } else {
            prepared += piece[i];
            ++i;
        }
    }
    // Five characters decide a group: "08204" or four characters.
    std::string_view rest(prepared);
    while (rest.size() >= modConvert::kZwnjGroup.size()) {
        modConvert::NextGroup(rest);
    }
    const std::size_t complete = prepared.size() - rest.size();
    run.append(prepared, 0, complete);
    tail_.assign(rest);
}

void StreamChunker::Finish(std::string& run) {
    if (pendingCr_) {
        tail_ += '\r';
        pendingCr_ = false;
    }
    run += tail_;
    tail_.clear();
}

} // namespace modDocuments
