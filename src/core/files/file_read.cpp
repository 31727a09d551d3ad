#include "core/files/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "core/files/file_descriptor.h"

namespace files {

namespace {

// The kernel's own file systems (linux/magic.h): their "regular" files are views of the kernel,
// and reading one may wait for an event that never comes (/proc/kmsg) or never reach its end.
constexpr std::array<decltype(statfs::f_type), 12> kKernelFileSystems = {
    0x9FA0,      // proc
    0x62656572,  // sysfs
    0x64626720,  // debugfs
    0x74726163,  // tracefs
    0x73636673,  // securityfs
    0x62656570,  // configfs
    0x27E0EB,    // cgroup
    0x63677270,  // cgroup2
    0xCAFE4A11,  // bpf
    0x6165676C,  // pstore
    0xDE5E81E4,  // efivarfs
    0x42494E4D,  // binfmt_misc
};

bool OnKernelFileSystem(int file) {
    struct statfs system {};
    if (::fstatfs(file, &system) != 0) return false;
    return std::find(kKernelFileSystems.begin(), kKernelFileSystems.end(), system.f_type) != kKernelFileSystems.end();
}

// Opens path only when it is a regular file of a file system that stores files. Non-blocking,
// so that a FIFO put in its place after the first look does not block the open either; the
// second look catches it. The file stays non-blocking: a regular file ignores it, and whatever
// else passes for one fails its read rather than wait.
std::optional<FileFailure> OpenRegular(const std::filesystem::path& path, FileDescriptor& file) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return FileFailure::FromErrno(errno);
    if (!S_ISREG(status.st_mode)) return FileFailure::NotRegular();
    file.Reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen()) return FileFailure::FromErrno(errno);
    if (::fstat(file.Get(), &status) != 0) return FileFailure::FromErrno(errno);
    if (!S_ISREG(status.st_mode) || OnKernelFileSystem(file.Get())) return FileFailure::NotRegular();
    return std::nullopt;
}

}  // namespace

FileBytes ReadFileBytes(const std::filesystem::path& path, std::size_t limit) {
    FileDescriptor file;
    if (const auto failure = OpenRegular(path, file)) return {{}, failure};
    std::string bytes(limit, '\0');
    std::size_t size = 0;
    while (size < limit) {
        const ssize_t got = ::read(file.Get(), bytes.data() + size, limit - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return {{}, FileFailure::NotRegular()};
        if (got < 0) return {{}, FileFailure::FromErrno(errno)};
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    bytes.resize(size);
    return {std::move(bytes), std::nullopt};
}

}  // namespace files
