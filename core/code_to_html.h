#pragma once
// The HTML text with which one editor code is placed into the editor page.

#include <cstdint>
#include <string>

namespace modEditor {

// ASCII as itself except "<", ">" and "&" as "&#0060;", "&#0062;", "&#0038;"; code 200 as
// "&#8204;"; other codes 128-209 as "&#NNNN;" of their code point; anything else as "".
std::string CodeToHtml(std::int16_t code);

} // namespace modEditor

namespace kvd::core {

// The same, appended to out (for building the text of a whole document).
void AppendCodeToHtml(std::string& out, std::int16_t code);

} // namespace kvd::core
