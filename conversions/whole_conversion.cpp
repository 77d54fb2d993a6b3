/*
 * Runs one converter over the whole input, Append and then Finish into the same bytes, and reads
 * the tallies last, since Finish can still add to them.
 */
#include "conversions/whole_conversion.h"

#include "conversions/converter.h"

namespace kvd::conversions {

Conversion ConvertBytes(std::string_view input, InputFormat from, OutputFormat to) {
    const auto converter = MakeConverter(from, to);
    Conversion conversion;
    converter->Append(input, conversion.bytes);
    converter->Finish(conversion.bytes);
    conversion.unmapped = converter->Unmapped();
    conversion.withoutGlyph = converter->WithoutGlyph();
    conversion.uncertain = converter->UncertainOrder();
    return conversion;
}

} // namespace kvd::conversions
