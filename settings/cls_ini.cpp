#include "settings/cls_ini.h"

#include "settings/ini_text.h"

#ifdef _WIN32
#include "settings/ini_profile_backend_windows.h"
#endif

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

// The profile functions' buffer: 255 characters, so at most 254 come back.
constexpr std::uint32_t kBufferSize = 255;

std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// What no name or value may hold: a line end would add lines to the file, and a NUL would cut
// the text the store receives.
bool HoldsLineEndOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A "]" would end the section's header early.
bool IsSafeSection(std::string_view section) {
    return !HoldsLineEndOrNul(section) && section.find(']') == std::string_view::npos;
}

// A key starting with "[" or ";" would read as a header or a comment, and an "=" would end the
// key early.
bool IsSafeKey(std::string_view key) {
    std::size_t first = 0;
    while (first < key.size() && kvd::settings::IsIniBlank(key[first])) {
        ++first;
    }
    const bool startsLineKind = first < key.size() && (key[first] == '[' || key[first] == ';');
    return !HoldsLineEndOrNul(key) && !startsLineKind && key.find('=') == std::string_view::npos;
}

std::vector<std::string> SplitAtZeros(std::string_view text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find('\0', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            names.emplace_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return names;
}

// On Windows the store is the system's own profile-string functions; elsewhere our reader
// and writer, which keep their behaviour.
std::unique_ptr<IniProfileBackend> MakeDefaultBackend() {
#ifdef _WIN32
    return MakeWindowsProfileBackend();
#else
    return MakePortableProfileBackend();
#endif
}

} // namespace

clsINI::clsINI() : backend_(MakeDefaultBackend()) {}

clsINI::clsINI(std::unique_ptr<IniProfileBackend> backend) : backend_(std::move(backend)) {}

clsINI::~clsINI() = default;

void clsINI::FileName(std::string INIFileName) {
    // An existing file is left as it is; a missing one is created empty. When it cannot be
    // created the name is still kept: reads then give their defaults and writes report false.
    std::error_code error;
    if (!INIFileName.empty() && !std::filesystem::exists(INIFileName, error) && !error) {
        if (std::FILE* file = std::fopen(INIFileName.c_str(), "ab")) {
            std::fclose(file);
        }
    }
    fileName_ = std::move(INIFileName);
}

std::string clsINI::FileName() const {
    return fileName_;
}

std::string clsINI::GetValue(std::string Section, std::string Key, std::string DefaultValue) const {
    if (!backend_) {
        return DefaultValue;
    }
    std::string buffer(kBufferSize, '\0');
    const std::uint32_t copied =
        backend_->GetString(Section.c_str(), Key.c_str(), DefaultValue.c_str(), buffer.data(),
                            kBufferSize, fileName_.c_str());
    if (copied > kBufferSize) {
        return DefaultValue;
    }
    return std::string(TrimSpaces(std::string_view(buffer).substr(0, copied)));
}

bool clsINI::WriteValue(std::string Section, std::string Key, std::string Value) {
    if (!backend_ || !IsSafeSection(Section) || !IsSafeKey(Key) || HoldsLineEndOrNul(Value)) {
        return false;
    }
    return backend_->WriteString(Section.c_str(), Key.c_str(), Value.c_str(), fileName_.c_str());
}

std::vector<std::string> clsINI::GetAllSections() const {
    if (!backend_) {
        return {};
    }
    std::string buffer(kBufferSize, '\0');
    const std::uint32_t copied =
        backend_->GetString(nullptr, "", "", buffer.data(), kBufferSize, fileName_.c_str());
    if (copied > kBufferSize) {
        return {};
    }
    return SplitAtZeros(TrimSpaces(std::string_view(buffer).substr(0, copied)));
}

std::vector<std::string> clsINI::GetAllKeys(std::string Section) const {
    if (!backend_) {
        return {};
    }
    std::string buffer(kBufferSize, '\0');
    const std::uint32_t copied = backend_->GetString(Section.c_str(), nullptr, "", buffer.data(),
                                                     kBufferSize, fileName_.c_str());
    if (copied > kBufferSize) {
        return {};
    }
    return SplitAtZeros(TrimSpaces(std::string_view(buffer).substr(0, copied)));
}

bool clsINI::DeleteSection(std::string Section) {
    if (!backend_ || !IsSafeSection(Section)) {
        return false;
    }
    return backend_->WriteString(Section.c_str(), nullptr, "", fileName_.c_str());
}

bool clsINI::DeleteKey(std::string Section, std::string Key) {
    if (!backend_ || !IsSafeSection(Section) || !IsSafeKey(Key)) {
        return false;
    }
    return backend_->WriteString(Section.c_str(), Key.c_str(), nullptr, fileName_.c_str());
}
