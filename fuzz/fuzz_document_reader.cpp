// The document reader on arbitrary file contents, whole and in pieces, and the document
// writer on the stream it gives.

#include "documents/document_file.h"
#include "fuzz_support.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);
    const modDocuments::DocumentText whole = modDocuments::ReadDocumentText(bytes);
    FUZZ_CHECK(fuzz::IsPageStream(whole.stream));
    // The page text carries no markup of the document's own.
    FUZZ_CHECK(whole.html.find_first_of("<>") == std::string::npos);

    modDocuments::DocumentReader reader;
    modDocuments::DocumentText pieces;
    fuzz::InPieces(bytes, size, [&](std::string_view piece) { reader.Append(piece, pieces); });
    reader.Finish(pieces);
    FUZZ_CHECK(pieces.html == whole.html);
    FUZZ_CHECK(pieces.stream == whole.stream);

    const std::string saved = modDocuments::DocumentBytesOfStream(whole.stream);
    FUZZ_CHECK(saved.size() >= 2 && saved.ends_with("\r\n"));
    modDocuments::DocumentWriter writer;
    std::string written;
    fuzz::InPieces(whole.stream, size + 1,
                   [&](std::string_view piece) { writer.Append(piece, written); });
    writer.Finish(written);
    FUZZ_CHECK(written == saved);

    // After one save, saving and opening again changes nothing.
    const std::string reopened = modDocuments::ReadDocumentText(saved).stream;
    FUZZ_CHECK(
        modDocuments::ReadDocumentText(modDocuments::DocumentBytesOfStream(reopened)).stream ==
        reopened);
    return 0;
}
