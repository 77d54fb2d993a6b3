#include "cli/byte_output.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace modBatch {
namespace {

std::string Reason(int error) {
    return std::strerror(error != 0 ? error : EIO);
}

bool WriteAll(std::FILE* file, std::string_view bytes, std::string& error) {
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        error = Reason(errno);
        return false;
    }
    return true;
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
        return true;
    }
    stdout_ = standardOutput;
#ifdef _WIN32
    _setmode(_fileno(stdout_), _O_BINARY);
#endif
    holdBack_ = holdBack;
    if (holdBack_) {
        held_ = std::tmpfile(); // without one, memory holds the output
    }
    return true;
}

bool ByteOutput::Write(std::string_view bytes, std::string& error) {
    if (file_) {
        return file_->Write(bytes, error);
    }
    if (!holdBack_) {
        return WriteAll(stdout_, bytes, error);
    }
    if (held_ != nullptr) {
        return WriteAll(held_, bytes, error);
    }
    heldInMemory_ += bytes;
    return true;
}

bool ByteOutput::Commit(std::string& error) {
    if (file_) {
        const bool committed = file_->Commit(error);
        file_.reset();
        return committed;
    }
    if (holdBack_) {
        holdBack_ = false;
        if (held_ != nullptr) {
            std::rewind(held_);
            char buffer[1 << 16];
            std::size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, held_)) > 0) {
                if (!WriteAll(stdout_, std::string_view(buffer, n), error)) {
                    return false;
                }
            }
            if (std::ferror(held_) != 0) {
                error = Reason(errno);
                return false;
            }
            std::fclose(held_);
            held_ = nullptr;
        } else if (!WriteAll(stdout_, heldInMemory_, error)) {
            return false;
        }
    }
    errno = 0;
    if (std::fflush(stdout_) != 0) {
        error = Reason(errno);
        return false;
    }
    return true;
}

void ByteOutput::Abandon() {
    if (held_ != nullptr) {
        std::fclose(held_);
        held_ = nullptr;
    }
    heldInMemory_.clear();
    holdBack_ = false;
    file_.reset(); // a writer destroyed without Commit removes its temporary file
}

} // namespace modBatch
