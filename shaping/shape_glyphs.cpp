#include "shaping/shape_glyphs.h"

#include "shaping/map_codes_to_glyphs.h"
#include "shaping/shape_visual_text.h"

namespace modGlyphs {

std::string ShapeGlyphs(std::string_view stream) {
    std::string glyphs = MapCodesToGlyphs(stream);
    ShapeVisualText(glyphs);
    return glyphs;
}

} // namespace modGlyphs
