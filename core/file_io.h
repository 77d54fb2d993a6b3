#pragma once
// Whole-file reads and writes that never leave a half-written file: a write goes to a new
// file in the target's folder, which is renamed over the target only once it is complete.
// Every failure comes back with the system's reason.

#include <cstdio>
#include <string>
#include <string_view>

namespace modFunctions {

// Reads every byte of the file. On failure returns false and sets error to the reason.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error);

// Whether a write waits until its bytes are on the disk before the rename. A scratch file that
// is rewritten at will needs only the rename, which readers already see as all or nothing.
enum class Durability { kOnDisk, kScratch };

// Writes bytes as the whole new content of path, atomically.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         Durability durability = Durability::kOnDisk);

// The same for output produced in pieces: nothing reaches path until Commit succeeds, and a
// writer destroyed without Commit removes its temporary file.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    bool Open(const std::string& path, std::string& error);
    bool Write(std::string_view bytes, std::string& error);
    bool Commit(std::string& error, Durability durability = Durability::kOnDisk);

private:
    void Discard();

    std::FILE* file_ = nullptr;
    std::string target_;
    std::string temporary_;
};

} // namespace modFunctions
