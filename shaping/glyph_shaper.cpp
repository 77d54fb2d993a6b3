#include "shaping/glyph_shaper.h"

#include "shaping/base_glyph_lines.h"
#include "shaping/shape_visual_text.h"

#include <algorithm>
#include <span>

namespace modGlyphs {

// Gathers the base glyphs of the groups that read gives into the current line and writes
// each line as its line break is read.
template <class Read>
void GlyphShaper::ReadGroups(std::string& out, Read read) {
    auto put = [this](std::uint8_t glyph) {
        if (glyph != kNoGlyph) {
            line_.push_back(static_cast<char>(glyph));
        }
    };
    read([&put](int code) { put(BaseGlyphOfCode(code)); }, [&put] { put(ZwnjBaseGlyph()); },
         [this, &out] {
             WriteLine(out);
             lineBreakOwed_ = true;
         });
}

void GlyphShaper::Feed(std::string_view piece, std::string& out) {
    ReadGroups(out, [this, piece](auto&&... onGroup) { reader_.Feed(piece, onGroup...); });
}

void GlyphShaper::Finish(std::string& out) {
    ReadGroups(out, [this](auto&&... onGroup) { reader_.Finish(onGroup...); });
    if (!line_.empty()) {
        WriteLine(out);
    }
    line_.clear();
    lineBreakOwed_ = false;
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
