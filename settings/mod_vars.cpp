#include "settings/mod_vars.h"

#include "settings/settings_keys.h"

namespace modVars {

std::string gAppPath;
std::string gTempFile;
std::string gFileName;
std::string gConverted;

// The defaults until the settings are loaded, so that a page built earlier still looks right.
std::string gFontName{kvd::settings::kFontFamilies[kvd::settings::kDefaultFontNameIndex]};
std::string gFontSize{kvd::settings::kFontSizes[kvd::settings::kDefaultFontSizeIndex]};
std::int32_t gTextColor = kvd::settings::kDefaultTextColor;
std::int32_t gBackgroundColor = kvd::settings::kDefaultBackgroundColor;
std::int16_t gFontNameIndex = kvd::settings::kDefaultFontNameIndex;
std::int16_t gFontSizeIndex = kvd::settings::kDefaultFontSizeIndex;

clsINI gINI;

} // namespace modVars
