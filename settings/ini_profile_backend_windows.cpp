/*
 * Passes clsINI's reads and writes to the system's profile-string functions and keeps no state
 * between calls, so matching, trimming and cutting follow the system's own rules.
 */
#include "settings/ini_profile_backend_windows.h"

#include "core/windows_api.h"

namespace {

class WindowsProfileBackend final : public IniProfileBackend {
public:
    std::uint32_t GetString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, std::uint32_t bufferSize, const char* fileName) override {
        // Answered before the system call, so the buffer is left untouched.
        if (bufferSize == 0) {
            return 0;
        }
        return GetPrivateProfileStringA(section, key, defaultValue, buffer, bufferSize, fileName);
    }

    bool WriteString(const char* section, const char* key, const char* value,
                     const char* fileName) override {
        // Any nonzero BOOL means success.
        return WritePrivateProfileStringA(section, key, value, fileName) != 0;
    }
};

} // namespace

std::unique_ptr<IniProfileBackend> MakeWindowsProfileBackend() {
    return std::make_unique<WindowsProfileBackend>();
}
