#pragma once
// A code stream fed in pieces of any size, handed on in runs of whole groups. Each run is
// already prepared (CR LF became "<en>", a CR LF split between pieces included) and starts at a
// group boundary, so reading every run from its start with NextGroup gives exactly the groups
// of the whole stream read at once. Held back between pieces: at most five characters.

#include <string>
#include <string_view>

namespace modDocuments {

class StreamChunker {
public:
    // Appends to run the prepared text of the groups that are complete so far.
    void Append(std::string_view piece, std::string& run);
    // Appends the rest, the last (possibly short) group included, and starts over.
    void Finish(std::string& run);

private:
    std::string tail_; // prepared text after the last complete group
    bool pendingCr_ = false;
};

} // namespace modDocuments
