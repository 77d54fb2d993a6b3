/*
 * Scans a document once for the bytes the page cannot hold, keeping their count and the value and
 * line of the first, then words that result as a notice for the user.
 */
#include "documents/document_file_unkept_bytes.h"

#include "documents/document_file.h"

#include <array>
#include <cstdio>

namespace kvd::documents {

UnkeptBytes FindUnkeptBytes(std::string_view document) {
    // Built on the first call and reused, so the scan costs one lookup a byte.
    static const std::array<bool, 256> unkept = [] {
        std::array<bool, 256> table{};
        for (unsigned byte = 0; byte < 256; ++byte) {
            table[byte] = !PageHoldsByte(static_cast<unsigned char>(byte));
        }
        return table;
    }();
    UnkeptBytes found;
    std::size_t line = 1;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const auto byte = static_cast<unsigned char>(document[i]);
        if (byte == '\r') {
            ++line;
            if (i + 1 < document.size() && document[i + 1] == '\n') {
                ++i;
            }
        } else if (unkept[byte]) {
            if (found.count == 0) {
                found.first = byte;
                found.firstLine = line;
            }
            ++found.count;
        }
    }
    return found;
}

std::string UnkeptBytesNotice(const UnkeptBytes& unkept) {
    if (unkept.count == 0) {
        return {};
    }
    char first[8];
    std::snprintf(first, sizeof first, "0x%02X", unsigned{unkept.first});
    return (unkept.count == 1 ? std::string("1 byte") : std::to_string(unkept.count) + " bytes") +
           " of this document cannot be kept (the first: " + first + " at line " +
           std::to_string(unkept.firstLine) + "); Save writes the text as shown";
}

} // namespace kvd::documents
