/*
 * Checks the two spellings of a lesson: a file with one entry per line and a link with entries
 * joined by '&' and percent-encoded. Sample lessons are written, read back and compared whole, and
 * exact texts pin down the format. Reading gives either a complete lesson or a failure with its
 * message, and Unwritable reports beforehand a lesson that would not read back. The pattern set
 * has a compact spelling of its own, tested through SetText and ReadSet, and the last test takes a
 * lesson through a real file.
 */
#include "core/lesson/lesson_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/lesson/set_text.h"

namespace {

using lesson::Control;
using lesson::Language;
using lesson::Lesson;
using lesson::Panel;

// A pattern from its five rows of '0' and '1', top row first.
patterns::Pattern PatternOf(const char* rows, double target) {
    // The string must hold at least kPixels characters, since its length is not checked. Any
    // character other than '1' counts as an unlit pixel.
    patterns::Pattern pattern{{}, target};
    for (std::size_t k = 0; k < patterns::kPixels; ++k) pattern.pixels[k] = rows[k] == '1' ? 1.0 : 0.0;
    return pattern;
}

patterns::PatternSet SetOf(std::vector<patterns::Pattern> list) {
    // The result is dereferenced unchecked, so the list must be one that FromPatterns accepts.
    return *patterns::PatternSet::FromPatterns(std::move(list));
}

// A ring (rows 01110 10001 10001 10001 01110 = e h h h e) and a cross (00100 00100 11111 00100
// 00100 = 4 4 v 4 4).
const patterns::Pattern kRing = PatternOf("0111010001100011000101110", 12.5);
const patterns::Pattern kCross = PatternOf("0010000100111110010000100", -3);

// The same item count times, joined by ','.
std::string Items(const std::string& item, int count) {
    // Starting with one item keeps a comma from leading or trailing; it also means that a count of
    // 0 still gives one item.
    std::string items = item;
    for (int i = 1; i < count; ++i) items += "," + item;
    return items;
}

// Every entry set, the set built in.
Lesson EveryEntry() {
    Lesson lesson;
    lesson.title = "Rate too high";
    lesson.note = "Watch the curve.\nWhy does it rise?";
    lesson.epochs = "50";
    lesson.rate = "0.5";
    // The upper end of the accepted speeds: it is written as 12, and 13 is refused further down.
    lesson.speed = lab::Pace::kSlowestSpeed;
    lesson.language = Language::English;
    lesson.classroom = true;
    lesson.panels = {Panel::Rate, Panel::Explain};
    lesson.hidden = {lesson::kControls.begin(), lesson::kControls.end()};
    return lesson;
}

Lesson KoreanOwnSet() {
    Lesson lesson;
    lesson.title = "학습률이 너무 크면";
    // The blank line, the backslash and the final line break each need escaping in a file, where a
    // raw line break would end the entry.
    lesson.note = "첫 줄\n\n둘째 줄 \\ 끝\n";
    // The third pattern has no lit pixel and a target written with an exponent, so both extremes
    // pass through the set's spelling.
    lesson.set = SetOf({kRing, kCross, PatternOf("0000000000000000000000000", 1e-05)});
    lesson.language = Language::Korean;
    lesson.panels = {Panel::Slider, Panel::Unit, Panel::Challenges};
    lesson.hidden = {Control::Grid};
    return lesson;
}

Lesson HundredPatterns() {
    std::vector<patterns::Pattern> list;
    // One hundred is the most a set may hold. The odd patterns get targets from 1.25 to 123.75, so
    // their spellings differ in length.
    for (int i = 0; i < 100; ++i) list.push_back(i % 2 == 0 ? kRing : PatternOf("1111111111111111111111111", i * 1.25));
    Lesson lesson;
    lesson.set = SetOf(std::move(list));
    return lesson;
}

TEST(LessonTextTest, BothSpellingsReadBackTheLessonWritten) {
    const struct {
        const char* name;
        Lesson lesson;
    } cases[] = {
        {"start-up", Lesson{}},
        {"every entry", EveryEntry()},
        {"Korean title, note with line breaks and a backslash, own set", KoreanOwnSet()},
        {"a hundred patterns", HundredPatterns()},
        {"boxes as typed", [] {
             Lesson lesson;
             lesson.epochs = " 007";
             lesson.rate = "1E-3";
             return lesson;
         }()},
    };
    for (const auto& c : cases) {
        // The file text and the link are built from the same lesson independently, so a mistake in
        // one spelling cannot hide behind the other.
        const std::string file = lesson::WriteLessonFile(c.lesson);
        const lesson::Reading fromFile = lesson::ReadLessonFile(file);
        ASSERT_TRUE(fromFile.lesson) << c.name << ": " << lab::EnglishText(fromFile.failure) << "\n" << file;
        // Epochs and rate are kept as typed: " 007" has to come back with its space and zeros, not
        // as 7.
        EXPECT_EQ(*fromFile.lesson, c.lesson) << c.name << "\n" << file;

        const std::string link = lesson::WriteLessonLink(c.lesson);
        const lesson::Reading fromLink = lesson::ReadLessonLink(link);
        ASSERT_TRUE(fromLink.lesson) << c.name << ": " << lab::EnglishText(fromLink.failure) << "\n" << link;
        EXPECT_EQ(*fromLink.lesson, c.lesson) << c.name << "\n" << link;
        // Unwritable has to agree with the readers: a lesson that has just made both round trips
        // must raise no objection.
        EXPECT_FALSE(lesson::Unwritable(c.lesson)) << c.name;
    }
}

TEST(LessonTextTest, WritesTheVersionAndOnlyWhatDiffersFromTheStartInTheTablesOrder) {
    // A lesson equal to the start-up one needs nothing but its version. The heading is a comment
    // line for human readers, so the link goes without it.
    EXPECT_EQ(lesson::WriteLessonFile(Lesson{}), "# deltapad lesson\nlesson=1\n");
    EXPECT_EQ(lesson::WriteLessonLink(Lesson{}), "lesson=1");
    EXPECT_EQ(lesson::WriteLessonFile(KoreanOwnSet()),
              "# deltapad lesson\n"
              "lesson=1\n"
              "title=학습률이 너무 크면\n"
              "note=첫 줄\\n\\n둘째 줄 \\\\ 끝\\n\n"
              "set=ehhhe:12.5,44v44:-3,00000:1e-05\n"
              "language=ko\n"
              "panels=slider,unit,challenges\n"
              "hide=grid\n");
    // No set entry appears because the built-in set is the default. Spaces, line breaks and the
    // question mark are percent-encoded, while the commas between names stay as they are, which
    // keeps lists short.
    EXPECT_EQ(lesson::WriteLessonLink(EveryEntry()),
              "lesson=1&title=Rate%20too%20high&note=Watch%20the%20curve.%0AWhy%20does%20it%20rise%3F"
              "&epochs=50&rate=0.5&speed=12&language=en&classroom=1&panels=rate,explain"
              "&hide=train,test,pad,grid,curve,weights,patterns,runbar");
}

TEST(LessonTextTest, LinksStayShort) {
    // Every entry, the built-in set, a title and a one-line note.
    Lesson everyEntry = EveryEntry();
    // With this shorter note the link comes to 190 characters, so a new control or a longer name
    // can soon break the limit of 200.
    everyEntry.note = "Why does it rise?";
    EXPECT_LT(lesson::WriteLessonLink(everyEntry).size(), 200u);
    // For a hundred patterns this leaves about 20 characters each; a ring with its target,
    // ehhhe:12.5, takes 10.
    EXPECT_LE(lesson::WriteLessonLink(HundredPatterns()).size(), 2048u);
}

TEST(LessonTextTest, ReadsWhatATeacherWritesByHand) {
    // A byte order mark, both kinds of line ending, blank lines and comments before the version
    // are all accepted; lesson=1 only has to be the first entry, not the first line.
    const std::string file =
        "\xEF\xBB\xBF# my lesson\r\n"
        "\r\n"
        "lesson=1\r\n"
        "   \r\n"
        "# the ring only\n"
        "set=ehhhe:50\n"
        "panels=\n"
        "speed=3\n";
    const lesson::Reading reading = lesson::ReadLessonFile(file);
    ASSERT_TRUE(reading.lesson) << lab::EnglishText(reading.failure);
    // The panels are left at their default, because an empty list after panels= means that none
    // are open.
    Lesson expected;
    expected.set = SetOf({PatternOf("0111010001100011000101110", 50)});
    expected.speed = 3;
    EXPECT_EQ(*reading.lesson, expected);

    // Empty parts between or after '&' are skipped and hex digits may be of either case. A plus
    // sign stays a plus, unlike in web forms, where it means a space.
    const lesson::Reading link = lesson::ReadLessonLink("lesson=1&&title=%ed%95%99%EC%8A%B5+1&");
    ASSERT_TRUE(link.lesson) << lab::EnglishText(link.failure);
    EXPECT_EQ(link.lesson->title, "학습+1");
}

TEST(LessonTextTest, RefusesABrokenLessonWholeSayingWhy) {
    // The excess sits in a comment line, so the size limit must apply to the whole text and not
    // just to its entries.
    const std::string tooLarge = "lesson=1\n#" + std::string(lesson::kMaxBytes, 'x') + "\n";
    // Where a text breaks several rules, the message shows which check comes first: version 2 is
    // reported before its unknown entry predict. UTF-8 is checked on the decoded text, as %C3%28
    // is plain ASCII until then. Unknown names are cut to 40 characters and control characters are
    // spelled out, so a message stays short and printable. The literal holding \x85 is split
    // because the following b would otherwise be read as another hex digit.
    const struct {
        bool link;
        std::string text;
        std::string message;
    } cases[] = {
        {false, "", "Not a deltapad lesson: its first entry must be lesson=1"},
        {false, "title=x\nlesson=1\n", "Not a deltapad lesson: its first entry must be lesson=1"},
        {true, "lesson", "Not a deltapad lesson: its first entry must be lesson=1"},
        {true, "lesson=0", "Not a deltapad lesson: its first entry must be lesson=1"},
        {false, "lesson=2\npredict=3\n", "Made by a newer deltapad: version 2"},
        {true, "lesson=10&x=1", "Made by a newer deltapad: version 10"},
        {false, "lesson=1\nsped=3\n", "Unknown entry: sped"},
        {true, "lesson=1&title=a&title=b", "Entry given twice: title"},
        {false, "lesson=1\nlesson=1\n", "Entry given twice: lesson"},
        {false, "lesson=1\nepochs\n", "Bad value of the entry epochs"},
        {false, "lesson=1\nepochs=ten\n", "Bad value of the entry epochs"},
        {false, "lesson=1\nepochs=99999999999\n", "Bad value of the entry epochs"},
        {false, "lesson=1\nrate=0,5\n", "Bad value of the entry rate"},
        {false, "lesson=1\nrate=1e999\n", "Bad value of the entry rate"},
        {false, "lesson=1\nspeed=13\n", "Bad value of the entry speed"},
        {false, "lesson=1\nspeed=-1\n", "Bad value of the entry speed"},
        {false, "lesson=1\nlanguage=de\n", "Bad value of the entry language"},
        {false, "lesson=1\nclassroom=yes\n", "Bad value of the entry classroom"},
        {false, "lesson=1\nnote=a\\tb\n", "Bad value of the entry note"},
        {false, "lesson=1\nnote=a\\\n", "Bad value of the entry note"},
        {true, "lesson=1&title=100%", "Bad value of the entry title"},
        {true, "lesson=1&title=%4", "Bad value of the entry title"},
        {true, "lesson=1&title=%zz", "Bad value of the entry title"},
        {true, "lesson=1&set=ehhhe:50,ehh", "Bad value of the entry set"},
        {true, "lesson=1&set=ehhhe:", "Bad value of the entry set"},
        {true, "lesson=1&set=", "Bad value of the entry set"},
        {false, "lesson=1\npanels=rate,rate\n", "Bad value of the entry panels"},
        {false, "lesson=1\npanels=rate,notes\n", "Unknown name in the entry panels: notes"},
        {false, "lesson=1\nhide=train,predict\n", "Unknown name in the entry hide: predict"},
        {false, "lesson=1\nset=ehhhe:1,ehhHe:2\n", "Pattern 2: its rows must be five characters of 0-9 and a-v, found ehhHe"},
        {false, "lesson=1\nset=ehhhe:1,ehhhe:1e999\n",
         "Pattern 2: its target must be a number such as 12.5, found 1e999"},
        {false, "lesson=1\nset=ehhhe:inf\n", "Pattern 1: its target must be a number such as 12.5, found inf"},
        {false, "lesson=1\nset=" + Items("ehhhe:1", 101) + "\n",
         "Pattern 101: a training set holds at most 100 patterns"},
        {false, tooLarge, "The lesson is larger than 64 KiB"},
        {true, "lesson=1&note=" + std::string(lesson::kMaxBytes, 'x'), "The lesson is larger than 64 KiB"},
        {false, "lesson=1\ntitle=\xFF\n", "The lesson is not UTF-8 text"},
        {true, "lesson=1&title=%C3%28", "The lesson is not UTF-8 text"},
        {true, "lesson=1&title=a%0Ab", "The entry title holds a control character"},
        {true, "lesson=1&note=a%0Db", "The entry note holds a control character"},
        {false, "lesson=1\ntitle=a\tb\n", "The entry title holds a control character"},
        {false, "lesson=1\ntitle=a\\nb\n", "The entry title holds a control character"},
        {false, "lesson=1\ntitle=a\xC2\x85" "b\n", "The entry title holds a control character"},
        {false, "lesson=1\ntitle=" + std::string(201, 'x') + "\n", "The entry title is longer than 200 characters"},
        {false, "lesson=1\nnote=" + std::string(2001, 'x') + "\n", "The entry note is longer than 2000 characters"},
        {false, "lesson=1\n" + std::string(60, 'k') + "=1\n",
         "Unknown entry: " + std::string(40, 'k') + "..."},
        {false, "lesson=1\n\x1B[2J=1\n", "Unknown entry: <U+001B>[2J"},
    };
    for (const auto& c : cases) {
        const lesson::Reading reading = c.link ? lesson::ReadLessonLink(c.text) : lesson::ReadLessonFile(c.text);
        // No partial lesson may come back, even where the entries before the broken one were good.
        // The trace is cut to 80 characters because two of the texts exceed 64 KiB.
        EXPECT_FALSE(reading.lesson) << c.text.substr(0, 80);
        EXPECT_EQ(lab::EnglishText(reading.failure), c.message) << c.text.substr(0, 80);
    }
}

TEST(LessonTextTest, TheLongestTitleAndNoteAreCountedInCharacters) {
    Lesson lesson;
    lesson.title.clear();
    // This character takes three bytes in UTF-8, so the title reaches 600 bytes at its limit of
    // 200; counting bytes would refuse it.
    for (std::size_t i = 0; i < lesson::kMaxTitleCharacters; ++i) lesson.title += "한";
    // The line break counts as one character although a file spells it with two, so the note is
    // exactly at its limit.
    lesson.note = std::string(lesson::kMaxNoteCharacters - 1, 'x') + "\n";
    EXPECT_FALSE(lesson::Unwritable(lesson));
    lesson.title += "한";
    // Dereferencing an empty result would be undefined, so the test stops here if no failure is
    // reported.
    ASSERT_TRUE(lesson::Unwritable(lesson));
    EXPECT_EQ(lab::EnglishText(*lesson::Unwritable(lesson)), "The entry title is longer than 200 characters");
}

TEST(LessonTextTest, ALessonThatWouldNotReadBackIsUnwritable) {
    Lesson lesson;
    // The rate is free text in a Lesson, so such a value can be set; the failure carries the same
    // message that reading it would give.
    lesson.rate = "abc";
    ASSERT_TRUE(lesson::Unwritable(lesson));
    EXPECT_EQ(lab::EnglishText(*lesson::Unwritable(lesson)), "Bad value of the entry rate");
}

TEST(LessonTextTest, SetTextSpellsRowsAsBinaryDigitsLeftPixelHighest) {
    // Each row of five pixels is one digit in base 32, with 0-9 followed by a-v for 10 to 31. The
    // row 10001 is 16 + 1 = 17, written h, and 01010 is 10, written a. The second case lights one
    // pixel per row from right to left, giving 1, 2, 4, 8 and g, which would come out reversed if
    // the pixel order were swapped.
    const struct {
        const char* rows;
        double target;
        std::string text;
    } cases[] = {
        {"1000101000001000101010001", 0, "h84ah:0"},
        {"0000100010001000100010000", 50, "1248g:50"},
        {"1111100000111110000011111", 100.5, "v0v0v:100.5"},
    };
    for (const auto& c : cases) {
        const patterns::PatternSet set = SetOf({PatternOf(c.rows, c.target)});
        EXPECT_EQ(lesson::SetText(set), c.text);
        const lesson::SetReading reading = lesson::ReadSet(c.text);
        ASSERT_TRUE(reading.set) << c.text;
        EXPECT_EQ(*reading.set, set) << c.text;
    }
    // The built-in set is written as a single word instead of its patterns.
    EXPECT_EQ(lesson::SetText(patterns::BuiltInDigits()), "digits");
}

TEST(LessonTextTest, VocabulariesReadTheirOwnNamesOnly) {
    // Walking the full lists means that a newly listed panel, control or language is covered
    // without touching this test.
    for (const Panel panel : lesson::kPanels) EXPECT_EQ(lesson::PanelNamed(lesson::Name(panel)), panel);
    for (const Control control : lesson::kControls) EXPECT_EQ(lesson::ControlNamed(lesson::Name(control)), control);
    for (const Language language : lesson::kLanguages) {
        EXPECT_EQ(lesson::LanguageNamed(lesson::Name(language)), language);
    }
    // Names match exactly: a capital letter, an inner space or an empty text gives no result
    // instead of a near match.
    EXPECT_FALSE(lesson::PanelNamed("Rate"));
    EXPECT_FALSE(lesson::ControlNamed("run bar"));
    EXPECT_FALSE(lesson::LanguageNamed(""));
}

TEST(LessonTextTest, ASavedLessonLoadsBackAndAMissingFileSaysWhy) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "deltapad-lesson-test";
    // An existing folder is fine here, which matters because a failed ASSERT returns before the
    // folder is removed at the end.
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "rate.deltapad-lesson";
    // The result is a failure, if any, so false means that the file was saved.
    ASSERT_FALSE(lesson::SaveLessonFile(KoreanOwnSet(), file));
    const lesson::Reading loaded = lesson::LoadLessonFile(file);
    ASSERT_TRUE(loaded.lesson) << lab::EnglishText(loaded.failure);
    EXPECT_EQ(*loaded.lesson, KoreanOwnSet());

    const lesson::Reading missing = lesson::LoadLessonFile(folder / "none.deltapad-lesson");
    EXPECT_FALSE(missing.lesson);
    // A file that cannot be opened is reported through fileFailure, which carries the reason from
    // the system, and not as a fault in the lesson's text.
    ASSERT_TRUE(missing.fileFailure);
    EXPECT_EQ(missing.fileFailure->Reason(), "No such file or directory");
    std::filesystem::remove_all(folder);
}

}  // namespace
