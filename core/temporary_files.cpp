#include "core/temporary_files.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kvd::core {
namespace {

std::size_t NameStart(const std::string& path) {
    const std::size_t slash = path.find_last_of(
#ifdef _WIN32
        "/\\"
#else
        "/"
#endif
    );
    return slash == std::string::npos ? 0 : slash + 1;
}

// Cuts a UTF-8 name to at most size bytes without splitting a character.
std::size_t CutAtCharacter(std::string_view name, std::size_t size) {
    if (size >= name.size()) {
        return name.size();
    }
    while (size > 0 && (static_cast<unsigned char>(name[size]) & 0xC0) == 0x80) {
        --size;
    }
    return size;
}

// A fixed table a signal handler can walk: no allocation, no locks.
constexpr std::size_t kSlots = 64;
constexpr std::size_t kSlotPath = 4096;

struct Slot {
    std::atomic<int> state{0}; // 0 free, 1 being filled or emptied, 2 listed
    char path[kSlotPath];
};

// Initialised before the program runs, so a signal handler never meets it half built.
constinit std::array<Slot, kSlots> gSlots{};

std::array<Slot, kSlots>& Slots() {
    return gSlots;
}

void List(const std::string& path) {
    if (path.size() >= kSlotPath) {
        return;
    }
    for (Slot& slot : Slots()) {
        int expected = 0;
        if (slot.state.compare_exchange_strong(expected, 1)) {
            std::memcpy(slot.path, path.c_str(), path.size() + 1);
            slot.state.store(2);
            return;
        }
    }
}

int RemoveFile(const char* path) {
#ifdef _WIN32
    return _unlink(path);
#else
    return ::unlink(path);
#endif
}

} // namespace

std::string TemporaryNameBeside(const std::string& target, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    const auto stamp = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    const std::string suffix = ".~" + std::to_string(stamp % 1000000007ULL) + "-" +
                               std::to_string(counter++) + "-" + std::to_string(attempt) + ".tmp";
    const std::size_t start = NameStart(target);
    const std::string_view name = std::string_view(target).substr(start);
    const std::size_t room = kMaxFileNameBytes - suffix.size();
    return target.substr(0, start) + std::string(name.substr(0, CutAtCharacter(name, room))) +
           suffix;
}

int CreateTemporaryBeside(const std::string& target, unsigned mode, std::string& temporary) {
    for (unsigned attempt = 0; attempt < 16; ++attempt) {
        temporary = TemporaryNameBeside(target, attempt);
        // Listed before it exists, so that no signal finds it unlisted.
        List(temporary);
#ifdef _WIN32
        (void)mode;
        const int fd = _open(temporary.c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY,
                             _S_IREAD | _S_IWRITE);
#else
        const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
#endif
        if (fd >= 0) {
            return fd;
        }
        const int failure = errno;
        UnlistTemporaryFile(temporary);
        errno = failure;
        if (errno != EEXIST) {
            break;
        }
    }
    const int failure = errno;
    temporary.clear();
    errno = failure;
    return -1;
}

void UnlistTemporaryFile(const std::string& temporary) {
    for (Slot& slot : Slots()) {
        int expected = 2;
        if (slot.state.load() == 2 && temporary == slot.path &&
            slot.state.compare_exchange_strong(expected, 1)) {
            slot.state.store(0);
            return;
        }
    }
}

void RemoveListedTemporaryFiles() {
    for (Slot& slot : Slots()) {
        if (slot.state.load() == 2) {
            RemoveFile(slot.path);
        }
    }
}

} // namespace kvd::core
