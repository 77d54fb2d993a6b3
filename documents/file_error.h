#pragma once
// Failures of the file functions of this library name the file and give the system's reason.

#include "core/file_io.h"

#include <string>
#include <string_view>

namespace kvd::documents {

inline std::string FileError(std::string_view path, std::string_view reason) {
    std::string message(path);
    message += ": ";
    message += reason;
    return message;
}

// Reads the whole file at path. On failure returns false; error names the file and the reason.
inline bool ReadNamedFile(const std::string& path, std::string& bytes, std::string& error) {
    std::string reason;
    if (!kvd::core::ReadFileBytes(path, bytes, reason)) {
        error = FileError(path, reason);
        return false;
    }
    return true;
}

// Writes bytes to path atomically. On failure returns false; error names the file and the
// reason.
inline bool WriteNamedFile(const std::string& path, std::string_view bytes, std::string& error) {
    std::string reason;
    if (!kvd::core::WriteFileAtomically(path, bytes, reason)) {
        error = FileError(path, reason);
        return false;
    }
    return true;
}

} // namespace kvd::documents
