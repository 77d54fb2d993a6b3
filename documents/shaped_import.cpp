/*
 * Reads visual-order UTF-8 back into a code stream, line by line. Append gathers bytes in line_ up
 * to a CR or LF; ReadLine then decodes them, puts each stretch between Unicode separators into
 * reading order and passes the result to the stream builder, which also receives the line ends.
 * Finish reads the last line, so the stream and both accounts are complete only after it.
 */
#include "documents/shaped_import.h"

#include "core/utf8_append.h"

namespace kvd::documents {
namespace {

constexpr char32_t kInvalid = 0xFFFD;

// Strict UTF-8: a byte that does not begin a well-formed sequence (overlong, surrogate,
// beyond U+10FFFF, cut short) is one U+FFFD, and reading goes on at the next byte.
void DecodeUtf8(std::string_view bytes, std::u32string& text) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        // These bounds apply to the second byte only. The narrower ones below rule out overlong
        // forms (E0, F0), surrogates (ED) and values beyond U+10FFFF (F4).
        unsigned char lower = 0x80, upper = 0xBF;
        if (lead < 0x80) {
            text += lead;
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            lower = lead == 0xE0 ? 0xA0 : 0x80;
            upper = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            lower = lead == 0xF0 ? 0x90 : 0x80;
            upper = lead == 0xF4 ? 0x8F : 0xBF;
        }
        // Keeps the payload bits of the lead byte: for length 3 the mask is 0xFF >> 4 = 0x0F. E2
        // 82 AC thus goes 0x2, 0x82, 0x20AC.
        char32_t c = length == 0 ? 0 : lead & (0xFF >> (length + 1));
        int have = length == 0 ? 0 : 1;
        while (have > 0 && have < length && i + have < bytes.size()) {
            const auto next = static_cast<unsigned char>(bytes[i + have]);
            if (next < lower || next > upper) {
                break;
            }
            c = (c << 6) | (next & 0x3F);
            lower = 0x80;
            upper = 0xBF;
            ++have;
        }
        if (length == 0 || have < length) {
            text += kInvalid;
            // Moves one byte, not the whole failed sequence, so that a valid character after it
            // survives: E2 82 41 gives two U+FFFD and then "A".
            ++i;
        } else {
            text += c;
            i += static_cast<std::size_t>(length);
        }
    }
}

bool IsLineSeparator(char32_t c) {
    return c == 0x2028 || c == 0x2029;
}

} // namespace

void ShapedTextImporter::ReadLine(std::string& stream) {
    visual_.clear();
    DecodeUtf8(line_, visual_);
    line_.clear();
    logicalBytes_.clear();
    std::size_t start = 0;
    // Runs one step past the end, so that the stretch after the last separator, or a line without
    // any, is handled by the same code.
    for (std::size_t i = 0; i <= visual_.size(); ++i) {
        if (i < visual_.size() && !IsLineSeparator(visual_[i])) {
            continue;
        }
        logical_.clear();
        if (!reader_.Append(std::u32string_view(visual_).substr(start, i - start), logical_) &&
            uncertain_.count++ == 0) {
            uncertain_.firstLine = lineNumber_;
        }
        for (const char32_t c : logical_) {
            kvd::core::AppendUtf8(c, logicalBytes_);
        }
        if (i < visual_.size()) {
            kvd::core::AppendUtf8(visual_[i], logicalBytes_);
            ++lineNumber_;
        }
        start = i + 1;
    }
    builder_.Append(logicalBytes_, stream);
}

void ShapedTextImporter::Append(std::string_view bytes, std::string& stream) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find_first_of("\r\n");
        line_.append(bytes.substr(0, end));
        // Text before the line end, or with none found, separates it from an earlier CR. In
        // "a\r\nb" the LF is found at position 0, so the flag survives and the pair counts as one
        // line, even when split between two calls.
        if (end != 0) {
            afterCr_ = false;
        }
        if (end == std::string_view::npos) {
            return;
        }
        // Must run before lineNumber_ moves on, because an uncertain line is recorded under the
        // current number.
        ReadLine(stream);
        const bool cr = bytes[end] == '\r';
        if (cr || !afterCr_) {
            ++lineNumber_;
        }
        afterCr_ = cr;
        // The line end itself, to the text mapping, which joins a CR LF split across pieces.
        builder_.Append(bytes.substr(end, 1), stream);
        bytes.remove_prefix(end + 1);
    }
}

void ShapedTextImporter::Finish(std::string& stream) {
    // The last line has no line end to trigger its reading, and it must reach the builder before
    // the builder is finished.
    ReadLine(stream);
    builder_.Finish(stream);
}

std::string ShapedTextToStream(std::string_view bytes, kvd::core::UnmappedChars* unmapped,
                               UncertainLines* uncertain) {
    ShapedTextImporter importer;
    std::string stream;
    importer.Append(bytes, stream);
    importer.Finish(stream);
    if (unmapped != nullptr) {
        *unmapped = importer.Unmapped();
    }
    if (uncertain != nullptr) {
        *uncertain = importer.UncertainOrder();
    }
    return stream;
}

std::string UncertainLinesNotice(const UncertainLines& uncertain) {
    if (uncertain.count == 0) {
        return {};
    }
    const std::string line = std::to_string(uncertain.firstLine);
    if (uncertain.count == 1) {
        return "Line " + line +
               " of the pasted text may have come back in another order: its Latin words, "
               "numbers or punctuation could not be put back with certainty.";
    }
    return std::to_string(uncertain.count) +
           " lines of the pasted text may have come back in another order (the first is line " +
           line +
           "): their Latin words, numbers or punctuation could not be put back with certainty.";
}

} // namespace kvd::documents
