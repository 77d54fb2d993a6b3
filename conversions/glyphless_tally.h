#pragma once
// For output as glyph text: the characters of the input whose codes have no VGF glyph, so
// that shaping writes nothing for them. Counted with the place and character of the first,
// named as the input names places (line and column, in characters), as characters outside the
// code set are.

#include "core/text_mapping.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kvd::conversions {

// Adds what a later part of the input left out, its lines counted after linesBefore lines.
void AddLeftOut(kvd::core::UnmappedChars& total, const kvd::core::UnmappedChars& later,
                std::size_t linesBefore);

class GlyphlessTally {
public:
    // A tally that is not counting passes everything on and finds nothing.
    explicit GlyphlessTally(bool counting = true) : counting_(counting) {}

    // A group number at this line and column of the input.
    void Code(int code, std::size_t line, std::size_t column);

    // Maps utf8 with the builder, appending to out, and counts the codes without a glyph among
    // those it gives. The first is placed by mapping the piece again from the builder's state
    // before it, a byte at a time near that code.
    void Map(kvd::core::StreamBuilder& builder, std::string_view utf8, std::string& out);
    void Map(kvd::core::CodeBuilder& builder, std::string_view utf8, std::string& out);

    // What the tally of a later part found, its lines after linesBefore lines.
    void Add(const kvd::core::UnmappedChars& later, std::size_t linesBefore) {
        AddLeftOut(found_, later, linesBefore);
    }

    const kvd::core::UnmappedChars& Found() const { return found_; }

private:
    template <class Builder>
    void MapAndCount(Builder& builder, std::string_view utf8, std::string& out);

    bool counting_;
    kvd::core::UnmappedChars found_;
};

} // namespace kvd::conversions
