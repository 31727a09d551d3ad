/*
 * Reads a lesson from a file or a link and writes it back in either spelling. A reader cuts its
 * text into raw entries; these go through one shared path that checks the version, decodes each
 * value by the spelling's rule, checks it as text and lets the entry's own function set its
 * member. The lesson begins with the start-up values, and the first failure refuses it whole. The
 * writers walk the same table, so an entry added there is read and written in both spellings.
 */
#include "core/lesson/lesson_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>
#include <vector>

#include "core/files/file_read.h"
#include "core/files/file_save.h"
#include "core/lesson/lesson_failure.h"
#include "core/lesson/set_text.h"
#include "core/text/format_settings.h"
#include "core/text/text_conversion.h"
#include "core/text/utf8.h"

namespace lesson {

namespace {

using Failure = std::optional<lab::Caption>;

// ---- The entries, in the order the writers write them ----------------------------------------

constexpr std::string_view kVersionKey = "lesson";
constexpr char kNameSeparator = ',';

// A separator at the end adds nothing: "rate,unit," gives two names. An empty name in between, as
// in "rate,,unit", is kept and then refused by ReadNames as unknown.
std::vector<std::string_view> Names(std::string_view text) {
    std::vector<std::string_view> names;
    while (!text.empty()) {
        const std::size_t end = text.find(kNameSeparator);
        names.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return names;
}

// A list of names from a vocabulary, each at most once; empty for none.
template <typename Thing>
Failure ReadNames(std::string_view key, std::string_view text, std::optional<Thing> (*named)(std::string_view),
                  std::set<Thing>& things) {
    things.clear();
    for (const std::string_view name : Names(text)) {
        const std::optional<Thing> thing = named(name);
        if (!thing) return failure::UnknownName(key, name);
        // The set already holds the name: it was listed twice.
        if (!things.insert(*thing).second) return failure::BadValue(key);
    }
    return std::nullopt;
}

template <typename Thing>
std::optional<std::string> NamesText(const std::set<Thing>& things) {
    if (things.empty()) return std::nullopt;
    std::string text;
    // The set is ordered by enum value, so "unit,rate" is written back as "rate,unit".
    for (const Thing thing : things) {
        if (!text.empty()) text += kNameSeparator;
        text += Name(thing);
    }
    return text;
}

// Compares text, not numbers: another spelling of the start-up number counts as different and is
// written.
std::optional<std::string> UnlessStartValue(const std::string& text, std::string_view startValue) {
    if (text == startValue) return std::nullopt;
    return text;
}

// A whole number as the epochs box takes it: TextToIntDef reads it, whatever its default.
bool IsEpochsText(std::string_view text) {
    // Text that is not a number gives back the default, so the two calls answer 0 and 1 and
    // differ; "7" gives 7 both times.
    return text.size() <= numbers::kMaxNumberBoxCharacters &&
           numbers::TextToIntDef(text, 0) == numbers::TextToIntDef(text, 1);
}

// A number as the rate box takes it, with the decimal point that a lesson always has.
bool IsRateText(std::string_view text) {
    return text.size() <= numbers::kMaxNumberBoxCharacters &&
           numbers::ReadFloat(text, numbers::FormatSettings{'.'}).fault == numbers::FloatReading::Fault::None;
}

std::optional<int> Speed(std::string_view text) {
    int speed = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), speed);
    // An empty text already fails with an error, so front() has a character to look at. "12x"
    // stops before the end, and "-0", which would read as 0, is refused for its sign.
    if (error != std::errc() || end != text.data() + text.size() || text.front() == '-') return std::nullopt;
    if (speed < lab::Pace::kFullSpeed || speed > lab::Pace::kSlowestSpeed) return std::nullopt;
    return speed;
}

// One row of the table that both directions share. The functions are plain pointers, so the
// lambdas below cannot capture and get everything as parameters.
struct Entry {
    std::string_view key;
    // In characters (code points); 0 when the value's own rule bounds it.
    std::size_t maxCharacters;
    // Whether the value may hold line breaks.
    bool lines;
    // Called with the decoded value, after TextFailure has passed it.
    Failure (*read)(std::string_view value, Lesson& lesson);
    // None when the lesson has the start-up value.
    std::optional<std::string> (*write)(const Lesson& lesson);
};

// The order here is the order of the written text; when reading, the entries may follow the
// version in any order. A new row needs the array's size raised too.
const std::array<Entry, 10> kEntries = {{
    {"title", kMaxTitleCharacters, false,
     [](std::string_view value, Lesson& lesson) -> Failure {
         lesson.title = value;
         return std::nullopt;
     },
     [](const Lesson& lesson) { return UnlessStartValue(lesson.title, {}); }},
    {"note", kMaxNoteCharacters, true,
     [](std::string_view value, Lesson& lesson) -> Failure {
         lesson.note = value;
         return std::nullopt;
     },
     [](const Lesson& lesson) { return UnlessStartValue(lesson.note, {}); }},
    {"set", 0, false,
     [](std::string_view value, Lesson& lesson) -> Failure {
         SetReading reading = ReadSet(value);
         if (!reading.set) return reading.failure;
         lesson.set = std::move(*reading.set);
         return std::nullopt;
     },
     [](const Lesson& lesson) { return UnlessStartValue(SetText(lesson.set), kDigitsSetText); }},
    {"epochs", 0, false,
     [](std::string_view value, Lesson& lesson) -> Failure {
         if (!IsEpochsText(value)) return failure::BadValue("epochs");
         lesson.epochs = value;
         return std::nullopt;
     },
     [](const Lesson& lesson) { return UnlessStartValue(lesson.epochs, lab::kStartEpochsText); }},
    {"rate", 0, false,
     [](std::string_view value, Lesson& lesson) -> Failure {
         if (!IsRateText(value)) return failure::BadValue("rate");
         lesson.rate = value;
         return std::nullopt;
     },
     [](const Lesson& lesson) { return UnlessStartValue(lesson.rate, lab::kStartRateText); }},
    {"speed", 0, false,
     [](std::string_view value, Lesson& lesson) -> Failure {
         const std::optional<int> speed = Speed(value);
         if (!speed) return failure::BadValue("speed");
         lesson.speed = *speed;
         return std::nullopt;
     },
     [](const Lesson& lesson) -> std::optional<std::string> {
         if (lesson.speed == lab::Pace::kFullSpeed) return std::nullopt;
         return std::to_string(lesson.speed);
     }},
    {"language", 0, false,
     [](std::string_view value, Lesson& lesson) -> Failure {
         // An unknown name stores none before it is refused, which has no effect, as ReadEntries
         // then drops the whole lesson.
         lesson.language = LanguageNamed(value);
         if (!lesson.language) return failure::BadValue("language");
         return std::nullopt;
     },
     [](const Lesson& lesson) -> std::optional<std::string> {
         if (!lesson.language) return std::nullopt;
         return std::string(Name(*lesson.language));
     }},
    {"classroom", 0, false,
     [](std::string_view value, Lesson& lesson) -> Failure {
         // A 0 is accepted though the writers leave it out as the start-up value.
         if (value != "0" && value != "1") return failure::BadValue("classroom");
         lesson.classroom = value == "1";
         return std::nullopt;
     },
     [](const Lesson& lesson) -> std::optional<std::string> {
         if (!lesson.classroom) return std::nullopt;
         return "1";
     }},
    {"panels", 0, false,
     [](std::string_view value, Lesson& lesson) { return ReadNames("panels", value, &PanelNamed, lesson.panels); },
     [](const Lesson& lesson) { return NamesText(lesson.panels); }},
    {"hide", 0, false,
     [](std::string_view value, Lesson& lesson) { return ReadNames("hide", value, &ControlNamed, lesson.hidden); },
     [](const Lesson& lesson) { return NamesText(lesson.hidden); }},
}};

// Null for an unknown key, and also for the version key, which has no row in the table.
const Entry* EntryOf(std::string_view key) {
    const auto found = std::find_if(kEntries.begin(), kEntries.end(), [key](const Entry& e) { return e.key == key; });
    return found == kEntries.end() ? nullptr : &*found;
}

// ---- Reading a list of entries, whichever the spelling ---------------------------------------

struct RawEntry {
    // Views into the reader's text, which must outlive the entries.
    std::string_view key;
    // None when there is no '='.
    std::optional<std::string_view> value;
};

// A value as its spelling writes it, decoded; none when it breaks the spelling's rule.
using Decode = std::optional<std::string> (*)(std::string_view raw);

// The control codes below the space, DEL, and the range 0x80 to 0x9F. Tab and '\r' are among them,
// so even a note cannot hold them.
bool IsControl(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// Not UTF-8, a control character (a line break only where the entry allows one), or too long.
Failure TextFailure(const Entry& entry, std::string_view value) {
    std::size_t characters = 0;
    for (; !value.empty(); ++characters) {
        const utf8::Character character = utf8::First(value);
        // A link can still bring bad bytes here, as "%FF" decodes to a lone byte; a file has been
        // checked whole before.
        if (character.length == 0) return failure::NotUtf8();
        if (IsControl(character.codePoint) && !(entry.lines && character.codePoint == '\n')) {
            return failure::ControlCharacter(entry.key);
        }
        value.remove_prefix(character.length);
    }
    // Characters are code points: a Korean syllable of three bytes counts as one.
    if (entry.maxCharacters != 0 && characters > entry.maxCharacters) {
        return failure::TooLong(entry.key, entry.maxCharacters);
    }
    return std::nullopt;
}

bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "lesson=1" first; a whole number above 1 is a newer version's, which no other entry is read in.
Failure VersionFailure(const std::vector<RawEntry>& entries) {
    if (entries.empty() || entries.front().key != kVersionKey || !entries.front().value) return failure::NotALesson();
    const std::string_view version = *entries.front().value;
    if (version == std::to_string(kVersion)) return std::nullopt;
    if (!IsDigits(version)) return failure::NotALesson();
    // Leading zeros are dropped: "002" becomes "2" and is newer, "01" becomes "1" and is no
    // lesson, and "000" leaves nothing.
    const std::string_view significant = version.substr(std::min(version.find_first_not_of('0'), version.size()));
    // Two significant digits are above a one-digit kVersion whatever they are, so the number is
    // never converted and cannot overflow. The comparison with a single character holds only while
    // kVersion has one digit.
    const bool newer = significant.size() > 1 || (significant.size() == 1 && significant[0] > '0' + kVersion);
    if (!newer) return failure::NotALesson();
    return failure::NewerVersion(version);
}

Reading Refused(lab::Caption failure) {
    return {std::nullopt, std::move(failure), std::nullopt};
}

// Decoding comes before the text checks, so limits apply to the value and not to its spelling: a
// line break counts once, whether written as two characters in a file or as "%0A" in a link.
Reading ReadEntries(const std::vector<RawEntry>& entries, Decode decode) {
    if (Failure failure = VersionFailure(entries)) return Refused(std::move(*failure));
    Lesson lesson;
    // Holds the version key from the start, so that a second "lesson" entry is a repeated one.
    std::set<std::string_view> seen = {kVersionKey};
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const RawEntry& raw = entries[i];
        const Entry* entry = EntryOf(raw.key);
        // The version key passes here without a row and is refused by the next check, so entry is
        // not null from there on.
        if (!entry && raw.key != kVersionKey) return Refused(failure::UnknownEntry(raw.key));
        if (!seen.insert(raw.key).second) return Refused(failure::RepeatedEntry(raw.key));
        if (!raw.value) return Refused(failure::BadValue(raw.key));
        const std::optional<std::string> value = decode(*raw.value);
        if (!value) return Refused(failure::BadValue(raw.key));
        if (Failure failure = TextFailure(*entry, *value)) return Refused(std::move(*failure));
        if (Failure failure = entry->read(*value, lesson)) return Refused(std::move(*failure));
    }
    return {std::move(lesson), {}, std::nullopt};
}

// Cuts at the first '=', so "title=a=b" has the value "a=b". Nothing is trimmed: "title =a" has
// the key "title " and is unknown.
RawEntry Split(std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return {text, std::nullopt};
    return {text.substr(0, equals), text.substr(equals + 1)};
}

// ---- The file -------------------------------------------------------------------------------

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Starts with '#', so FileEntries skips it when the file is read back.
constexpr std::string_view kFileHeading = "# deltapad lesson\n";

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Knows two escapes, a backslash before 'n' and a doubled backslash. A backslash before anything
// else, or as the last character, makes the value bad.
std::optional<std::string> Unescaped(std::string_view raw) {
    std::string value;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            value += raw[i];
            continue;
        }
        // Steps on to the escaped character, which the loop then does not see again.
        if (++i == raw.size()) return std::nullopt;
        if (raw[i] == 'n') {
            value += '\n';
        } else if (raw[i] == '\\') {
            value += '\\';
        } else {
            return std::nullopt;
        }
    }
    return value;
}

