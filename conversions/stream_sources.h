#pragma once
// The input side of a conversion: bytes in one of the input formats, fed in pieces of any
// size, become the code stream that the editor page would report for them.

#include "conversions/formats.h"
#include "core/text_mapping.h"
#include "documents/shaped_import.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kvd::conversions {

class StreamSource {
public:
    virtual ~StreamSource() = default;
    // Appends to stream the code stream of what these bytes complete.
    virtual void Append(std::string_view bytes, std::string& stream) = 0;
    // Appends the rest; call once, after the last piece.
    virtual void Finish(std::string& stream) = 0;
    // The characters left out because the editor's code set has none for them (a code stream
    // is taken as it is and reports none).
    virtual kvd::core::UnmappedChars Unmapped() const = 0;
    // For glyph text out, the characters whose codes have no VGF glyph (none for glyph text
    // in, which reads back only codes that have one).
    virtual kvd::core::UnmappedChars WithoutGlyph() const { return {}; }
    // For shaped text in, the lines whose reading back is not certain.
    virtual kvd::documents::UncertainLines UncertainOrder() const { return {}; }
    // A source that may give much more than its input (a document's long run of empty lines)
    // hands the stream out early through drain, which takes it and clears it.
    using Drain = std::function<void(std::string& stream)>;
    virtual void SetDrain(Drain) {}
};

// to: what the stream becomes, which decides what a code stream loses on the way.
std::unique_ptr<StreamSource> MakeStreamSource(InputFormat format, OutputFormat to);

} // namespace kvd::conversions
