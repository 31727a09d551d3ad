/*
 * Checks that saving replaces a file whole or leaves the old one as it was. A FileSave takes bytes
 * through Write into a temporary file beside the target, and Commit puts that in the target's
 * place; SaveFile does a save in one call. The situations object sets up the conditions of a save
 * and checks the folder afterwards, while the other tests look at links, modes and temporary names
 * directly. FileFailure carries the reason of a failed save, and an empty optional means it
 * succeeded.
 */
#include "core/files/file_save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/save_situations.h"

namespace {

namespace fs = std::filesystem;
using files::FileFailure;
using files::FileSave;
using files::SaveFile;
using save_situations::Bytes;
using save_situations::SaveSituations;
using save_situations::WriteBytes;

// Larger than the save's buffer and the size limit, in pieces of odd sizes.
std::string NewBytes() {
    std::string bytes;
    // The running number makes the lines differ, so a lost, repeated or swapped piece shows up in
    // the comparison.
    for (int i = 0; bytes.size() < 200000; ++i) bytes += "line " + std::to_string(i) + " of the new file\n";
    return bytes;
}

class FileSaveTest : public ::testing::Test {
protected:
    // One folder, not a nest: a parameterised test's name has a '/' in it.
    fs::path Folder() const {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return fs::temp_directory_path() / ("deltapad-save-" + std::to_string(::getpid()) + "-" + name);
    }
    // Sorted, because a directory is listed in no particular order and the tests compare whole
    // lists.
    std::vector<std::string> Entries(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Initialised from Folder() while the fixture is constructed, when the current test's name is
    // already known.
    SaveSituations situations{Folder()};
};

class FileSaveSituationTest : public FileSaveTest, public ::testing::WithParamInterface<save_situations::Situation> {};

// Runs once for each situation. The expected failure comes with the situation, and what must be on
// the disk afterwards follows from whether the save failed.
TEST_P(FileSaveSituationTest, KeepsTheOldFileOrReplacesItWhole) {
    const std::string bytes = NewBytes();
    const auto c = situations.Make(GetParam(), "old.dat", "old contents\n");
    // A situation that cannot be set up here gives its reason in skip; the test then ends before
    // it saves.
    if (!c.skip.empty()) GTEST_SKIP() << c.skip;
    std::optional<FileFailure> failure;
    SaveSituations::Run(c, [&] {
        FileSave save(c.path);
        // The 200000-odd bytes go in 29 writes, the last one shorter because substr stops at the
        // end. The results of Write are left aside on purpose: a failure on the way must still
        // come out of Commit.
        for (std::size_t at = 0; at < bytes.size(); at += 7001) save.Write(std::string_view(bytes).substr(at, 7001));
        failure = save.Commit();
    });
    EXPECT_EQ(failure, c.failure) << (failure ? failure->Reason() : "saved");
    SaveSituations::ExpectAfter(c, !failure);
    if (!failure) {
        EXPECT_EQ(Bytes(c.file), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Situations, FileSaveSituationTest, ::testing::ValuesIn(save_situations::kAllSituations),
                         save_situations::TestName);

TEST_F(FileSaveTest, FollowsChainsOfLinksAndCreatesTheTargetOfADanglingOne) {
    const fs::path root = Folder() / "links";
    fs::create_directories(root / "a" / "b");
    WriteBytes(root / "a" / "b" / "real.txt", "old");
    // first -> a/second (relative to root) -> b/real.txt (relative to a/).
    fs::create_symlink("b/real.txt", root / "a" / "second");
    fs::create_symlink("a/second", root / "first");
    // The save has to resolve each link against the folder that holds it; b/real.txt taken
    // relative to root would name another file.
    ASSERT_EQ(SaveFile(root / "first", "new"), std::nullopt);
    EXPECT_EQ(Bytes(root / "a" / "b" / "real.txt"), "new");
    // Both links must still read as they were made: replacing a link by a regular file would leave
    // real.txt with its old contents.
    EXPECT_EQ(fs::read_symlink(root / "first"), "a/second");
    EXPECT_EQ(fs::read_symlink(root / "a" / "second"), "b/real.txt");

    // The target does not exist yet, so the save creates it through the link, which stays a link.
    fs::create_symlink(root / "a" / "created.txt", root / "dangling");
    ASSERT_EQ(SaveFile(root / "dangling", "made"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(root / "dangling"));
    EXPECT_EQ(Bytes(root / "a" / "created.txt"), "made");

    fs::create_symlink("loop-b", root / "loop-a");
    fs::create_symlink("loop-a", root / "loop-b");
    EXPECT_EQ(SaveFile(root / "loop-a", "x"), FileFailure::FromErrno(ELOOP));
    // Besides the links and the folder made above nothing may remain here, not even after the save
    // that failed on the loop.
    EXPECT_EQ(Entries(root), (std::vector<std::string>{"a", "dangling", "first", "loop-a", "loop-b"}));
}

TEST_F(FileSaveTest, KeepsModeOwnerAndGroupAndGivesNewFilesTheUsualMode) {
    const fs::path folder = Folder() / "modes";
    fs::create_directories(folder);
    for (const mode_t mode : {0600, 0640, 0755, 04755}) {
        // The number is written in decimal, so mode 0600 gives the name mode-384.
        const fs::path file = folder / ("mode-" + std::to_string(mode));
        WriteBytes(file, "old");
        // Changing the owner clears the set-user-ID bit, so the mode comes after it.
        const bool root = ::geteuid() == 0;
        // Only root may give a file away, so owner and group are checked just when the test runs
        // as root.
        if (root) {
            ASSERT_EQ(::chown(file.c_str(), 1234, 5678), 0);
        }
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        ASSERT_EQ(SaveFile(file, "new"), std::nullopt);
        struct stat status {};
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        // The mask 07777 takes in the set-user-ID bit, which 0777 would leave out.
        EXPECT_EQ(status.st_mode & 07777, mode) << std::oct << mode;
        if (root) {
            EXPECT_EQ(status.st_uid, 1234u);
            EXPECT_EQ(status.st_gid, 5678u);
        }
    }
    for (const mode_t mask : {022, 077}) {
        // The mask belongs to the whole process, so it is put back before the first assertion that
        // could leave the test.
        const mode_t previous = ::umask(mask);
        const fs::path file = folder / ("new-" + std::to_string(mask));
        const auto failure = SaveFile(file, "new");
        ::umask(previous);
        ASSERT_EQ(failure, std::nullopt);
        struct stat status {};
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        // A new file gets 0666 less the mask: 0644 under 022 and 0600 under 077.
        EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
    }
}

TEST_F(FileSaveTest, TheTemporaryFileIsAHiddenShortNameBesideTheTargetUntilCommitOrAbandon) {
    const fs::path folder = Folder() / "names";
    fs::create_directories(folder);
    // 85 three-byte characters: the longest name the system allows, cut for the temporary
    // name within a character.
    std::string name;
    // 85 times 3 bytes make 255, so there is no room to add even one byte to the full name.
    for (int i = 0; i < 85; ++i) name += "\xEA\xB0\x80";
    WriteBytes(folder / name, "old");
    {
        // The inner block ends this save without a Commit; its destructor must remove the
        // temporary file and leave the old one alone.
        FileSave save(folder / name);
        ASSERT_TRUE(save.Write("abandoned"));
        const auto entries = Entries(folder);
        ASSERT_EQ(entries.size(), 2u);
        // A dot sorts before the byte 0xEA, so the temporary name comes first.
        const std::string& temporary = entries[0];
        // Between the two dots stand 30 bytes of the name, which are ten whole characters, so none
        // is split.
        EXPECT_EQ(temporary.substr(0, 1 + 30 + 1), "." + name.substr(0, 30) + ".") << temporary;
        EXPECT_LE(temporary.size(), 64u);
    }
    EXPECT_EQ(Entries(folder), std::vector<std::string>{name});
    EXPECT_EQ(Bytes(folder / name), "old");

    FileSave save(folder / name);
    ASSERT_TRUE(save.Write("new"));
    ASSERT_EQ(save.Commit(), std::nullopt);
    // A save is over once committed: a later Write is refused and changes nothing. The object is
    // still alive at the checks below, so Commit itself has cleared the temporary name.
    EXPECT_FALSE(save.Write("too late"));
    EXPECT_EQ(Entries(folder), std::vector<std::string>{name});
    EXPECT_EQ(Bytes(folder / name), "new");
}

// The texts are compared whole, so they must not change with the user's language. NotRegular
// stands for no errno value and has a text of its own.
TEST(FileFailureTest, ReasonsAreTheSystemsInEnglish) {
    const struct {
        FileFailure failure;
        const char* reason;
    } cases[] = {
        {FileFailure::FromErrno(ENOSPC), "No space left on device"},
        {FileFailure::FromErrno(EROFS), "Read-only file system"},
        {FileFailure::FromErrno(EACCES), "Permission denied"},
        {FileFailure::FromErrno(EFBIG), "File too large"},
        {FileFailure::NotRegular(), "Not a regular file"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.failure.Reason(), c.reason);
}

}  // namespace
