#include "core/files/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace files {

namespace {

constexpr std::size_t kBufferBytes = std::size_t{1} << 16;
// As many links as the system follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;
// Bytes of the target's name kept in the temporary name, which thus fits any name limit.
constexpr std::size_t kNamePrefixBytes = 32;
constexpr std::size_t kRandomLetters = 8;
constexpr int kTemporaryAttempts = 100;

// The file a save replaces or creates: where path's links lead, with its state if it exists.
struct Target {
    std::filesystem::path path;
    std::optional<struct stat> existing;
    std::optional<FileFailure> failure;
};

std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& link, std::size_t size, int& error) {
    // A link's size may be 0 on some file systems; the buffer grows until the text fits.
    std::vector<char> text(std::max<std::size_t>(size, 255) + 1);
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
        if (length < 0) {
            error = errno;
            return std::nullopt;
        }
        if (static_cast<std::size_t>(length) < text.size()) {
            const std::filesystem::path target(std::string(text.data(), static_cast<std::size_t>(length)));
            return target.is_absolute() ? target : link.parent_path() / target;
        }
        text.resize(text.size() * 2);
    }
}

Target Resolve(std::filesystem::path path) {
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            // A new file (or a dangling link's target); a missing folder shows when creating.
            if (errno == ENOENT) return {path, std::nullopt, std::nullopt};
            return {path, std::nullopt, FileFailure::FromErrno(errno)};
        }
        if (!S_ISLNK(status.st_mode)) {
            if (!S_ISREG(status.st_mode)) return {path, std::nullopt, FileFailure::NotRegular()};
            return {path, status, std::nullopt};
        }
        int error = 0;
        const auto next = LinkTarget(path, static_cast<std::size_t>(status.st_size), error);
        if (!next) return {path, std::nullopt, FileFailure::FromErrno(error)};
        path = *next;
    }
    return {path, std::nullopt, FileFailure::FromErrno(ELOOP)};
}

// The start of name, cut before a UTF-8 continuation byte so that it stays whole characters.
std::string NamePrefix(const std::string& name) {
    if (name.size() <= kNamePrefixBytes) return name;
    std::size_t end = kNamePrefixBytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

std::string RandomLetters() {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string letters;
    for (std::size_t i = 0; i < kRandomLetters; ++i) letters += kLetters[pick(generator)];
    return letters;
}

// A hidden name next to target, short whatever target's name: ".old.png.x8Kq2mZr.tmp".
std::filesystem::path TemporaryName(const std::filesystem::path& target) {
    return target.parent_path() / ("." + NamePrefix(target.filename().string()) + "." + RandomLetters() + ".tmp");
}

// 0 when all of text was written, otherwise the error.
int WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        // A regular file takes at least one byte unless it has no room.
        if (written == 0) return ENOSPC;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// The value of one extended attribute, read in two calls (size, then bytes); the error, if any.
int ReadAttribute(const std::function<ssize_t(void*, std::size_t)>& read, std::string& value) {
    const ssize_t size = read(nullptr, 0);
    if (size < 0) return errno;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = read(value.data(), value.size());
    if (got < 0) return errno;
    value.resize(static_cast<std::size_t>(got));
    return 0;
}

// Gives the open file every extended attribute of the file at from, as cp --preserve=all does:
// an access control list (system.posix_acl_access) among them, and the user's own notes. One
// the system set on the new file already (a security label) is left as it is. The error of the
// first that cannot be copied; 0 when all were, or the file system has none.
int CopyExtendedAttributes(const std::filesystem::path& from, int to) {
    std::string names;
    if (const int error = ReadAttribute([&](void* list, std::size_t size) {
            return ::listxattr(from.c_str(), static_cast<char*>(list), size);
        }, names)) {
        return error == ENOTSUP ? 0 : error;
    }
    for (std::size_t at = 0; at < names.size(); at += std::strlen(names.c_str() + at) + 1) {
        const char* name = names.c_str() + at;
        std::string value;
        std::string present;
        if (const int error = ReadAttribute([&](void* bytes, std::size_t size) {
                return ::getxattr(from.c_str(), name, bytes, size);
            }, value)) {
            return error;
        }
        const int presentError = ReadAttribute([&](void* bytes, std::size_t size) {
            return ::fgetxattr(to, name, bytes, size);
        }, present);
        if (presentError == 0 && present == value) continue;
        if (::fsetxattr(to, name, value.data(), value.size(), 0) != 0) return errno;
    }
    return 0;
}

// Makes the rename last; the new file is in place already, so a failure here changes nothing.
void SyncFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.IsOpen()) ::fsync(directory.Get());
}

}  // namespace

