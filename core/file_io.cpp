#include "core/file_io.h"

#include "core/end_signals_held.h"
#include "core/own_descriptor.h"
#include "core/temporary_files.h"
#include "core/write_target.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kvd::core {
namespace {

std::string Reason(int error) {
    return std::strerror(error != 0 ? error : EIO);
}

// Opens an existing file for writing without truncating it: this is where a file the user may
// not write is refused.
int OpenExistingForWriting(const std::string& path) {
#ifdef _WIN32
    return _open(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
#else
    return ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
#endif
}

int CloseDescriptor(int fd) {
#ifdef _WIN32
    return _close(fd);
#else
    return ::close(fd);
#endif
}

std::FILE* StreamOn(int fd) {
#ifdef _WIN32
    return _fdopen(fd, "wb");
#else
    return ::fdopen(fd, "wb");
#endif
}

// 0 on success, otherwise the errno of the failure.
int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const std::size_t chunk = std::min<std::size_t>(size, 1u << 30);
#ifdef _WIN32
        const int n = _write(fd, data, static_cast<unsigned>(chunk));
#else
        const ssize_t n = ::write(fd, data, chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
#endif
        if (n <= 0) {
            return n == 0 ? EIO : errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

int SyncDescriptor(int fd) {
#ifdef _WIN32
    return _commit(fd) == 0 ? 0 : errno;
#else
    return ::fsync(fd) == 0 ? 0 : errno;
#endif
}

// Gives the existing file the staged bytes as its whole content, keeping its name, links and
// attributes. Space is reserved first where the file system can, so a full disk fails before the
// old content is touched. A user's Ctrl+C or kill waits until the copy is done: stopped half
// way, the file would hold the new text followed by the rest of the old.
int CopyInPlace(std::FILE* staged, int target) {
    const EndSignalsHeld held;
    const long long size = std::ftell(staged);
    if (size < 0) {
        return errno;
    }
    std::rewind(staged);
#ifdef _WIN32
    if (_lseeki64(target, 0, SEEK_SET) < 0) {
        return errno;
    }
#else
#ifdef __linux__
    if (size > 0 && ::fallocate(target, 0, 0, size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
        return errno;
    }
#endif
    if (::lseek(target, 0, SEEK_SET) < 0) {
        return errno;
    }
#endif
    char buffer[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, staged)) > 0) {
        if (const int failure = WriteAll(target, buffer, n)) {
            return failure;
        }
    }
    if (std::ferror(staged) != 0) {
        return errno;
    }
#ifdef _WIN32
    if (_chsize_s(target, size) != 0) {
        return errno;
    }
#else
    if (::ftruncate(target, size) != 0) {
        return errno;
    }
#endif
    return SyncDescriptor(target);
}

} // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error) {
#ifdef _WIN32
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) {
        error = Reason(EISDIR);
        return false;
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = kNotRegularFile;
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
#else
    // Not blocking, so that a FIFO without a writer is refused instead of waited for.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int failure = errno;
        ::close(fd);
        error = S_ISDIR(info.st_mode)   ? Reason(EISDIR)
                : S_ISREG(info.st_mode) ? Reason(failure)
                                        : kNotRegularFile;
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
    }
#endif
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
    WriteTarget target;
    if (!ResolveWriteTarget(path, target, error)) {
        return false;
    }
    targetPath_ = target.path;
    switch (target.kind) {
    case TargetKind::Folder:
        return Fail(EISDIR, error);
    case TargetKind::Missing:
        RemoveTemporariesOfEndedProcesses(target.path);
        return OpenReplacement(target, error);
    case TargetKind::Special: {
        // Blocks, as a shell's redirection does, until a FIFO has its reader.
        const int fd = OpenExistingForWriting(target.path);
        if (fd < 0) {
            return Fail(errno, error);
        }
        return WriteThrough(fd, Method::Direct, error);
    }
    case TargetKind::Descriptor: {
        // The open file as the shell gave it: appending still appends, and a pipe is written.
        const int fd = DuplicateForWriting(target.descriptor);
        if (fd < 0) {
            return Fail(errno, error);
        }
        return WriteThrough(fd, Method::Direct, error);
    }
    case TargetKind::RegularFile:
        break;
    }
    target_ = OpenExistingForWriting(target.path);
    if (target_ < 0) {
        return Fail(errno, error);
    }
    // What a killed writer left beside the target goes once the target is written again.
    RemoveTemporariesOfEndedProcesses(target.path);
    if (!target.hardLinked) {
        if (OpenReplacement(target, error)) {
            CloseDescriptor(target_);
            target_ = -1;
            return true;
        }
        // The folder may not be written, but the file may: rewrite it in place.
        if (errno != EACCES && errno != EPERM) {
            return false;
        }
    }
    return OpenStaging(error);
}

