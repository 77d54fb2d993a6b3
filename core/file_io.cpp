#include "core/file_io.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace modFunctions {
namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// A name beside the target that no other writer uses.
std::string TemporaryNameFor(const std::string& target, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    const auto stamp = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    return target + ".~" + std::to_string(stamp % 1000000007ULL) + "-" + std::to_string(counter++) +
           "-" + std::to_string(attempt) + ".tmp";
}

// Creates the file exclusively, so two writers never share a temporary file.
std::FILE* CreateExclusive(const std::string& path) {
#ifdef _WIN32
    const int fd =
        _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    return fd < 0 ? nullptr : _fdopen(fd, "wb");
#else
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return fd < 0 ? nullptr : ::fdopen(fd, "wb");
#endif
}

} // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = Reason(errno);
        return false;
    }
    bytes.clear();
    char buffer[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, n);
    }
    const bool failed = std::ferror(file) != 0;
    const int readError = errno;
    std::fclose(file);
    if (failed) {
        error = Reason(readError);
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         Durability durability) {
    AtomicFileWriter writer;
    return writer.Open(path, error) && writer.Write(bytes, error) &&
           writer.Commit(error, durability);
}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

bool AtomicFileWriter::Open(const std::string& path, std::string& error) {
    Discard();
    // A folder, or a target that cannot be replaced, fails here rather than at the rename.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = Reason(EISDIR);
        return false;
    }
    for (unsigned attempt = 0; attempt < 16; ++attempt) {
        temporary_ = TemporaryNameFor(path, attempt);
        file_ = CreateExclusive(temporary_);
        if (file_ != nullptr) {
            target_ = path;
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    error = Reason(errno);
    temporary_.clear();
    return false;
}

bool AtomicFileWriter::Write(std::string_view bytes, std::string& error) {
    if (file_ == nullptr) {
        error = Reason(EBADF);
        return false;
    }
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        error = Reason(errno);
        Discard();
        return false;
    }
    return true;
}

bool AtomicFileWriter::Commit(std::string& error, Durability durability) {
    if (file_ == nullptr) {
        error = Reason(EBADF);
        return false;
    }
    bool ok = std::fflush(file_) == 0;
#ifndef _WIN32
    ok = ok && (durability == Durability::kScratch || ::fsync(::fileno(file_)) == 0);
#else
    (void)durability; // the rename is all Windows is asked for
#endif
    int failure = errno;
    if (std::fclose(file_) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    file_ = nullptr;
    if (ok) {
        // Keep the permissions of the file being replaced.
        std::error_code ec;
        const auto status = std::filesystem::status(target_, ec);
        if (!ec && std::filesystem::exists(status)) {
            std::filesystem::permissions(temporary_, status.permissions(), ec);
        }
        std::filesystem::rename(temporary_, target_, ec);
        if (ec) {
            ok = false;
            error = ec.message();
        }
    } else {
        error = Reason(failure);
    }
    if (!ok) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
    temporary_.clear();
    target_.clear();
    return ok;
}

void AtomicFileWriter::Discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
        temporary_.clear();
    }
}

} // namespace modFunctions
