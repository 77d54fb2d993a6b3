#pragma once
// One conversion of kvd-convert: input bytes in one format, fed in pieces of any size, become
// output bytes in another, the same as for the whole input at once.

#include "conversions/formats.h"
#include "core/text_mapping.h"
#include "documents/shaped_import.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kvd::conversions {

class Converter {
public:
    virtual ~Converter() = default;
    // Appends to output what these bytes complete.
    virtual void Append(std::string_view input, std::string& output) = 0;
    // Appends the rest; call once, after the last piece.
    virtual void Finish(std::string& output) = 0;
    // The characters left out because the editor's code set has none for them.
    virtual kvd::core::UnmappedChars Unmapped() const = 0;
    // For glyph text out, the characters whose codes have no VGF glyph, which shaping drops.
    virtual kvd::core::UnmappedChars WithoutGlyph() const = 0;
    // For shaped text in, the lines read back in an order that is not certain; nothing is left
    // out of them.
    virtual kvd::documents::UncertainLines UncertainOrder() const { return {}; }
    // Output that grows far beyond its input in one call goes out early through drain, which
    // takes it and clears it; what Append and Finish give follows it.
    using Drain = std::function<void(std::string& output)>;
    virtual void SetDrain(Drain) {}
};

// The input format's reader into the code stream, then the output format's writer.
std::unique_ptr<Converter> MakeStagedConverter(InputFormat from, OutputFormat to);

// The same bytes, on several threads where the text allows it (UTF-8 to glyph text).
std::unique_ptr<Converter> MakeConverter(InputFormat from, OutputFormat to);

} // namespace kvd::conversions
