/*
 * Takes a whole-file advisory lock, through LockFileEx on Windows and flock elsewhere, and makes
 * sure that it is on the file the path names now. Acquire opens the path, waits for the lock, then
 * compares the locked file with the one the path leads to. On a mismatch it drops the lock and
 * starts again. The handle or descriptor is stored only after that check passes, so a lock object
 * holds either a confirmed lock or nothing, and Release can run at any time.
 */
#include "core/file_lock.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kvd::core {
namespace {

// What the path names once the lock is held.
enum class PathNow { LockedFile, OtherFile, Missing, Unknown };

#ifdef _WIN32

std::string SystemReason(DWORD code) {
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its address
    // here, hence the cast below and the LocalFree once the text is copied.
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string reason =
        length > 0 && text != nullptr ? std::string(text, length) : "error " + std::to_string(code);
    LocalFree(text);
    // System messages end in a full stop and a line break: "Access is denied.\r\n" becomes "Access
    // is denied".
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                               reason.back() == ' ' || reason.back() == '.')) {
        reason.pop_back();
    }
    return reason;
}

// Windows byte-range locks also bar reads and writes through other handles, so the lock sits on
// one byte far beyond any real content, where it keeps the file itself readable and writable.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;
// With the high half this is offset 0x7FFFFFFFFFFFFFFE, so even the end of the one-byte range
// still fits a signed 64-bit file offset.
constexpr DWORD kLockOffsetLow = 0xFFFFFFFE;

// Delete sharing lets another program rename or remove the file while it is open here, which is
// why the path is checked after locking.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE OpenForLock(const std::string& path, bool create) {
    const DWORD disposition = create ? OPEN_ALWAYS : OPEN_EXISTING;
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
        // A read-only file can still carry a lock.
        handle = CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, disposition,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    return handle;
}

PathNow CheckPath(HANDLE locked, const std::string& path, std::string& error) {
    HANDLE current = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (current == INVALID_HANDLE_VALUE) {
        // Read before any other call can overwrite the thread's last error.
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
            return PathNow::Missing;
        }
        error = SystemReason(code);
        return PathNow::Unknown;
    }
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    const bool same = GetFileInformationByHandle(locked, &a) &&
                      GetFileInformationByHandle(current, &b) &&
                      a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                      a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
    CloseHandle(current);
    return same ? PathNow::LockedFile : PathNow::OtherFile;
}

#else

int OpenForLock(const std::string& path, bool create) {
    // flock works on a descriptor of any access mode, so read access is all it needs.
    const int flags = O_RDONLY | O_CLOEXEC | (create ? O_CREAT : 0);
    int fd = ::open(path.c_str(), flags, 0666);
    // A file that may be written but not read can still be locked through a write-only descriptor.
    if (fd < 0 && errno == EACCES) {
        fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC, 0666);
    }
    return fd;
}

PathNow CheckPath(int locked, const std::string& path, std::string& error) {
    struct stat a {};
    struct stat b {};
    if (::stat(path.c_str(), &b) != 0) {
        if (errno == ENOENT) {
            return PathNow::Missing;
        }
        error = std::strerror(errno);
        return PathNow::Unknown;
    }
    if (::fstat(locked, &a) != 0) {
        error = std::strerror(errno);
        return PathNow::Unknown;
    }
    // The open descriptor keeps the locked inode in existence, so its number cannot pass to a new
    // file, and an equal device and inode mean the same file.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino ? PathNow::LockedFile : PathNow::OtherFile;
}

#endif

} // namespace

FileLock::~FileLock() {
    Release();
}

bool FileLock::Holds() const {
#ifdef _WIN32
    return handle_ != nullptr;
#else
    return fd_ >= 0;
#endif
}

bool FileLock::Acquire(const std::string& path, Mode mode, std::string& error) {
    // Locks taken through separate opens conflict even within one process, so taking the same path
    // again without this could wait for itself forever.
    Release();
    const bool exclusive = mode == Mode::Exclusive;
    for (;;) {
#ifdef _WIN32
        HANDLE handle = OpenForLock(path, exclusive);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD code = GetLastError();
            if (!exclusive && (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)) {
                return true;
            }
            error = SystemReason(code);
            return false;
        }
        OVERLAPPED where{};
        where.Offset = kLockOffsetLow;
        where.OffsetHigh = kLockOffsetHigh;
        // Without LOCKFILE_FAIL_IMMEDIATELY the call waits for other holders; flags of 0 ask for a
        // shared lock.
        if (!LockFileEx(handle, exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0, 0, 1, 0, &where)) {
            error = SystemReason(GetLastError());
            CloseHandle(handle);
            return false;
        }
        const PathNow now = CheckPath(handle, path, error);
        if (now == PathNow::LockedFile) {
            handle_ = handle;
            return true;
        }
        UnlockFileEx(handle, 0, 1, 0, &where);
        CloseHandle(handle);
#else
        const int fd = OpenForLock(path, exclusive);
        if (fd < 0) {
            if (!exclusive && errno == ENOENT) {
                return true;
            }
            error = std::strerror(errno);
            return false;
        }
        int locked = 0;
        // A signal handler can interrupt the wait with EINTR, which is no failure, so the wait
        // resumes.
        do {
            locked = ::flock(fd, exclusive ? LOCK_EX : LOCK_SH);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        // Say a writer holds the lock and renames a new file over the path while this waits: the
        // lock then won is on the old file, the answer is OtherFile, and the next round opens the
        // new one.
        const PathNow now = CheckPath(fd, path, error);
        if (now == PathNow::LockedFile) {
            fd_ = fd;
            return true;
        }
        ::close(fd);
#endif
        // CheckPath has already set error.
        if (now == PathNow::Unknown) {
            return false;
        }
        // The file was replaced or removed while this waited: lock what the path names now.
        if (now == PathNow::Missing && !exclusive) {
            // Holds nothing, just as if the file had been missing at the start; an exclusive
            // caller loops instead and creates it.
            return true;
        }
    }
}

void FileLock::Release() {
#ifdef _WIN32
    if (handle_ != nullptr) {
        OVERLAPPED where{};
        where.Offset = kLockOffsetLow;
        where.OffsetHigh = kLockOffsetHigh;
        UnlockFileEx(static_cast<HANDLE>(handle_), 0, 1, 0, &where);
        CloseHandle(static_cast<HANDLE>(handle_));
        handle_ = nullptr;
    }
#else
    // Descriptor 0 is valid, so -1 marks "none". Closing the descriptor gives up the flock without
    // a separate unlock, and the reset makes a second Release do nothing.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
#endif
}

} // namespace kvd::core
