/*
 * Moves the Convert window's settings between a ConvertSettings and string values in a clsINI.
 * Read and Write fix the section for every access, so the public functions choose just the key and
 * the default.
 */
#include "settings/convert_settings.h"

#include "settings/cls_ini.h"
#include "settings/settings_keys.h"

#include <string_view>

namespace kvd::settings {
namespace {

std::string Read(const clsINI& ini, std::string_view key, std::string_view defaultValue) {
    return ini.GetValue(std::string(kSectionConvert), std::string(key), std::string(defaultValue));
}

// WriteValue's result is not passed on, so callers cannot tell a refused value, such as a font
// name holding a line end, from a stored one.
void Write(clsINI& ini, std::string_view key, std::string_view value) {
    ini.WriteValue(std::string(kSectionConvert), std::string(key), std::string(value));
}

} // namespace

ConvertSettings ReadConvertSettings(const clsINI& ini) {
    ConvertSettings settings;
    settings.fontName = Read(ini, kKeyConvertFontName, kDefaultConvertFontName);
    settings.fontSize = Read(ini, kKeyConvertFontSize, kDefaultConvertFontSize);
    // GetValue has already trimmed outer spaces, so " YES " still counts as on.
    settings.preview = Read(ini, kKeyConvertPreview, kDefaultConvertPreview) == kConvertPreviewOn;
    return settings;
}

void WriteConvertFontName(clsINI& ini, const std::string& fontName) {
    Write(ini, kKeyConvertFontName, fontName);
}

void WriteConvertFontSize(clsINI& ini, const std::string& fontSize) {
    Write(ini, kKeyConvertFontSize, fontSize);
}

void WriteConvertPreview(clsINI& ini, bool preview) {
    Write(ini, kKeyConvertPreview, preview ? kConvertPreviewOn : kConvertPreviewOff);
}

} // namespace kvd::settings
