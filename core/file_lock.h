#pragma once
// An advisory lock on a file, for files that are changed read-modify-write by several programs
// at once: every reader and writer takes it, so none sees half a file or loses another's change.

#include <string>

namespace kvd::core {

// Held until destruction or Release().
class FileLock {
public:
    enum class Mode { Shared, Exclusive };

    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    // Locks the file at path (links followed). Shared on a missing file succeeds and holds
    // nothing (there is nothing to read); Exclusive creates a missing file empty. Waits for other
    // holders. After locking, checks that path still names the locked file (a writer may have
    // renamed a new file over it) and locks again if not. false + error (system's reason) on
    // failure.
    bool Acquire(const std::string& path, Mode mode, std::string& error);
    void Release();

    bool Holds() const;

private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

} // namespace kvd::core
