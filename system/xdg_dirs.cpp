/*
 * Works out the user's and the system's folders from environment values, with fixed fallbacks. The
 * functions ending in From do the deciding on values they are given; the wrappers at the end fetch
 * those values and call them. TemplatesFolder takes the longest path: it finds the configuration
 * folder, reads user-dirs.dirs there and lets TemplatesFolderFrom pick the last matching
 * assignment. An empty string or no value means that the folder is not known.
 */
#include "system/xdg_dirs.h"

#include "core/file_io.h"

#include <cstdlib>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace kvd::system {
namespace {

constexpr std::string_view kTemplatesVariable = "XDG_TEMPLATES_DIR";
constexpr std::string_view kHomeVariable = "$HOME";

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::string WithoutTrailingSlashes(std::string path) {
    // The size test keeps "/" itself and makes an empty path come back unchanged.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// The value of NAME="value" with its backslash escapes resolved; none when the line is not
// such an assignment to name.
std::optional<std::string> AssignedValue(std::string_view line, std::string_view name) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line.substr(first, name.size()) != name) {
        return std::nullopt;
    }
    line.remove_prefix(first + name.size());
    // The name was matched only as a prefix, so the "=" right after it is what rejects a longer
    // name such as XDG_TEMPLATES_DIR_OLD. No blanks are accepted around "=".
    if (line.size() < 3 || line[0] != '=' || line[1] != '"') {
        return std::nullopt;
    }
    std::string value;
    for (std::size_t i = 2; i < line.size(); ++i) {
        if (line[i] == '"') {
            return value;
        }
        if (line[i] == '\\' && i + 1 < line.size()) {
            ++i;
        }
        value += line[i];
    }
    return std::nullopt;
}

} // namespace

std::string DataHomeFrom(const char* xdgDataHome, const std::string& home) {
    // A relative value is treated like an unset one, and the home folder decides.
    if (IsAbsolute(xdgDataHome)) {
        return WithoutTrailingSlashes(xdgDataHome);
    }
    return home.empty() ? std::string() : WithoutTrailingSlashes(home) + "/.local/share";
}

std::string ConfigHomeFrom(const char* xdgConfigHome, const std::string& home) {
    if (IsAbsolute(xdgConfigHome)) {
        return WithoutTrailingSlashes(xdgConfigHome);
    }
    return home.empty() ? std::string() : WithoutTrailingSlashes(home) + "/.config";
}

std::vector<std::string> SystemDataDirsFrom(const char* xdgDataDirs) {
    std::vector<std::string> folders;
    const std::string_view list = xdgDataDirs != nullptr ? xdgDataDirs : "";
    std::size_t start = 0;
    // At the end of the list start becomes size + 1, so the loop still makes one pass for an empty
    // list or after a trailing colon; the empty entry is then dropped. "/a/:b::/c" gives "/a" and
    // "/c".
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string_view::npos) {
            end = list.size();
        }
        // The copy is needed because IsAbsolute reads a C string and a view into the list has no
        // terminator of its own.
        const std::string folder(list.substr(start, end - start));
        if (IsAbsolute(folder.c_str())) {
            folders.push_back(WithoutTrailingSlashes(folder));
        }
        start = end + 1;
    }
    if (folders.empty()) {
        folders = {"/usr/local/share", "/usr/share"};
    }
    return folders;
}

std::optional<std::string> TemplatesFolderFrom(std::string_view userDirsText,
                                               const std::string& home) {
    std::optional<std::string> value;
    std::size_t start = 0;
    while (start < userDirsText.size()) {
        auto end = userDirsText.find('\n', start);
        if (end == std::string_view::npos) {
            end = userDirsText.size();
        }
        if (auto assigned =
                AssignedValue(userDirsText.substr(start, end - start), kTemplatesVariable)) {
            value = std::move(assigned); // the last assignment wins, as in the shell
        }
        start = end + 1;
    }
    if (!value) {
        return std::nullopt;
    }
    std::string folder;
    // The variable must be the whole value or be followed by "/", so "$HOMEX/t" is not expanded
    // and, not being absolute, gives none. With home "/home/u", "$HOME/Templates/" becomes
    // "/home/u/Templates".
    if (value->compare(0, kHomeVariable.size(), kHomeVariable) == 0 &&
        (value->size() == kHomeVariable.size() || (*value)[kHomeVariable.size()] == '/')) {
        if (home.empty()) {
            return std::nullopt;
        }
        folder = home + value->substr(kHomeVariable.size());
    } else if (IsAbsolute(value->c_str())) {
        folder = *value;
    } else {
        return std::nullopt;
    }
    folder = WithoutTrailingSlashes(folder);
    // Both sides are compared without trailing slashes, so "$HOME/" is recognised as the home
    // folder too.
    if (folder == WithoutTrailingSlashes(home)) {
        return std::nullopt;
    }
    return folder;
}

std::string HomeFolder() {
    // An empty HOME counts as unset, and the user database is asked instead where there is one.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return home;
    }
#ifndef _WIN32
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir) {
        return entry->pw_dir;
    }
#endif
    return {};
}

std::string DataHome() {
    return DataHomeFrom(std::getenv("XDG_DATA_HOME"), HomeFolder());
}

std::string ConfigHome() {
    return ConfigHomeFrom(std::getenv("XDG_CONFIG_HOME"), HomeFolder());
}

std::vector<std::string> SystemDataDirs() {
    return SystemDataDirsFrom(std::getenv("XDG_DATA_DIRS"));
}

std::optional<std::string> TemplatesFolder() {
    const std::string configHome = ConfigHome();
    if (configHome.empty()) {
        return std::nullopt;
    }
    std::string text;
    std::string error;
    // A failed read ends like a file without the assignment: no templates folder, and the error
    // text is dropped.
    if (!kvd::core::ReadFileBytes(configHome + "/user-dirs.dirs", text, error)) {
        return std::nullopt;
    }
    return TemplatesFolderFrom(text, HomeFolder());
}

} // namespace kvd::system
