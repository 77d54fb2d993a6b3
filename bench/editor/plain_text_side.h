#pragma once
// The same work in a QPlainTextEdit, the baseline of the editor benchmark: the document's text
// shown, keys typed, a paste, and the text mapped back to codes for Save and Convert.

#include "bench/editor/timings.h"

#include <QByteArray>
#include <QString>

class QPlainTextEdit;

namespace kvdBench {

// The document at path shown until painted; -1 when it could not be read.
double TimePlainTextOpen(QPlainTextEdit& edit, const QString& path);

// The text of edit written as a document to path, as the editor's Save writes it.
bool SavePlainText(const QPlainTextEdit& edit, const QString& path);

// edit is shown; path names a document file to open; pasteText empty: no paste measured.
bool MeasurePlainText(QPlainTextEdit& edit, const QString& path, const QString& savePath,
                      const QString& pasteText, Timings& timings);

} // namespace kvdBench
