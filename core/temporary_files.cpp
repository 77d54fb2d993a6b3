#include "core/temporary_files.h"

#include "core/running_processes.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <dirent.h>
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

// A temporary name is the target's name, then ".~", the owner's host and process, the clock
// stamp, a counter and the attempt, each after a "-", then ".tmp". Host names hold no "~".
constexpr std::string_view kOwnerStart = ".~";
constexpr std::string_view kEnd = ".tmp";
constexpr int kNumbersAfterHost = 4;

std::string HashMark(std::string_view name) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    char mark[16];
    std::snprintf(mark, sizeof mark, "~%08x", static_cast<unsigned>(hash));
    return mark;
}

// The target's name as its temporary names begin, with suffixSize bytes after it.
std::string NameAsPrefix(std::string_view name, std::size_t suffixSize) {
    if (name.size() + suffixSize <= kMaxFileNameBytes) {
        return std::string(name);
    }
    const std::string mark = HashMark(name);
    const std::size_t taken = suffixSize + mark.size();
    const std::size_t room = taken < kMaxFileNameBytes ? kMaxFileNameBytes - taken : 0;
    return std::string(name.substr(0, CutAtCharacter(name, room))) + mark;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.size() <= 19 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process that made file as a temporary file for the target called name on the given host,
// or 0 when file is no such temporary file.
unsigned long long MakerOf(std::string_view file, std::string_view name, const std::string& host) {
    if (file.size() < kEnd.size() || file.substr(file.size() - kEnd.size()) != kEnd) {
        return 0;
    }
    std::string_view rest = file.substr(0, file.size() - kEnd.size());
    std::string_view process;
    for (int i = 0; i < kNumbersAfterHost; ++i) {
        const std::size_t dash = rest.rfind('-');
        if (dash == std::string_view::npos || !AllDigits(rest.substr(dash + 1))) {
            return 0;
        }
        process = rest.substr(dash + 1);
        rest = rest.substr(0, dash);
    }
    const std::string owner = std::string(kOwnerStart) + host;
    if (rest.size() < owner.size() || rest.substr(rest.size() - owner.size()) != owner) {
        return 0;
    }
    const std::string_view prefix = rest.substr(0, rest.size() - owner.size());
    if (prefix != NameAsPrefix(name, file.size() - prefix.size())) {
        return 0;
    }
    unsigned long long id = 0;
    std::from_chars(process.data(), process.data() + process.size(), id);
    return id;
}

// The names of the entries of a folder ("" when the folder is the current one).
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
#ifdef _WIN32
    _finddata_t found{};
    const intptr_t search = _findfirst((folder + "*").c_str(), &found);
    if (search == -1) {
        return names;
    }
    do {
        names.emplace_back(found.name);
    } while (_findnext(search, &found) == 0);
    _findclose(search);
#else
    DIR* entries = ::opendir(folder.empty() ? "." : folder.c_str());
    if (entries == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(entries)) {
        names.emplace_back(entry->d_name);
    }
    ::closedir(entries);
#endif
    return names;
}

} // namespace

TemporaryOwner ThisProcess() {
    return {HostName(), ThisProcessId()};
}

std::string TemporaryNameBeside(const std::string& target, const TemporaryOwner& owner,
                                unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    const auto stamp = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    const std::string suffix =
        std::string(kOwnerStart) + owner.host + "-" + std::to_string(owner.process) + "-" +
        std::to_string(stamp % 1000000007ULL) + "-" + std::to_string(counter++) + "-" +
        std::to_string(attempt) + std::string(kEnd);
    const std::size_t start = NameStart(target);
    return target.substr(0, start) +
           NameAsPrefix(std::string_view(target).substr(start), suffix.size()) + suffix;
}

int CreateTemporaryBeside(const std::string& target, unsigned mode, std::string& temporary) {
    for (unsigned attempt = 0; attempt < 16; ++attempt) {
        temporary = TemporaryNameBeside(target, ThisProcess(), attempt);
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

void RemoveTemporariesOfEndedProcesses(const std::string& target) {
    const std::size_t start = NameStart(target);
    const std::string folder = target.substr(0, start);
    const std::string_view name = std::string_view(target).substr(start);
    const std::string& host = HostName();
    for (const std::string& file : NamesIn(folder)) {
        const unsigned long long maker = MakerOf(file, name, host);
        if (maker != 0 && !ProcessRuns(maker)) {
            RemoveFile((folder + file).c_str());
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
