/*
 * Sends bytes either to an AtomicFileWriter or to a lent C stream, with an optional detour through
 * a temporary file. Open picks the way. Write passes bytes straight on through Send or, while
 * holdBack_ is set, appends them to held_; Commit then copies held_ out through Send before it
 * finishes the file or flushes the stream. Write and Commit rely on an Open that succeeded.
 */
#include "cli/byte_output.h"

#include "core/write_target.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <stdlib.h>
#include <unistd.h>
#endif

namespace kvd::cli {
namespace {

std::string Reason(int error) {
    // errno can still be 0 after a failed call, and strerror(0) would describe success, so EIO
    // stands in.
    return std::strerror(error != 0 ? error : EIO);
}

std::string HeldIn(const std::string& folder, int error) {
    return "cannot hold it back in the temporary folder \"" + folder +
           "\" (--strict): " + Reason(error);
}

bool WriteAll(std::FILE* file, std::string_view bytes, std::string& error) {
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        error = Reason(errno);
        return false;
    }
    return true;
}

// An unnamed file in the temporary folder ($TMPDIR where set): removed as soon as it is made, so
// that nothing is left behind however the program ends. folder names it for messages.
std::FILE* CreateHoldingFile(std::string& folder, std::string& error) {
    // $TMPDIR as it is given, so that a folder that is missing is named in the message.
    const char* given = std::getenv("TMPDIR");
    std::error_code ec;
    // ec is set only by temp_directory_path; with $TMPDIR given it stays clear.
    folder = given != nullptr && *given != '\0' ? std::string(given)
                                                : std::filesystem::temp_directory_path(ec).string();
    if (ec) {
        error = HeldIn(folder, ec.value());
        return nullptr;
    }
#ifdef _WIN32
    std::FILE* file = std::tmpfile();
#else
    std::string name = (std::filesystem::path(folder) / "kvd-convert-XXXXXX").string();
    // mkstemp replaces the X's inside name, so the unlink below removes the file really made.
    const int fd = ::mkstemp(name.data());
    std::FILE* file = nullptr;
    if (fd >= 0) {
        ::unlink(name.c_str());
        // On success the stream owns fd and fclose closes both; on failure fd is still ours to
        // close.
        file = ::fdopen(fd, "w+b");
        if (file == nullptr) {
            ::close(fd);
        }
    }
#endif
    if (file == nullptr) {
        error = HeldIn(folder, errno);
    }
    return file;
}

} // namespace

ByteOutput::~ByteOutput() {
    Abandon();
}

bool ByteOutput::Open(const std::string& path, std::FILE* standardOutput, bool holdBack,
                      std::string& error) {
    if (!path.empty()) {
        file_.emplace();
        if (!file_->Open(path, error)) {
            file_.reset();
            return false;
        }
    } else {
        stdout_ = standardOutput;
#ifdef _WIN32
        _setmode(_fileno(stdout_), _O_BINARY);
#endif
    }
    holdBack_ = holdBack;
    if (holdBack_) {
        held_ = CreateHoldingFile(heldIn_, error);
        return held_ != nullptr;
    }
    return true;
}

bool ByteOutput::StreamsTo(const std::string& path) {
    kvd::core::WriteTarget target;
    std::string ignored;
    // A path that cannot be resolved counts as not streaming, and the reason is dropped here.
    return path.empty() || (kvd::core::ResolveWriteTarget(path, target, ignored) &&
                            kvd::core::GoesOutAsWritten(target.kind));
}

bool ByteOutput::Send(std::string_view bytes, std::string& error) {
    return file_ ? file_->Write(bytes, error) : WriteAll(stdout_, bytes, error);
}

bool ByteOutput::Write(std::string_view bytes, std::string& error) {
    if (!holdBack_) {
        return Send(bytes, error);
    }
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), held_) != bytes.size()) {
        error = HeldIn(heldIn_, errno);
        return false;
    }
    return true;
}

bool ByteOutput::Commit(std::string& error) {
    if (holdBack_) {
        holdBack_ = false;
        errno = 0;
        if (std::fflush(held_) != 0) {
            error = HeldIn(heldIn_, errno);
            return false;
        }
        // Besides going back to the start, this is the positioning step C requires between writing
        // and reading one stream.
        std::rewind(held_);
        char buffer[1 << 16];
        std::size_t n = 0;
        // Copies in pieces of at most 65536 bytes: 150000 held bytes go out as 65536, 65536 and
        // 18928.
        while ((n = std::fread(buffer, 1, sizeof buffer, held_)) > 0) {
            if (!Send(std::string_view(buffer, n), error)) {
                return false;
            }
        }
        // fread gives 0 at the end and on an error alike; only the flag tells a complete copy from
        // a cut one.
        if (std::ferror(held_) != 0) {
            error = HeldIn(heldIn_, errno);
            return false;
        }
        std::fclose(held_);
        held_ = nullptr;
    }
    if (file_) {
        const bool committed = file_->Commit(error);
        file_.reset();
        return committed;
    }
    errno = 0;
    if (std::fflush(stdout_) != 0) {
        error = Reason(errno);
        return false;
    }
    return true;
}

void ByteOutput::Abandon() {
    // Still set when Commit failed midway or never ran. Closing it also frees the disk space,
    // since the file has no name left.
    if (held_ != nullptr) {
        std::fclose(held_);
        held_ = nullptr;
    }
    holdBack_ = false;
    file_.reset(); // a writer destroyed without Commit removes its temporary file
}

} // namespace kvd::cli
