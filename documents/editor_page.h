#pragma once
// The editor page file: the top template, the document's HTML text and the bottom template,
// with the appearance placeholders filled in. The program rewrites it at every page build.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kvd::documents {

// The parts of a colour with red in the lowest byte. Integer division drops the fraction, so
// values outside 0-16777215 give parts outside 0-255 rather than wrapping.
struct ColorParts {
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
};
ColorParts SplitColor(std::int32_t color);

// "rgb(R, G, B)", the colour as the page's style takes it.
std::string ColorText(std::int32_t color);

struct EditorAppearance {
    std::string fontName; // CSS font-family list
    std::string fontSize; // CSS font size
    std::int32_t textColor = 0;
    std::int32_t backgroundColor = 16777215;
};

// The bytes of the page: the top template's lines each ended by CR LF except its last, the
// text, the bottom template's lines each ended by CR LF, the four placeholders replaced in
// order over all of it, and one more CR LF. Template lines end at CR LF or a lone CR (a lone
// LF stays in its line). False when the top template holds no line, so that the text would
// have no line to start on.
bool MergeEditorPage(std::string_view topTemplate, std::string_view bottomTemplate,
                     std::string_view text, const EditorAppearance& appearance, std::string& page);

// The template files in the program folder appPath (which ends in the path separator).
std::string TopTemplatePath(const std::string& appPath);
std::string BottomTemplatePath(const std::string& appPath);

// Reads both templates from appPath's "resource" folder, merges and writes tempFile
// atomically. False with the failing file and the reason in error: a missing template or
// folder, an empty top template, a page that cannot be written (an earlier page stays whole).
bool BuildEditorPageFile(const std::string& appPath, const std::string& tempFile,
                         std::string_view text, const EditorAppearance& appearance,
                         std::string& error);

// The page of a document given as its bytes: the same file as BuildEditorPageFile with
// DocumentPageText of the bytes as the text, written as that text is made, so that neither it
// nor the page (about 20 MB for a 10 MB Persian document) is ever held whole.
// onProgress, when given, hears how many of the page text's bytes are written, of how many.
using BuildProgress = std::function<void(std::size_t done, std::size_t total)>;
bool BuildDocumentPageFile(const std::string& appPath, const std::string& tempFile,
                           std::string_view document, const EditorAppearance& appearance,
                           std::string& error, const BuildProgress& onProgress = {});

} // namespace kvd::documents
