#pragma once

// The text file of a training set, plain UTF-8 that can be written by hand:
//
//   # comment lines start with '#'; blank lines and blanks around a line are ignored
//   target 12.5
//   01110
//   10001
//   10001
//   10001
//   01110
//
// A pattern is a line "target <number>" (decimal point, optional sign and exponent, finite)
// followed by five rows of five pixels 0 or 1, top row first. A byte-order mark is allowed;
// a file holds 1 to 100 patterns in at most 1 MiB.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/file_failure.h"
#include "core/patterns/pattern_set.h"

namespace patterns {

inline constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

// The set read, or what is wrong ("line 7: expected five pixels 0 or 1, found '01a10'"); the
// message leaves the file's name to the caller.
struct ReadResult {
    std::optional<PatternSet> set;
    std::string error;
    // Why the file itself could not be read ("cannot read: ..." in error), for a front end's
    // own words.
    std::optional<files::FileFailure> fileFailure;
};

ReadResult ParsePatternFile(std::string_view bytes);
// The number of a target as the file takes it, blanks around it allowed; none for any other
// text ("55,5", "inf", "1e999"), so that a target typed elsewhere follows the file's rule.
std::optional<double> ParseTarget(std::string_view text);
// Reads back to the same set.
std::string FormatPatternFile(const PatternSet& set);
// A pattern's rows as the file writes them, top row first: five texts of five '0' or '1'.
std::vector<std::string> PixelRows(const Pixels& pixels);

// Reads only a regular file (core/files/file_read.h): a FIFO or a device is refused at once.
ReadResult LoadPatternFile(const std::filesystem::path& path);
// Saves through files::FileSave, so that the target is either the old file or the whole new
// one. Returns what went wrong, if anything.
std::optional<files::FileFailure> SavePatternFile(const PatternSet& set, const std::filesystem::path& path);

}  // namespace patterns
