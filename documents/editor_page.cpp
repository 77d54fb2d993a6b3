#include "documents/editor_page.h"

#include "core/file_io.h"
#include "documents/file_error.h"
#include "documents/folder_of_path.h"
#include "documents/line_splitter.h"
#include "settings/mod_vars.h"

#include <array>
#include <utility>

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

// Every occurrence, left to right, in one pass.
std::string ReplaceAll(std::string_view text, std::string_view placeholder,
                       std::string_view value) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(placeholder); at != std::string_view::npos;
         at = text.find(placeholder, start)) {
        out.append(text, start, at - start);
        out += value;
        start = at + placeholder.size();
    }
    out.append(text, start);
    return out;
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

EditorAppearance CurrentAppearance() {
    EditorAppearance appearance;
    appearance.fontName = modVars::gFontName;
    appearance.fontSize = modVars::gFontSize;
    appearance.textColor = modVars::gTextColor;
    appearance.backgroundColor = modVars::gBackgroundColor;
    return appearance;
}

bool MergeEditorPage(std::string_view topTemplate, std::string_view bottomTemplate,
                     std::string_view text, const EditorAppearance& appearance, std::string& page) {
    std::string merged;
    merged.reserve(topTemplate.size() + text.size() + bottomTemplate.size() + 64);
    if (!AppendTemplateLines(topTemplate, merged)) {
        return false;
    }
    merged.resize(merged.size() - kCrLf.size()); // the text goes on the top's last line
    merged += text;
    AppendTemplateLines(bottomTemplate, merged);

    const std::array<std::pair<std::string_view, std::string>, 4> values = {{
        {"<!--FONTNAME-->", appearance.fontName},
        {"<!--FONTSIZE-->", appearance.fontSize},
        {"<!--TEXTCOLOR-->", ColorText(appearance.textColor)},
        {"<!--BACKGROUNDCOLOR-->", ColorText(appearance.backgroundColor)},
    }};
    for (const auto& [placeholder, value] : values) {
        merged = ReplaceAll(merged, placeholder, value);
    }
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

bool BuildEditorPageFile(const std::string& appPath, const std::string& tempFile,
                         std::string_view text, const EditorAppearance& appearance,
                         std::string& error) {
    const std::string topPath = TopTemplatePath(appPath);
    const std::string bottomPath = BottomTemplatePath(appPath);
    std::string top;
    std::string bottom;
    if (!kvd::documents::ReadNamedFile(topPath, top, error)) {
        return false;
    }
    if (top.empty()) { // holds no line for the text to start on
        error = kvd::documents::FileError(topPath, kEmptyTopTemplate);
        return false;
    }
    if (!kvd::documents::ReadNamedFile(bottomPath, bottom, error)) {
        return false;
    }
    std::string page;
    if (!MergeEditorPage(top, bottom, text, appearance, page)) {
        error = kvd::documents::FileError(topPath, kEmptyTopTemplate);
        return false;
    }
    return kvd::documents::WriteNamedFile(tempFile, page, error);
}

} // namespace kvd::documents

namespace modEditor {

bool WriteEditorPage(std::string_view text, std::string& error) {
    return kvd::documents::BuildEditorPageFile(modVars::gAppPath, modVars::gTempFile, text,
                                               kvd::documents::CurrentAppearance(), error);
}

} // namespace modEditor
