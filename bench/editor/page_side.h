#pragma once
// The editor's own work on a document, through its real commands and its real page: Open,
// keys typed, a paste, Save, and the stream read and shaped as Convert does.

#include "bench/editor/timings.h"

#include <QString>

class frmMain;

namespace kvdBench {

// Waits until the page is ready, has made at least edits changes of its text and has painted
// every one of them. False on a timeout.
bool WaitForPaintedPage(frmMain& window, int edits = 0);

// Open of the document at path until its page is ready and painted; -1 when it failed.
double TimeEditorOpen(frmMain& window, const QString& path);

// window is the started editor; path names a document file to open; pasteText empty: no
// paste measured.
bool MeasureEditor(frmMain& window, const QString& path, const QString& savePath,
                   const QString& pasteText, Timings& timings);

} // namespace kvdBench
