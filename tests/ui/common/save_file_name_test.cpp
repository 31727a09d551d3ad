/*
 * Checks how the path of a saved file is completed from the typed name and the dialog's file
 * types. FilterSuffix takes the suffix out of one filter, WithDefaultSuffix adds a suffix to a
 * name that has no extension, and SavePathFor gives the result of both for a name, the selected
 * filter and the whole filter list.
 */
#include "ui/common/save_file_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The typed name is read as UTF-8, since some are Korean, and the suffix as Latin-1.
struct NameCase {
    const char* typed;
    const char* suffix;
    const char* saved;
};

// "trace.v2" has a digit after its dot and "lesson.final" five letters there, so both get the
// suffix, while "sheet.xlsx" with four letters stays. A closing dot is used rather than doubled:
// "trace." becomes "trace.csv".
TEST(SaveFileNameTest, ANameWithoutAnExtensionOfItsOwnGetsTheSuffix) {
    const std::vector<NameCase> cases = {
        {"/home/t/my-patterns", "txt", "/home/t/my-patterns.txt"},
        {"/home/t/trace005", "csv", "/home/t/trace005.csv"},
        {"/home/t/summary", "json", "/home/t/summary.json"},
        {"/home/t/Learning curve", "png", "/home/t/Learning curve.png"},
        // The user's own extension stays, whatever the file type.
        {"/home/t/notes.txt", "txt", "/home/t/notes.txt"},
        {"/home/t/a.dat", "txt", "/home/t/a.dat"},
        {"/home/t/run.JSON", "json", "/home/t/run.JSON"},
        {"/home/t/curve.png", "svg", "/home/t/curve.png"},
        {"/home/t/sheet.xlsx", "csv", "/home/t/sheet.xlsx"},
        // What follows the last dot is part of the name unless it is one to four letters.
        {"/home/t/trace.v2", "csv", "/home/t/trace.v2.csv"},
        {"/home/t/run 3.5", "json", "/home/t/run 3.5.json"},
        {"/home/t/lesson.final", "csv", "/home/t/lesson.final.csv"},
        {"/home/t/week.3a", "txt", "/home/t/week.3a.txt"},
        {"/home/t/보고서.최종", "csv", "/home/t/보고서.최종.csv"},
        {"/home/t/trace.", "csv", "/home/t/trace.csv"},
        {"/home/t/.patterns", "txt", "/home/t/.patterns.txt"},
        // A dot in a folder's name is no extension of the file.
        {"/home/t/class.2024/trace", "csv", "/home/t/class.2024/trace.csv"},
        {"/home/t.b/trace", "csv", "/home/t.b/trace.csv"},
        {"trace", "csv", "trace.csv"},
        // Nothing chosen, or no suffix to add.
        {"", "csv", ""},
        {"/home/t/trace", "", "/home/t/trace"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(WithDefaultSuffix(QString::fromUtf8(c.typed), QString::fromLatin1(c.suffix)).toStdString(),
                  std::string(c.saved))
            << c.typed << " + " << c.suffix;
    }
}

TEST(SaveFileNameTest, TheSuffixIsTheSelectedFiltersOrElseTheFirstOnes) {
    const QString pictures = QStringLiteral("PNG image (*.png);;SVG drawing (*.svg)");
    const QString csv = QStringLiteral("CSV files (*.csv);;All files (*)");
    EXPECT_EQ(FilterSuffix(QStringLiteral("PNG image (*.png)")), QStringLiteral("png"));
    EXPECT_EQ(FilterSuffix(QStringLiteral("파일 (*.txt)")), QStringLiteral("txt"));
    EXPECT_EQ(FilterSuffix(QStringLiteral("All files (*)")), QString());
    EXPECT_EQ(FilterSuffix(QStringLiteral("Lessons (*.deltapad-lesson)")), QStringLiteral("deltapad-lesson"));

    EXPECT_EQ(SavePathFor(QStringLiteral("/t/curve"), QStringLiteral("SVG drawing (*.svg)"), pictures),
              QStringLiteral("/t/curve.svg"));
    EXPECT_EQ(SavePathFor(QStringLiteral("/t/curve"), QStringLiteral("PNG image (*.png)"), pictures),
              QStringLiteral("/t/curve.png"));
    // With no filter selected the first one of the list decides, here PNG.
    EXPECT_EQ(SavePathFor(QStringLiteral("/t/curve"), QString(), pictures), QStringLiteral("/t/curve.png"));
    // "All files (*)" has no suffix to give, so the name gets that of the list's first filter,
    // csv.
    EXPECT_EQ(SavePathFor(QStringLiteral("/t/trace"), QStringLiteral("All files (*)"), csv),
              QStringLiteral("/t/trace.csv"));
    EXPECT_EQ(SavePathFor(QStringLiteral("/t/trace.dat"), QStringLiteral("All files (*)"), csv),
              QStringLiteral("/t/trace.dat"));
    const QString lessons = QStringLiteral("Lessons (*.deltapad-lesson);;All files (*)");
    EXPECT_EQ(SavePathFor(QStringLiteral("/t/rate"), QString(), lessons), QStringLiteral("/t/rate.deltapad-lesson"));
    // This suffix is longer than four letters and has a hyphen, so it does not pass as an ordinary
    // extension. A name that already ends in it must still not get it twice.
    EXPECT_EQ(SavePathFor(QStringLiteral("/t/rate.deltapad-lesson"), QString(), lessons),
              QStringLiteral("/t/rate.deltapad-lesson"));
    EXPECT_EQ(SavePathFor(QStringLiteral("/t/rate.0.5"), QString(), lessons),
              QStringLiteral("/t/rate.0.5.deltapad-lesson"));
}

}  // namespace
