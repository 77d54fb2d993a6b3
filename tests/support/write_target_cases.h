/*
 * Holds two tables of cases for a writer of files and the two functions that run one row of each.
 * RunWriteTargetCase makes a temporary folder, lets the row's prepare fill it, notes the target's
 * inode, calls the writer handed in as a TargetWriter, and then compares exit code, message and
 * files. RunDescriptorTargetCase does the same for paths that name one of the writer's open
 * streams, where prepare also fills the RunOptions. Both runs end by looking for leftover ".tmp"
 * names in the folder. Nothing here is compiled on Windows.
 */
#pragma once
// Every kind of target a write may meet, as tables shared by the tests of the library's writer
// and of kvd-convert -o: each row prepares a folder, lets the writer write kNewText to its
// target, and checks what the user expects to find afterwards.

#ifndef _WIN32

#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>

namespace kvd::test {

// Old and new text have the same length, 5 bytes, so a test has to compare the content and not the
// size. The "\r\n" also shows up a writer that translates line ends.
constexpr const char* kNewText = "new\r\n";
constexpr const char* kOldText = "old\r\n";

namespace fs = std::filesystem;

// The mode is set last and with chmod, which the umask does not touch: a row that asks for 0640
// gets exactly 0640. The path is returned so that a row can make the file and hand over its name
// in one expression.
inline fs::path MakeFile(const fs::path& path, const std::string& text, mode_t mode) {
    WriteBytes(path, text);
    GiveToUnprivilegedUser(path);
    ::chmod(path.c_str(), mode);
    return path;
}

// Follows symbolic links, as stat does. The result of the call is not looked at: for a path that
// does not exist the zeroed struct comes back, so its inode reads as 0.
inline struct stat StatOf(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info;
}

// Names in the folder that a writer left behind: every one ending in ".tmp".
inline std::vector<std::string> LeftoverTemporaryFiles(const fs::path& folder) {
    // Looks only at the folder's own entries, not below them. A folder that cannot be opened sets
    // ec and gives an empty list instead of throwing.
    std::vector<std::string> left;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The size test has to come first: for a name of 2 characters, size() - 4 would wrap round
        // to a huge position and compare would throw. For "a.txt.tmp", 9 characters long, the
        // comparison starts at 5.
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) {
            left.push_back(name);
        }
    }
    return left;
}

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters, digits and underscores only.
struct WriteTargetCase {
    const char* name;
    bool unprivileged; // permission bits decide the outcome, so not as root
    // Prepares the folder and gives the path the writer is handed.
    std::function<std::string(const fs::path& folder)> prepare;
    // Stands for the exit code: true asks for 0, false for exactly 1.
    bool succeeds;
    std::string errorHas; // a part of the writer's message on failure
    // What the user finds afterwards; ino is the target's inode number before the write.
    std::function<void(const fs::path& folder, const std::string& target, ino_t ino)> check;
    // Passed on to RunOptions. Only the last row sets it, to 2 bytes: the 5 bytes of kNewText do
    // not fit, so the write breaks off with "File too large" and the old 5 bytes must still be
    // there.
    long long fileSizeLimit = -1;

    // GoogleTest finds this by argument lookup and prints the row's name; without it a failure
    // would show the struct as raw bytes.
    friend void PrintTo(const WriteTargetCase& c, std::ostream* os) { *os << c.name; }
};

inline std::string CaseName(const ::testing::TestParamInfo<WriteTargetCase>& info) {
    return info.param.name;
}

inline void ExpectText(const fs::path& path, const std::string& text) {
    EXPECT_EQ(ReadBytes(path), text) << path;
}

