/*
 * Reads the stream's groups through GlyphLines, with a local functor that turns each line it is
 * handed back to front.
 */
#include "shaping/reference/map_codes_to_glyphs.h"

#include "core/group_reader.h"
#include "shaping/base_glyph_lines.h"

#include <algorithm>

namespace kvd::shaping::reference {

std::string MapCodesToGlyphs(std::string_view stream) {
    struct {
        // The target needs room for the whole line and must not overlap it, as reverse_copy
        // requires.
        void operator()(std::span<const char> line, char* to) const {
            std::reverse_copy(line.begin(), line.end(), to);
        }
        void operator()(const LineBlocks& line,
                        const std::function<void(std::string_view)>& put) const {
            // Gathered first, so put is called exactly once, with an empty view for an empty line.
            std::string whole;
            for (std::size_t i = line.size(); i > 0; --i) {
                whole += line[i - 1];
            }
            put(whole);
        }
    } reversed;
    std::string glyphs;
    GlyphLines lines;
    lines.Read(
        glyphs, stream.size() / 4 + 2,
        [stream](auto&&... onGroup) { kvd::core::ForEachGroup(stream, onGroup...); }, reversed);
    // Takes the same functor as Read, so any line written only here is reversed too.
    lines.Finish(glyphs, reversed);
    return glyphs;
}

} // namespace kvd::shaping::reference
