#pragma once
// Shared pieces of the documents tests: scratch folders, fixture files, feeding an
// incremental converter in pieces, and a write that fails half-way.

#include "tests/documents/file_size_limit.h"
#include "tests/support/random_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kvdtest {

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string Fixture(std::string_view name) {
    return ReadAll(std::filesystem::path(KVD_DOCUMENTS_TEST_DATA) / name);
}

// A fresh folder, removed with everything in it at the end of the test.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                ("kvd-documents-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(std::string_view name) const { return (path_ / name).string(); }
    std::size_t EntryCount() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_),
                                                      std::filesystem::directory_iterator()));
    }

private:
    std::filesystem::path path_;
};

// Cuts text into pieces of 1 to maxPiece bytes, the same cuts for the same seed.
inline std::vector<std::string_view> RandomPieces(std::string_view text, unsigned seed,
                                                  std::size_t maxPiece) {
    std::mt19937 random(seed);
    return RandomPieces(random, text, 1, maxPiece);
}

// Joins count random tokens, the same for the same seed.
inline std::string RandomText(const std::vector<std::string_view>& tokens, unsigned seed,
                              std::size_t count) {
    std::mt19937 random(seed);
    return RandomText(random, tokens, count);
}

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
    ScratchFolder folder;
    const std::string path = folder.File(name);
    WriteAll(path, earlier);
    std::string error;
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(write(path, error));
    }
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(ReadAll(path), earlier);
    EXPECT_EQ(folder.EntryCount(), 1u);
}
#endif

} // namespace kvdtest
