/*
 * Carries the editor's colours and font choice between decimal text in the settings file, an
 * EditorOptions and the modVars globals. Loading passes from ReadEditorOptions through
 * EditorOptionsFromTexts to EditorOptionsFrom, and ApplyEditorOptions then copies the result to
 * the globals. Indexes are checked twice on the way: first that the number fits 16 bits, then that
 * it lies inside its table.
 */
#include "settings/editor_options.h"

#include "settings/cls_ini.h"
#include "settings/lenient_number.h"
#include "settings/mod_vars.h"
#include "settings/settings_keys.h"

#include <limits>

namespace kvd::settings {
namespace {

// Rounding comes before the range checks, and a half goes to the even neighbour: 2.5 gives 2 and
// 3.5 gives 4.
double StoredNumber(std::string_view text) {
    return kvd::settings::RoundHalfToEven(kvd::settings::ReadLenientNumber(text));
}

template <typename Integer>
bool Fits(double value) {
    // Tested before the cast because converting a double outside the integer's range is undefined.
    // A NaN fails both comparisons and so counts as not fitting.
    return value >= static_cast<double>(std::numeric_limits<Integer>::min()) &&
           value <= static_cast<double>(std::numeric_limits<Integer>::max());
}

// A colour too large is replaced, not wrapped: 3000000000 is above 2147483647 and gives the
// fallback.
std::int32_t ColorFrom(std::string_view text, std::int32_t fallback) {
    const double value = StoredNumber(text);
    return Fits<std::int32_t>(value) ? static_cast<std::int32_t>(value) : fallback;
}

// A stored index that does not fit a 16-bit integer gives the default index.
std::int16_t IndexFrom(double stored, std::int16_t fallback) {
    return Fits<std::int16_t>(stored) ? static_cast<std::int16_t>(stored) : fallback;
}

// An index outside the table gives the default index.
std::int16_t IndexFrom(std::int16_t index, std::size_t tableSize, std::int16_t fallback) {
    // An index equal to tableSize is already outside. The fallback is returned unchecked and later
    // subscripts the table, so each default must be a valid index.
    return index < 0 || static_cast<std::size_t>(index) >= tableSize ? fallback : index;
}

} // namespace

EditorOptions EditorOptionsFrom(std::int32_t textColor, std::int32_t backgroundColor,
                                std::int16_t fontNameIndex, std::int16_t fontSizeIndex) {
    using namespace kvd::settings;
    EditorOptions options;
    options.textColor = textColor;
    options.backgroundColor = backgroundColor;
    options.fontNameIndex = IndexFrom(fontNameIndex, kFontFamilies.size(), kDefaultFontNameIndex);
    options.fontSizeIndex = IndexFrom(fontSizeIndex, kFontSizes.size(), kDefaultFontSizeIndex);
    // The lookups use the indexes stored in options, already checked above, and not the raw
    // arguments, which may lie outside the tables.
    options.fontSize = std::string(kFontSizes[static_cast<std::size_t>(options.fontSizeIndex)]);
    options.fontName = std::string(kFontFamilies[static_cast<std::size_t>(options.fontNameIndex)]);
    return options;
}

EditorOptions EditorOptionsFromTexts(std::string_view textColor, std::string_view backgroundColor,
                                     std::string_view fontName, std::string_view fontSize) {
    using namespace kvd::settings;
    return EditorOptionsFrom(ColorFrom(textColor, kDefaultTextColor),
                             ColorFrom(backgroundColor, kDefaultBackgroundColor),
                             IndexFrom(StoredNumber(fontName), kDefaultFontNameIndex),
                             IndexFrom(StoredNumber(fontSize), kDefaultFontSizeIndex));
}

EditorOptions ReadEditorOptions(const clsINI& ini) {
    using namespace kvd::settings;
    const std::string section(kSectionOptions);
    // The default travels as text, so a missing key is parsed and checked in the same way as a
    // stored number.
    const auto read = [&](std::string_view key, auto fallback) {
        return ini.GetValue(section, std::string(key), std::to_string(fallback));
    };
    return EditorOptionsFromTexts(
        read(kKeyTextColor, kDefaultTextColor), read(kKeyBackgroundColor, kDefaultBackgroundColor),
        read(kKeyFontName, kDefaultFontNameIndex), read(kKeyFontSize, kDefaultFontSizeIndex));
}

// The font keys receive the indexes; the family name and size text are not stored, since reading
// looks them up again from the tables.
void WriteEditorOptions(clsINI& ini, const EditorOptions& options) {
    using namespace kvd::settings;
    const std::string section(kSectionOptions);
    const auto write = [&](std::string_view key, auto value) {
        ini.WriteValue(section, std::string(key), std::to_string(value));
    };
    write(kKeyTextColor, options.textColor);
    write(kKeyBackgroundColor, options.backgroundColor);
    write(kKeyFontName, options.fontNameIndex);
    write(kKeyFontSize, options.fontSizeIndex);
}

// Copies without checking, so the options should come from EditorOptionsFrom, which keeps names
// and indexes in step.
void ApplyEditorOptions(const EditorOptions& options) {
    modVars::gTextColor = options.textColor;
    modVars::gBackgroundColor = options.backgroundColor;
    modVars::gFontNameIndex = options.fontNameIndex;
    modVars::gFontSizeIndex = options.fontSizeIndex;
    modVars::gFontSize = options.fontSize;
    modVars::gFontName = options.fontName;
}

} // namespace kvd::settings

namespace modMain {

void LoadEditorOptions() {
    kvd::settings::ApplyEditorOptions(kvd::settings::ReadEditorOptions(modVars::gINI));
}

} // namespace modMain
