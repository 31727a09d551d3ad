// The lesson's readers on any bytes, as a file and as a link's fragment: each ends, accepts a
// lesson or refuses it with a caption of one printable line, and every accepted lesson, written
// in either spelling, reads back the same and is written the same way again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/lesson/lesson_text.h"
#include "properties.h"

namespace {

bool Printable(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    }
    return true;
}

void CheckReading(std::string_view input, const lesson::Reading& reading) {
    if (!reading.lesson) {
        const std::string message = lab::EnglishText(reading.failure);
        Check(!reading.failure.key.empty() && Printable(message), "a refused lesson gets a one-line message", input,
              message);
        return;
    }
    const std::string file = lesson::WriteLessonFile(*reading.lesson);
    const lesson::Reading fromFile = lesson::ReadLessonFile(file);
    Check(fromFile.lesson && *fromFile.lesson == *reading.lesson, "the written file reads back the same", input, file);
    Check(lesson::WriteLessonFile(*fromFile.lesson) == file, "the file is written the same way again", input, file);

    const std::string link = lesson::WriteLessonLink(*reading.lesson);
    const lesson::Reading fromLink = lesson::ReadLessonLink(link);
    Check(fromLink.lesson && *fromLink.lesson == *reading.lesson, "the written link reads back the same", input, link);
    Check(lesson::WriteLessonLink(*fromLink.lesson) == link, "the link is written the same way again", input, link);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckReading(text, lesson::ReadLessonFile(text));
    CheckReading(text, lesson::ReadLessonLink(text));
    return 0;
}
