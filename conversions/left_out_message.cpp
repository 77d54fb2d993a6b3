/*
 * Builds one-line messages from a count and the place of the first case, with singular or plural
 * wording to match. Neither message function tests for a count of zero, so the caller decides
 * whether there is anything to tell.
 */
#include "conversions/left_out_message.h"

#include <cstdio>

namespace kvd::conversions {
namespace {

std::string CodePointName(char32_t codePoint) {
    // Room for "U+", the eight hex digits a 32-bit value can need and the terminator. Four digits
    // are the minimum: 0x41 gives "U+0041", 0x1F600 gives "U+1F600".
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
    return text;
}

} // namespace

std::string LeftOutMessage(const kvd::core::UnmappedChars& leftOut, bool refused,
                           LeftOutKind kind) {
    std::string message = std::to_string(leftOut.count);
    message += leftOut.count == 1 ? " character" : " characters";
    message +=
        kind == LeftOutKind::kOutsideCodeSet ? " outside the code set" : " without a VGF glyph";
    message += refused ? "" : " left out";
    message += ", the first at line " + std::to_string(leftOut.line) + ", column " +
               std::to_string(leftOut.column) + " (" + CodePointName(leftOut.codePoint) + ")";
    // With refused set, " left out" gives way to this ending, since no output was written.
    if (refused) {
        message += "; nothing written (--strict)";
    }
    return message;
}

std::string UncertainLinesMessage(const kvd::documents::UncertainLines& uncertain) {
    const std::string line = std::to_string(uncertain.firstLine);
    return (uncertain.count == 1
                ? "line " + line + " may have come back in another order: its"
                : std::to_string(uncertain.count) +
                      " lines may have come back in another order, the first at line " + line +
                      ": their") +
           " Latin words, numbers or punctuation could not be put back with certainty";
}

} // namespace kvd::conversions
