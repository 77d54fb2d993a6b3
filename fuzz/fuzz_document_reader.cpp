// The document reader on arbitrary file contents, whole and in pieces, and the document
// writer on the stream it gives.

#include "documents/document_file.h"
#include "fuzz_support.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);
    const kvd::documents::DocumentText whole = kvd::documents::ReadDocumentText(bytes);
    FUZZ_CHECK(fuzz::IsPageStream(whole.stream));
    // The page text carries no markup of the document's own.
    FUZZ_CHECK(whole.html.find_first_of("<>") == std::string::npos);

    kvd::documents::DocumentReader reader;
    kvd::documents::DocumentText pieces;
    fuzz::InPieces(bytes, size, [&](std::string_view piece) { reader.Append(piece, pieces); });
    reader.Finish(pieces);
    FUZZ_CHECK(pieces.html == whole.html);
    FUZZ_CHECK(pieces.stream == whole.stream);

    const std::string saved = kvd::documents::DocumentBytesOfStream(whole.stream);
    FUZZ_CHECK(saved.size() >= 2 && saved.ends_with("\r\n"));
    kvd::documents::DocumentWriter writer;
    std::string written;
    fuzz::InPieces(whole.stream, size + 1,
                   [&](std::string_view piece) { writer.Append(piece, written); });
    writer.Finish(written);
    FUZZ_CHECK(written == saved);

    // After one save, saving and opening again changes nothing.
    const std::string reopened = kvd::documents::ReadDocumentText(saved).stream;
    FUZZ_CHECK(
        kvd::documents::ReadDocumentText(kvd::documents::DocumentBytesOfStream(reopened)).stream ==
        reopened);
    return 0;
}
