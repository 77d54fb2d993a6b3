// The settings store on arbitrary file contents: every section, key and value is read, then a
// value is written, read back, and removed again with its key and its section.

#include "fuzz_support.h"
#include "settings/cls_ini.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// A file of this process's own, in memory where the system has such a folder.
const std::string& IniPath() {
    static const std::string path = [] {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm", error)
                                                 ? std::filesystem::path("/dev/shm")
                                                 : std::filesystem::temp_directory_path();
        return (folder / ("kvd-fuzz-" + std::to_string(::getpid()) + ".ini")).string();
    }();
    return path;
}

// Names and values that every INI reader reads back as written.
bool IsPlain(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    });
}

bool HoldsLineEnd(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

bool SameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(12);
    const std::string key = input.ConsumeRandomLengthString(12);
    const std::string value = input.ConsumeRandomLengthString(24);
    const std::string contents = input.ConsumeRemainingBytesAsString();
    std::ofstream(IniPath(), std::ios::binary | std::ios::trunc) << contents;

    clsINI ini;
    ini.FileName(IniPath());
    bool sectionExisted = false;
    for (const auto& name : ini.GetAllSections()) {
        sectionExisted = sectionExisted || SameName(name, section);
        for (const auto& entry : ini.GetAllKeys(name)) {
            ini.GetValue(name, entry, "");
        }
    }

    const bool wrote = ini.WriteValue(section, key, value);
    if (HoldsLineEnd(section) || HoldsLineEnd(key) || HoldsLineEnd(value)) {
        FUZZ_CHECK(!wrote); // such a write would add lines of its own to the file
    }
    if (IsPlain(section) && IsPlain(key) && IsPlain(value)) {
        FUZZ_CHECK(wrote);
        FUZZ_CHECK(ini.GetValue(section, key, "-") == value);
        FUZZ_CHECK(ini.DeleteKey(section, key));
        FUZZ_CHECK(ini.DeleteSection(section));
        // A section or key that the file held more than once shows its next copy; a new one
        // is gone without a trace.
        if (!sectionExisted) {
            FUZZ_CHECK(ini.GetValue(section, key, "-") == "-");
            for (const auto& name : ini.GetAllSections()) {
                FUZZ_CHECK(!SameName(name, section));
            }
        }
    }
    return 0;
}
