#pragma once

// The situations a save meets on a real system, made on purpose: a full disk, a limit on file
// size, a read-only folder, a missing folder, a link, a private file, a FIFO, a device, a folder
// and a long name. Each case gets a folder of its own; what must hold after the save (the old
// bytes and mode, the link still a link, the special file untouched, no temporary file left) is
// checked by ExpectAfter. Making a full disk or a read-only folder as the superuser mounts a
// small tmpfs; a case the machine cannot make says why in skip.

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/files/file_failure.h"

namespace save_situations {

namespace fs = std::filesystem;
using files::FileFailure;

inline std::string Bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Watches the code run between its construction and Stop(); if that takes longer than limit,
// runs unblock (say, opens the other end of a FIFO) so that a blocked call returns and the test
// fails instead of hanging.
class Watchdog {
public:
    Watchdog(std::chrono::milliseconds limit, std::function<void()> unblock)
        : thread_([this, limit, unblock = std::move(unblock)] {
              std::unique_lock lock(mutex_);
              if (!stopped_.wait_for(lock, limit, [this] { return stop_; })) {
                  fired_ = true;
                  lock.unlock();
                  unblock();
              }
          }) {}
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog() { Stop(); }

    // True when the watched code ended in time.
    bool Stop() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        stopped_.notify_one();
        if (thread_.joinable()) thread_.join();
        return !fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    bool fired_ = false;
    std::thread thread_;
};

inline constexpr std::chrono::seconds kBlockLimit{5};

// Lets a call blocked on opening or reading the FIFO at path go on: opened for reading and
// writing, a FIFO never blocks, and closing it ends a reader's wait with end of file.
inline void OpenFifoBothEnds(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
}

// While it lives, no file of this process can grow beyond bytes: writes past that fail with
// EFBIG, as on a disk that is full for this file. SIGXFSZ, which would end the process, is
// ignored meanwhile; both are restored after.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : handler_(::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0) << std::strerror(errno);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, handler_);
    }

private:
    sighandler_t handler_;
    rlimit previous_{};
};

enum class Situation {
    FullDisk,
    FileSizeLimit,
    ReadOnlyFolder,
    MissingFolder,
    LinkToFile,
    PrivateFile,
    Fifo,
    Device,
    Folder,
    LongName,
    AccessListAndNote,
};

inline const Situation kAllSituations[] = {
    Situation::FullDisk, Situation::FileSizeLimit, Situation::ReadOnlyFolder, Situation::MissingFolder,
    Situation::LinkToFile, Situation::PrivateFile, Situation::Fifo, Situation::Device,
    Situation::Folder, Situation::LongName, Situation::AccessListAndNote,
};

// The situation's name in a parameterised test's name: "FullDisk".
inline std::string TestName(const ::testing::TestParamInfo<Situation>& info) {
    static const char* const kNames[] = {"FullDisk", "FileSizeLimit", "ReadOnlyFolder", "MissingFolder", "LinkToFile",
                                         "PrivateFile", "Fifo", "Device", "Folder", "LongName", "AccessListAndNote"};
    return kNames[static_cast<int>(info.param)];
}

// A file name of exactly 250 bytes ending in name.
inline std::string LongName(const std::string& name) {
    return std::string(250 - name.size(), 'n') + name;
}

struct SaveCase {
    Situation situation;
    std::string title;
    // What the save is given.
    fs::path path;
    // The regular file the save replaces or must leave alone (a link's target); empty when none.
    fs::path file;
    std::string oldBytes;
    fs::perms oldMode = fs::perms::none;
    // None when the save must succeed.
    std::optional<FileFailure> failure;
    // Why this machine cannot make the situation; empty when it can.
    std::string skip;
};

