// kvd-convert's conversions on arbitrary input in every pair of formats: reading in pieces
// gives the bytes of the whole input read at once, and the reference resolver agrees with
// itself in pieces.

#include "cli/kvd_convert.h"
#include "cli/reference_resolver.h"
#include "cli/stream_sources.h"
#include "cli/stream_writers.h"
#include "fuzz_support.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const auto from = static_cast<modBatch::InputFormat>(data[0] % 4);
    const auto to = static_cast<modBatch::OutputFormat>(data[0] / 4 % 7);
    const std::string_view input = fuzz::AsText(data + 1, size - 1);

    const modBatch::Conversion whole = modBatch::ConvertBytes(input, from, to);

    const auto source = modBatch::MakeStreamSource(from);
    const auto writer = modBatch::MakeStreamWriter(to);
    std::string bytes;
    std::string stream;
    fuzz::InPieces(input, size, [&](std::string_view piece) {
        stream.clear();
        source->Append(piece, stream);
        writer->Append(stream, bytes);
    });
    stream.clear();
    source->Finish(stream);
    writer->Append(stream, bytes);
    writer->Finish(bytes);
    FUZZ_CHECK(bytes == whole.bytes);
    FUZZ_CHECK(source->Unmapped().count == whole.unmapped.count);
    FUZZ_CHECK(source->Unmapped().line == whole.unmapped.line);
    FUZZ_CHECK(source->Unmapped().column == whole.unmapped.column);

    if (from == modBatch::InputFormat::Utf8Number) {
        modBatch::ReferenceResolver resolver;
        std::string resolved;
        fuzz::InPieces(input, size + 3,
                       [&](std::string_view piece) { resolver.Append(piece, resolved); });
        resolver.Finish(resolved);
        FUZZ_CHECK(resolved == modBatch::ResolveReferences(input));
    }
    return 0;
}
