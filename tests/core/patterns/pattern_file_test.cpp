/*
 * Checks the text format for training patterns in both directions: parsing, writing, and loading
 * or saving on disk. Most tests run tables in which each row pairs a text with the patterns or the
 * exact error message it must give, built from the ring and bar constants so that text and pixels
 * stay in step. A result holds either a set or an error text, and the tests check both. Tests that
 * touch the disk use a fixture that makes a scratch folder before each test and removes it
 * afterwards.
 */
#include "core/patterns/pattern_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using patterns::kMaxFileBytes;
using patterns::LoadPatternFile;
using patterns::ParsePatternFile;
using patterns::Pattern;
using patterns::PatternSet;
using patterns::SavePatternFile;

// A pattern from its rows as the file writes them ("01110 10001 ...", blanks skipped).
Pattern Drawn(double target, std::string_view rows) {
    // The empty braces start all pixels at zero.
    Pattern pattern{{}, target};
    std::size_t k = 0;
    for (const char c : rows) {
        if (c == ' ') continue;
        // The bounds-checked at() throws on a 26th pixel instead of writing past the array; the
        // count check after the loop catches a drawing that is too short.
        pattern.pixels.at(k++) = c == '1' ? 1.0 : 0.0;
    }
    EXPECT_EQ(k, 25u) << rows;
    return pattern;
}

// The two drawings and the two texts below must show the same pixels: tests put the texts into
// files and expect the drawings back.
const Pattern kRing = Drawn(0.0, "01110 10001 10001 10001 01110");
const Pattern kBar = Drawn(12.5, "00100 00100 00100 00100 00100");
const std::string kRingText = "01110\n10001\n10001\n10001\n01110\n";
const std::string kBarText = "00100\n00100\n00100\n00100\n00100\n";

// Compares bytes because == treats 0.0 and -0.0 as equal, and the sign of zero has to survive a
// round trip.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A file of n patterns: pattern i is the bar with target i.
std::string ManyPatterns(int n) {
    std::string text;
    // Each pattern takes six lines, one target and five rows. With one comment line in front, the
    // target line of the 101st pattern is 1 + 100 * 6 + 1 = 602, the line the error test expects.
    for (int i = 0; i < n; ++i) text += "target " + std::to_string(i) + "\n" + kBarText;
    return text;
}

TEST(PatternFileTest, ReadsGoodFiles) {
    // Cases that change only the layout reuse kRing or kBar as the expected value, so comments,
    // blanks, line ends and the byte-order mark must leave no trace in the result. 1e-400 also
    // expects kRing, since its target is 0.
    const struct {
        const char* name;
        std::string text;
        std::vector<Pattern> expected;
    } cases[] = {
        {"one pattern", "target 0\n" + kRingText, {kRing}},
        {"two patterns, no line end at the end", "target 0\n" + kRingText + "target 12.5\n00100\n00100\n00100\n00100\n00100",
         {kRing, kBar}},
        {"comments, blank lines and blanks around lines anywhere",
         "# my set\n\n  target 0  \n\t01110\n# between rows\n10001 \n\n10001\n 10001\n01110\n   \n#end\n", {kRing}},
        {"byte-order mark and CRLF line ends",
         "\xEF\xBB\xBFtarget 0\r\n01110\r\n10001\r\n10001\r\n10001\r\n01110\r\n", {kRing}},
        {"a tab after the word", "target\t12.5\n" + kBarText, {kBar}},
        {"sign and exponent", "target -1.5e3\n" + kBarText + "target +2E-2\n" + kBarText + "target 1e+300\n" + kBarText,
         {Drawn(-1500.0, "00100 00100 00100 00100 00100"), Drawn(0.02, "00100 00100 00100 00100 00100"),
          Drawn(1e300, "00100 00100 00100 00100 00100")}},
        {"no digits on one side of the point", "target .5\n" + kBarText + "target 7.\n" + kBarText,
         {Drawn(0.5, "00100 00100 00100 00100 00100"), Drawn(7.0, "00100 00100 00100 00100 00100")}},
        {"too small for a double reads as zero", "target 1e-400\n" + kRingText, {kRing}},
        {"a blank pattern and a full one",
         "target 1\n00000\n00000\n00000\n00000\n00000\ntarget 2\n11111\n11111\n11111\n11111\n11111\n",
         {Drawn(1.0, "00000 00000 00000 00000 00000"), Drawn(2.0, "11111 11111 11111 11111 11111")}},
    };
    for (const auto& c : cases) {
        const patterns::ReadResult result = ParsePatternFile(c.text);
        // Has to be an ASSERT: going on after a failure would dereference an empty optional in the
        // next check.
        ASSERT_TRUE(result.set.has_value()) << c.name << ": " << result.error;
        EXPECT_EQ(result.set->Patterns(), c.expected) << c.name;
        EXPECT_EQ(result.error, "") << c.name;
    }
}

