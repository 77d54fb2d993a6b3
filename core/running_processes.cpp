/*
 * Gives the host name in a form fit for file names, and asks the system about process ids. The
 * name is read and cleaned on the first call and kept, while each question about a process goes to
 * the system afresh. Where the answer is unclear, a process counts as running.
 */
#include "core/running_processes.h"

#include <cerrno>
#include <limits>

#ifdef _WIN32
#include "core/windows_api.h"
#else
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace kvd::core {
namespace {

constexpr std::size_t kMaxHostBytes = 64;

std::string SystemHostName() {
    char name[256] = {};
#ifdef _WIN32
    DWORD size = sizeof name;
    if (!GetComputerNameA(name, &size)) {
        name[0] = '\0';
    }
#else
    // One byte less than the array, so the last zero stays and ends even a cut name.
    if (::gethostname(name, sizeof name - 1) != 0) {
        name[0] = '\0';
    }
#endif
    return name;
}

std::string AsFileNamePart(const std::string& host) {
    std::string part;
    for (const char c : host) {
        if (part.size() == kMaxHostBytes) {
            break;
        }
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        part += kept ? c : '_';
    }
    // Empty when the system gave no name.
    return part.empty() ? "unnamed" : part;
}

} // namespace

const std::string& HostName() {
    static const std::string host = AsFileNamePart(SystemHostName());
    return host;
}

unsigned long long ThisProcessId() {
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return static_cast<unsigned long long>(::getpid());
#endif
}

bool ProcessRuns(unsigned long long id) {
#ifdef _WIN32
    // A larger id would lose its high bits in the cast below and ask about another process.
    if (id == 0 || id > std::numeric_limits<DWORD>::max()) {
        return true;
    }
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) {
        // Any other refusal is of a process that is there.
        return GetLastError() != ERROR_INVALID_PARAMETER;
    }
    // A process handle is signalled once the process ends, so a wait of zero that times out means
    // it still runs.
    const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return runs;
#else
    // 0 and negative ids would ask about process groups.
    if (id == 0 || id > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max())) {
        return true;
    }
    // Another user's process may not be signalled, but it runs.
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
#endif
}

} // namespace kvd::core
