/*
 * Puts a document type, its icon and a desktop entry into a user's data folder, and an empty
 * document into the templates folder. IntegrateFileType gathers the values from the running
 * process and the XDG folders into one DesktopIntegration; WriteDesktopIntegration then works from
 * that struct and the files it finds on disk. An absent text from one of the builders skips its
 * own file and does not stop the others. Whether the MIME package or the entry was really
 * rewritten decides, at the end, if the desktop's databases are rebuilt.
 */
#include "system/desktop_integration.h"

#include "core/file_io.h"
#include "system/desktop_files.h"
#include "system/run_program.h"
#include "system/xdg_dirs.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace kvd::system {
namespace {

namespace fs = std::filesystem;

// Writes content to path unless the file already holds exactly that. True when it wrote.
bool WriteIfChanged(const fs::path& path, std::string_view content) {
    std::string existing;
    std::string error;
    // A file that cannot be read goes on to the write, which covers the first run, when nothing is
    // there yet. False stands for both "unchanged" and "could not be written", so a failed write
    // does not start an updater.
    if (kvd::core::ReadFileBytes(path.string(), existing, error) && existing == content) {
        return false;
    }
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return kvd::core::WriteFileAtomically(path.string(), content, error);
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

void InstallIcon(const fs::path& dataHome, const std::string& iconFile) {
    std::string content;
    std::string error;
    if (iconFile.empty() || !kvd::core::ReadFileBytes(iconFile, content, error)) {
        return;
    }
    const fs::path source(iconFile);
    const auto folder = IconThemeFolder(source.filename().string(), content);
    if (!folder) {
        return;
    }
    // The icon is renamed after the desktop id and keeps its own extension: logo.svg ends as
    // icons/hicolor/scalable/apps/kelvane-vgf-editor.svg.
    WriteIfChanged(dataHome / "icons" / "hicolor" / *folder /
                       (std::string(kDesktopId) + source.extension().string()),
                   content);
}

// An empty document for the New menu of the file manager. An existing file of that name is
// left as it is; with the flag off only an empty one, as we wrote it, is removed.
void UpdateTemplate(const DesktopIntegration& integration) {
    if (!integration.templatesFolder) {
        return;
    }
    const auto name = TemplateFileName(integration.description, integration.extension);
    std::error_code ec;
    // The templates folder is not created here; a user without one gets no template.
    if (!name || !fs::is_directory(*integration.templatesFolder, ec)) {
        return;
    }
    const fs::path path = fs::path(*integration.templatesFolder) / *name;
    if (integration.shellNew) {
        std::string error;
        if (!Exists(path)) {
            kvd::core::WriteFileAtomically(path.string(), {}, error);
        }
    } else if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec) {
        fs::remove(path, ec);
    }
}

// True when one of the system's data folders holds relativePath.
bool InstalledSystemWide(const std::vector<std::string>& systemDataDirs,
                         const fs::path& relativePath) {
    for (const std::string& folder : systemDataDirs) {
        if (Exists(fs::path(folder) / relativePath)) {
            return true;
        }
    }
    return false;
}

// The program folder start-up chose, which need not be the executable's own; the
// executable's folder when none was chosen.
std::string ProgramFolderOf(const std::string& chosen, const std::string& executable) {
    if (!chosen.empty()) {
        return chosen;
    }
    // /opt/kvd/editor gives /opt/kvd. When both strings are empty the result is empty too, and
    // IntegrateFileType then looks for no icon.
    return executable.empty() ? std::string() : fs::path(executable).parent_path().string();
}

} // namespace

void WriteDesktopIntegration(const DesktopIntegration& integration) {
    // A relative data folder would scatter the files below whatever the current directory is.
    // Either failed test ends the call before anything is touched, the template included.
    if (integration.dataHome.empty() || integration.dataHome.front() != '/' ||
        !IsPlainExtension(integration.extension)) {
        return;
    }
    const fs::path dataHome(integration.dataHome);
    const fs::path mimeFolder = dataHome / "mime";
    const fs::path applicationsFolder = dataHome / "applications";
    const std::string id(kDesktopId);

    // Both paths stay relative, so that one value serves the search in the system folders and the
    // file below dataHome.
    const fs::path mimePackage = fs::path("mime") / "packages" / (id + ".xml");
    const fs::path entryFile = fs::path("applications") / (id + ".desktop");

    bool mimeChanged = false;
    const auto xml = MimePackageXml(integration.extension, integration.description);
    if (xml && !InstalledSystemWide(integration.systemDataDirs, mimePackage)) {
        mimeChanged = WriteIfChanged(dataHome / mimePackage, *xml);
    }
    bool entryChanged = false;
    const auto entry = DesktopEntryText(integration.applicationName, integration.executable,
                                        integration.extension);
    if (!InstalledSystemWide(integration.systemDataDirs, entryFile)) {
        // The icon shares the entry's condition and is in place before the entry that shows it.
        InstallIcon(dataHome, integration.iconFile);
        if (entry) {
            entryChanged = WriteIfChanged(dataHome / entryFile, *entry);
        }
    }
    // Stands before the runUpdaters test, so turning the updaters off still creates or removes the
    // template.
    UpdateTemplate(integration);

    if (!integration.runUpdaters) {
        return;
    }
    // The second half catches a database that was never built, for instance because the tool was
    // not installed when the package was written: the package is unchanged now, but mime.cache is
    // still missing.
    if (mimeChanged || (Exists(mimeFolder / "packages") && !Exists(mimeFolder / "mime.cache"))) {
        RunQuietly({"update-mime-database", mimeFolder.string()});
    }
    if (entryChanged ||
        (Exists(applicationsFolder) && !Exists(applicationsFolder / "mimeinfo.cache"))) {
        RunQuietly({"update-desktop-database", applicationsFolder.string()});
    }
}

std::string RunningProgramPath() {
    std::error_code ec;
    // When the program file was replaced or removed while running, Linux adds " (deleted)" to the
    // link's target, and the test for a regular file then turns that path down.
    const fs::path path = fs::read_symlink("/proc/self/exe", ec);
    if (ec || !fs::is_regular_file(path, ec)) {
        return {};
    }
    return path.string();
}

std::string ProgramIconFile(const std::string& programFolder) {
    constexpr std::array<std::string_view, 4> kNames = {
        "kelvane-vgf-editor.svg", "kelvane-vgf-editor.png", "logo.svg", "logo.png"};
    // The order is the preference: the program's own name goes before logo, and SVG before PNG.
    // The first regular file wins.
    for (const std::string_view name : kNames) {
        const fs::path candidate = fs::path(programFolder) / "resource" / name;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) {
            return candidate.string();
        }
    }
    return {};
}

void IntegrateFileType(const std::string& extension, const std::string& description, bool shellNew,
                       const std::string& programFolder) {
    try {
        DesktopIntegration integration;
        integration.extension = extension;
        integration.description = description;
        integration.shellNew = shellNew;
        integration.applicationName = kApplicationName;
        integration.executable = RunningProgramPath();
        const std::string iconFolder = ProgramFolderOf(programFolder, integration.executable);
        if (!iconFolder.empty()) {
            integration.iconFile = ProgramIconFile(iconFolder);
        }
        // An empty result needs no test here, since WriteDesktopIntegration returns at once on it.
        integration.dataHome = DataHome();
        integration.systemDataDirs = SystemDataDirs();
        integration.templatesFolder = TemplatesFolder();
        WriteDesktopIntegration(integration);
    } catch (...) {
        // The desktop integration is a convenience; start-up carries on without it.
    }
}

} // namespace kvd::system
