/*
 * Reads bytes through one C stream, either a file opened here or a stream the caller lends. Open
 * has to succeed before Read or Rewind, which use file_ unchecked. Those three clear errno first,
 * so a failure never reports a stale reason.
 */
#include "cli/byte_input.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace kvd::cli {

ByteInput::~ByteInput() {
    // A lent stream stays open; only one that Open itself opened is closed.
    if (owned_ && file_ != nullptr) {
        std::fclose(file_);
    }
}

bool ByteInput::Open(const std::string& path, std::FILE* standardInput, std::string& error) {
    if (path.empty()) {
        file_ = standardInput;
        owned_ = false;
#ifdef _WIN32
        _setmode(_fileno(file_), _O_BINARY);
#endif
        return true;
    }
    errno = 0;
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    owned_ = true;
    return true;
}

bool ByteInput::Read(char* buffer, std::size_t size, std::size_t& got, std::string& error) {
    errno = 0;
    got = std::fread(buffer, 1, size, file_);
    // A read that fails after some bytes still succeeds with those bytes.
    if (got == 0 && std::ferror(file_) != 0) {
        // A folder opens on some systems and fails only here.
        error = std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}

bool ByteInput::CanReadAgain() const {
#ifdef _WIN32
    struct _stat64 info {};
    return file_ != nullptr && _fstat64(_fileno(file_), &info) == 0 && (info.st_mode & _S_IFREG);
#else
    struct stat info {};
    return file_ != nullptr && ::fstat(fileno(file_), &info) == 0 && S_ISREG(info.st_mode);
#endif
}

bool ByteInput::Rewind(std::string& error) {
    errno = 0;
    if (std::fseek(file_, 0, SEEK_SET) != 0) {
        error = std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    // Read tests the error flag, which a successful fseek need not clear.
    std::clearerr(file_);
    return true;
}

} // namespace kvd::cli
