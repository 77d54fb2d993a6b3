#pragma once
// The registration start-up makes: the document extension "kvd", opened by the program file in
// the program folder.

#include <string>
#include <string_view>

namespace kvd::system {

// The program file named by the registry entries, whatever name the program runs under.
inline constexpr std::string_view kProgramFileName = "Kelvane Persian VGF Editor.exe";

// The document type start-up registers; an installation declares the same to the desktop.
inline constexpr std::string_view kDocumentExtension = "kvd";
inline constexpr std::string_view kDocumentDescription = "Kelvane Persian VGF Editor Files";

struct FileTypeRegistration {
    std::string extension;
    std::string description;
    std::string icon;
    std::string verb;
    std::string command;
    bool shellNew = false;
    bool quickView = false;
};

// The arguments for a program in appPath (ending in its separator): the first icon of the
// program file, and the program file in quotation marks followed by the unquoted placeholder
// of the document, which start-up takes whole as one path.
FileTypeRegistration StartUpRegistration(const std::string& appPath);

// RegisterFileType with StartUpRegistration(appPath), the desktop's icon of the program taken
// from appPath too.
bool RegisterStartUpFileType(const std::string& appPath);

} // namespace kvd::system
