#include "core/code_stream.h"

#include "core/group_reader.h"

namespace kvd::core {

std::string PrepareStream(std::string_view stream) {
    std::string prepared;
    // A CR LF grows by two characters; a page's stream has one every line.
    prepared.reserve(stream.size() + stream.size() / 8);
    std::size_t copied = 0;
    std::size_t cr = stream.find('\r');
    while (cr != std::string_view::npos) {
        if (cr + 1 < stream.size() && stream[cr + 1] == '\n') {
            prepared.append(stream, copied, cr - copied);
            prepared += kLineBreakToken;
            copied = cr + 2;
            cr = stream.find('\r', copied);
        } else {
            cr = stream.find('\r', cr + 1);
        }
    }
    prepared.append(stream, copied);
    return prepared;
}

namespace groupReading {
namespace {

enum class Step { kChar, kEnd, kUnknown };

// The next prepared character at the cursor, which moves past it; kUnknown, the cursor left
// where it was, when that character depends on what has not come yet.
Step NextPrepared(Cursor& cursor, char& c) {
    if (cursor.token > 0) {
        c = kLineBreakToken[cursor.token];
        if (++cursor.token == kLineBreakToken.size()) {
            cursor.token = 0;
            cursor.at += 2;
        }
        return Step::kChar;
    }
    if (cursor.at == cursor.size) {
        return cursor.final ? Step::kEnd : Step::kUnknown;
    }
    if (cursor.stream[cursor.at] == '\r') {
        const bool lfFollows = cursor.at + 1 < cursor.size && cursor.stream[cursor.at + 1] == '\n';
        if (!lfFollows && cursor.at + 1 == cursor.size && !cursor.final) {
            return Step::kUnknown;
        }
        if (lfFollows) {
            c = kLineBreakToken[0];
            cursor.token = 1;
            return Step::kChar;
        }
    }
    c = cursor.stream[cursor.at++];
    return Step::kChar;
}

} // namespace

SteppedGroup ReadGroupStepwise(Cursor& cursor) {
    char text[kZwnjGroup.size()];
    std::size_t size = 0;
    Cursor afterFour = cursor;
    Step step = Step::kChar;
    while (size < kZwnjGroup.size() && (step = NextPrepared(cursor, text[size])) == Step::kChar) {
        if (++size == 4) {
            afterFour = cursor;
        }
    }
    const std::string_view read(text, size);
    const std::string_view group = read.substr(0, 4);
    // Four characters are a group unless they may begin "08204".
    if (step == Step::kUnknown && (size < 4 || group == kZwnjGroup.substr(0, 4))) {
        return {SteppedGroup::Kind::kUnsettled, 0};
    }
    if (read == kZwnjGroup) {
        return {SteppedGroup::Kind::kZwnj, 0};
    }
    if (size > 4) {
        cursor = afterFour;
    }
    if (group == kLineBreakToken) {
        return {SteppedGroup::Kind::kLineBreak, 0};
    }
    return {SteppedGroup::Kind::kCode, GroupNumber(group)};
}

} // namespace groupReading
} // namespace kvd::core
