#pragma once
// Where the desktop keeps the user's data and templates (XDG base and user directories).
// Each lookup is a pure function of the environment values and file text it is given; the
// wrappers without arguments read the process environment and the user's files.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvd::system {

// $XDG_DATA_HOME when it is an absolute path, else home + "/.local/share". Empty when neither
// is known.
std::string DataHomeFrom(const char* xdgDataHome, const std::string& home);
// $XDG_CONFIG_HOME when absolute, else home + "/.config".
std::string ConfigHomeFrom(const char* xdgConfigHome, const std::string& home);

// The system's data folders: the absolute paths of $XDG_DATA_DIRS (separated by ":"), or
// /usr/local/share and /usr/share when it names none.
std::vector<std::string> SystemDataDirsFrom(const char* xdgDataDirs);

// The templates folder named by the text of a user-dirs.dirs file (XDG_TEMPLATES_DIR, "$HOME/..."
// or an absolute path). None when the file does not name one or names the home folder itself,
// which is how the desktop says it has no templates folder.
std::optional<std::string> TemplatesFolderFrom(std::string_view userDirsText,
                                               const std::string& home);

std::string HomeFolder();
std::string DataHome();
std::string ConfigHome();
std::vector<std::string> SystemDataDirs();
std::optional<std::string> TemplatesFolder();

} // namespace kvd::system
