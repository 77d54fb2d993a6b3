#include "settings/ini_profile_backend.h"

#include "core/file_io.h"
#include "core/file_lock.h"
#include "settings/ini_file_encoding.h"
#include "settings/ini_text.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Copies a value as the profile functions do: cut to what fits before the ending zero.
std::uint32_t CopyValue(std::string_view value, char* buffer, std::uint32_t bufferSize) {
    const auto n = static_cast<std::uint32_t>(
        std::min<std::size_t>(value.size(), static_cast<std::size_t>(bufferSize) - 1));
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return n;
}

// Copies names each ended by a zero, the list ended by one more. A list that does not fit is
// cut (the last name possibly in the middle) and ended by two zeros.
std::uint32_t CopyNames(const std::vector<std::string>& names, char* buffer,
                        std::uint32_t bufferSize) {
    std::size_t total = 0;
    for (const auto& name : names) {
        total += name.size() + 1;
    }
    if (total + 1 <= bufferSize) {
        std::size_t at = 0;
        for (const auto& name : names) {
            std::memcpy(buffer + at, name.data(), name.size());
            at += name.size();
            buffer[at++] = '\0';
        }
        buffer[at] = '\0';
        return static_cast<std::uint32_t>(total);
    }
    if (bufferSize < 2) {
        buffer[0] = '\0';
        return 0;
    }
    const std::size_t room = bufferSize - 2;
    std::size_t at = 0;
    for (const auto& name : names) {
        const std::size_t take = std::min(name.size(), room - at);
        std::memcpy(buffer + at, name.data(), take);
        at += take;
        if (at == room) {
            break;
        }
        buffer[at++] = '\0';
        if (at == room) {
            break;
        }
    }
    buffer[room] = '\0';
    buffer[room + 1] = '\0';
    return static_cast<std::uint32_t>(room);
}

std::string_view WithoutTrailingSpaces(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

bool IsWritable(const std::string& path) {
#ifdef _WIN32
    return _access(path.c_str(), 2) == 0;
#else
    return ::access(path.c_str(), W_OK) == 0;
#endif
}

enum class ReadResult { Read, Missing, Failed };

ReadResult ReadIniFile(const std::string& path, std::string& text) {
    text.clear();
    if (path.empty()) {
        return ReadResult::Failed;
    }
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    if (error) {
        return ReadResult::Failed;
    }
    if (!exists) {
        return ReadResult::Missing;
    }
    std::string reason;
    return kvd::core::ReadFileBytes(path, text, reason) ? ReadResult::Read : ReadResult::Failed;
}

// Names of the file, in the code page.
std::vector<std::string> NamesInCodePage(const kvd::settings::IniFileText& file,
                                         const std::vector<std::string_view>& names) {
    std::vector<std::string> converted;
    converted.reserve(names.size());
    for (const auto name : names) {
        converted.push_back(kvd::settings::ToCodePage(file, name));
    }
    return converted;
}

class PortableProfileBackend final : public IniProfileBackend {
public:
    std::uint32_t GetString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, std::uint32_t bufferSize, const char* fileName) override {
        if (buffer == nullptr || bufferSize == 0) {
            return 0;
        }
        std::string bytes;
        {
            // Under the lock that writers take, so that no read sees another program's write
            // half done. A file that cannot be locked or read holds nothing, like a missing one.
            const std::string path = fileName ? fileName : "";
            kvd::core::FileLock lock;
            std::string error;
            if (!path.empty() && lock.Acquire(path, kvd::core::FileLock::Mode::Shared, error)) {
                ReadIniFile(path, bytes);
            }
        }
        const kvd::settings::IniFileText file = kvd::settings::DecodeIniFile(bytes);
        const std::string_view fallback = WithoutTrailingSpaces(defaultValue ? defaultValue : "");
        if (section == nullptr) {
            return CopyNames(NamesInCodePage(file, kvd::settings::ListIniSections(file.text)),
                             buffer, bufferSize);
        }
        const std::string sectionName = kvd::settings::FromCodePage(file, section);
        if (key == nullptr) {
            const auto keys = kvd::settings::ListIniKeys(file.text, sectionName);
            return keys ? CopyNames(NamesInCodePage(file, *keys), buffer, bufferSize)
                        : CopyValue(fallback, buffer, bufferSize);
        }
        const auto value = kvd::settings::FindIniValue(file.text, sectionName,
                                                       kvd::settings::FromCodePage(file, key));
        return CopyValue(value ? kvd::settings::ToCodePage(file, *value) : std::string(fallback),
                         buffer, bufferSize);
    }

    bool WriteString(const char* section, const char* key, const char* value,
                     const char* fileName) override {
        if (section == nullptr || fileName == nullptr || *fileName == '\0') {
            return false;
        }
        const std::string path = fileName;
        const bool removes = key == nullptr || value == nullptr;
        std::error_code missing;
        if (removes && !std::filesystem::exists(path, missing) && !missing) {
            return true; // nothing to remove, and no file to create for it
        }
        // Read, change and replace under the lock, so that two programs writing at once never
        // lose each other's changes. It creates a missing file empty, to have one to lock.
        kvd::core::FileLock lock;
        std::string error;
        if (!lock.Acquire(path, kvd::core::FileLock::Mode::Exclusive, error)) {
            return false;
        }
        std::string bytes;
        const ReadResult read = ReadIniFile(path, bytes);
        // Never replace a file whose content could not be read, or one the user may not write.
        if (read == ReadResult::Failed || (read == ReadResult::Read && !IsWritable(path))) {
            return false;
        }
        kvd::settings::IniFileText file = kvd::settings::DecodeIniFile(bytes);
        const std::string sectionName = kvd::settings::FromCodePage(file, section);
        std::optional<std::string> edited;
        if (key == nullptr) {
            edited = kvd::settings::RemoveIniSection(file.text, sectionName);
        } else if (value == nullptr) {
            edited = kvd::settings::RemoveIniKey(file.text, sectionName,
                                                 kvd::settings::FromCodePage(file, key));
        } else {
            edited = kvd::settings::SetIniValue(file.text, sectionName,
                                                kvd::settings::FromCodePage(file, key),
                                                kvd::settings::FromCodePage(file, value));
        }
        if (!edited) {
            return true; // nothing to remove
        }
        file.text = std::move(*edited);
        std::string reason;
        return kvd::core::WriteFileAtomically(path, kvd::settings::EncodeIniFile(file), reason);
    }
};

} // namespace

std::unique_ptr<IniProfileBackend> MakePortableProfileBackend() {
    return std::make_unique<PortableProfileBackend>();
}