FileSave::FileSave(const std::filesystem::path& target) {
    buffer_.reserve(kBufferBytes);
    const Target resolved = Resolve(target);
    target_ = resolved.path;
    if (resolved.failure) {
        Fail(*resolved.failure);
    } else if (!resolved.existing) {
        CreateTemporary(std::nullopt);
    } else if (::access(target_.c_str(), W_OK) != 0) {
        // A file its owner made read-only is not replaced behind their back.
        Fail(FileFailure::FromErrno(errno));
    } else {
        const struct stat& existing = *resolved.existing;
        CreateTemporary(Kept{existing.st_mode & 07777, existing.st_uid, existing.st_gid});
    }
}

FileSave::~FileSave() {
    if (committed_ || temporary_.empty()) return;
    file_.Reset(-1);
    ::unlink(temporary_.c_str());
}

void FileSave::CreateTemporary(const std::optional<Kept>& kept) {
    // A new file gets the permissions any new file gets; a replacing one stays private until
    // it gets the old file's permissions when complete.
    const mode_t mode = kept ? 0600 : 0666;
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        const std::filesystem::path name = TemporaryName(target_);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return Fail(FileFailure::FromErrno(errno));
        file_.Reset(fd);
        temporary_ = name;
        kept_ = kept;
        return;
    }
    Fail(FileFailure::FromErrno(EEXIST));
}

bool FileSave::Keep(const Kept& kept) {
    struct stat status {};
    if (::fstat(file_.Get(), &status) != 0) {
        Fail(FileFailure::FromErrno(errno));
        return false;
    }
    // Only the superuser may give a file away; anyone else keeps it as their own.
    if (status.st_uid != kept.owner || status.st_gid != kept.group) {
        (void)!::fchown(file_.Get(), kept.owner, kept.group);
    }
    // Who else may write the file and what the user noted on it are kept too, or the old file
    // stays: an access control list sets the group's mode bits, so it comes before the mode.
    if (const int error = CopyExtendedAttributes(target_, file_.Get()); error != 0) {
        Fail(FileFailure::FromErrno(error));
        return false;
    }
    if (::fstat(file_.Get(), &status) != 0) {
        Fail(FileFailure::FromErrno(errno));
        return false;
    }
    // Writing and changing the owner clear the set-user-ID bits, so the mode comes last. File
    // systems without modes (FAT) give every file the same one, which needs no change.
    if ((status.st_mode & 07777) != kept.mode && ::fchmod(file_.Get(), kept.mode) != 0) {
        Fail(FileFailure::FromErrno(errno));
        return false;
    }
    return true;
}

bool FileSave::Write(std::string_view bytes) {
    if (failure_ || committed_) return false;
    if (buffer_.size() + bytes.size() > kBufferBytes && !Flush()) return false;
    if (bytes.size() >= kBufferBytes) return WriteOut(bytes);
    buffer_.append(bytes);
    return true;
}

bool FileSave::Flush() {
    const bool written = WriteOut(buffer_);
    buffer_.clear();
    return written;
}

bool FileSave::WriteOut(std::string_view bytes) {
    if (const int error = WriteAll(file_.Get(), bytes); error != 0) {
        Fail(FileFailure::FromErrno(error));
        return false;
    }
    return true;
}

std::optional<FileFailure> FileSave::Commit() {
    if (failure_ || committed_) return failure_;
    if (!Flush() || (kept_ && !Keep(*kept_))) return failure_;
    if (::fsync(file_.Get()) != 0) {
        Fail(FileFailure::FromErrno(errno));
        return failure_;
    }
    if (const int error = file_.Close(); error != 0) {
        Fail(FileFailure::FromErrno(error));
        return failure_;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Fail(FileFailure::FromErrno(errno));
        return failure_;
    }
    committed_ = true;
    SyncFolder(target_);
    return std::nullopt;
}

void FileSave::Fail(FileFailure failure) {
    failure_ = failure;
    buffer_.clear();
    file_.Reset(-1);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

std::optional<FileFailure> SaveFile(const std::filesystem::path& target, std::string_view bytes) {
    FileSave save(target);
    save.Write(bytes);
    return save.Commit();
}

}  // namespace files
