/*
 * Checks that FileLock makes holders wait for each other where their modes conflict, and that a
 * lock belongs to the file now at the path. Most of the waiting is done by Waiter, which calls
 * Acquire on its own thread while the test holds the lock on the main one. A test first sees that
 * the waiter is still blocked, then releases the lock and sees the waiter get through.
 * WriteFileAtomically supplies the files and also replaces one while it is locked.
 */
#include "core/file_lock.h"

#include "core/file_io.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using kvd::core::FileLock;
using Mode = FileLock::Mode;

// Runs Acquire on another thread and tells whether it got the lock before the holder let go:
// a lock that excludes makes the waiter wait; one that does not lets it through at once.
class Waiter {
public:
    Waiter(const std::string& path, Mode mode)
        : thread_([this, path, mode] {
              std::string error;
              // The result is stored before done_ is set, so a caller that sees done_ knows
              // Acquire has returned. It is set after a failed Acquire too; Join tells the two
              // apart.
              acquired_ = lock_.Acquire(path, mode, error);
              done_ = true;
          }) {}
    // A std::thread destroyed while joinable ends the program, so a test that skips Join is
    // covered here. The join waits for Acquire, so a conflicting lock must be released before the
    // waiter goes out of scope.
    ~Waiter() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    // Looks every 5 ms and returns early once the thread is done; it does not join, so it can be
    // called again after a release.
    bool FinishedWithin(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done_ && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done_;
    }
    bool Join() {
        thread_.join();
        return acquired_;
    }
    // Meant for use once FinishedWithin has returned true; before that the thread may still be
    // working on the same lock.
    FileLock& Lock() { return lock_; }

private:
    FileLock lock_;
    std::atomic<bool> done_{false};
    bool acquired_ = false;
    // Declared last because members are initialized in this order: the thread uses the lock and
    // both flags at once, so they must exist before it starts.
    std::thread thread_;
};

// A check that expects blocking always costs the full 200 ms; the long limit is reached only when
// a waiter fails to get through.
constexpr auto kBlocked = std::chrono::milliseconds(200);
constexpr auto kLongWait = std::chrono::seconds(20);

