#pragma once
// What a write to a path really writes to, so that links, devices and shared files are treated as
// their users expect rather than replaced by a new file.

#include <string>

namespace kvd::core {

enum class TargetKind {
    Missing,     // nothing there yet: a new file is made
    RegularFile, // an existing file
    Folder,
    Special,    // a device, FIFO or socket: written directly, never replaced
    Descriptor, // an open descriptor of this process (/dev/stdout): written through it
};

// Whether what is written to a target of this kind goes out at once, with no file to replace.
inline bool GoesOutAsWritten(TargetKind kind) {
    return kind == TargetKind::Special || kind == TargetKind::Descriptor;
}

struct WriteTarget {
    std::string path; // the final target: every symbolic link followed
    TargetKind kind = TargetKind::Missing;
    bool hardLinked = false; // a regular file with more than one name
    int descriptor = -1;     // the descriptor a Descriptor target names
#ifndef _WIN32
    unsigned mode = 0; // permission bits of an existing file
    unsigned owner = 0;
    unsigned group = 0;
#endif
};

// Follows the links of path to its final target and looks at what is there; a link that names an
// open descriptor of this process is not followed but taken as that descriptor. false + error (the
// system's reason) when that cannot be found out, such as a loop of links.
bool ResolveWriteTarget(const std::string& path, WriteTarget& target, std::string& error);

} // namespace kvd::core
