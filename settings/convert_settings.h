#pragma once
// The [Convert] settings: the font face and size of the Convert window's text and whether it
// previews glyph text in presentation forms.

#include <string>

class clsINI;

namespace kvd::settings {

struct ConvertSettings {
    std::string fontName; // a font family, empty when none was chosen
    std::string fontSize; // two-digit list text, "04" to "40"; empty when none was chosen
    bool preview = false;
};

// The settings as stored; only "YES", in capitals, turns the preview on.
ConvertSettings ReadConvertSettings(const clsINI& ini);

void WriteConvertFontName(clsINI& ini, const std::string& fontName);
void WriteConvertFontSize(clsINI& ini, const std::string& fontSize);
void WriteConvertPreview(clsINI& ini, bool preview);

} // namespace kvd::settings
