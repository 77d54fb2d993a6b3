#pragma once
// Glyph text back into the editor as editable Persian: File > Import > "VGF Glyph Text" and
// Edit > "Paste VGF Text".

#include <QString>

#include <cstddef>
#include <string>

class frmMain;
class QMimeData;

namespace kvd::ui {

// Opens a glyph text file as a new untitled page, as the UTF-8 import does.
void ImportGlyphText(frmMain& window);

// Inserts the clipboard's glyph text at the caret.
void PasteGlyphText(frmMain& window);

// Inserts the text of a code stream at the caret and then shows notice, unless it is empty, in
// the page's notice. On failure the message box says failure.
void InsertStreamAtCaret(frmMain& window, const std::string& stream, const QString& notice,
                         const QString& failure);

// The glyph text bytes the clipboard holds: the raw bytes when it offers them, else its text
// as Windows-1252 characters.
std::string GlyphBytesOf(const QMimeData& clipboard);

// What the page tells about positions left out: "2 positions were left out: ...".
QString UnreadableNotice(std::size_t count);

} // namespace kvd::ui
