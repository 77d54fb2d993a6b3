#pragma once
// Shaped Unicode (presentation forms in visual order) for programs that cannot shape Persian:
// Edit > "Copy Shaped Text", File > Export > "UTF-8 (Shaped)" and Edit > "Paste Shaped Text".

#include <QString>

#include <cstddef>

class frmMain;

namespace kvd::documents {
struct UncertainLines;
}

namespace kvd::ui {

// Puts the selection, or the whole text when nothing is selected, on the clipboard as shaped
// text.
void CopyShapedText(frmMain& window);

// Writes the text to a file as shaped text.
void ExportShapedText(frmMain& window);

// Inserts the clipboard's shaped text at the caret, back in reading order.
void PasteShapedText(frmMain& window);

// What the page tells about characters left out: "2 characters were left out: ...".
QString LeftOutNotice(std::size_t count);

// What the page tells about lines that may have come back in another order; empty when none.
// The web editor tells it in the same English words.
QString UncertainLinesNotice(const kvd::documents::UncertainLines& uncertain);

} // namespace kvd::ui
