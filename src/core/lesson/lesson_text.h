#pragma once

// A lesson's two spellings of one list of entries "key=value" (docs/lesson-format.md):
//
//   the file (.deltapad-lesson)       the link's fragment (after '#')
//   # deltapad lesson                 lesson=1&title=Rate%20too%20high&rate=0.5
//   lesson=1
//   title=Rate too high
//   rate=0.5
//
// The file holds an entry a line (blank lines and lines starting with '#' ignored; in values
// "\n" stands for a line break and "\\" for a backslash); the link joins the entries by '&',
// each value percent-encoded as UTF-8. "lesson=1" comes first; the writers then write the
// entries that differ from the start-up value, in a fixed order. The readers take the entries in
// any order and refuse a lesson that breaks any rule, whole, with a caption saying why.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/files/file_failure.h"
#include "core/lab/caption.h"
#include "core/lesson/lesson.h"

namespace lesson {

// The format's version this program reads and writes.
inline constexpr int kVersion = 1;
// Either spelling of a larger lesson is refused unread.
inline constexpr std::size_t kMaxBytes = std::size_t{64} << 10;
inline constexpr std::string_view kFileExtension = "deltapad-lesson";

struct Reading {
    std::optional<Lesson> lesson;
    // Why there is no lesson.
    lab::Caption failure;
    // Why the file itself could not be read, for a front end's own words.
    std::optional<files::FileFailure> fileFailure;
};

Reading ReadLessonFile(std::string_view bytes);
Reading ReadLessonLink(std::string_view fragment);
std::string WriteLessonFile(const Lesson& lesson);
std::string WriteLessonLink(const Lesson& lesson);

// What would make the written lesson unreadable (a title too long, a rate box that holds no
// number), so that a lesson is never saved that no one can open.
std::optional<lab::Caption> Unwritable(const Lesson& lesson);

// Reads only a regular file (core/files/file_read.h).
Reading LoadLessonFile(const std::filesystem::path& path);
// Saves through files::FileSave: the target is either the old file or the whole new one.
std::optional<files::FileFailure> SaveLessonFile(const Lesson& lesson, const std::filesystem::path& path);

}  // namespace lesson
