/*
 * Cuts a path just after its last separator; on Windows the two kinds may mix: C:\a/b.kvd gives
 * C:\a/.
 */
#include "documents/folder_of_path.h"

namespace modFunctions {

std::string FolderOfPath(std::string_view path) {
#ifdef _WIN32
    constexpr std::string_view kSeparators = "\\/";
#else
    constexpr std::string_view kSeparators = "/";
#endif
    const std::size_t last = path.find_last_of(kSeparators);
    return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

} // namespace modFunctions
