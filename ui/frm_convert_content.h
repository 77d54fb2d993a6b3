#pragma once
// What the Convert window shows and copies, apart from the window itself.

#include <QMimeData>
#include <QString>
#include <QStringList>

#include <memory>
#include <string_view>

namespace modConvertWindow {

// The clipboard format that carries the glyph text's bytes themselves, so a program that
// draws them in the same VGF font gets every font position unchanged.
inline constexpr char kGlyphBytesMimeType[] = "text/plain;charset=windows-1252";

// The screen's font names as the font list shows them: empty names left out, sorted without
// regard to case (names differing only in case keep a fixed order).
QStringList SortedFontNames(QStringList families);

// "04", "06", ... "40": every even size from 4 to 40 with two digits.
QStringList FontSizeTexts();

// The result as the text box shows it: each byte as its Windows-1252 character, every CR LF
// a line break.
QString DisplayText(std::string_view converted);

// Both formats of the result for the clipboard: the Windows-1252 characters as plain text and
// the raw bytes under kGlyphBytesMimeType.
std::unique_ptr<QMimeData> ClipboardData(std::string_view converted);

} // namespace modConvertWindow