// The table is a static inside the function, built at the first call. Test suites are instantiated
// while other statics are still being set up, and this way the rows are there whenever they are
// asked for.
inline const std::vector<WriteTargetCase>& WriteTargetCases() {
    static const std::vector<WriteTargetCase> cases = {
        {"NewFile", false, [](const fs::path& f) { return (f / "new.txt").string(); }, true, "",
         [](const fs::path&, const std::string& t, ino_t) { ExpectText(t, kNewText); }},
        {"PrivateFileKeepsItsMode", false,
         [](const fs::path& f) { return MakeFile(f / "a.txt", kOldText, 0600).string(); }, true, "",
         [](const fs::path&, const std::string& t, ino_t) {
             ExpectText(t, kNewText);
             EXPECT_EQ(StatOf(t).st_mode & 07777, 0600u);
         }},
        {"GroupReadableFileKeepsItsMode", false,
         [](const fs::path& f) { return MakeFile(f / "a.txt", kOldText, 0640).string(); }, true, "",
         [](const fs::path&, const std::string& t, ino_t) {
             ExpectText(t, kNewText);
             EXPECT_EQ(StatOf(t).st_mode & 07777, 0640u);
         }},
        // Run as root, the new file goes back to the old file's owner.
        {"KeepsOwnerAndGroup", false,
         [](const fs::path& f) {
             const auto path = MakeFile(f / "a.txt", kOldText, 0644);
             if (RunsAsRoot()) {
                 // Only root may give a file away, so for other users the row checks just the
                 // text. The variable takes a result that some C libraries warn about when it is
                 // dropped.
                 [[maybe_unused]] const int ignored = ::chown(path.c_str(), kNobody, kNobody);
             }
             return path.string();
         },
         true, "",
         [](const fs::path&, const std::string& t, ino_t) {
             ExpectText(t, kNewText);
             if (RunsAsRoot()) {
                 EXPECT_EQ(StatOf(t).st_uid, kNobody);
                 EXPECT_EQ(StatOf(t).st_gid, kNobody);
             }
         }},
        {"ReadOnlyFileIsRefused", true,
         [](const fs::path& f) { return MakeFile(f / "a.txt", kOldText, 0444).string(); }, false,
         "Permission denied",
         [](const fs::path&, const std::string& t, ino_t) { ExpectText(t, kOldText); }},
        {"WritableFileInReadOnlyFolderIsRewrittenInPlace", true,
         [](const fs::path& f) {
             // The file has to be made before the folder loses its write bit, since 0555 forbids
             // new entries. It also forbids a temporary file and a rename, which leaves opening
             // the old file as the only way to write. The check gives the folder 0755 again, so
             // that its entries can be deleted.
             const auto path = MakeFile(f / "a.txt", kOldText, 0644);
             ::chmod(f.c_str(), 0555);
             return path.string();
         },
         true, "",
         [](const fs::path& f, const std::string& t, ino_t ino) {
             ::chmod(f.c_str(), 0755);
             ExpectText(t, kNewText);
             // The same inode shows that the old file was rewritten; a new file renamed over it
             // would have brought another number.
             EXPECT_EQ(StatOf(t).st_ino, ino);
         }},
        {"NewFileInReadOnlyFolderIsRefused", true,
         [](const fs::path& f) {
             ::chmod(f.c_str(), 0555);
             return (f / "new.txt").string();
         },
         false, "Permission denied",
         [](const fs::path& f, const std::string& t, ino_t) {
             ::chmod(f.c_str(), 0755);
             EXPECT_FALSE(fs::exists(t));
         }},
        {"SymbolicLinkIsWrittenAtItsTarget", false,
         [](const fs::path& f) {
             fs::create_directory(f / "real");
             MakeFile(f / "real" / "a.txt", kOldText, 0644);
             // A relative link is resolved from the folder the link lies in, so "real/a.txt" is
             // found below f. The writer is given link2.txt and has two links to follow before it
             // reaches the file.
             fs::create_symlink("real/a.txt", f / "link.txt");
             fs::create_symlink("link.txt", f / "link2.txt");
             return (f / "link2.txt").string();
         },
         true, "",
         [](const fs::path& f, const std::string&, ino_t) {
             // A rename onto the path as given would put a regular file where the link was, and
             // the text in real/a.txt would stay old.
             EXPECT_TRUE(fs::is_symlink(f / "link.txt"));
             EXPECT_TRUE(fs::is_symlink(f / "link2.txt"));
             ExpectText(f / "real" / "a.txt", kNewText);
             // The search at the end of the run covers only the top folder, so the folder that
             // holds the real file is searched here.
             EXPECT_TRUE(LeftoverTemporaryFiles(f / "real").empty());
         }},
        {"DanglingSymbolicLinkCreatesItsTarget", false,
         [](const fs::path& f) {
             fs::create_symlink("missing.txt", f / "link.txt");
             return (f / "link.txt").string();
         },
         true, "",
         [](const fs::path& f, const std::string&, ino_t) {
             EXPECT_TRUE(fs::is_symlink(f / "link.txt"));
             ExpectText(f / "missing.txt", kNewText);
         }},
        {"LoopOfLinksIsRefused", false,
         [](const fs::path& f) {
             // The two links point at each other, so resolving either never ends at a file, and
             // the system gives up with the error the row expects.
             fs::create_symlink("b.txt", f / "a.txt");
             fs::create_symlink("a.txt", f / "b.txt");
             return (f / "a.txt").string();
         },
         false, "Too many levels of symbolic links",
         [](const fs::path& f, const std::string&, ino_t) {
             // is_symlink looks at the link itself and does not follow it, so it works on a loop
             // too.
             EXPECT_TRUE(fs::is_symlink(f / "a.txt"));
         }},
        {"HardLinkedFileIsRewrittenInPlace", false,
         [](const fs::path& f) {
             MakeFile(f / "a.txt", kOldText, 0644);
             // Both names share one inode. Renaming a new file onto a.txt would part them: b.txt
             // would keep the old text and the link count would fall to 1.
             fs::create_hard_link(f / "a.txt", f / "b.txt");
             return (f / "a.txt").string();
         },
         true, "",
         [](const fs::path& f, const std::string& t, ino_t ino) {
             ExpectText(t, kNewText);
             ExpectText(f / "b.txt", kNewText);
             EXPECT_EQ(StatOf(t).st_ino, ino);
             EXPECT_EQ(StatOf(t).st_nlink, 2u);
         }},
        {"ShorterTextLeavesNothingOfTheOldInPlace", false,
         [](const fs::path& f) {
             // The second name calls for a rewrite in place, where length matters: 5 new bytes
             // over 10000 old ones, without cutting the file, would leave 9995 times "x" behind
             // them.
             MakeFile(f / "a.txt", std::string(10000, 'x'), 0644);
             fs::create_hard_link(f / "a.txt", f / "b.txt");
             return (f / "a.txt").string();
         },
         true, "",
         [](const fs::path& f, const std::string&, ino_t) { ExpectText(f / "b.txt", kNewText); }},
        {"FifoIsWrittenDirectly", false,
         [](const fs::path& f) {
             ::mkfifo((f / "fifo").c_str(), 0644);
             return (f / "fifo").string();
         },
         true, "",
         [](const fs::path&, const std::string& t, ino_t) { EXPECT_TRUE(fs::is_fifo(t)); }},
        {"DeviceIsWrittenDirectly", false, [](const fs::path&) { return std::string("/dev/null"); },
         true, "",
         [](const fs::path&, const std::string& t, ino_t) {
             // A user with rights in /dev, such as root, could replace the device by a regular
             // file. That must not happen, nor may a temporary file be left beside it.
             EXPECT_TRUE(fs::is_character_file(t));
             EXPECT_TRUE(LeftoverTemporaryFiles("/dev").empty());
         }},
        {"LinkToDeviceIsWrittenDirectly", false,
         [](const fs::path& f) {
             fs::create_symlink("/dev/null", f / "null");
             return (f / "null").string();
         },
         true, "",
         [](const fs::path& f, const std::string&, ino_t) {
             EXPECT_TRUE(fs::is_symlink(f / "null"));
             EXPECT_TRUE(fs::is_character_file("/dev/null"));
         }},
        {"FullDeviceFails", false, [](const fs::path&) { return std::string("/dev/full"); }, false,
         "No space left on device",
         [](const fs::path&, const std::string& t, ino_t) {
             // Linux answers each write to /dev/full with "no space", so this is a write that
             // fails after the target has been opened without trouble.
             EXPECT_TRUE(fs::is_character_file(t));
         }},
        {"FolderIsRefused", false,
         [](const fs::path& f) {
             fs::create_directory(f / "folder");
             return (f / "folder").string();
         },
         false, "Is a directory",
         [](const fs::path&, const std::string& t, ino_t) { EXPECT_TRUE(fs::is_directory(t)); }},
        // No room for a temporary name's suffix after a name of the longest length.
        {"LongestNameIsWritten", false,
         [](const fs::path& f) {
             return MakeFile(f / std::string(255, 'n'), kOldText, 0644).string();
         },
         true, "", [](const fs::path&, const std::string& t, ino_t) { ExpectText(t, kNewText); }},
        {"LongPersianNameIsWritten", false,
         [](const fs::path& f) {
             std::string name;
             // Adds two bytes while the name stays within 254: 127 letters make 254 bytes, and the
             // "x" brings it to 255, the usual limit for one name. The limit counts bytes, so the
             // name is full with only 128 characters. Unlike the row before, the file does not
             // exist yet.
             while (name.size() + 2 <= 254) {
                 name += "\xD9\x81"; // U+0641, two bytes
             }
             name += "x";
             return (f / name).string();
         },
         true, "", [](const fs::path&, const std::string& t, ino_t) { ExpectText(t, kNewText); }},
        {"FailedWriteLeavesOldFileAndNoTemporary", false,
         [](const fs::path& f) { return MakeFile(f / "a.txt", kOldText, 0644).string(); }, false,
         "File too large",
         [](const fs::path&, const std::string& t, ino_t) { ExpectText(t, kOldText); }, 2},
    };
    return cases;
}

