/*
 * Makes repeatable test documents as code bytes, and turns such bytes into the Unicode text that a
 * plain text widget can be given. The second function reads what the first one writes: letters and
 * digits through the code table, the non-joiner by its own code, and CR LF as one line break.
 */
#include "bench/editor/bench_document.h"

#include "core/code_set.h"

#include <random>

namespace kvdBench {

QByteArray BenchDocument(qsizetype size, int lineLength, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> letter(133, 169);
    QByteArray bytes;
    bytes.reserve(size + 2);
    int column = 0;
    while (bytes.size() < size) {
        const unsigned pick = random() % 20;
        if (pick == 0) {
            for (unsigned n = 1 + random() % 4; n > 0; --n) {
                bytes += static_cast<char>(178 + random() % 10); // Persian digits
            }
            column += 3;
        } else {
            const int word = 2 + static_cast<int>(random() % 6);
            for (int i = 0; i < word; ++i) {
                bytes += static_cast<char>(letter(random));
                // An odd pick, ten of the twenty values, puts a non-joiner after the second
                // letter; a two-letter word then ends with it.
                if (i == 1 && pick % 2 == 1) {
                    bytes += static_cast<char>(kvd::core::kZwnjCode);
                }
            }
            column += word + 1;
        }
        if (lineLength > 0 && column >= lineLength) {
            bytes += "\r\n";
            column = 0;
        } else {
            bytes += ' ';
        }
    }
    // The last word may pass the size, so the cut makes it exact. It can fall between CR and LF,
    // leaving a lone CR that DocumentTextOf still turns into a line break.
    bytes.truncate(size);
    return bytes;
}

QString DocumentTextOf(const QByteArray& document) {
    QString text;
    text.reserve(document.size());
    for (qsizetype i = 0; i < document.size(); ++i) {
        const auto code = static_cast<unsigned char>(document[i]);
        if (code == '\r' && i + 1 < document.size() && document[i + 1] == '\n') {
            continue; // the LF that follows ends the line
        }
        if (code == '\r') {
            text += QLatin1Char('\n');
        } else if (code < 128) {
            text += QLatin1Char(static_cast<char>(code));
        } else if (code == kvd::core::kZwnjCode) {
            text += QChar(static_cast<char16_t>(kvd::core::kZwnj));
        } else if (code <= kvd::core::kLastTableCode) {
            // Codes past the end of the table, the non-joiner apart, add nothing to the text.
            text += QChar(kvd::core::CodePointTable[code - kvd::core::kFirstTableCode]);
        }
    }
    return text;
}

} // namespace kvdBench
