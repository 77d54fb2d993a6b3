#pragma once
// The settings file of the program: its name, every section and key, and the defaults passed
// when they are read.

#include <array>
#include <cstdint>
#include <string_view>

namespace kvd::settings {

inline constexpr std::string_view kIniFileName = "Kelvane Persian VGF Editor.ini";

inline constexpr std::string_view kSectionOptions = "Options";
inline constexpr std::string_view kSectionView = "View";
inline constexpr std::string_view kSectionSettings = "Settings";
inline constexpr std::string_view kSectionConvert = "Convert";

// [Options]: the editor appearance, written by the Options dialog.
inline constexpr std::string_view kKeyTextColor = "TextColor";
inline constexpr std::string_view kKeyBackgroundColor = "BackgroundColor";
inline constexpr std::string_view kKeyFontName = "FontName"; // index into kFontFamilies
inline constexpr std::string_view kKeyFontSize = "FontSize"; // index into kFontSizes

inline constexpr std::int32_t kDefaultTextColor = 0;              // black
inline constexpr std::int32_t kDefaultBackgroundColor = 16777215; // white
inline constexpr std::int16_t kDefaultFontNameIndex = 0;
inline constexpr std::int16_t kDefaultFontSizeIndex = 2;

// [View] StatusBar: "YES" shows the status bar, anything else hides it.
inline constexpr std::string_view kKeyStatusBar = "StatusBar";
inline constexpr std::string_view kStatusBarShown = "YES";
inline constexpr std::string_view kStatusBarHidden = "NO";
inline constexpr std::string_view kDefaultStatusBar = kStatusBarShown;

// Whether a [View] StatusBar value as GetValue returned it shows the status bar: only "YES",
// in capitals, does.
constexpr bool IsStatusBarShown(std::string_view stored) {
    return stored == kStatusBarShown;
}

// [View] Language: "en" or "fa" chooses the interface language; missing, or any other value,
// leaves the choice to the system's locale.
inline constexpr std::string_view kKeyLanguage = "Language";
inline constexpr std::string_view kLanguageEnglish = "en";
inline constexpr std::string_view kLanguagePersian = "fa";
inline constexpr std::string_view kDefaultLanguage = "";

// [Settings] Directory: the folder of the file last chosen in Open, Save As or HTML export.
// Its default is the program folder, known only at run time.
inline constexpr std::string_view kKeyDirectory = "Directory";

// [Convert]: the Convert window's font face and size (two-digit list text, "04" to "40").
inline constexpr std::string_view kKeyConvertFontName = "FontName";
inline constexpr std::string_view kKeyConvertFontSize = "FontSize";
inline constexpr std::string_view kDefaultConvertFontName = "";
inline constexpr std::string_view kDefaultConvertFontSize = "";
// [Convert] Preview: "YES" shows glyph text in Unicode presentation forms, anything else as
// the characters of its bytes.
inline constexpr std::string_view kKeyConvertPreview = "Preview";
inline constexpr std::string_view kConvertPreviewOn = "YES";
inline constexpr std::string_view kConvertPreviewOff = "NO";
inline constexpr std::string_view kDefaultConvertPreview = kConvertPreviewOff;

// CSS font-family lists of the editor page; a stored FontName is an index into this table.
inline constexpr std::array<std::string_view, 6> kFontFamilies = {
    "nesf, tahoma, arial", "nesf, arial, tahoma", "tahoma, nesf, arial",
    "tahoma, arial, nesf", "arial, nesf, tahoma", "arial, tahoma, nesf",
};

// CSS font sizes of the editor page; a stored FontSize is an index into this table. The last
// step is 15, not 16.
inline constexpr std::array<std::string_view, 5> kFontSizes = {
    "8 px", "10 px", "12 px", "14 px", "15 px",
};

} // namespace kvd::settings