// Keeps a value on one line, as FileEntries cuts at line breaks. The backslash is doubled so that
// one typed before an 'n' does not come back as a line break.
std::string Escaped(std::string_view value) {
    std::string raw;
    for (const char c : value) {
        if (c == '\\') {
            raw += "\\\\";
        } else if (c == '\n') {
            raw += "\\n";
        } else {
            raw += c;
        }
    }
    return raw;
}

std::vector<RawEntry> FileEntries(std::string_view text) {
    std::vector<RawEntry> entries;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // At the last line end is npos, and end + 1 would wrap to 0: nothing would be removed and
        // the loop would not end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A file from a system that ends its lines with "\r\n".
        if (line.ends_with('\r')) line.remove_suffix(1);
        // An empty line counts as blank, so front() is reached only with a character there. A '#'
        // marks a comment only in the first column.
        if (IsBlankLine(line) || line.front() == '#') continue;
        entries.push_back(Split(line));
    }
    return entries;
}

// ---- The link -------------------------------------------------------------------------------

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// Besides the characters that URLs leave unreserved, ',' and ':' stay as they are, which keeps
// lists such as "rate,unit" readable. '&' and '%' must not be added: LinkEntries cuts at the one
// and PercentDecoded acts on the other.
bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("-._~,:").find(c) != std::string_view::npos;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A '+' stays a plus and does not become a space, unlike in form data.
std::optional<std::string> PercentDecoded(std::string_view raw) {
    std::string value;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%') {
            value += raw[i];
            continue;
        }
        // A '%' needs two more characters, so "%4" at the end is refused.
        if (raw.size() - i < 3) return std::nullopt;
        const int high = HexValue(raw[i + 1]);
        const int low = HexValue(raw[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // "%2C" gives 2 * 16 + 12 = 44, the comma.
        value += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return value;
}

std::string PercentEncoded(std::string_view value) {
    std::string raw;
    for (const char c : value) {
        if (IsUnreserved(c)) {
            raw += c;
            continue;
        }
        // char may be signed; a byte such as 0xEA would then be negative and its shift no index
        // into the digits. As unsigned it gives 14 and 10, "%EA".
        const auto byte = static_cast<unsigned char>(c);
        raw += '%';
        raw += kHexDigits[byte >> 4];
        raw += kHexDigits[byte & 0xF];
    }
    return raw;
}

std::vector<RawEntry> LinkEntries(std::string_view text) {
    std::vector<RawEntry> entries;
    while (!text.empty()) {
        const std::size_t end = text.find('&');
        const std::string_view entry = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Doubled, leading and trailing '&' are skipped, as blank lines are in a file.
        if (!entry.empty()) entries.push_back(Split(entry));
    }
    return entries;
}

// The entries the writers write: the version, then each that differs from its start-up value.
template <typename Line>
void ForEachWritten(const Lesson& lesson, Line line) {
    // First, since VersionFailure looks for the version in the first entry only.
    line(kVersionKey, std::to_string(kVersion));
    for (const Entry& entry : kEntries) {
        if (std::optional<std::string> value = entry.write(lesson)) line(entry.key, *value);
    }
}

}  // namespace

