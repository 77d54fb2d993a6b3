// Shaped Unicode on arbitrary bytes: read back whole and in pieces, and the export of the bytes
// taken as a code stream.

#include "documents/shaped_export.h"
#include "documents/shaped_import.h"
#include "fuzz_support.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);

    kvd::core::UnmappedChars whole;
    kvd::documents::UncertainLines uncertain;
    const std::string stream = kvd::documents::ShapedTextToStream(bytes, &whole, &uncertain);
    FUZZ_CHECK(fuzz::IsPageStream(stream));
    FUZZ_CHECK(whole.count <= size);
    FUZZ_CHECK(uncertain.count <= size && uncertain.firstLine <= size + 1);
    FUZZ_CHECK((uncertain.count == 0) == (uncertain.firstLine == 0));
    kvd::documents::ShapedTextImporter importer;
    std::string pieces;
    fuzz::InPieces(bytes, size, [&](std::string_view piece) { importer.Append(piece, pieces); });
    importer.Finish(pieces);
    FUZZ_CHECK(pieces == stream);
    FUZZ_CHECK(importer.Unmapped().count == whole.count);
    FUZZ_CHECK(importer.UncertainOrder().count == uncertain.count &&
               importer.UncertainOrder().firstLine == uncertain.firstLine);

    // The export of any stream ends with its CR LF and reads back without loss.
    const std::string shaped = kvd::documents::ShapedExportBytes(bytes);
    FUZZ_CHECK(shaped.size() >= 2 && shaped.ends_with("\r\n"));
    kvd::core::UnmappedChars leftOut;
    kvd::documents::ShapedTextToStream(shaped, &leftOut);
    FUZZ_CHECK(leftOut.count == 0);
    return 0;
}
