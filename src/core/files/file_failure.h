#pragma once

// Why a file could not be saved or read: the system's error number, or a file that is not a
// regular file (a device, a FIFO, a socket, a folder), which is never opened or replaced.

#include <string>

namespace files {

struct FileFailure {
    enum class Kind { System, NotRegularFile };

    Kind kind = Kind::System;
    // The errno of a System failure; 0 for the other kinds.
    int error = 0;

    static FileFailure FromErrno(int error) { return {Kind::System, error}; }
    static FileFailure NotRegular() { return {Kind::NotRegularFile, 0}; }

    // In English, as the system says it: "No space left on device", "Not a regular file".
    std::string Reason() const;

    friend bool operator==(const FileFailure&, const FileFailure&) = default;
};

}  // namespace files
