#pragma once
// Shared pieces of the documents tests: fixture files, feeding an
// incremental converter in pieces, and a write that fails half-way.

#include "tests/documents/file_size_limit.h"
#include "tests/support/file_bytes.h"
#include "tests/support/random_text.h"
#include "tests/support/reference_file.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kvd::test {

inline std::string Fixture(std::string_view name) {
    return ReadBytes(std::filesystem::path(KVD_DOCUMENTS_REFERENCE) / name);
}

// The golden file name, to compare given with (rewritten from it in the update mode).
inline std::string Reference(std::string_view name, std::string_view given) {
    return kvd::test::ReferenceBytes(std::filesystem::path(KVD_DOCUMENTS_REFERENCE) / name, given);
}

// A fresh folder, removed with everything in it at the end of the test.
// Feeds the pieces to an incremental converter (Append/Finish) and returns what it gave.
template <class Converter, class Output>
Output Feed(Converter& converter, const std::vector<std::string_view>& pieces) {
    Output out{};
    for (const std::string_view piece : pieces) {
        converter.Append(piece, out);
    }
    converter.Finish(out);
    return out;
}

#ifndef _WIN32
// Writes over an earlier file named name through write(path, error) while no file may grow
// beyond 4096 bytes: the write must fail naming the file, and leave the earlier file as it
// was with no temporary file beside it.
template <class Write>
void ExpectWriteFailingHalfWayKeepsEarlierFile(std::string_view name, std::string_view earlier,
                                               Write write) {
    kvd::test::TemporaryFolder folder;
    const std::string path = folder.File(name);
    WriteBytes(path, earlier);
    std::string error;
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(write(path, error));
    }
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(path), earlier);
    EXPECT_EQ(folder.EntryCount(), 1u);
}
#endif

} // namespace kvd::test
