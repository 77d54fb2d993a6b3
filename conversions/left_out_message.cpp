#include "conversions/left_out_message.h"

#include <cstdio>

namespace kvd::conversions {
namespace {

std::string CodePointName(char32_t codePoint) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
    return text;
}

} // namespace

std::string LeftOutMessage(const kvd::core::UnmappedChars& unmapped, bool refused) {
    std::string message = std::to_string(unmapped.count);
    message += unmapped.count == 1 ? " character" : " characters";
    message += " outside the code set";
    message += refused ? "" : " left out";
    message += ", the first at line " + std::to_string(unmapped.line) + ", column " +
               std::to_string(unmapped.column) + " (" + CodePointName(unmapped.codePoint) + ")";
    if (refused) {
        message += "; nothing written (--strict)";
    }
    return message;
}

} // namespace kvd::conversions
