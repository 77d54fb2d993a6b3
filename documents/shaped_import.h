#pragma once
// Shaped Unicode read back into editable text: UTF-8 lines in visual order with letters in
// their presentation forms (the shaped export, or another shaper's output) become the code
// stream of the text in reading order, by the text mapping of the editor page. Lines end at
// CR LF, CR, LF, U+2028 or U+2029.

#include "core/text_mapping.h"
#include "shaping/shaped_line_reader.h"

#include <string>
#include <string_view>

namespace kvd::documents {

// Feed UTF-8 in pieces of any size, then finish. A line is held until it ends; every
// character the code set has no code for, and every byte that is not UTF-8, is left out and
// counted, at its place in the line read back.
class ShapedTextImporter {
public:
    void Append(std::string_view bytes, std::string& stream);
    void Finish(std::string& stream);
    const kvd::core::UnmappedChars& Unmapped() const { return builder_.Unmapped(); }

private:
    void ReadLine(std::string& stream);

    kvd::shaping::ShapedLineReader reader_;
    kvd::core::StreamBuilder builder_;
    std::string line_; // the bytes of the line so far
    std::u32string visual_;
    std::u32string logical_;
    std::string logicalBytes_;
};

// The code stream of the whole text at once.
std::string ShapedTextToStream(std::string_view bytes, kvd::core::UnmappedChars* unmapped);

} // namespace kvd::documents
