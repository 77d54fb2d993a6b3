#pragma once
// Failures of the file functions of this library name the file and give the system's reason.

#include <string>
#include <string_view>

namespace modDocuments {

inline std::string FileError(std::string_view path, std::string_view reason) {
    std::string message(path);
    message += ": ";
    message += reason;
    return message;
}

} // namespace modDocuments
