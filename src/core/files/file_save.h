#pragma once

// Every save of the program goes through FileSave, so that no save ever loses a file: the bytes
// go to a temporary file in the target's folder, which replaces the target by a rename only
// once every write, the final flush and the sync to the disk have worked. A failed or abandoned
// save leaves the target exactly as it was and removes the temporary file.
//
// The target is what a symbolic link points to (through chains of links, relative ones read
// from the link's folder; a dangling link creates its target), so the link stays a link. The
// new file keeps the old one's permission bits, its access control list and other extended
// attributes (a save that cannot copy them fails and keeps the old file) and, where the system
// lets it, its owner and group. Anything that is not a regular file (a device, a FIFO, a socket, a folder) is refused
// without being opened.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/files/file_descriptor.h"
#include "core/files/file_failure.h"

namespace files {

class FileSave {
public:
    // Finds the file to replace and creates the temporary file; Failure() tells when that failed.
    explicit FileSave(const std::filesystem::path& target);
    FileSave(const FileSave&) = delete;
    FileSave& operator=(const FileSave&) = delete;
    // Removes the temporary file unless Commit() put it in place.
    ~FileSave();

    // Adds bytes to the file (buffered); false once anything has failed.
    bool Write(std::string_view bytes);
    // Writes what is left, syncs it and renames it over the target; what failed, if anything.
    std::optional<FileFailure> Commit();

    const std::optional<FileFailure>& Failure() const noexcept { return failure_; }

private:
    // What a replaced file had, for the new one.
    struct Kept {
        mode_t mode = 0;
        uid_t owner = 0;
        gid_t group = 0;
    };

    void CreateTemporary(const std::optional<Kept>& kept);
    bool Keep(const Kept& kept);
    bool Flush();
    bool WriteOut(std::string_view bytes);
    void Fail(FileFailure failure);

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    FileDescriptor file_;
    std::string buffer_;
    std::optional<Kept> kept_;
    std::optional<FileFailure> failure_;
    bool committed_ = false;
};

// The whole of bytes as the file at target.
std::optional<FileFailure> SaveFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace files