using TargetWriter = std::function<ProgramResult(const std::string& target, const RunOptions&)>;

// Runs one row with the given writer; the writer writes kNewText.
inline void RunWriteTargetCase(const WriteTargetCase& c, const TargetWriter& write) {
    // GTEST_SKIP returns from this function, so nothing has been prepared when a row is skipped.
    if (c.unprivileged && !CanRunUnprivileged()) {
        GTEST_SKIP() << "setpriv is needed to test permissions as root";
    }
    TemporaryFolder folder;
    GiveToUnprivilegedUser(folder.Path());
    const std::string target = c.prepare(folder.Path());
    // Taken after prepare, when the target is in place, and before the write. It is 0 where the
    // target does not exist or cannot be resolved, so only rows with an existing file compare it.
    const ino_t ino = StatOf(target).st_ino;

    // A FIFO's reader: it must get the output.
    std::string fromFifo;
    std::thread reader;
    std::error_code ec;
    // The overload with ec is needed: for the row with a loop of links the other one would throw.
    const bool fifo = fs::is_fifo(target, ec);
    if (fifo) {
        // Opening a FIFO for writing waits until someone reads it, so the reader has to run beside
        // the writer. The thread fills fromFifo by reference, which is why the string is not read
        // before join.
        reader = std::thread([&] { fromFifo = ReadBytes(target); });
    }
    RunOptions options;
    options.unprivileged = c.unprivileged;
    options.fileSizeLimit = c.fileSizeLimit;
    const ProgramResult result = write(target, options);
    if (fifo) {
        // Lets a reader that never met a writer go.
        const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK);
        // Without waiting, the open works only while a reader has the FIFO open; closing it again
        // gives that reader its end of file. If the reader is already done, the open fails and
        // there is nothing to release.
        if (fd >= 0) {
            ::close(fd);
        }
        reader.join();
        EXPECT_EQ(fromFifo, kNewText);
    }
    // A failure must end with exactly 1, so a writer that dies with another code does not pass for
    // one that refused the target.
    EXPECT_EQ(result.exitCode, c.succeeds ? 0 : 1) << result.err;
    if (!c.errorHas.empty()) {
        EXPECT_NE(result.err.find(c.errorHas), std::string::npos) << result.err;
    }
    c.check(folder.Path(), target, ino);
    EXPECT_TRUE(LeftoverTemporaryFiles(folder.Path()).empty());
}

