#include "documents/editor_page.h"

#include "core/file_io.h"
#include "documents/document_html.h"
#include "documents/file_error.h"
#include "documents/folder_of_path.h"
#include "documents/line_splitter.h"

#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace kvd::documents {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kEmptyTopTemplate = "the template is empty";

// Every line of the template followed by CR LF; false when it holds no line.
bool AppendTemplateLines(std::string_view bytes, std::string& page) {
    kvd::documents::LineSplitter lines;
    bool anyLine = false;
    lines.Append(
        bytes, [&](std::string_view run) { page += run; },
        [&] {
            page += kCrLf;
            anyLine = true;
        });
    if (lines.LineOpen()) {
        page += kCrLf;
        anyLine = true;
    }
    return anyLine;
}

// Every occurrence, left to right, in one pass over the text in place: the page holds the
// whole document, and a copy of it for each placeholder would cost more than the rest of the
// build.
void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    std::vector<std::size_t> found;
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + placeholder.size())) {
        found.push_back(at);
    }
    if (found.empty()) {
        return;
    }
    const std::size_t oldSize = text.size();
    const std::size_t newSize =
        oldSize + found.size() * value.size() - found.size() * placeholder.size();
    if (value.size() <= placeholder.size()) {
        // Forward: every piece moves towards the start.
        std::size_t write = found[0];
        for (std::size_t i = 0; i < found.size(); ++i) {
            std::memcpy(text.data() + write, value.data(), value.size());
            write += value.size();
            const std::size_t from = found[i] + placeholder.size();
            const std::size_t to = i + 1 < found.size() ? found[i + 1] : oldSize;
            std::memmove(text.data() + write, text.data() + from, to - from);
            write += to - from;
        }
        text.resize(newSize);
        return;
    }
    // Backward: every piece moves towards the end.
    text.resize(newSize);
    std::size_t write = newSize;
    for (std::size_t i = found.size(); i-- > 0;) {
        const std::size_t from = found[i] + placeholder.size();
        const std::size_t to = i + 1 < found.size() ? found[i + 1] : oldSize;
        write -= to - from;
        std::memmove(text.data() + write, text.data() + from, to - from);
        write -= value.size();
        std::memcpy(text.data() + write, value.data(), value.size());
    }
}

std::string ResourcePath(const std::string& appPath, std::string_view file) {
    std::string path = appPath;
    path += "resource";
    path += kvd::documents::kPathSeparator;
    path += file;
    return path;
}

} // namespace

ColorParts SplitColor(std::int32_t color) {
    const std::int64_t value = color;
    ColorParts parts;
    const std::int64_t blue = value / 65536;
    const std::int64_t green = (value - blue * 65536) / 256;
    parts.blue = static_cast<std::int32_t>(blue);
    parts.green = static_cast<std::int32_t>(green);
    parts.red = static_cast<std::int32_t>(value - blue * 65536 - green * 256);
    return parts;
}

std::string ColorText(std::int32_t color) {
    const ColorParts parts = SplitColor(color);
    return "rgb(" + std::to_string(parts.red) + ", " + std::to_string(parts.green) + ", " +
           std::to_string(parts.blue) + ")";
}

namespace {

// The top template's lines, each but the last ended by CR LF: the text goes on its last line.
bool TopPart(std::string_view topTemplate, std::string& part) {
    if (!AppendTemplateLines(topTemplate, part)) {
        return false;
    }
    part.resize(part.size() - kCrLf.size());
    return true;
}

void ReplacePlaceholders(std::string& page, const EditorAppearance& appearance) {
    const std::array<std::pair<std::string_view, std::string>, 4> values = {{
        {"<!--FONTNAME-->", appearance.fontName},
        {"<!--FONTSIZE-->", appearance.fontSize},
        {"<!--TEXTCOLOR-->", ColorText(appearance.textColor)},
        {"<!--BACKGROUNDCOLOR-->", ColorText(appearance.backgroundColor)},
    }};
    for (const auto& [placeholder, value] : values) {
        ReplaceAll(page, placeholder, value);
    }
}

// Every placeholder starts with "<" and ends with ">" and is at most this long: a text without
// either character and longer than this takes part in no replacement, so the templates'
// parts can be replaced apart from it.
constexpr std::size_t kLongestPlaceholder = 22;

} // namespace

