/*
 * Checks that ReadFileBytes gives up to a limit of bytes from a regular file and refuses other
 * kinds with NotRegular instead of waiting on them. The fixture gives a test an empty folder in
 * which it builds its files. Reads that could hang run under a Watchdog, whose action supplies
 * what a blocked reader waits for, so a failure is reported and the test run does not hang.
 */
#include "core/files/file_read.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "support/save_situations.h"

namespace {

namespace fs = std::filesystem;
using files::FileFailure;
using files::ReadFileBytes;
using save_situations::OpenFifoBothEnds;
using save_situations::Watchdog;
using save_situations::WriteBytes;

class FileReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run side by side out of each other's
        // folders.
        folder_ = fs::temp_directory_path() / ("deltapad-read-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder under the same process id.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_F(FileReadTest, RefusesAtOnceWhatIsNotARegularFile) {
    const fs::path fifo = folder_ / "fifo.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path socket = folder_ / "socket.txt";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The copy stops one byte short, so the last byte stays zero from the initialiser and ends the
    // path.
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    // Binding is what creates the socket's entry in the folder; nothing needs to listen on it.
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    const fs::path linkToFifo = folder_ / "link.txt";
    fs::create_symlink(fifo, linkToFifo);

    // The link must be judged by its target, and /dev/zero would fill the limit with bytes if it
    // were read.
    for (const fs::path& path : {fifo, linkToFifo, socket, fs::path("/dev/null"), fs::path("/dev/zero"), folder_}) {
        // Opening a FIFO for reading waits for a writer, so the action opens both ends to release
        // it.
        Watchdog watchdog(save_situations::kBlockLimit, [&] { OpenFifoBothEnds(fifo); });
        const files::FileBytes read = ReadFileBytes(path, 100);
        EXPECT_TRUE(watchdog.Stop()) << path << ": the read blocked";
        EXPECT_EQ(read.failure, FileFailure::NotRegular()) << path;
        EXPECT_EQ(read.bytes, "") << path;
    }
    ::close(listener);
}

// They pass for regular files; /proc/kmsg blocks its reader until the kernel logs something.
TEST_F(FileReadTest, RefusesTheKernelsOwnFiles) {
    fs::create_symlink("/proc/self/status", folder_ / "status.txt");
    for (const fs::path path : {"/proc/kmsg", "/proc/self/status", "/sys/kernel/uevent_seqnum", "status.txt"}) {
        // Only the bare name is looked up in the test's folder; it is the link to
        // /proc/self/status.
        const fs::path file = path.is_absolute() ? path : folder_ / path;
        // Some systems, containers for instance, lack some of these files.
        if (!fs::exists(file)) continue;
        // Should the read block, a line in the kernel's log ends it.
        Watchdog watchdog(save_situations::kBlockLimit, [] { WriteBytes("/dev/kmsg", "deltapad: file read test\n"); });
        const files::FileBytes read = ReadFileBytes(file, 100);
        EXPECT_TRUE(watchdog.Stop()) << file << ": the read blocked";
        EXPECT_EQ(read.failure, FileFailure::NotRegular()) << file;
        EXPECT_EQ(read.bytes, "") << file;
    }
}

TEST_F(FileReadTest, ReadsRegularFilesThroughLinksUpToTheLimit) {
    const fs::path file = folder_ / "file.txt";
    WriteBytes(file, "0123456789");
    fs::create_symlink("file.txt", folder_ / "link.txt");
    // Reaching the limit is not a failure: 4 of the 10 bytes come back with no error. A path that
    // goes on below a regular file gives ENOTDIR, not ENOENT.
    const struct {
        fs::path path;
        std::size_t limit;
        std::string bytes;
        std::optional<FileFailure> failure;
    } cases[] = {
        {file, 100, "0123456789", std::nullopt},
        {file, 4, "0123", std::nullopt},
        {folder_ / "link.txt", 100, "0123456789", std::nullopt},
        {folder_ / "missing.txt", 100, "", FileFailure::FromErrno(ENOENT)},
        {file / "below.txt", 100, "", FileFailure::FromErrno(ENOTDIR)},
    };
    for (const auto& c : cases) {
        const files::FileBytes read = ReadFileBytes(c.path, c.limit);
        EXPECT_EQ(read.bytes, c.bytes) << c.path;
        EXPECT_EQ(read.failure, c.failure) << c.path;
    }
}

}  // namespace