// Paths that name an open descriptor of the writer itself: each row arranges the writer's
// standard streams and gives the path, which must be written through the descriptor as the
// shell opened it, never reopened.
struct DescriptorTargetCase {
    const char* name;
    // Fills the options as well as the folder, since the target's meaning depends on what the
    // writer's streams are connected to.
    std::function<std::string(const fs::path& folder, RunOptions& options)> prepare;
    bool succeeds;
    std::string errorHas;
    // Gets the result instead of an inode: for a pipe the text is in result.out or result.err and
    // in no file.
    std::function<void(const fs::path& folder, const ProgramResult& result)> check;

    friend void PrintTo(const DescriptorTargetCase& c, std::ostream* os) { *os << c.name; }
};

inline std::string DescriptorCaseName(const ::testing::TestParamInfo<DescriptorTargetCase>& info) {
    return info.param.name;
}

// Standard output appended to a log that already holds kOldText, as >> log.txt does.
inline void AppendOutputTo(const fs::path& log, RunOptions& options) {
    // The log has to hold text beforehand, or a writer that truncates it could not be told from
    // one that appends.
    MakeFile(log, kOldText, 0644);
    options.output = log.string();
    options.appendOutput = true;
}

inline const std::vector<DescriptorTargetCase>& DescriptorTargetCases() {
    // Expects "old\r\nnew\r\n". Reopening the log and truncating it, or replacing it, would leave
    // only the second line. The lambda is a local, so the rows in the static table hold copies of
    // it; a reference would dangle after the first call.
    auto appendedToLog = [](const fs::path& f, const ProgramResult&) {
        ExpectText(f / "log.txt", std::string(kOldText) + kNewText);
    };
    static const std::vector<DescriptorTargetCase> cases = {
        {"StandardOutputIntoAPipe", [](const fs::path&, RunOptions&) { return "/dev/stdout"; },
         true, "", [](const fs::path&, const ProgramResult& r) { EXPECT_EQ(r.out, kNewText); }},
        {"StandardErrorIntoAPipe", [](const fs::path&, RunOptions&) { return "/dev/stderr"; }, true,
         "", [](const fs::path&, const ProgramResult& r) { EXPECT_EQ(r.err, kNewText); }},
        {"AppendedStandardOutputKeepsWhatItHeld",
         [](const fs::path& f, RunOptions& o) {
             AppendOutputTo(f / "log.txt", o);
             return "/dev/stdout";
         },
         true, "", appendedToLog},
        {"AppendedDescriptorByNumber",
         [](const fs::path& f, RunOptions& o) {
             AppendOutputTo(f / "log.txt", o);
             // "self" is whichever process opens the path, so this means the writer's own standard
             // output and not the test's.
             return "/proc/self/fd/1";
         },
         true, "", appendedToLog},
        {"LinkToADescriptor",
         [](const fs::path& f, RunOptions& o) {
             AppendOutputTo(f / "log.txt", o);
             // The link's target is resolved by the writer as well, and the link must still be
             // there afterwards.
             fs::create_symlink("/dev/fd/1", f / "out");
             return (f / "out").string();
         },
         true, "",
         [=](const fs::path& f, const ProgramResult& r) {
             appendedToLog(f, r);
             EXPECT_TRUE(fs::is_symlink(f / "out"));
         }},
        {"DescriptorNotOpenIsRefused", [](const fs::path&, RunOptions&) { return "/dev/fd/1000"; },
         false, "Bad file descriptor", [](const fs::path&, const ProgramResult&) {}},
        // Reopened, the file behind standard input would be replaced.
        {"DescriptorOpenForReadingIsRefused",
         [](const fs::path& f, RunOptions& o) {
             // Standard input is opened for reading only, so a write through the descriptor fails.
             // The check makes sure that in.txt was not changed by way of its name.
             o.input = MakeFile(f / "in.txt", kOldText, 0644).string();
             return "/dev/stdin";
         },
         false, "Bad file descriptor",
         [](const fs::path& f, const ProgramResult&) { ExpectText(f / "in.txt", kOldText); }},
    };
    return cases;
}

inline void RunDescriptorTargetCase(const DescriptorTargetCase& c, const TargetWriter& write) {
    TemporaryFolder folder;
    RunOptions options;
    // prepare must run before the write and gets the options by reference: what it sets there
    // decides where the writer's output goes.
    const std::string target = c.prepare(folder.Path(), options);
    const ProgramResult result = write(target, options);
    EXPECT_EQ(result.exitCode, c.succeeds ? 0 : 1) << result.err;
    if (!c.errorHas.empty()) {
        // An empty errorHas means that the message is not checked.
        EXPECT_NE(result.err.find(c.errorHas), std::string::npos) << result.err;
    }
    c.check(folder.Path(), result);
    EXPECT_TRUE(LeftoverTemporaryFiles(folder.Path()).empty());
}

} // namespace kvd::test

#endif
