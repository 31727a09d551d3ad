/*
 * Builds the caption for each reason a lesson can be refused. A caption pairs a fixed English
 * phrase with its arguments as text, in the order of %1 and %2. Keys and values from the lesson
 * are quoted at a bounded length, numbers are written out whole, and the lesson reader hands the
 * caption on in its result.
 */
#include "core/lesson/lesson_failure.h"

#include <string>

#include "core/lesson/lesson_text.h"
#include "core/patterns/pattern_set.h"
#include "core/text/outside_text.h"

namespace lesson::failure {

namespace {

// Enough of a key or a value to recognise it, short enough for one line of a message.
constexpr std::size_t kQuotedCharacters = 40;

std::string Quoted(std::string_view text) {
    return outside_text::Excerpt(text, kQuotedCharacters);
}

}  // namespace

lab::Caption NotALesson() {
    // Also the answer to a version such as "abc" or "0". The phrase spells out the version, so it
    // must change along with kVersion.
    return {TranslatablePhrase("Lab", "Not a deltapad lesson: its first entry must be lesson=1"), {}};
}

lab::Caption NewerVersion(std::string_view version) {
    // The version can be a run of digits of any length, so it is cut like other text.
    return {TranslatablePhrase("Lab", "Made by a newer deltapad: version %1"), {Quoted(version)}};
}

lab::Caption UnknownEntry(std::string_view key) {
    return {TranslatablePhrase("Lab", "Unknown entry: %1"), {Quoted(key)}};
}

lab::Caption RepeatedEntry(std::string_view key) {
    return {TranslatablePhrase("Lab", "Entry given twice: %1"), {Quoted(key)}};
}

lab::Caption BadValue(std::string_view key) {
    // Names the key only, since there may be no value to show: an entry without '=' ends here too.
    return {TranslatablePhrase("Lab", "Bad value of the entry %1"), {Quoted(key)}};
}

lab::Caption TooLong(std::string_view key, std::size_t maxCharacters) {
    // The second argument is the limit, not the length found: a title of 250 characters is told
    // 200.
    return {TranslatablePhrase("Lab", "The entry %1 is longer than %2 characters"),
            {Quoted(key), std::to_string(maxCharacters)}};
}

lab::Caption UnknownName(std::string_view key, std::string_view name) {
    return {TranslatablePhrase("Lab", "Unknown name in the entry %1: %2"), {Quoted(key), Quoted(name)}};
}

lab::Caption BadRows(std::size_t pattern, std::string_view rows) {
    return {TranslatablePhrase("Lab", "Pattern %1: its rows must be five characters of 0-9 and a-v, found %2"),
            {std::to_string(pattern), Quoted(rows)}};
}

lab::Caption BadTarget(std::size_t pattern, std::string_view target) {
    return {TranslatablePhrase("Lab", "Pattern %1: its target must be a number such as 12.5, found %2"),
            {std::to_string(pattern), Quoted(target)}};
}

lab::Caption TooManyPatterns(std::size_t pattern) {
    return {TranslatablePhrase("Lab", "Pattern %1: a training set holds at most %2 patterns"),
            {std::to_string(pattern), std::to_string(patterns::kMaxPatterns)}};
}

lab::Caption TooLarge() {
    // Whole division, so the message is exact while kMaxBytes is a multiple of 1024.
    return {TranslatablePhrase("Lab", "The lesson is larger than %1 KiB"), {std::to_string(kMaxBytes / 1024)}};
}

lab::Caption NotUtf8() {
    return {TranslatablePhrase("Lab", "The lesson is not UTF-8 text"), {}};
}

lab::Caption ControlCharacter(std::string_view key) {
    return {TranslatablePhrase("Lab", "The entry %1 holds a control character"), {Quoted(key)}};
}

}  // namespace lesson::failure
