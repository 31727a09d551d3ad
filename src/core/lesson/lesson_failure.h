#pragma once

// Why a lesson is refused, as captions both editions translate (context "Lab"). Every argument
// taken from the lesson's text is quoted as outside_text::Excerpt shows it, cut short.

#include <cstddef>
#include <string_view>

#include "core/lab/caption.h"

namespace lesson::failure {

lab::Caption NotALesson();
lab::Caption NewerVersion(std::string_view version);
lab::Caption UnknownEntry(std::string_view key);
lab::Caption RepeatedEntry(std::string_view key);
lab::Caption BadValue(std::string_view key);
lab::Caption TooLong(std::string_view key, std::size_t maxCharacters);
lab::Caption UnknownName(std::string_view key, std::string_view name);
// Patterns are counted from 1.
lab::Caption BadRows(std::size_t pattern, std::string_view rows);
lab::Caption BadTarget(std::size_t pattern, std::string_view target);
lab::Caption TooManyPatterns(std::size_t pattern);
lab::Caption TooLarge();
lab::Caption NotUtf8();
lab::Caption ControlCharacter(std::string_view key);

}  // namespace lesson::failure
