#pragma once
// The documents the editor benchmark opens: Persian words in the editor code set, a number
// of Persian digits in one word of twenty, a zero-width non-joiner in one word of ten, lines
// of a given length ended by CR LF. The same every run.

#include <QByteArray>
#include <QString>

namespace kvdBench {

// A document of about size bytes; lineLength 0 gives one line.
QByteArray BenchDocument(qsizetype size, int lineLength, unsigned seed = 7);

// The text a plain text editor shows for a document: each code as its Unicode character,
// byte 200 the zero-width non-joiner, CR LF a line break.
QString DocumentTextOf(const QByteArray& document);

} // namespace kvdBench