TEST(PatternFileTest, NamesTheLineAndWhatIsWrong) {
    // Far longer than the 40 characters that a message quotes before it ends in "...".
    const std::string longLine(100, 'x');
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"empty", "", "no pattern"},
        {"comments only", "# nothing yet\n\n   \n", "no pattern"},
        {"a letter among the pixels", "target 0\n01110\n10001\n\n01a10\n", "line 5: expected five pixels 0 or 1, found '01a10'"},
        {"short row", "target 0\n0111\n", "line 2: expected five pixels 0 or 1, found '0111'"},
        {"long row", "target 0\n011100\n", "line 2: expected five pixels 0 or 1, found '011100'"},
        {"blanks between pixels", "target 0\n0 1 1 1 0\n", "line 2: expected five pixels 0 or 1, found '0 1 1 1 0'"},
        {"next target too early", "target 0\n01110\ntarget 1\n", "line 3: expected five pixels 0 or 1, found 'target 1'"},
        {"rows before any target", "01110\n", "line 1: expected 'target <number>', found '01110'"},
        {"a sixth row", "# six\ntarget 0\n" + kRingText + "00000\n", "line 8: expected 'target <number>', found '00000'"},
        {"capital word", "Target 5\n" + kBarText, "line 1: expected 'target <number>', found 'Target 5'"},
        {"no blank after the word", "target5\n" + kBarText, "line 1: expected 'target <number>', found 'target5'"},
        {"word alone", "target \n" + kBarText, "line 1: target has no number"},
        {"decimal comma", "target 1,5\n", "line 1: target is not a number, found '1,5'"},
        {"two numbers", "target 5 6\n", "line 1: target is not a number, found '5 6'"},
        {"infinity", "target inf\n", "line 1: target is not a number, found 'inf'"},
        {"not a number", "target nan\n", "line 1: target is not a number, found 'nan'"},
        {"hexadecimal", "target 0x10\n", "line 1: target is not a number, found '0x10'"},
        {"exponent without digits", "target 1e\n", "line 1: target is not a number, found '1e'"},
        {"a point alone", "target .\n", "line 1: target is not a number, found '.'"},
        {"two signs", "target +-1\n", "line 1: target is not a number, found '+-1'"},
        {"too large for a double", "target 1e400\n", "line 1: target is beyond the range of a double, found '1e400'"},
        {"file ends within a pattern", "target 0\n01110\n10001\n\n", "line 1: the pattern has only 2 of its five rows"},
        {"file ends after a target", "target 0\n" + kRingText + "# next\ntarget 1\n", "line 8: the pattern has only 0 of its five rows"},
        {"invalid byte", "target 0\n\xFF" "1110\n", "line 2: not UTF-8 text"},
        {"overlong form of '/'", "# \xC0\xAF\n", "line 1: not UTF-8 text"},
        {"surrogate", "# \xED\xA0\x80\n", "line 1: not UTF-8 text"},
        {"beyond U+10FFFF", "# \xF4\x90\x80\x80\n", "line 1: not UTF-8 text"},
        {"sequence cut by the line end", "# \xE2\x82\ntarget 0\n", "line 1: not UTF-8 text"},
        {"control characters shown escaped", "target 0\n01\x01" "10\n", "line 2: expected five pixels 0 or 1, found '01<U+0001>10'"},
        {"a second byte-order mark", "\xEF\xBB\xBF\xEF\xBB\xBF" "target 5\n",
         "line 1: expected 'target <number>', found '<U+FEFF>target 5'"},
        {"a no-break space", "target\xC2\xA0" "5\n", "line 1: expected 'target <number>', found 'target<U+00A0>5'"},
        {"a zero-width space", "target 5\xE2\x80\x8B\n", "line 1: target is not a number, found '5<U+200B>'"},
        {"long lines cut", "target 0\n" + longLine + "\n",
         "line 2: expected five pixels 0 or 1, found '" + std::string(40, 'x') + "...'"},
        {"cut before a whole character", "target 0\n" + std::string(39, 'x') + "\xC3\xA9y\n",
         "line 2: expected five pixels 0 or 1, found '" + std::string(39, 'x') + "\xC3\xA9...'"},
        {"101 patterns", "# many\n" + ManyPatterns(101), "line 602: more than 100 patterns"},
    };
    for (const auto& c : cases) {
        const patterns::ReadResult result = ParsePatternFile(c.text);
        EXPECT_FALSE(result.set.has_value()) << c.name;
        // Messages are compared whole, so any change of wording, line number or quoting in the
        // parser has to be made in the table as well.
        EXPECT_EQ(result.error, c.message) << c.name;
    }
}

