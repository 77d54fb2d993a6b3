#include "settings/editor_options.h"

#include "settings/cls_ini.h"
#include "settings/lenient_number.h"
#include "settings/mod_vars.h"
#include "settings/settings_keys.h"

#include <limits>

namespace modMain {
namespace {

double StoredNumber(std::string_view text) {
    return modFunctions::RoundHalfToEven(modFunctions::ReadLenientNumber(text));
}

template <typename Integer>
bool Fits(double value) {
    return value >= static_cast<double>(std::numeric_limits<Integer>::min()) &&
           value <= static_cast<double>(std::numeric_limits<Integer>::max());
}

std::int32_t ColorFrom(std::string_view text, std::int32_t fallback) {
    const double value = StoredNumber(text);
    return Fits<std::int32_t>(value) ? static_cast<std::int32_t>(value) : fallback;
}

// An index outside the table, including one that does not fit a 16-bit integer, gives the
// default index.
std::int16_t IndexFrom(std::string_view text, std::size_t tableSize, std::int16_t fallback) {
    const double value = StoredNumber(text);
    if (value < 0.0 || value > static_cast<double>(tableSize - 1)) {
        return fallback;
    }
    return static_cast<std::int16_t>(value);
}

} // namespace

EditorOptions EditorOptionsFromTexts(std::string_view textColor, std::string_view backgroundColor,
                                     std::string_view fontName, std::string_view fontSize) {
    using namespace modSettings;
    EditorOptions options;
    options.textColor = ColorFrom(textColor, kDefaultTextColor);
    options.backgroundColor = ColorFrom(backgroundColor, kDefaultBackgroundColor);
    options.fontNameIndex = IndexFrom(fontName, kFontFamilies.size(), kDefaultFontNameIndex);
    options.fontSizeIndex = IndexFrom(fontSize, kFontSizes.size(), kDefaultFontSizeIndex);
    options.fontSize = std::string(kFontSizes[static_cast<std::size_t>(options.fontSizeIndex)]);
    options.fontName = std::string(kFontFamilies[static_cast<std::size_t>(options.fontNameIndex)]);
    return options;
}

EditorOptions ReadEditorOptions(const clsINI& ini) {
    using namespace modSettings;
    const std::string section(kSectionOptions);
    const std::string textColor =
        ini.GetValue(section, std::string(kKeyTextColor), std::string(kDefaultTextColorText));
    const std::string backgroundColor = ini.GetValue(section, std::string(kKeyBackgroundColor),
                                                     std::string(kDefaultBackgroundColorText));
    const std::string fontName =
        ini.GetValue(section, std::string(kKeyFontName), std::string(kDefaultFontNameText));
    const std::string fontSize =
        ini.GetValue(section, std::string(kKeyFontSize), std::string(kDefaultFontSizeText));
    return EditorOptionsFromTexts(textColor, backgroundColor, fontName, fontSize);
}

void ApplyEditorOptions(const EditorOptions& options) {
    modVars::gTextColor = options.textColor;
    modVars::gBackgroundColor = options.backgroundColor;
    modVars::gFontNameIndex = options.fontNameIndex;
    modVars::gFontSizeIndex = options.fontSizeIndex;
    modVars::gFontSize = options.fontSize;
    modVars::gFontName = options.fontName;
}

void LoadEditorOptions() {
    ApplyEditorOptions(ReadEditorOptions(modVars::gINI));
}

} // namespace modMain