Reading ReadLessonFile(std::string_view bytes) {
    if (bytes.size() > kMaxBytes) return Refused(failure::TooLarge());
    // Left in place, the mark would become part of the first key, and the file would not count as
    // a lesson.
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    // Covers the whole file, including comments and keys, which TextFailure does not look at.
    if (utf8::FirstInvalid(bytes) != std::string_view::npos) return Refused(failure::NotUtf8());
    return ReadEntries(FileEntries(bytes), &Unescaped);
}

// Takes the fragment without its '#', which would otherwise belong to the first key. Each value is
// checked for UTF-8 once it is decoded.
Reading ReadLessonLink(std::string_view fragment) {
    if (fragment.size() > kMaxBytes) return Refused(failure::TooLarge());
    return ReadEntries(LinkEntries(fragment), &PercentDecoded);
}

std::string WriteLessonFile(const Lesson& lesson) {
    std::string text(kFileHeading);
    ForEachWritten(lesson, [&text](std::string_view key, const std::string& value) {
        text += std::string(key) + '=' + Escaped(value) + '\n';
    });
    return text;
}

std::string WriteLessonLink(const Lesson& lesson) {
    std::string text;
    ForEachWritten(lesson, [&text](std::string_view key, const std::string& value) {
        if (!text.empty()) text += '&';
        text += std::string(key) + '=' + PercentEncoded(value);
    });
    return text;
}

// Tries the round trip, so the answer follows the reader's rules without repeating them. A title
// with a line break, for example, is written as an escape, decoded again and refused as a control
// character.
std::optional<lab::Caption> Unwritable(const Lesson& lesson) {
    Reading reading = ReadLessonFile(WriteLessonFile(lesson));
    if (reading.lesson) return std::nullopt;
    return std::move(reading.failure);
}

Reading LoadLessonFile(const std::filesystem::path& path) {
    // One byte past the limit is enough to tell that a file is too large.
    files::FileBytes read = files::ReadFileBytes(path, kMaxBytes + 1);
    // A file that could not be read is reported in the third member, apart from the captions for a
    // lesson's contents.
    if (read.failure) return {std::nullopt, {}, read.failure};
    return ReadLessonFile(read.bytes);
}

// Does not check the lesson itself; Unwritable tells beforehand whether the text could be read
// back.
std::optional<files::FileFailure> SaveLessonFile(const Lesson& lesson, const std::filesystem::path& path) {
    return files::SaveFile(path, WriteLessonFile(lesson));
}

}  // namespace lesson