TEST(PatternFileTest, AcceptsFromOneToOneHundredPatterns) {
    // Both ends of the allowed range; the tables above cover zero and 101.
    for (const int n : {1, 100}) {
        const patterns::ReadResult result = ParsePatternFile(ManyPatterns(n));
        ASSERT_TRUE(result.set.has_value()) << n << ": " << result.error;
        ASSERT_EQ(result.set->Size(), static_cast<std::size_t>(n));
        // ManyPatterns numbers its targets from 0, so the last of 100 is 99. This shows that the
        // final pattern was read and not just counted.
        EXPECT_EQ(result.set->Patterns().back().target, n - 1.0);
    }
}

TEST(PatternFileTest, ReadsAtMostOneMebibyte) {
    std::string text = "target 0\n" + kRingText;
    const std::string comment = "# padding\n";
    while (text.size() + comment.size() <= kMaxFileBytes) text += comment;
    // The loop stops when another ten-byte comment would not fit, which leaves at most nine bytes.
    // Blanks fill them and form a last line that the parser ignores. With a limit of 1048576
    // bytes, the 39 bytes of the pattern and 104853 comments leave 7 blanks.
    text += std::string(kMaxFileBytes - text.size(), ' ');
    ASSERT_EQ(text.size(), kMaxFileBytes);
    EXPECT_TRUE(ParsePatternFile(text).set.has_value());
    // The extra blank would be harmless in a smaller file, so the size alone causes this error.
    EXPECT_EQ(ParsePatternFile(text + " ").error, "larger than 1 MiB");
}

TEST(PatternFileTest, WritesTheDocumentedFormat) {
    const auto set = PatternSet::FromPatterns({kRing, kBar});
    ASSERT_TRUE(set.has_value());
    // Spelled out in full so that any change to the written format shows up here, including the
    // blank line before each target.
    const std::string expected =
        "# deltapad training set: per pattern a line \"target <number>\" and five rows of\n"
        "# five pixels 0 or 1, top row first\n"
        "\ntarget 0\n" + kRingText + "\ntarget 12.5\n" + kBarText;
    EXPECT_EQ(patterns::FormatPatternFile(*set), expected);
}

TEST(PatternFileTest, WrittenSetsReadBackExactly) {
    // Values that lose something if written with too few digits or read carelessly: fractions
    // without an exact binary form, a negative zero, and the largest and smallest positive
    // doubles.
    const std::vector<double> targets = {0.1, -0.0, 1e300, -123.456, std::numeric_limits<double>::max(),
                                         std::numeric_limits<double>::denorm_min(), 1.0 / 3.0};
    std::vector<Pattern> list;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Pattern pattern{{}, targets[i]};
        // Lights every third pixel from i on, which gives each pattern its own picture: pattern 0
        // lights pixels 0, 3, ... 24 and pattern 3 the same ones without pixel 0.
        for (std::size_t k = i; k < 25; k += 3) pattern.pixels[k] = 1.0;
        list.push_back(pattern);
    }
    const auto odd = PatternSet::FromPatterns(list);
    ASSERT_TRUE(odd.has_value());
    for (const PatternSet& set : {patterns::BuiltInDigits(), *odd}) {
        const patterns::ReadResult read = ParsePatternFile(patterns::FormatPatternFile(set));
        ASSERT_TRUE(read.set.has_value()) << read.error;
        // Stops here on a mismatch, since the loop below indexes both sets up to the size of the
        // original.
        ASSERT_EQ(read.set->Patterns(), set.Patterns());
        for (std::size_t i = 0; i < set.Size(); ++i) {
            EXPECT_TRUE(SameBits((*read.set)[i].target, set[i].target)) << set[i].target;
        }
    }
}

TEST(PatternFileTest, ExamplesLoad) {
    // The counts are tied to the example files, so adding or removing a pattern there means
    // changing the number here.
    const struct {
        const char* file;
        std::size_t patterns;
    } cases[] = {{"look-alikes.txt", 2}, {"more-than-it-can-fit.txt", 30}};
    for (const auto& c : cases) {
        const patterns::ReadResult read = LoadPatternFile(fs::path(DELTAPAD_EXAMPLES_DIR) / c.file);
        ASSERT_TRUE(read.set.has_value()) << c.file << ": " << read.error;
        EXPECT_EQ(read.set->Size(), c.patterns) << c.file;
    }
}

