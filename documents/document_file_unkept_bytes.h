#pragma once
// The bytes of a document that the editor page cannot hold, so that Open can say so: a NUL and
// the bytes 210-255 have no character in the page, and the next Save leaves them out.

#include <cstddef>
#include <string>
#include <string_view>

namespace kvd::documents {

struct UnkeptBytes {
    std::size_t count = 0;
    unsigned char first = 0;   // the first of them in the file
    std::size_t firstLine = 0; // its line, from 1, as Open reads lines (CR LF or a lone CR)
};

UnkeptBytes FindUnkeptBytes(std::string_view document);

// "2 bytes of this document cannot be kept (the first: 0x00 at line 3); Save writes the text
// as shown", or empty when every byte is kept.
std::string UnkeptBytesNotice(const UnkeptBytes& unkept);

} // namespace kvd::documents
