#pragma once
// What the editor benchmark measures of one document, in milliseconds (negative: not
// measured), for the editor page and for a QPlainTextEdit given the same text.

#include <QString>

#include <functional>

namespace kvdBench {

struct Timings {
    double open = -1;         // file read until the text is painted (and the page is ready)
    double keyStart = -1;     // a key typed at the start, until the character is painted
    double keyMiddle = -1;    // the same in the middle
    double keyEnd = -1;       // and at the end
    double paste = -1;        // a paste in the middle, until painted
    double save = -1;         // the text written as a document
    double convert = -1;      // the text shaped into VGF glyph text
    double selectToEnd = -1;  // Ctrl+Shift+End from the middle, until the selection is painted
    double shrinkByLine = -1; // then Shift+Up, until painted
    double deleteHalf = -1;   // Delete of that selection, until painted
    double undoDelete = -1;   // Ctrl+Z of that Delete, until painted
};

// Milliseconds that work takes.
double MillisecondsOf(const std::function<void()>& work);

// The median of runs of work, each timed alone after its own preparation.
double MedianMilliseconds(int runs, const std::function<void()>& prepare,
                          const std::function<void()>& work);

// The character typed into both editors.
inline const QString kTypedCharacter = QStringLiteral("\u0628");

} // namespace kvdBench