bool AtomicFileWriter::OpenReplacement(const WriteTarget& target, std::string& error) {
    const bool existing = target.kind == TargetKind::RegularFile;
    // An existing file's copy starts private and takes its permissions before any data.
    const int fd = CreateTemporaryBeside(target.path, existing ? 0600 : 0666, temporary_);
    if (fd < 0) {
        const int failure = errno;
        error = Reason(failure);
        errno = failure;
        return false;
    }
#ifndef _WIN32
    if (existing) {
        // Only root may give a file away; a group the user belongs to may still be kept.
        if (::fchown(fd, target.owner, target.group) != 0) {
            [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), target.group);
        }
        // A rewrite by a writer clears set-user and set-group ID, as the system does for writes.
        ::fchmod(fd, target.mode & 01777);
    }
#endif
    return WriteThrough(fd, Method::Replace, error);
}

bool AtomicFileWriter::WriteThrough(int fd, Method method, std::string& error) {
    method_ = method;
    output_ = StreamOn(fd);
    if (output_ == nullptr) {
        const int failure = errno;
        CloseDescriptor(fd);
        return Fail(failure, error);
    }
    return true;
}

bool AtomicFileWriter::OpenStaging(std::string& error) {
    // The whole output is gathered first, so that a failed or abandoned write leaves the file as
    // it was: beside it when the folder allows, in the system's temporary folder otherwise.
    const int fd = CreateTemporaryBeside(targetPath_, 0600, temporary_);
    if (fd >= 0) {
        output_ = StreamOn(fd);
        if (output_ == nullptr) {
            CloseDescriptor(fd);
        }
    }
    if (output_ == nullptr) {
        output_ = std::tmpfile();
    }
    if (output_ == nullptr) {
        return Fail(errno, error);
    }
    method_ = Method::InPlace;
    return true;
}

bool AtomicFileWriter::Write(std::string_view bytes, std::string& error) {
    if (output_ == nullptr) {
        error = Reason(EBADF);
        return false;
    }
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), output_) != bytes.size()) {
        return Fail(errno, error);
    }
    return true;
}

bool AtomicFileWriter::Commit(std::string& error, Durability durability) {
    if (output_ == nullptr) {
        error = Reason(EBADF);
        return false;
    }
    errno = 0;
    if (std::fflush(output_) != 0) {
        return Fail(errno, error);
    }
    switch (method_) {
    case Method::Direct:
        break;
    case Method::InPlace:
        if (const int failure = CopyInPlace(output_, target_)) {
            return Fail(failure, error);
        }
        break;
    case Method::Replace:
        // The data reaches the disk before the name does, unless the file is scratch.
        if (durability == Durability::kOnDisk) {
            if (const int failure = SyncDescriptor(fileno(output_))) {
                return Fail(failure, error);
            }
        }
        break;
    }
    const int closed = std::fclose(output_);
    const int failure = errno;
    output_ = nullptr;
    if (closed != 0) {
        return Fail(failure, error);
    }
    if (method_ == Method::Replace) {
        std::error_code ec;
        std::filesystem::rename(temporary_, targetPath_, ec);
        if (!ec) {
            UnlistTemporaryFile(temporary_);
            temporary_.clear();
        }
#ifdef _WIN32
        // Windows refuses to rename over a file that another handle holds open, such as the
        // handle of an advisory lock: a writable file is then rewritten in place, as the Windows
        // profile functions do, and readers that take the lock never see it half written.
        if (ec) {
            target_ = OpenExistingForWriting(targetPath_);
            std::FILE* staged = target_ < 0 ? nullptr : std::fopen(temporary_.c_str(), "rb");
            if (staged != nullptr) {
                std::fseek(staged, 0, SEEK_END);
                if (CopyInPlace(staged, target_) == 0) {
                    ec.clear();
                }
                std::fclose(staged);
            }
        }
#endif
        if (ec) {
            error = ec.message();
            Discard();
            return false;
        }
    }
    if (target_ >= 0 && CloseDescriptor(target_) != 0) {
        target_ = -1;
        return Fail(errno, error);
    }
    target_ = -1;
    Discard();
    return true;
}

bool AtomicFileWriter::Fail(int failure, std::string& error) {
    error = Reason(failure);
    Discard();
    return false;
}

void AtomicFileWriter::Discard() {
    if (output_ != nullptr) {
        std::fclose(output_);
        output_ = nullptr;
    }
    if (target_ >= 0) {
        CloseDescriptor(target_);
        target_ = -1;
    }
    if (!temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
        UnlistTemporaryFile(temporary_);
        temporary_.clear();
    }
    targetPath_.clear();
}

} // namespace kvd::core
