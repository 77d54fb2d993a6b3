#include "documents/document_file.h"

#include "core/code_set.h"
#include "core/code_to_html.h"
#include "core/text_mapping.h"
#include "documents/file_error.h"

#include <array>
#include <cstdint>

namespace kvd::documents {
namespace {

constexpr std::string_view kCrLf = "\r\n";

struct ByteTexts {
    std::string html;
    std::string stream;
};

// The character the page shows for a document byte, or nothing for a byte it cannot hold.
// A lone LF is returned as itself; the page takes it as a line break.
char32_t PageCharOfByte(unsigned byte) {
    if (byte < 128) {
        return byte;
    }
    if (byte == kvd::core::kZwnjCode) {
        return kvd::core::kZwnj;
    }
    if (byte <= kvd::core::kLastTableCode) {
        return kvd::core::CodePointTable[byte - kvd::core::kFirstTableCode];
    }
    return 0;
}

// Per byte value once: the HTML text and the page's groups, so a read costs one lookup a byte.
const std::array<ByteTexts, 256>& TextsOfBytes() {
    static const std::array<ByteTexts, 256> table = [] {
        std::array<ByteTexts, 256> texts;
        for (unsigned byte = 0; byte < 256; ++byte) {
            kvd::core::AppendCodeToHtml(texts[byte].html, static_cast<std::int16_t>(byte));
            const char32_t shown = PageCharOfByte(byte);
            if (shown == U'\n') {
                texts[byte].stream = kCrLf;
            } else if (shown != 0) {
                kvd::core::AppendGroupsForCodePoint(shown, texts[byte].stream);
            }
        }
        return texts;
    }();
    return table;
}

} // namespace

bool PageHoldsByte(unsigned char byte) {
    return PageCharOfByte(byte) != 0;
}

void DocumentReader::Append(std::string_view bytes, DocumentText& out) {
    const auto& texts = TextsOfBytes();
    const bool withHtml = withHtml_;
    lines_.Append(
        bytes,
        [&](std::string_view run) {
            if (heldLineEnds_ > 0) {
                for (std::size_t released = 1; heldLineEnds_ > 0; --heldLineEnds_, ++released) {
                    if (withHtml) {
                        out.html += '\r'; // what CodeToHtml gives for the line-end code 13
                    }
                    out.stream += kCrLf;
                    if (spill_ && released % kSpillLineEnds == 0) {
                        spill_(out);
                    }
                }
                lineEndLast_ = true;
            }
            std::size_t i = 0;
            // The page's parser reads the line end's CR and an LF right after it in the HTML
            // text as one CR LF: the page holds one line break for the two.
            for (; lineEndLast_ && i < run.size(); ++i) {
                if (run[i] == '\n') {
                    if (withHtml) {
                        out.html += '\n';
                    }
                    lineEndLast_ = false;
                    ++i;
                    break;
                }
                const ByteTexts& t = texts[static_cast<unsigned char>(run[i])];
                if (withHtml) {
                    out.html += t.html;
                }
                out.stream += t.stream;
                lineEndLast_ = t.html.empty(); // a byte that adds nothing leaves them side by side
            }
            for (const char c : run.substr(i)) {
                const ByteTexts& t = texts[static_cast<unsigned char>(c)];
                if (withHtml) {
                    out.html += t.html;
                }
                out.stream += t.stream;
            }
        },
        [&] { ++heldLineEnds_; });
}

void DocumentReader::Finish(DocumentText&) {
    heldLineEnds_ = 0;
    lineEndLast_ = false;
    lines_ = LineSplitter();
}

DocumentText ReadDocumentText(std::string_view bytes) {
    DocumentText text;
    text.html.reserve(bytes.size());
    text.stream.reserve(bytes.size() * 4);
    DocumentReader reader;
    reader.Append(bytes, text);
    reader.Finish(text);
    return text;
}

bool ReadDocumentFile(const std::string& path, DocumentText& out, std::string& error) {
    std::string bytes;
    if (!ReadNamedFile(path, bytes, error)) {
        return false;
    }
    out = ReadDocumentText(bytes);
    return true;
}

namespace {

// Byte 200 for the ZWNJ group, CR LF for a line break, the number's byte for any other group
// up to 255 and nothing above.
template <class Read>
void WriteDocumentBytes(std::string& bytes, Read read) {
    read(
        [&bytes](int number) {
            if (number <= 255) {
                bytes += static_cast<char>(static_cast<unsigned char>(number));
            }
        },
        [&bytes] { bytes += static_cast<char>(kvd::core::kZwnjCode); },
        [&bytes] { bytes += kCrLf; });
}

} // namespace

// Every group that this piece of the stream completes.
void DocumentWriter::WriteRun(std::string_view run, std::string& bytes) {
    WriteDocumentBytes(bytes, [this, run](auto&&... onGroup) { reader_.Feed(run, onGroup...); });
}

void DocumentWriter::Append(std::string_view stream, std::string& bytes) {
    WriteRun(stream, bytes);
}

void DocumentWriter::Finish(std::string& bytes) {
    WriteDocumentBytes(bytes, [this](auto&&... onGroup) { reader_.Finish(onGroup...); });
    bytes += kCrLf; // the last line ends like every other, even when empty
}

std::string DocumentBytesOfStream(std::string_view stream) {
    std::string bytes;
    bytes.reserve(stream.size() / 4 + 2);
    DocumentWriter writer;
    writer.Append(stream, bytes);
    writer.Finish(bytes);
    return bytes;
}

bool WriteDocumentFile(const std::string& path, std::string_view stream, std::string& error) {
    return WriteNamedFile(path, DocumentBytesOfStream(stream), error);
}

} // namespace kvd::documents
