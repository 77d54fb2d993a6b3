#pragma once
// The editor appearance kept in the [Options] section: text and background colour, and the
// indexes into the font-family and font-size tables.

#include <cstdint>
#include <string>
#include <string_view>

class clsINI;

namespace kvd::settings {

struct EditorOptions {
    std::int32_t textColor = 0;
    std::int32_t backgroundColor = 0;
    std::int16_t fontNameIndex = 0;
    std::int16_t fontSizeIndex = 0;
    std::string fontName; // entry of the font-family table for fontNameIndex
    std::string fontSize; // entry of the font-size table for fontSizeIndex

    bool operator==(const EditorOptions&) const = default;
};

// The options of the two indexes and colours, with the table entries the indexes name; an index
// outside its table gives the default index.
EditorOptions EditorOptionsFrom(std::int32_t textColor, std::int32_t backgroundColor,
                                std::int16_t fontNameIndex, std::int16_t fontSizeIndex);

// The options from the four stored texts as the settings file returned them. Each is read as a
// lenient decimal number rounded half to even. A colour that does not fit a signed 32-bit
// integer gives its default; a font index outside its table gives the default index.
EditorOptions EditorOptionsFromTexts(std::string_view textColor, std::string_view backgroundColor,
                                     std::string_view fontName, std::string_view fontSize);

// The options as stored in ini, each missing key taking its default.
EditorOptions ReadEditorOptions(const clsINI& ini);

// Writes the four [Options] keys of the options to ini.
void WriteEditorOptions(clsINI& ini, const EditorOptions& options);

// Sets the editor appearance globals of modVars from the options.
void ApplyEditorOptions(const EditorOptions& options);

// Run once at start-up, after the settings file name is set: loads the editor appearance
// globals from modVars::gINI.
} // namespace kvd::settings

namespace modMain {

void LoadEditorOptions();

} // namespace modMain
