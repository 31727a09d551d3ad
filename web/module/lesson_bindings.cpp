// Lessons: the core reads and writes both spellings, the page only hands their text over and
// applies the plain object it gets back.
//
// What the page calls (declared in web/src/common/core_module.ts):
//   readLessonLink(fragment: string): LessonReading        the text after '#'
//   readLessonFile(bytes: Uint8Array): LessonReading       a file's bytes, as they are
//   writeLessonLink(lesson: Lesson): LessonWriting         the text after '#'
//   writeLessonFile(lesson: Lesson): LessonWriting         the file's text
//   lessonMaxBytes: number                                 64 KiB: larger is refused unread
//   lessonFileExtension: string                            "deltapad-lesson"
// where
//   Lesson = {title: string, note: string, set: PatternSet, epochs: string, rate: string,
//             speed: number, language: "ko" | "en" | null, classroom: boolean,
//             panels: string[] (of "rate", "explain"),
//             hide: string[] (of "train", "test", "pad", "grid", "curve", "weights",
//                             "patterns", "runbar")}
//   LessonReading = {lesson: Lesson} | {failure: Caption}
//   LessonWriting = {text: string} | {failure: Caption}
// The fields are the lesson's keys but for "lesson" (the version); every one of a read lesson is
// there, with the start-up value where the lesson has none. A failure is the caption to show
// (context "Lab"): a lesson that would not read back is not written.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <optional>
#include <set>
#include <string>

#include "core/lesson/lesson_failure.h"
#include "core/lesson/lesson_text.h"
#include "web/module/caption_value.h"

namespace {

using emscripten::val;

template <typename Thing>
val NameList(const std::set<Thing>& things) {
    val names = val::array();
    for (const Thing thing : things) names.call<void>("push", std::string(lesson::Name(thing)));
    return names;
}

val LessonValue(const lesson::Lesson& lesson) {
    val result = val::object();
    result.set("title", lesson.title);
    result.set("note", lesson.note);
    result.set("set", lesson.set);
    result.set("epochs", lesson.epochs);
    result.set("rate", lesson.rate);
    result.set("speed", lesson.speed);
    result.set("language", lesson.language ? val(std::string(lesson::Name(*lesson.language))) : val::null());
    result.set("classroom", lesson.classroom);
    result.set("panels", NameList(lesson.panels));
    result.set("hide", NameList(lesson.hidden));
    return result;
}

val ReadingValue(const lesson::Reading& reading) {
    val result = val::object();
    if (reading.lesson) {
        result.set("lesson", LessonValue(*reading.lesson));
    } else {
        result.set("failure", CaptionValue(reading.failure));
    }
    return result;
}

val FailureValue(const lab::Caption& failure) {
    val result = val::object();
    result.set("failure", CaptionValue(failure));
    return result;
}

template <typename Thing>
std::optional<lab::Caption> ReadNames(const val& list, std::string_view key,
                                      std::optional<Thing> (*named)(std::string_view), std::set<Thing>& things) {
    const auto count = list["length"].as<std::size_t>();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = list[i].as<std::string>();
        const std::optional<Thing> thing = named(name);
        if (!thing) return lesson::failure::UnknownName(key, name);
        things.insert(*thing);
    }
    return std::nullopt;
}

// The lesson of a page's object, or why there is none.
struct Conversion {
    lesson::Lesson lesson;
    std::optional<lab::Caption> failure;
};

Conversion LessonOf(const val& object) {
    Conversion conversion;
    lesson::Lesson& lesson = conversion.lesson;
    lesson.title = object["title"].as<std::string>();
    lesson.note = object["note"].as<std::string>();
    lesson.set = object["set"].as<patterns::PatternSet>();
    lesson.epochs = object["epochs"].as<std::string>();
    lesson.rate = object["rate"].as<std::string>();
    lesson.speed = object["speed"].as<int>();
    lesson.classroom = object["classroom"].as<bool>();
    const val language = object["language"];
    if (!language.isNull() && !language.isUndefined()) {
        lesson.language = lesson::LanguageNamed(language.as<std::string>());
        if (!lesson.language) conversion.failure = lesson::failure::BadValue("language");
    }
    if (!conversion.failure) conversion.failure = ReadNames(object["panels"], "panels", &lesson::PanelNamed, lesson.panels);
    if (!conversion.failure) conversion.failure = ReadNames(object["hide"], "hide", &lesson::ControlNamed, lesson.hidden);
    if (!conversion.failure) conversion.failure = lesson::Unwritable(lesson);
    return conversion;
}

val Writing(const val& object, std::string (*write)(const lesson::Lesson&)) {
    const Conversion conversion = LessonOf(object);
    if (conversion.failure) return FailureValue(*conversion.failure);
    val result = val::object();
    result.set("text", write(conversion.lesson));
    return result;
}

val ReadLessonLink(const std::string& fragment) {
    return ReadingValue(lesson::ReadLessonLink(fragment));
}

// The bytes are read as they are, so that bytes that are not UTF-8 are refused as on the desktop.
val ReadLessonFile(const val& bytes) {
    std::string text(bytes["length"].as<std::size_t>(), '\0');
    val(emscripten::typed_memory_view(text.size(), reinterpret_cast<unsigned char*>(text.data())))
        .call<void>("set", bytes);
    return ReadingValue(lesson::ReadLessonFile(text));
}

val WriteLessonLink(const val& object) {
    return Writing(object, &lesson::WriteLessonLink);
}

val WriteLessonFile(const val& object) {
    return Writing(object, &lesson::WriteLessonFile);
}

}  // namespace

EMSCRIPTEN_BINDINGS(deltapad_lesson) {
    emscripten::function("readLessonLink", &ReadLessonLink);
    emscripten::function("readLessonFile", &ReadLessonFile);
    emscripten::function("writeLessonLink", &WriteLessonLink);
    emscripten::function("writeLessonFile", &WriteLessonFile);
    emscripten::constant("lessonMaxBytes", static_cast<double>(lesson::kMaxBytes));
    emscripten::constant("lessonFileExtension", std::string(lesson::kFileExtension));
}
