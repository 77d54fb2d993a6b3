#pragma once
// The document type made known to a freedesktop.org desktop: a MIME package for the extension,
// a desktop entry that opens documents in the program, the program's icon in the user's icon
// theme and, for the shell's New menu, an empty document in the user's templates folder.
// Every file is written only when its content changes; every failure is silent.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvd::system {

// The name the desktop shows for the program.
inline constexpr std::string_view kApplicationName = "Kelvane Persian VGF Editor";

struct DesktopIntegration {
    std::string extension;   // without the dot
    std::string description; // the comment of the MIME type and the name of the template
    bool shellNew = false;   // an empty document in the templates folder, or none
    std::string applicationName;
    std::string executable; // absolute path of the program the desktop entry starts
    std::string iconFile;   // the program's icon (SVG or PNG); empty when there is none
    std::string dataHome;   // receives mime/, applications/ and icons/
    // The system's data folders. A desktop entry (with its icon) or MIME package of the program
    // installed there is not written again into dataHome, where it would show the program twice.
    std::vector<std::string> systemDataDirs;
    std::optional<std::string> templatesFolder;
    // update-mime-database and update-desktop-database, when installed, after a change.
    bool runUpdaters = true;
};

void WriteDesktopIntegration(const DesktopIntegration& integration);

// The same for the running program, in the user's own data and templates folders, its icon
// taken from programFolder, or from the executable's folder when that is empty.
void IntegrateFileType(const std::string& extension, const std::string& description, bool shellNew,
                       const std::string& programFolder);

// The program file of the running process; empty when the system does not say.
std::string RunningProgramPath();

// The program's icon among the files beside the program: resource/kelvane-vgf-editor.svg,
// resource/kelvane-vgf-editor.png, resource/logo.svg or resource/logo.png; empty when none is.
std::string ProgramIconFile(const std::string& programFolder);

} // namespace kvd::system