// Owns a folder for the cases and the file systems mounted in it.
class SaveSituations {
public:
    explicit SaveSituations(fs::path folder) : folder_(std::move(folder)) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    SaveSituations(const SaveSituations&) = delete;
    SaveSituations& operator=(const SaveSituations&) = delete;
    ~SaveSituations() {
        for (const fs::path& mount : mounts_) ::umount2(mount.c_str(), MNT_DETACH);
        for (const fs::path& locked : locked_) fs::permissions(locked, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }

    // The situation in a new folder, for a file called name that holds oldBytes where it exists.
    SaveCase Make(Situation situation, const std::string& name, const std::string& oldBytes) {
        const fs::path here = folder_ / std::to_string(cases_++);
        fs::create_directories(here);
        SaveCase c{situation, Title(situation), here / name, here / name, oldBytes, fs::perms(0644), {}, {}};
        switch (situation) {
        case Situation::FullDisk:
            if (!MountSmallDisk(here, c.skip)) return c;
            WriteOld(c);
            FillUp(here);
            c.failure = FileFailure::FromErrno(ENOSPC);
            break;
        case Situation::FileSizeLimit:
            WriteOld(c);
            c.failure = FileFailure::FromErrno(EFBIG);
            break;
        case Situation::ReadOnlyFolder:
            MakeReadOnly(here, c);
            break;
        case Situation::MissingFolder:
            c.path = c.file = here / "missing" / name;
            c.oldBytes.clear();
            c.failure = FileFailure::FromErrno(ENOENT);
            break;
        case Situation::LinkToFile:
            fs::create_directory(here / "real");
            c.file = here / "real" / name;
            WriteOld(c);
            fs::create_symlink(fs::path("real") / name, c.path);
            break;
        case Situation::PrivateFile:
            c.oldMode = fs::perms(0600);
            WriteOld(c);
            break;
        case Situation::Fifo:
            EXPECT_EQ(::mkfifo(c.path.c_str(), 0644), 0) << std::strerror(errno);
            SpecialFile(c);
            break;
        case Situation::Device:
            MakeDevice(c);
            break;
        case Situation::Folder:
            fs::create_directory(c.path);
            WriteBytes(c.path / "inside", "x");
            SpecialFile(c);
            break;
        case Situation::LongName:
            c.path = c.file = here / LongName(name);
            WriteOld(c);
            break;
        case Situation::AccessListAndNote:
            WriteOld(c);
            GiveAccessListAndNote(c);
            break;
        }
        return c;
    }

    // Runs save as the situation needs it: under the size limit, watched for blocking.
    static void Run(const SaveCase& c, const std::function<void()>& save) {
        Watchdog watchdog(kBlockLimit, [&] {
            if (c.situation == Situation::Fifo) OpenFifoBothEnds(c.path);
        });
        {
            std::optional<FileSizeLimit> limit;
            if (c.situation == Situation::FileSizeLimit) limit.emplace(64);
            save();
        }
        EXPECT_TRUE(watchdog.Stop()) << c.title << ": the save blocked";
    }

    // What must hold after the save, saved or not as the case wants it.
    static void ExpectAfter(const SaveCase& c, bool saved) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(saved, !c.failure.has_value());
        if (!c.file.empty() && !c.oldBytes.empty()) {
            EXPECT_EQ(fs::status(c.file).permissions(), c.oldMode);
            if (c.failure) {
                EXPECT_EQ(Bytes(c.file), c.oldBytes);
            } else {
                EXPECT_NE(Bytes(c.file), c.oldBytes);
            }
        }
        switch (c.situation) {
        case Situation::LinkToFile:
            EXPECT_TRUE(fs::is_symlink(c.path));
            EXPECT_EQ(fs::read_symlink(c.path), fs::path("real") / c.path.filename());
            break;
        case Situation::Fifo:
            EXPECT_TRUE(fs::is_fifo(c.path));
            break;
        case Situation::Device:
            EXPECT_TRUE(fs::is_character_file(c.path));
            break;
        case Situation::Folder:
            EXPECT_EQ(Bytes(c.path / "inside"), "x");
            break;
        case Situation::MissingFolder:
            EXPECT_FALSE(fs::exists(c.path.parent_path()));
            break;
        case Situation::AccessListAndNote:
            EXPECT_EQ(Attribute(c.file, kAccessList), AccessListGrantingNobody());
            EXPECT_EQ(Attribute(c.file, kNote), "lesson 3");
            break;
        default:
            break;
        }
        // A temporary file is hidden; none may be left anywhere near the file.
        for (const fs::path& folder : {c.path.parent_path(), c.file.parent_path()}) {
            if (!fs::is_directory(folder) || folder == "/dev") continue;
            for (const auto& entry : fs::directory_iterator(folder)) {
                EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
            }
        }
    }

private:
    static std::string Title(Situation situation) {
        switch (situation) {
        case Situation::FullDisk:
            return "full disk";
        case Situation::FileSizeLimit:
            return "file size limit";
        case Situation::ReadOnlyFolder:
            return "read-only folder";
        case Situation::MissingFolder:
            return "missing folder";
        case Situation::LinkToFile:
            return "link to a file";
        case Situation::PrivateFile:
            return "file of mode 0600";
        case Situation::Fifo:
            return "FIFO";
        case Situation::Device:
            return "device";
        case Situation::Folder:
            return "folder";
        case Situation::LongName:
            return "250-byte name";
        case Situation::AccessListAndNote:
            return "file with an access control list and a note";
        }
        return {};
    }

