#pragma once
// Whole-file reads and writes that never leave a half-written file and treat every kind of
// target as its user expects:
// - a new or ordinary file is written to a new file in its folder, which gets the old file's
//   permission bits (and owner and group where allowed) before any data, reaches the disk and is
//   renamed over the target only once it is complete;
// - a symbolic link is written at its final target, and stays a link;
// - a file with several hard links, or one in a folder that may not be written, is rewritten in
//   place once the whole output is there, so every name sees the new text; a user's signal to
//   end the program waits until that copy is done;
// - a device, FIFO or socket is opened and written directly, never replaced;
// - a path naming an open descriptor of the process (/dev/stdout, /dev/fd/N) is written through
//   that descriptor as it was opened: a file opened for appending keeps what it holds;
// - a file the user may not write is refused, and stays as it was.
// Every failure comes back with the system's reason. Writing a file also removes the temporary
// files that killed writers left beside it.

#include <cstdio>
#include <string>
#include <string_view>

namespace kvd::core {

struct WriteTarget;

// The reason given for a target that is neither a regular file nor a folder.
constexpr const char* kNotRegularFile = "Not a regular file";

// Reads every byte of a regular file. A folder, device or FIFO is refused at once (nothing
// waits for a writer). On failure returns false and sets error to the reason.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error);

// Whether a write waits until its bytes are on the disk before the rename. A scratch file that
// is rewritten at will needs only the rename, which readers already see as all or nothing.
enum class Durability { kOnDisk, kScratch };

// Writes bytes as the whole new content of path, by the rules above.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         Durability durability = Durability::kOnDisk);

// The same for output produced in pieces: nothing reaches a file target until Commit succeeds,
// and a writer destroyed without Commit removes its temporary file. A device or FIFO gets the
// pieces as they come.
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
    enum class Method { Replace, InPlace, Direct };

    bool OpenReplacement(const WriteTarget& target, std::string& error);
    bool OpenStaging(std::string& error);
    bool WriteThrough(int fd, Method method, std::string& error);
    bool Fail(int failure, std::string& error);
    void Discard();

    Method method_ = Method::Replace;
    std::FILE* output_ = nullptr; // the new file, the staged copy, or the target itself
    int target_ = -1;             // the target, opened for writing, when rewritten in place
    std::string targetPath_;
    std::string temporary_; // a file of ours beside the target, removed unless renamed
};

} // namespace kvd::core
