#include "shaping/glyph_shaper.h"

#include "core/code_stream.h"
#include "shaping/base_glyph_lines.h"
#include "shaping/glyph_tables.h"
#include "shaping/shape_visual_text.h"

#include <algorithm>
#include <span>

namespace modGlyphs {
namespace {

// NextGroup needs five characters to tell the ZWNJ group from a four-character group.
constexpr std::size_t kLongestGroup = modConvert::kZwnjGroup.size();

} // namespace

void GlyphShaper::Feed(std::string_view piece, std::string& out) {
    if (piece.empty()) {
        return;
    }
    // A CR LF split between pieces is prepared as one line break: CR pairs only with the LF
    // right after it, so preparing the pieces apart gives the same characters otherwise.
    if (crHeld_) {
        crHeld_ = false;
        if (piece.front() == '\n') {
            pending_ += modConvert::kLineBreakToken;
            piece.remove_prefix(1);
        } else {
            pending_ += '\r';
        }
    }
    if (!piece.empty() && piece.back() == '\r') {
        crHeld_ = true;
        piece.remove_suffix(1);
    }
    std::string prepared = modConvert::PrepareStream(piece);
    if (!pending_.empty()) {
        pending_ += prepared;
        prepared.swap(pending_);
    }
    std::string_view rest = prepared;
    ReadGroups(rest, false, out);
    pending_.assign(rest.data(), rest.size());
}

void GlyphShaper::Finish(std::string& out) {
    if (crHeld_) {
        pending_ += '\r';
    }
    std::string_view rest = pending_;
    ReadGroups(rest, true, out);
    if (!line_.empty()) {
        WriteLine(out);
    }
    pending_.clear();
    line_.clear();
    crHeld_ = false;
    lineBreakOwed_ = false;
}

void GlyphShaper::ReadGroups(std::string_view& rest, bool atEnd, std::string& out) {
    while (rest.size() >= kLongestGroup || (atEnd && !rest.empty())) {
        const std::string_view group = modConvert::NextGroup(rest);
        if (group == modConvert::kLineBreakToken) {
            EndLine(out);
            continue;
        }
        const std::uint8_t glyph = BaseGlyphOfGroup(group);
        if (glyph != kNoGlyph) {
            line_.push_back(static_cast<char>(glyph));
        }
    }
}

void GlyphShaper::EndLine(std::string& out) {
    WriteLine(out);
    lineBreakOwed_ = true;
}

void GlyphShaper::WriteLine(std::string& out) {
    if (lineBreakOwed_) {
        out += "\r\n";
        lineBreakOwed_ = false;
    }
    const std::size_t start = out.size();
    out.resize(start + line_.size());
    const std::span<char> line(out.data() + start, line_.size());
    std::reverse_copy(line_.begin(), line_.end(), line.begin());
    ShapeVisualText(line);
    line_.clear();
}

} // namespace modGlyphs
