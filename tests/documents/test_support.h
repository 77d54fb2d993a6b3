#pragma once
// Shared pieces of the documents tests: scratch folders, fixture files, feeding an
// incremental converter in pieces, and a write that fails half-way.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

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
    std::uniform_int_distribution<std::size_t> size(1, maxPiece);
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::size_t n = std::min(size(random), text.size());
        pieces.push_back(text.substr(0, n));
        text.remove_prefix(n);
    }
    return pieces;
}

// Joins count random tokens: a text that is well formed in places and broken in others.
inline std::string RandomText(const std::vector<std::string_view>& tokens, unsigned seed,
                              std::size_t count) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, tokens.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += tokens[pick(random)];
    }
    return text;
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
// Caps the size of any file this process writes, so that a large write fails half-way with
// EFBIG, also for root (which permission bits do not stop).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};
#endif

} // namespace kvdtest
