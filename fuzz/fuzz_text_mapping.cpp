// The text mapping on arbitrary bytes: the stream is well formed, and the mapping in pieces
// gives the same stream and the same account of what was left out.

#include "core/text_mapping.h"
#include "fuzz_support.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const kvd::core::TextMapping whole = kvd::core::TextToStream(text);
    FUZZ_CHECK(fuzz::IsPageStream(whole.stream));
    FUZZ_CHECK(whole.unmapped.count <= size);
    FUZZ_CHECK((whole.unmapped.count == 0) == (whole.unmapped.line == 0));

    kvd::core::StreamBuilder builder;
    std::string stream;
    fuzz::InPieces(text, size, [&](std::string_view piece) { builder.Append(piece, stream); });
    builder.Finish(stream);
    FUZZ_CHECK(stream == whole.stream);
    FUZZ_CHECK(builder.Unmapped().count == whole.unmapped.count);
    FUZZ_CHECK(builder.Unmapped().line == whole.unmapped.line);
    FUZZ_CHECK(builder.Unmapped().column == whole.unmapped.column);
    FUZZ_CHECK(builder.Unmapped().codePoint == whole.unmapped.codePoint);
    return 0;
}
