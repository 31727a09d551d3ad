#include "core/files/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "core/files/file_descriptor.h"

namespace files {

namespace {

// Opens path only when it is a regular file. Non-blocking, so that a FIFO put in its place
// after the first look does not block the open either; the second look catches it.
std::optional<FileFailure> OpenRegular(const std::filesystem::path& path, FileDescriptor& file) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return FileFailure::FromErrno(errno);
    if (!S_ISREG(status.st_mode)) return FileFailure::NotRegular();
    file.Reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen()) return FileFailure::FromErrno(errno);
    if (::fstat(file.Get(), &status) != 0) return FileFailure::FromErrno(errno);
    if (!S_ISREG(status.st_mode)) return FileFailure::NotRegular();
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return FileFailure::FromErrno(errno);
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
        if (got < 0) return {{}, FileFailure::FromErrno(errno)};
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    bytes.resize(size);
    return {std::move(bytes), std::nullopt};
}

}  // namespace files
