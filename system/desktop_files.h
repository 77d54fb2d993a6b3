#pragma once
// The texts of the desktop's file type integration (freedesktop.org shared MIME info, desktop
// entry and icon theme), built from the registration's values. Each builder gives nothing when
// a value cannot be written safely into its file.

#include <optional>
#include <string>
#include <string_view>

namespace kvd::system {

// The name under which the program's desktop entry, MIME package and icon are installed.
inline constexpr std::string_view kDesktopId = "kelvane-vgf-editor";

// Letters, digits, "+", "-" and "_" only, so that it can stand in a MIME type and a glob.
bool IsPlainExtension(std::string_view extension);
// "application/x-" followed by the extension in lower case.
std::string MimeTypeOf(std::string_view extension);

// One argument of a desktop entry's Exec key, quoted as the Desktop Entry Specification asks:
// in double quotes, with '"', '`', '$' and '\' escaped by a backslash and '%' doubled; then the
// string escapes of the entry's value (a backslash doubled) applied over that.
std::string QuoteExecArgument(std::string_view argument);

// The MIME package naming files "*.<extension>" with description as their comment and the
// program's icon.
std::optional<std::string> MimePackageXml(std::string_view extension, std::string_view description);

// The desktop entry that opens one document of the type in executable: an absolute path, or
// the bare name of a program on the PATH, as an entry installed with the program names it.
std::optional<std::string> DesktopEntryText(std::string_view applicationName,
                                            std::string_view executable,
                                            std::string_view extension);

// The file name of the empty document in the templates folder: description + "." + extension.
std::optional<std::string> TemplateFileName(std::string_view description,
                                            std::string_view extension);

// The folder of the hicolor icon theme, below "icons/hicolor/", for an icon file of the given
// name and content: "scalable/apps" for SVG, "<n>x<n>/apps" for PNG by its width.
std::optional<std::string> IconThemeFolder(std::string_view fileName, std::string_view content);

} // namespace kvd::system
