/*
 * Prepares the bytes of a text file for the editor page. The line splitter hands over runs of text
 * and line ends; runs are escaped, and line ends become CR LF.
 */
#include "documents/utf8_import.h"

#include "documents/file_error.h"

namespace kvd::documents {
namespace {

// Markup of the file must not take effect in the page.
void AppendEscaped(std::string_view run, std::string& text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (run[i] == '<' || run[i] == '>') {
            // Copies the stretch before the bracket in one go, then the reference: "a<b" becomes
            // "a&#0060;b".
            text.append(run, start, i - start);
            text += run[i] == '<' ? "&#0060;" : "&#0062;";
            start = i + 1;
        }
    }
    text.append(run, start);
}

} // namespace

void ImportTextBuilder::Append(std::string_view bytes, std::string& text) {
    lines_.Append(
        bytes, [&](std::string_view run) { AppendEscaped(run, text); }, [&] { text += "\r\n"; });
}

void ImportTextBuilder::Finish(std::string& text) {
    // Only an unfinished last line gets a CR LF here, so a file that already ends in one gains no
    // extra empty line.
    if (lines_.LineOpen()) {
        text += "\r\n";
    }
    lines_ = LineSplitter();
}

std::string ImportText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + 2);
    ImportTextBuilder builder;
    builder.Append(bytes, text);
    builder.Finish(text);
    return text;
}

bool ReadImportFile(const std::string& path, std::string& text, std::string& error) {
    std::string bytes;
    // On failure text keeps what it held before the call.
    if (!ReadNamedFile(path, bytes, error)) {
        return false;
    }
    text = ImportText(bytes);
    return true;
}

} // namespace kvd::documents
