/*
 * Checks the export of a grid as CSV: a fixed header line, then one line for each grid row from
 * row 1 to the last used one, with the row number in front. The writer hands text to a sink piece
 * by piece, reports rows done and total, and says whether it finished, was cancelled or met a
 * failed write. Most tests go through Write, which gathers the pieces and progress reports for
 * comparison.
 */
#include "platform/grid_csv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/grid_cells.h"

namespace {

// 30 names: the row number plus the grid's 29 columns. Lines end in CR LF.
std::string Header() {
    std::string header = "row,epoch,pattern,output,error";
    for (int w = 0; w < 25; ++w) header += ",w" + std::to_string(w);
    return header + "\r\n";
}

// What the sink receives, in pieces.
struct Collected {
    // Pieces are joined, so the expected text does not depend on where the writer cuts it.
    std::string text;
    std::vector<int> progress;
    int total = -1;
};

platform::CsvEnd Write(const platform::GridCells& cells, Collected& out, const std::atomic<bool>* cancel = nullptr) {
    // Returning true tells the writer that the piece was accepted; false would end the export as a
    // failed write.
    return platform::WriteGridCsv(cells, {[&](std::string_view piece) {
                                           out.text += piece;
                                           return true;
                                       },
                                       [&](int done, int total) {
                                           out.progress.push_back(done);
                                           out.total = total;
                                       },
                                       cancel});
}

TEST(TraceCsvTest, GridRowsBecomeLinesOfThirtyFields) {
    platform::GridCells cells(29, 6);
    cells.SetText(0, 0, "Ep");  // the grid's header row is not written
    std::vector<double> record(29, 0.0);
    record[2] = -2.5;
    record[3] = 1e-5;
    record[28] = 0.1 + 0.2;  // 0.30000000000000004, shown with 15 digits
    cells.SetNumbers(1, record);
    cells.SetText(0, 2, "TSS Value");
    cells.SetNumber(1, 2, 6192.0);
    // Texts a user may have typed into cells: RFC 4180 quotes them, doubling quotes.
    cells.SetText(0, 4, "a,b");
    cells.SetText(1, 4, "say \"hi\"");
    cells.SetText(2, 4, "two\nlines");
    cells.SetText(28, 4, "plain");

    Collected out;
    EXPECT_EQ(Write(cells, out), platform::CsvEnd::Done);
    // 28 commas separate 29 empty fields; with the row number and its comma in front, the line
    // still has 30.
    const std::string empties(28, ',');
    std::string expected = Header();
    expected += "1,0,0,-2.5,1E-5";
    for (int w = 0; w < 24; ++w) expected += ",0";
    expected += ",0.3\r\n";
    expected += "2,TSS Value,6192" + std::string(27, ',') + "\r\n";
    expected += "3," + empties + "\r\n";  // a row without cells keeps its place
    expected += "4,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\"" + std::string(25, ',') + ",plain\r\n";
    EXPECT_EQ(out.text, expected);
    // The grid has rows up to 5, but the total stops at row 4, the last one with content.
    EXPECT_EQ(out.total, 4);
    EXPECT_EQ(out.progress.back(), 4);
}

TEST(TraceCsvTest, AnEmptyGridGivesTheHeaderAlone) {
    platform::GridCells cells(29, 1);
    Collected out;
    EXPECT_EQ(Write(cells, out), platform::CsvEnd::Done);
    EXPECT_EQ(out.text, Header());
}

TEST(TraceCsvTest, LongTracesGoOutInPiecesWithRisingProgress) {
    constexpr int kRows = 20000;
    platform::GridCells cells(29, kRows + 1);
    std::vector<double> record(29, 0.125);
    for (int row = 1; row <= kRows; ++row) {
        record[0] = row;
        cells.SetNumbers(row, record);
    }
    Collected out;
    EXPECT_EQ(Write(cells, out), platform::CsvEnd::Done);
    // Holds 28 fields in all, one here and 27 from the loop; column 0 differs from row to row and
    // is added in the comparisons.
    std::string line = ",0.125";
    for (int i = 1; i < 28; ++i) line += ",0.125";
    EXPECT_TRUE(out.text.starts_with(Header() + "1,1" + line + "\r\n2,2" + line + "\r\n"));
    EXPECT_TRUE(out.text.ends_with("20000,20000" + line + "\r\n"));
    ASSERT_GT(out.progress.size(), 10u);
    // Each report must be higher than the one before, so a repeated count fails too.
    for (std::size_t i = 1; i < out.progress.size(); ++i) EXPECT_GT(out.progress[i], out.progress[i - 1]);
    EXPECT_EQ(out.progress.back(), kRows);
}

TEST(TraceCsvTest, CancelAndWriteFailureStopTheWriting) {
    platform::GridCells cells(29, 20001);
    // Only the last row is filled, but the empty rows above it also become lines, which gives
    // enough output for several pieces.
    cells.SetNumbers(20000, std::vector<double>(29, 1.0));
    std::atomic<bool> cancel{false};
    int pieces = 0;
    // The sink accepts everything, and the first progress report sets the flag. A count of one
    // piece shows that the flag is looked at before a second piece goes out.
    const platform::CsvEnd cancelled =
        platform::WriteGridCsv(cells, {[&](std::string_view) { return ++pieces > 0; },
                                    [&](int, int) { cancel = true; }, &cancel});
    EXPECT_EQ(cancelled, platform::CsvEnd::Cancelled);
    EXPECT_EQ(pieces, 1);

    pieces = 0;
    // The second piece is refused and no third is offered. The progress callback and the cancel
    // flag are both left out here, so the writer must work without them.
    const platform::CsvEnd failed = platform::WriteGridCsv(cells, {[&](std::string_view) { return ++pieces < 2; }, {}, nullptr});
    EXPECT_EQ(failed, platform::CsvEnd::WriteFailed);
    EXPECT_EQ(pieces, 2);
}

}  // namespace
