#include "conversions/glyphless_tally.h"

#include "core/shown_code_point.h"
#include "shaping/codes_without_glyph.h"

#include <type_traits>

namespace kvd::conversions {
namespace {

using kvd::core::CodeBuilder;
using kvd::shaping::CodesWithoutGlyph;

template <class Builder>
CodesWithoutGlyph CountMapped(std::string_view mapped) {
    if constexpr (std::is_same_v<Builder, CodeBuilder>) {
        return kvd::shaping::CountCodeTextWithoutGlyph(mapped);
    } else {
        return kvd::shaping::CountCodesWithoutGlyph(mapped);
    }
}

// Enough that the first mapping again costs little beside the first mapping, few enough
// bytes that going through them one at a time costs nothing.
constexpr std::size_t kBlock = 4096;

// The place of the first code without a glyph that mapping utf8 from the builder gives: block
// by block up to the block that holds it, then byte by byte. A character is placed once its
// last byte is mapped, where the builder's column stands on it.
template <class Builder>
void PlaceFirst(Builder builder, std::string_view utf8, kvd::core::UnmappedChars& found) {
    std::string mapped;
    for (std::size_t at = 0; at < utf8.size(); at += kBlock) {
        const std::string_view block = utf8.substr(at, kBlock);
        const Builder atBlock = builder;
        mapped.clear();
        builder.Append(block, mapped);
        if (CountMapped<Builder>(mapped).count == 0) {
            continue;
        }
        builder = atBlock;
        for (std::size_t i = 0; i < block.size(); ++i) {
            mapped.clear();
            builder.Append(block.substr(i, 1), mapped);
            const CodesWithoutGlyph one = CountMapped<Builder>(mapped);
            if (one.count > 0) {
                found.line = builder.Line();
                found.column = builder.Column();
                found.codePoint = kvd::core::ShownCodePoint(one.first);
                return;
            }
        }
    }
}

} // namespace

void AddLeftOut(kvd::core::UnmappedChars& total, const kvd::core::UnmappedChars& later,
                std::size_t linesBefore) {
    if (later.count == 0) {
        return;
    }
    if (total.count == 0) {
        total = later;
        total.line += linesBefore;
    } else {
        total.count += later.count;
    }
}

void GlyphlessTally::Code(int code, std::size_t line, std::size_t column) {
    if (!counting_ || !kvd::shaping::HasNoGlyph(code)) {
        return;
    }
    if (found_.count == 0) {
        found_.line = line;
        found_.column = column;
        found_.codePoint = kvd::core::ShownCodePoint(code);
    }
    ++found_.count;
}

template <class Builder>
void GlyphlessTally::MapAndCount(Builder& builder, std::string_view utf8, std::string& out) {
    if (!counting_) {
        builder.Append(utf8, out);
        return;
    }
    const Builder before = builder;
    const std::size_t mark = out.size();
    builder.Append(utf8, out);
    const CodesWithoutGlyph counted = CountMapped<Builder>(std::string_view(out).substr(mark));
    if (counted.count == 0) {
        return;
    }
    if (found_.count == 0) {
        PlaceFirst(before, utf8, found_);
    }
    found_.count += counted.count;
}

void GlyphlessTally::Map(kvd::core::StreamBuilder& builder, std::string_view utf8,
                         std::string& out) {
    MapAndCount(builder, utf8, out);
}

void GlyphlessTally::Map(kvd::core::CodeBuilder& builder, std::string_view utf8, std::string& out) {
    MapAndCount(builder, utf8, out);
}

} // namespace kvd::conversions
