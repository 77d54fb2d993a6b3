#pragma once
// What a write to a path really writes to, so that links, devices and shared files are treated as
// their users expect rather than replaced by a new file.

#include <string>

namespace kvd::core {

enum class TargetKind {
    Missing,     // nothing there yet: a new file is made
    RegularFile, // an existing file
    Folder,
    Special, // a device, FIFO or socket: written directly, never replaced
};

struct WriteTarget {
    std::string path; // the final target: every symbolic link followed
    TargetKind kind = TargetKind::Missing;
    bool hardLinked = false; // a regular file with more than one name
#ifndef _WIN32
    unsigned mode = 0; // permission bits of an existing file
    unsigned owner = 0;
    unsigned group = 0;
#endif
};

// Follows the links of path to its final target and looks at what is there. false + error (the
// system's reason) when that cannot be found out, such as a loop of links.
bool ResolveWriteTarget(const std::string& path, WriteTarget& target, std::string& error);

} // namespace kvd::core
