#pragma once
// What the Convert window shows and copies, apart from the window itself.

#include <QMimeData>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string_view>

namespace kvd::ui {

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

// The glyph text as a reader of the VGF font sees it, in Unicode presentation forms, every
// line held left to right.
QString PreviewText(std::string_view glyphs);

// How wide the preview draws: one character, and a row as a whole (drawn in its override),
// which may be wider than its characters.
struct PreviewMeasures {
    std::function<qreal(QChar)> character;
    std::function<qreal(QStringView)> row;
};

// The preview with every line wider than width cut into rows as a right-to-left paragraph
// wraps: the line's beginning, its right end, on the top row, each row a piece of the line
// drawn left to right as it stands, in its own override. A row ends at a space where one is
// near enough, the space dropped.
QString WrappedPreviewText(const QString& preview, qreal width, const PreviewMeasures& measures);

// A font that draws the presentation forms: the chosen one when it can, else the first
// installed of a few that can.
QString PreviewFontFamily(const QString& chosen);

// The line that tells what shaping left out of the stream; empty when nothing was.
QString LeftOutText(std::string_view stream);

// Both formats of the result for the clipboard: the Windows-1252 characters as plain text and
// the raw bytes under kGlyphBytesMimeType.
std::unique_ptr<QMimeData> ClipboardData(std::string_view converted);

} // namespace kvd::ui
