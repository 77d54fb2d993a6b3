#pragma once
// The editor page's packed form of its code stream, which it hands over in place of the stream
// (a fifth of the bytes): one byte a group, 13 a line break, 200 the zero-width non-joiner.

#include <string>
#include <string_view>

namespace kvd::core {

std::string UnpackedStream(std::string_view packed);

// The document bytes of the packed form, the same as those of its code stream without
// spelling the stream out (four times the bytes) and reading it back: each byte its code,
// CR LF for a line break, and CR LF after the last line.
std::string DocumentBytesOfPacked(std::string_view packed);

} // namespace kvd::core
