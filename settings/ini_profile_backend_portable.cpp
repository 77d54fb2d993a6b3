#include "settings/ini_profile_backend.h"

namespace {

class PortableProfileBackend final : public IniProfileBackend {
public:
    std::uint32_t GetString(const char*, const char*, const char* defaultValue, char* buffer,
                            std::uint32_t bufferSize, const char*) override {
        if (bufferSize == 0) {
            return 0;
        }
        std::uint32_t n = 0;
        for (; defaultValue && defaultValue[n] && n + 1 < bufferSize; ++n) {
            buffer[n] = defaultValue[n];
        }
        buffer[n] = '\0';
        return n;
    }
    bool WriteString(const char*, const char*, const char*, const char*) override { return false; }
};

} // namespace

std::unique_ptr<IniProfileBackend> MakePortableProfileBackend() {
    return std::make_unique<PortableProfileBackend>();
}
