#pragma once
// The program-wide state: where the program lives, the current document, the last conversion
// and the editor appearance that every page build uses.

#include "settings/cls_ini.h"

#include <cstdint>
#include <string>

namespace modVars {

extern std::string gAppPath;   // program folder, ending in the path separator
extern std::string gTempFile;  // the temporary editor page
extern std::string gFileName;  // the current document, empty when untitled
extern std::string gConverted; // text of the last conversion

extern std::string gFontName;         // CSS font-family list of the editor page
extern std::string gFontSize;         // CSS font size of the editor page
extern std::int32_t gTextColor;       // RGB, red in the lowest byte
extern std::int32_t gBackgroundColor; // RGB, red in the lowest byte
extern std::int16_t gFontNameIndex;
extern std::int16_t gFontSizeIndex;

extern clsINI gINI; // every setting goes through this one object

} // namespace modVars