TEST(FileLock, SharedOnMissingFileHoldsNothingAndCreatesNothing) {
    kvd::test::TemporaryFolder folder;
    const auto path = folder.File("missing.ini");
    FileLock lock;
    std::string error;
    ASSERT_TRUE(lock.Acquire(path, Mode::Shared, error)) << error;
    EXPECT_FALSE(lock.Holds());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(FileLock, ExclusiveCreatesMissingFileEmpty) {
    kvd::test::TemporaryFolder folder;
    const auto path = folder.File("new.ini");
    FileLock lock;
    std::string error;
    ASSERT_TRUE(lock.Acquire(path, Mode::Exclusive, error)) << error;
    EXPECT_TRUE(lock.Holds());
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST(FileLock, FailsWithReasonInMissingFolder) {
    kvd::test::TemporaryFolder folder;
    const auto path = folder.File("no-such-folder/file.ini");
    FileLock lock;
    std::string error;
    EXPECT_FALSE(lock.Acquire(path, Mode::Exclusive, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(lock.Holds());
}

TEST(FileLock, SharedHoldersDoNotExcludeEachOther) {
    kvd::test::TemporaryFolder folder;
    const auto path = folder.File("store.ini");
    std::string error;
    // The file must exist first, since a shared lock on a missing file succeeds without holding
    // anything.
    ASSERT_TRUE(kvd::core::WriteFileAtomically(path, "x", error)) << error;
    FileLock first;
    ASSERT_TRUE(first.Acquire(path, Mode::Shared, error)) << error;
    Waiter second(path, Mode::Shared);
    EXPECT_TRUE(second.FinishedWithin(kLongWait));
    EXPECT_TRUE(second.Join());
}

struct ConflictCase {
    Mode held;
    Mode wanted;
};

class FileLockConflict : public ::testing::TestWithParam<ConflictCase> {};

TEST_P(FileLockConflict, WaiterGetsTheLockOnlyAfterRelease) {
    kvd::test::TemporaryFolder folder;
    const auto path = folder.File("store.ini");
    std::string error;
    ASSERT_TRUE(kvd::core::WriteFileAtomically(path, "x", error)) << error;
    FileLock holder;
    ASSERT_TRUE(holder.Acquire(path, GetParam().held, error)) << error;
    Waiter waiter(path, GetParam().wanted);
    EXPECT_FALSE(waiter.FinishedWithin(kBlocked));
    holder.Release();
    EXPECT_TRUE(waiter.FinishedWithin(kLongWait));
    EXPECT_TRUE(waiter.Join());
}

// Shared with Shared is left out because those two do not conflict.
INSTANTIATE_TEST_SUITE_P(Modes, FileLockConflict,
                         ::testing::Values(ConflictCase{Mode::Exclusive, Mode::Exclusive},
                                           ConflictCase{Mode::Exclusive, Mode::Shared},
                                           ConflictCase{Mode::Shared, Mode::Exclusive}));

TEST(FileLock, LockedFileStaysReadableAndWritable) {
    kvd::test::TemporaryFolder folder;
    const auto path = folder.File("store.ini");
    std::string error;
    FileLock lock;
    ASSERT_TRUE(lock.Acquire(path, Mode::Exclusive, error)) << error;
    ASSERT_TRUE(kvd::core::WriteFileAtomically(path, "[a]\r\n", error)) << error;
    std::string bytes;
    ASSERT_TRUE(kvd::core::ReadFileBytes(path, bytes, error)) << error;
    EXPECT_EQ(bytes, "[a]\r\n");
}

// A writer renames a new file over the one a waiter is queued on: the waiter must end up holding
// the new file, or a third program would lock the new file alongside it.
TEST(FileLock, WaiterFollowsAFileRenamedOverThePath) {
    kvd::test::TemporaryFolder folder;
    const auto path = folder.File("store.ini");
    std::string error;
    ASSERT_TRUE(kvd::core::WriteFileAtomically(path, "old", error)) << error;
    FileLock writer;
    ASSERT_TRUE(writer.Acquire(path, Mode::Exclusive, error)) << error;
    Waiter waiter(path, Mode::Exclusive);
    EXPECT_FALSE(waiter.FinishedWithin(kBlocked));
    // The path is replaced while the writer still holds its lock, so the waiter is queued on a
    // file that the path no longer names.
    ASSERT_TRUE(kvd::core::WriteFileAtomically(path, "new", error)) << error;
    writer.Release();
    ASSERT_TRUE(waiter.FinishedWithin(kLongWait));

    // The third waiter opens the new file. Had the first one kept the old file, nothing would
    // block the third and it would finish within 200 ms.
    Waiter third(path, Mode::Exclusive);
    EXPECT_FALSE(third.FinishedWithin(kBlocked));
    waiter.Lock().Release();
    EXPECT_TRUE(third.FinishedWithin(kLongWait));
    EXPECT_TRUE(third.Join());
}

#ifndef _WIN32
TEST(FileLock, FollowsSymbolicLinks) {
    kvd::test::TemporaryFolder folder;
    const auto target = folder.File("target.ini");
    const auto link = folder.File("link.ini");
    std::string error;
    ASSERT_TRUE(kvd::core::WriteFileAtomically(target, "x", error)) << error;
    std::filesystem::create_symlink(target, link);
    FileLock holder;
    ASSERT_TRUE(holder.Acquire(link, Mode::Exclusive, error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // The holder came through the link and this waiter through the target itself; being blocked
    // shows that both lock the same file.
    Waiter waiter(target, Mode::Exclusive);
    EXPECT_FALSE(waiter.FinishedWithin(kBlocked));
    holder.Release();
    EXPECT_TRUE(waiter.FinishedWithin(kLongWait));
}
#endif

} // namespace
