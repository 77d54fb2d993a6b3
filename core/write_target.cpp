/*
 * Walks a path one symbolic link at a time until it reaches a descriptor of this process or a name
 * that is no link, then classifies what stands there. The descriptor test opens each round, so a
 * match returns before that link is read. Otherwise the final path is looked up again for its kind
 * and, outside Windows, its mode, owner and group.
 */
#include "core/write_target.h"

#include "core/own_descriptor.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace kvd::core {
namespace {

// As many links as the system itself follows before it reports a loop.
constexpr int kMaxLinks = 40;

} // namespace

bool ResolveWriteTarget(const std::string& path, WriteTarget& target, std::string& error) {
    namespace fs = std::filesystem;
    fs::path current(path);
    for (int links = 0;; ++links) {
        int descriptor = -1;
        if (NamesOwnDescriptor(current, descriptor)) {
            target = WriteTarget{};
            target.path = current.string();
            target.kind = TargetKind::Descriptor;
            target.descriptor = descriptor;
            return true;
        }
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(current, ec);
        // A name that does not exist is no link either, so it ends the loop and is classified
        // below.
        if (!fs::is_symlink(status)) {
            break;
        }
        // Up to 40 links are followed; a 41st gives the error.
        if (links == kMaxLinks) {
            error = std::strerror(ELOOP);
            return false;
        }
        const fs::path link = fs::read_symlink(current, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        // A relative link counts from the folder holding it: /a/b pointing to ../c becomes
        // /a/../c.
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    target = WriteTarget{};
    target.path = current.string();
#ifdef _WIN32
    std::error_code ec;
    const fs::file_status status = fs::status(current, ec);
    if (!fs::exists(status)) {
        target.kind = TargetKind::Missing;
    } else if (fs::is_directory(status)) {
        target.kind = TargetKind::Folder;
    } else if (fs::is_regular_file(status)) {
        target.kind = TargetKind::RegularFile;
        target.hardLinked = fs::hard_link_count(current, ec) > 1;
    } else {
        target.kind = TargetKind::Special;
    }
#else
    struct stat info {};
    if (::stat(target.path.c_str(), &info) != 0) {
        // ENOENT also covers a missing parent folder, so Missing does not promise that a file can
        // be created.
        if (errno != ENOENT) {
            error = std::strerror(errno);
            return false;
        }
        target.kind = TargetKind::Missing;
        return true;
    }
    if (S_ISDIR(info.st_mode)) {
        target.kind = TargetKind::Folder;
    } else if (S_ISREG(info.st_mode)) {
        target.kind = TargetKind::RegularFile;
        target.hardLinked = info.st_nlink > 1;
    } else {
        target.kind = TargetKind::Special;
    }
    target.mode = info.st_mode & 07777;
    target.owner = info.st_uid;
    target.group = info.st_gid;
#endif
    return true;
}

} // namespace kvd::core
