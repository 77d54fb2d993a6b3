// Writes one text through the library's writer, for tests that need a process of its own (to
// run it as another user, or under a file size limit): write_file_probe TARGET TEXT.

#include "core/file_io.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: write_file_probe TARGET TEXT\n", stderr);
        return 2;
    }
    std::string error;
    if (!kvd::core::WriteFileAtomically(argv[1], argv[2], error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
