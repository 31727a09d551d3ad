#pragma once

// Reading a file the user chose. Only a regular file is read: a FIFO would block the reader
// until someone writes to it, and opening a device may block or have effects of its own, so
// anything else is refused before it is opened for reading. So is a file of the kernel's own
// file systems (procfs, sysfs and the like), which only looks regular.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "core/files/file_failure.h"

namespace files {

struct FileBytes {
    std::string bytes;
    std::optional<FileFailure> failure;
};

// The first limit bytes of the regular file at path (all of it when it is shorter).
FileBytes ReadFileBytes(const std::filesystem::path& path, std::size_t limit);

}  // namespace files