// A fresh folder for each test, removed with everything in it.
class PatternFileOnDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time in separate
        // folders.
        folder_ = fs::temp_directory_path() /
                  ("deltapad-patterns-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left, so that Entries()
        // sees only what the test makes.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // One test takes away write permission on the folder, and without it the entries could not
        // be deleted. This must come before remove_all.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }

    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
        // A directory iterator gives no fixed order, so the names are sorted to compare them with
        // a literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    static void Write(const fs::path& path, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text is written out
        // before the caller goes on. Binary mode keeps line ends as given.
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path folder_;
};

TEST_F(PatternFileOnDiskTest, SavedSetsLoadBackAndReplaceTheOldFile) {
    const fs::path file = folder_ / "digits.txt";
    // Not a valid pattern file, so the load below can only succeed if the save replaced it.
    Write(file, "old contents");
    ASSERT_EQ(SavePatternFile(patterns::BuiltInDigits(), file), std::nullopt);
    const patterns::ReadResult read = LoadPatternFile(file);
    ASSERT_TRUE(read.set.has_value()) << read.error;
    EXPECT_EQ(*read.set, patterns::BuiltInDigits());
    // Exactly one entry means that saving left no helper file beside the target.
    EXPECT_EQ(Entries(), std::vector<std::string>{"digits.txt"});
}

TEST_F(PatternFileOnDiskTest, ReadErrorsAreNamed) {
    // Opening a FIFO for reading normally blocks until a writer appears, so a loader that did this
    // would hang the test instead of failing it.
    const fs::path fifo = folder_ / "fifo.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path big = folder_ / "big.txt";
    // A valid pattern followed by blank lines, so that only the size can be the reason for
    // refusal.
    Write(big, "target 0\n" + kRingText + std::string(kMaxFileBytes, '\n'));
    const fs::path bad = folder_ / "bad.txt";
    Write(bad, "target 0\n01110\n10001\n10001\n10001\n01a10\n");
    // fileFailure is set only when the file itself could not be read. Errors in size or content
    // leave it empty and give just the message, without the "cannot read:" prefix.
    const struct {
        fs::path path;
        std::string error;
        std::optional<files::FileFailure> fileFailure;
    } cases[] = {
        {folder_ / "missing.txt", "cannot read: no such file or directory", files::FileFailure::FromErrno(ENOENT)},
        {folder_, "cannot read: not a regular file", files::FileFailure::NotRegular()},
        {fifo, "cannot read: not a regular file", files::FileFailure::NotRegular()},
        {big, "larger than 1 MiB", std::nullopt},
        {bad, "line 6: expected five pixels 0 or 1, found '01a10'", std::nullopt},
    };
    for (const auto& c : cases) {
        const patterns::ReadResult read = LoadPatternFile(c.path);
        EXPECT_FALSE(read.set.has_value()) << c.path;
        EXPECT_EQ(read.error, c.error) << c.path;
        EXPECT_EQ(read.fileFailure, c.fileFailure) << c.path;
    }
}

TEST_F(PatternFileOnDiskTest, FailedSaveLeavesNothingBehind) {
    const fs::path occupied = folder_ / "taken";
    // A folder with something in it stands where the file should go, so the save must refuse and
    // not replace it.
    fs::create_directory(occupied);
    Write(occupied / "inside", "x");
    EXPECT_EQ(SavePatternFile(patterns::BuiltInDigits(), occupied), files::FileFailure::NotRegular());
    EXPECT_EQ(SavePatternFile(patterns::BuiltInDigits(), folder_ / "no-such-folder" / "set.txt"),
              files::FileFailure::FromErrno(ENOENT));
    // Lists the top folder only: no partial file was left, and the absent parent folder was not
    // created.
    EXPECT_EQ(Entries(), std::vector<std::string>{"taken"});
}

TEST_F(PatternFileOnDiskTest, UnwritableAndUnreadableFiles) {
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    const fs::path locked = folder_ / "locked.txt";
    Write(locked, "target 0\n" + kRingText);
    fs::permissions(locked, fs::perms::none);
    EXPECT_EQ(LoadPatternFile(locked).error, "cannot read: permission denied");
    // Readable again, so that the load at the end can check the contents after the failed save.
    fs::permissions(locked, fs::perms::owner_read);
    // Without write permission no entry can be created or renamed in the folder. Read permission
    // stays for Entries(), and execute permission for reaching the file by its path.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(SavePatternFile(patterns::BuiltInDigits(), locked), files::FileFailure::FromErrno(EACCES));
    EXPECT_EQ(Entries(), std::vector<std::string>{"locked.txt"});
    // The refused save must leave the old contents intact, one ring with target 0.
    EXPECT_EQ(LoadPatternFile(locked).set, PatternSet::FromPatterns({kRing}));
}

}  // namespace
