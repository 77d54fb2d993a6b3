#pragma once
// The document file: one byte per editor code, byte 200 the zero-width non-joiner, CR LF
// after every line as written. Read, a line ends at CR LF or a lone CR, a lone LF stays in its
// line, and all line ends at the very end of the file are dropped. No limit on the length of a
// line or of the file; everything runs in time linear in its input.

#include "core/group_reader.h"
#include "documents/line_splitter.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kvd::documents {

// What reading a document gives: the HTML text the editor page is built around (CodeToHtml of
// every code, a single CR at each line end kept), and the code stream that page reports for it
// (the page's own form: CR LF between lines, "08204" for byte 200, a lone LF a line break too
// unless the HTML text has it right after a line end's CR, which the page's parser joins with
// it into one; bytes the page cannot hold (0, 210-255) left out, 201-209 as the digits 179-187).
struct DocumentText {
    std::string html;
    std::string stream;
};

// Whether the page holds a document byte as a character: every byte but a NUL and 210-255.
// (CR and a lone LF are line ends.)
bool PageHoldsByte(unsigned char byte);

// Reads a document given in pieces of any size. Line ends are held back (as a count) until
// more line content follows, so the trailing ones are dropped at the end; memory beyond the
// output is constant.
class DocumentReader {
public:
    // withHtml false: only the stream is made (DocumentText::html stays empty), for callers
    // that never show the page.
    explicit DocumentReader(bool withHtml = true) : withHtml_(withHtml) {}

    // Called with out when many held line ends come out at once (a long run of empty lines),
    // every kSpillLineEnds of them, so that a caller streaming the output keeps its memory
    // bounded: the caller takes what out holds and clears it.
    using Spill = std::function<void(DocumentText& out)>;
    static constexpr std::size_t kSpillLineEnds = std::size_t{1} << 16;
    void SetSpill(Spill spill) { spill_ = std::move(spill); }

    void Append(std::string_view bytes, DocumentText& out);
    // Drops the line ends still held back and starts over.
    void Finish(DocumentText& out);

private:
    LineSplitter lines_;
    std::size_t heldLineEnds_ = 0;
    bool lineEndLast_ = false; // the HTML text ends with a line end's CR
    bool withHtml_ = true;
    Spill spill_;
};

// The whole document at once.
DocumentText ReadDocumentText(std::string_view bytes);

// Reads the file at path. On failure returns false; error names the file and the reason.
bool ReadDocumentFile(const std::string& path, DocumentText& out, std::string& error);

// Turns a code stream fed in pieces into document bytes (Save): one byte per group, byte 200
// for the ZWNJ group, CR LF for each line break, nothing for a group numbered above 255, and
// CR LF after the last line when finished.
class DocumentWriter {
public:
    void Append(std::string_view stream, std::string& bytes);
    void Finish(std::string& bytes);

private:
    void WriteRun(std::string_view run, std::string& bytes);

    kvd::core::GroupReader reader_;
};

// The bytes of the whole stream: an empty stream gives CR LF.
std::string DocumentBytesOfStream(std::string_view stream);

// Writes the stream as the document at path, atomically: a failed write leaves an existing
// file as it was. On failure returns false; error names the file and the reason.
bool WriteDocumentFile(const std::string& path, std::string_view stream, std::string& error);

} // namespace kvd::documents
