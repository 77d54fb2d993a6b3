#include "settings/mod_vars.h"

#include "settings/settings_keys.h"

namespace modVars {

std::string gAppPath;
std::string gTempFile;
std::string gFileName;
std::string gConverted;

// The defaults until the settings are loaded, so that a page built earlier still looks right.
std::string gFontName{modSettings::kFontFamilies[modSettings::kDefaultFontNameIndex]};
std::string gFontSize{modSettings::kFontSizes[modSettings::kDefaultFontSizeIndex]};
std::int32_t gTextColor = modSettings::kDefaultTextColor;
std::int32_t gBackgroundColor = modSettings::kDefaultBackgroundColor;
std::int16_t gFontNameIndex = modSettings::kDefaultFontNameIndex;
std::int16_t gFontSizeIndex = modSettings::kDefaultFontSizeIndex;

clsINI gINI;

} // namespace modVars
