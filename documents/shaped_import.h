#pragma once
// Shaped Unicode read back into editable text: UTF-8 lines in visual order with letters in
// their presentation forms (the shaped export, or another shaper's output) become the code
// stream of the text in reading order, by the text mapping of the editor page. Lines end at
// CR LF, CR, LF, U+2028 or U+2029.

#include "core/text_mapping.h"
#include "shaping/shaped_line_reader.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kvd::documents {

// The lines for which no reading shapes back to what was read: each was given its first
// reading, whose Latin words, numbers or punctuation may stand in another order than they
// were written.
struct UncertainLines {
    std::size_t count = 0;
    std::size_t firstLine = 0; // 1-based; 0 while count is 0
};

// Feed UTF-8 in pieces of any size, then finish. A line is held until it ends; every
// character the code set has no code for, and every byte that is not UTF-8, is left out and
// counted, at its place in the line read back. Lines are numbered as the text mapping numbers
// them, each of the line ends one break.
class ShapedTextImporter {
public:
    void Append(std::string_view bytes, std::string& stream);
    void Finish(std::string& stream);
    const kvd::core::UnmappedChars& Unmapped() const { return builder_.Unmapped(); }
    const UncertainLines& UncertainOrder() const { return uncertain_; }

private:
    void ReadLine(std::string& stream);

    kvd::shaping::ShapedLineReader reader_;
    kvd::core::StreamBuilder builder_;
    std::string line_; // the bytes of the line so far
    std::u32string visual_;
    std::u32string logical_;
    std::string logicalBytes_;
    UncertainLines uncertain_;
    std::size_t lineNumber_ = 1; // of the line being read
    bool afterCr_ = false;       // the last byte was a CR, whose LF is no line of its own
};

// The code stream of the whole text at once; the accounts of what it left out and of the
// lines not read with certainty go to those given.
std::string ShapedTextToStream(std::string_view bytes, kvd::core::UnmappedChars* unmapped,
                               UncertainLines* uncertain = nullptr);

// What a paste of shaped text tells of its uncertain lines, "" when there are none.
std::string UncertainLinesNotice(const UncertainLines& uncertain);

} // namespace kvd::documents
