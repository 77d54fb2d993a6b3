/*
 * Pins down how FolderOfPath cuts a path to its folder: the result keeps the closing separator, so
 * a file name can be joined straight on, and a path without a separator gives an empty text.
 */
#include "documents/folder_of_path.h"

#include <gtest/gtest.h>

namespace {

struct FolderCase {
    const char* path;
    const char* folder;
};

class FolderOfPath : public testing::TestWithParam<FolderCase> {};

TEST_P(FolderOfPath, KeepsUpToTheLastSeparator) {
    // Inside the test, FolderOfPath alone would mean the fixture class, hence the namespace.
    EXPECT_EQ(modFunctions::FolderOfPath(GetParam().path), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Everywhere, FolderOfPath,
                         testing::Values(FolderCase{"/home/u/Docs/a.kvd", "/home/u/Docs/"},
                                         FolderCase{"/home/u/Docs/", "/home/u/Docs/"},
                                         FolderCase{"/a.kvd", "/"}, FolderCase{"a.kvd", ""},
                                         FolderCase{"", ""}));

#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(Windows, FolderOfPath,
                         testing::Values(FolderCase{"C:\\Docs\\a.kvd", "C:\\Docs\\"},
                                         FolderCase{"C:\\Docs/sub\\a.kvd", "C:\\Docs/sub\\"},
                                         FolderCase{"C:\\Docs\\sub/a.kvd", "C:\\Docs\\sub/"},
                                         FolderCase{"C:a.kvd", ""}));
#else
// A backslash is an ordinary character of a name here.
INSTANTIATE_TEST_SUITE_P(Posix, FolderOfPath,
                         testing::Values(FolderCase{"/tmp/a\\b.kvd", "/tmp/"},
                                         FolderCase{"C:\\Docs\\a.kvd", ""}));
#endif

} // namespace
