#pragma once
// Paths as the file commands remember them.

#include <string>
#include <string_view>

namespace kvd::documents {

// The separator the program's own paths are built with.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

} // namespace kvd::documents

namespace modFunctions {

// The path up to and including its last separator ("\" or "/" on Windows, "/" elsewhere):
// C:\Docs\a.kvd gives C:\Docs\. A path without a separator gives the empty string.
std::string FolderOfPath(std::string_view path);

} // namespace modFunctions
