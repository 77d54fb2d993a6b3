/*
 * Turns a code stream into shaped UTF-8 one line at a time. The group reader calls back for
 * groups, ZWNJ and line breaks; characters collect in line_ in stream order, and a break sends the
 * whole line through the shaping writer to the output. Text after the last break yields no output
 * until Finish, so Finish must close the stream.
 */
#include "documents/shaped_export.h"

#include "core/code_set.h"
#include "core/code_set_data.h"
#include "core/utf8_append.h"
#include "documents/file_error.h"

#include <array>

namespace kvd::documents {
namespace {

// Groups numbered from here on have no character, as in the UTF-8 export.
constexpr int kDroppedFrom = kvd::core::kLastTableCode + 1;

// The character each group writes: what the UTF-8 export writes in character mode where that
// is a character, the code's own character where it writes a reference; 0 for none.
const std::array<char32_t, kDroppedFrom>& GroupCharacters() {
    static const std::array<char32_t, kDroppedFrom> characters = [] {
        std::array<char32_t, kDroppedFrom> table{};
        for (int code = 1; code < kvd::core::kFirstTableCode; ++code) {
            table[static_cast<std::size_t>(code)] = static_cast<char32_t>(code);
        }
        for (std::size_t i = 0; i < kvd::core::codeSetData::kCharOutputs.size(); ++i) {
            const std::string_view output = kvd::core::codeSetData::kCharOutputs[i];
            char32_t c = kvd::core::CodePointTable[i];
            if (!output.starts_with("&#")) { // two-byte UTF-8: every output lies below U+0800
                // Joins the five low bits of the lead byte to the six of the next: D8 A7 gives
                // (0x18 << 6) | 0x27 = U+0627.
                c = (static_cast<char32_t>(output[0] & 0x1F) << 6) |
                    static_cast<char32_t>(output[1] & 0x3F);
            }
            table[kvd::core::kFirstTableCode + i] = c;
        }
        return table;
    }();
    return characters;
}

void AppendUtf8(std::u32string_view text, std::string& bytes) {
    for (const char32_t c : text) {
        kvd::core::AppendUtf8(c, bytes);
    }
}

} // namespace

void ShapedExporter::EndLine(std::string& bytes) {
    shaped_.clear();
    writer_.Append(line_, shaped_);
    AppendUtf8(shaped_, bytes);
    line_.clear();
}

void ShapedExporter::AddGroup(int number) {
    const auto& characters = GroupCharacters();
    // The range test must come before the lookup, since number is the index; numbers outside the
    // table and groups whose entry is 0 add nothing to the line.
    if (number > 0 && number < kDroppedFrom && characters[static_cast<std::size_t>(number)] != 0) {
        line_ += characters[static_cast<std::size_t>(number)];
    }
}

void ShapedExporter::BreakLine(std::string& bytes) {
    EndLine(bytes);
    bytes += "\r\n";
}

void ShapedExporter::Append(std::string_view stream, std::string& bytes) {
    reader_.Feed(
        stream, [this](int number) { AddGroup(number); }, [this] { line_ += kvd::core::kZwnj; },
        [&] { BreakLine(bytes); });
}

void ShapedExporter::Finish(std::string& bytes) {
    // The reader may still hold back the last characters of the stream; their group has to reach
    // line_ before the BreakLine below shapes the last line.
    reader_.Finish([this](int number) { AddGroup(number); }, [this] { line_ += kvd::core::kZwnj; },
                   [&] { BreakLine(bytes); });
    BreakLine(bytes);
}

std::string ShapedExportBytes(std::string_view stream) {
    ShapedExporter exporter;
    std::string bytes;
    exporter.Append(stream, bytes);
    exporter.Finish(bytes);
    return bytes;
}

std::string ShapedText(std::string_view stream) {
    std::string bytes = ShapedExportBytes(stream);
    // Finish ends in BreakLine, so the two bytes cut here are there even for an empty stream.
    bytes.resize(bytes.size() - 2);
    return bytes;
}

bool WriteShapedExportFile(const std::string& path, std::string_view stream, std::string& error) {
    return WriteNamedFile(path, ShapedExportBytes(stream), error);
}

} // namespace kvd::documents