bool MergeEditorPage(std::string_view topTemplate, std::string_view bottomTemplate,
                     std::string_view text, const EditorAppearance& appearance, std::string& page) {
    std::string merged;
    merged.reserve(topTemplate.size() + text.size() + bottomTemplate.size() + 4096);
    if (!TopPart(topTemplate, merged)) {
        return false;
    }
    merged += text;
    AppendTemplateLines(bottomTemplate, merged);
    ReplacePlaceholders(merged, appearance);
    merged += kCrLf;
    page = std::move(merged);
    return true;
}

std::string TopTemplatePath(const std::string& appPath) {
    return ResourcePath(appPath, "editor_top.html");
}

std::string BottomTemplatePath(const std::string& appPath) {
    return ResourcePath(appPath, "editor_bottom.html");
}

namespace {

bool ReadTemplates(const std::string& appPath, std::string& top, std::string& bottom,
                   std::string& error) {
    const std::string topPath = TopTemplatePath(appPath);
    if (!kvd::documents::ReadNamedFile(topPath, top, error)) {
        return false;
    }
    if (top.empty()) { // holds no line for the text to start on
        error = kvd::documents::FileError(topPath, kEmptyTopTemplate);
        return false;
    }
    return kvd::documents::ReadNamedFile(BottomTemplatePath(appPath), bottom, error);
}

} // namespace

bool BuildEditorPageFile(const std::string& appPath, const std::string& tempFile,
                         std::string_view text, const EditorAppearance& appearance,
                         std::string& error) {
    std::string top;
    std::string bottom;
    if (!ReadTemplates(appPath, top, bottom, error)) {
        return false;
    }
    std::string page;
    if (!MergeEditorPage(top, bottom, text, appearance, page)) {
        error = kvd::documents::FileError(TopTemplatePath(appPath), kEmptyTopTemplate);
        return false;
    }
    // The page is rebuilt at every New, Open and import; the rename alone keeps it whole.
    return kvd::documents::WriteNamedFile(tempFile, page, error, kvd::core::Durability::kScratch);
}

bool BuildDocumentPageFile(const std::string& appPath, const std::string& tempFile,
                           std::string_view document, const EditorAppearance& appearance,
                           std::string& error, const BuildProgress& onProgress) {
    // The page text never holds "<" or ">".
    const std::size_t length = kvd::documents::DocumentPageTextLength(document);
    if (length <= kLongestPlaceholder) {
        return BuildEditorPageFile(appPath, tempFile, kvd::documents::DocumentPageText(document),
                                   appearance, error);
    }
    std::string top;
    std::string bottom;
    if (!ReadTemplates(appPath, top, bottom, error)) {
        return false;
    }
    std::string head;
    std::string tail;
    if (!TopPart(top, head)) {
        error = kvd::documents::FileError(TopTemplatePath(appPath), kEmptyTopTemplate);
        return false;
    }
    AppendTemplateLines(bottom, tail);
    ReplacePlaceholders(head, appearance);
    ReplacePlaceholders(tail, appearance);
    tail += kCrLf;

    kvd::core::AtomicFileWriter writer;
    std::string reason;
    std::size_t done = 0;
    const auto writePiece = [&](std::string_view piece) {
        if (!writer.Write(piece, reason)) {
            return false;
        }
        done += piece.size();
        if (onProgress) {
            onProgress(done, length);
        }
        return true;
    };
    const bool written = writer.Open(tempFile, reason) && writer.Write(head, reason) &&
                         kvd::documents::ForEachDocumentPageTextPiece(document, writePiece) &&
                         writer.Write(tail, reason) &&
                         writer.Commit(reason, kvd::core::Durability::kScratch);
    if (!written) {
        error = kvd::documents::FileError(tempFile, reason);
    }
    return written;
}

} // namespace kvd::documents
