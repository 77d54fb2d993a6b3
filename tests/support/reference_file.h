#pragma once
// Golden files, kept under tests/<lib>/reference/. A test compares what the program gave with
// ReferenceBytes(file, given). With KVD_UPDATE_REFERENCES naming a folder, the test writes
// what it was given there instead, as <folder>/tests/<lib>/reference/<name> (the source tree's
// root rewrites the files in place), and the comparison passes: scripts/update-references.sh
// rewrites every golden file so, for review with git diff.

#include "tests/support/file_bytes.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace kvd::test {

inline std::string ReferenceBytes(const std::filesystem::path& file, std::string_view given) {
    if (const char* folder = std::getenv("KVD_UPDATE_REFERENCES"); folder && *folder) {
        const std::filesystem::path reference = file.parent_path();
        const std::filesystem::path lib = reference.parent_path();
        const std::filesystem::path target = std::filesystem::path(folder) /
                                             lib.parent_path().filename() / lib.filename() /
                                             reference.filename() / file.filename();
        std::filesystem::create_directories(target.parent_path());
        WriteBytes(target, given);
        return std::string(given);
    }
    return ReadBytes(file);
}

} // namespace kvd::test