    static constexpr const char* kAccessList = "system.posix_acl_access";
    static constexpr const char* kNote = "user.note";

    // An access control list as the kernel stores it (linux/posix_acl_xattr.h): the owner may
    // read and write, and so may the user nobody (65534); group and others read.
    static std::string AccessListGrantingNobody() {
        std::string bytes;
        const auto add = [&bytes](std::uint32_t value, int size) {
            for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        };
        add(2, 4);  // version
        const std::uint32_t kUndefinedId = 0xFFFFFFFF;
        const struct {
            std::uint16_t tag, permissions;
            std::uint32_t id;
        } entries[] = {{0x01, 6, kUndefinedId}, {0x02, 6, 65534}, {0x04, 4, kUndefinedId},
                       {0x10, 6, kUndefinedId}, {0x20, 4, kUndefinedId}};
        for (const auto& entry : entries) {
            add(entry.tag, 2);
            add(entry.permissions, 2);
            add(entry.id, 4);
        }
        return bytes;
    }

    static std::string Attribute(const fs::path& file, const char* name) {
        std::string value(4096, '\0');
        const ssize_t size = ::getxattr(file.c_str(), name, value.data(), value.size());
        value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
        return value;
    }

    // The list sets the group's mode bits to its mask: the file's mode becomes 0664.
    static void GiveAccessListAndNote(SaveCase& c) {
        const std::string list = AccessListGrantingNobody();
        if (::setxattr(c.file.c_str(), kAccessList, list.data(), list.size(), 0) != 0 ||
            ::setxattr(c.file.c_str(), kNote, "lesson 3", 8, 0) != 0) {
            c.skip = std::string("the file system keeps no access control list or note: ") + std::strerror(errno);
            return;
        }
        c.oldMode = fs::perms(0664);
    }

    static void WriteOld(SaveCase& c) {
        WriteBytes(c.file, c.oldBytes);
        fs::permissions(c.file, c.oldMode);
    }

    // A FIFO, a device or a folder: nothing to read, nothing the save may write.
    static void SpecialFile(SaveCase& c) {
        c.file.clear();
        c.oldBytes.clear();
        c.failure = FileFailure::NotRegular();
    }

    bool MountSmallDisk(const fs::path& here, std::string& skip) {
        if (::geteuid() != 0) {
            skip = "only the superuser can mount a small file system";
            return false;
        }
        if (::mount("tmpfs", here.c_str(), "tmpfs", 0, "size=64k") != 0) {
            skip = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return false;
        }
        mounts_.push_back(here);
        return true;
    }

    static void FillUp(const fs::path& here) {
        const int fd = ::open((here / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }

    // As the superuser, whom folder permissions do not stop, a tmpfs mounted read-only.
    void MakeReadOnly(const fs::path& here, SaveCase& c) {
        if (::geteuid() != 0) {
            WriteOld(c);
            fs::permissions(here, fs::perms(0555));
            locked_.push_back(here);
            c.failure = FileFailure::FromErrno(EACCES);
            return;
        }
        if (!MountSmallDisk(here, c.skip)) return;
        WriteOld(c);
        if (::mount(nullptr, here.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            c.skip = std::string("cannot mount read-only: ") + std::strerror(errno);
            return;
        }
        c.failure = FileFailure::FromErrno(EROFS);
    }

    // A character device like /dev/null, made in the case's folder so that a faulty save could
    // replace nothing but it; without the right to make one, /dev/null itself, which only the
    // superuser could replace.
    static void MakeDevice(SaveCase& c) {
        if (::mknod(c.path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
            if (::geteuid() == 0) {
                c.skip = std::string("cannot make a device: ") + std::strerror(errno);
                return;
            }
            c.path = "/dev/null";
        }
        SpecialFile(c);
    }

    fs::path folder_;
    int cases_ = 0;
    std::vector<fs::path> mounts_;
    std::vector<fs::path> locked_;
};

}  // namespace save_situations
