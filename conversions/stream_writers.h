#pragma once
// The output side of a conversion: a code stream, fed in pieces of any size (split anywhere),
// becomes the bytes of one output format, exactly as the editor's command for it writes them.

#include "conversions/formats.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kvd::conversions {

class StreamWriter {
public:
    virtual ~StreamWriter() = default;
    // Appends to bytes the output of what this piece of the stream completes.
    virtual void Append(std::string_view stream, std::string& bytes) = 0;
    // Appends the rest; call once, after the last piece.
    virtual void Finish(std::string& bytes) = 0;
    // A writer that holds a whole line (glyph text is in visual order) hands a long line's
    // output out early through drain, which takes it and clears it.
    using Drain = std::function<void(std::string& bytes)>;
    virtual void SetDrain(Drain) {}
};

std::unique_ptr<StreamWriter> MakeStreamWriter(OutputFormat format);

} // namespace kvd::conversions
