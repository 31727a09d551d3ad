// The grid's row store: rows as a predictor predicts them, rows that are not, and every kind of
// cell, each read back exactly as written, in order and at random.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/text/number_text.h"
#include "platform/grid_cells.h"

namespace {

using platform::Cell;
using platform::CellKind;
using platform::GridCells;
using platform::RowPredictor;

// Row firstRow + i holds base[c] + i in cell c, and the cells past the base are empty; no
// prediction above firstRow, nor at all when declining.
class CountingPredictor : public RowPredictor {
public:
    explicit CountingPredictor(std::vector<double> base, int firstRow = 0, bool declining = false)
        : base_(std::move(base)), firstRow_(firstRow), declining_(declining) {}
    // Cells 0, 1, 2, ... of width cells.
    static std::shared_ptr<CountingPredictor> Width(int width, int firstRow = 0) {
        // Width(3) has base {0, 1, 2}, so with firstRow 0 it predicts row 5 as 5, 6, 7.
        std::vector<double> base;
        for (int c = 0; c < width; ++c) base.push_back(c);
        return std::make_shared<CountingPredictor>(base, firstRow);
    }

    std::span<const std::string_view> Texts() const noexcept override { return {}; }
    // Returns false with the cells untouched when there is no prediction. Cells past the base are
    // not written either, so they are empty only if the caller passed them in empty.
    bool Predict(int row, std::span<Cell> cells) override {
        if (declining_ || row < firstRow_) return false;
        // The span may be narrower than the base or wider, so the shorter of the two sets the end.
        for (std::size_t c = 0; c < std::min(cells.size(), base_.size()); ++c) {
            // With base 2 and firstRow 1, row 5 gets 2 + (5 - 1) = 6, stored as the bit pattern of
            // the double.
            cells[c] = Cell{CellKind::Number, std::bit_cast<std::uint64_t>(base_[c] + (row - firstRow_))};
        }
        return true;
    }
    std::size_t AllocatedBytes() const noexcept override { return sizeof(*this) + base_.capacity() * sizeof(double); }

private:
    std::vector<double> base_;
    int firstRow_;
    bool declining_;
};

// A cell as the tests write and expect it.
struct Value {
    enum Kind { kEmpty, kNumber, kText } kind = kEmpty;
    // Numbers are kept as bits so that the defaulted == compares them exactly: a NaN equals
    // itself, and -0.0 differs from 0.0. Comparing doubles would get both wrong.
    std::uint64_t bits = 0;
    std::string text;

    static Value Num(double v) { return {kNumber, std::bit_cast<std::uint64_t>(v), {}}; }
    static Value Bits(std::uint64_t b) { return {kNumber, b, {}}; }
    static Value Text(std::string t) { return {kText, 0, std::move(t)}; }
    // Compares all three members, so the factories leave the one a kind does not use at its
    // default.
    bool operator==(const Value&) const = default;
};

using Row = std::vector<Value>;

void Put(GridCells& cells, int col, int row, const Value& v) {
    switch (v.kind) {
    case Value::kEmpty:
        cells.SetText(col, row, "");
        break;
    case Value::kNumber:
        cells.SetNumber(col, row, std::bit_cast<double>(v.bits));
        break;
    case Value::kText:
        cells.SetText(col, row, v.text);
        break;
    }
}

// The order of the questions matters: a number has a text too, so Number is asked first, and Text
// only once the cell is known to hold something.
Value Read(const GridCells& cells, int col, int row) {
    // The condition tests whether there is a number, not its value, so a stored 0.0 is still read
    // as a number.
    if (const std::optional<double> number = cells.Number(col, row)) return Value::Bits(std::bit_cast<std::uint64_t>(*number));
    if (cells.IsEmpty(col, row)) return {};
    return Value::Text(cells.Text(col, row));
}

// Writes a row of numbers in one call, as the window writes a pattern row, when it is one.
void PutRow(GridCells& cells, int row, const Row& values) {
    // This is true for a row with no values as well, so such a row goes to SetNumbers with nothing
    // in it.
    const bool numbers = std::all_of(values.begin(), values.end(), [](const Value& v) { return v.kind == Value::kNumber; });
    if (numbers) {
        std::vector<double> doubles;
        for (const Value& v : values) doubles.push_back(std::bit_cast<double>(v.bits));
        cells.SetNumbers(row, doubles);
        return;
    }
    // Only the cells listed are written; those to the right of the row's end keep what they held.
    for (std::size_t c = 0; c < values.size(); ++c) Put(cells, static_cast<int>(c), row, values[c]);
}

Row Counting(double first, int width) {
    Row row;
    for (int c = 0; c < width; ++c) row.push_back(Value::Num(first + c));
    return row;
}

// Rows that follow the counting rule from start on.
std::vector<Row> CountingRows(int count, double start = 0.0, int width = 4) {
    std::vector<Row> rows;
    for (int r = 0; r < count; ++r) rows.push_back(Counting(start + r, width));
    return rows;
}

// Exponent bits all set, quiet bit clear and a payload that is not zero: a signalling NaN, which
// arithmetic may turn into a quiet one with other bits.
constexpr std::uint64_t kSignallingNan = 0x7FF0'0000'0000'0001ULL;
constexpr std::uint64_t kNegativeNanPayload = 0xFFF8'0000'DEAD'BEEFULL;
constexpr std::uint64_t kNegativeZero = 0x8000'0000'0000'0000ULL;
constexpr std::uint64_t kSmallestSubnormal = 0x0000'0000'0000'0001ULL;

struct StoreCase {
    const char* name;
    // A row may be shorter than the grid is wide; the cells it leaves out are expected to read as
    // empty.
    std::vector<Row> rows;  // written at consecutive rows from firstRow
    int firstRow = 1;       // where the predictor's counting rows start too
    // Upper limit for the grid's whole allocation divided by the number of rows; the default is in
    // effect no limit.
    double maxBytesPerRow = 1e9;
    bool declining = false;
};

// GoogleTest finds this by argument lookup and prints the case's name in messages instead of the
// raw bytes of the struct.
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

// The rows of b follow straight after those of a. With 300 counting rows and 3 others before it, a
// third part begins at index 303, so it has to start from 303.0 to be as predicted again.
std::vector<Row> Concat(std::vector<Row> a, const std::vector<Row>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<StoreCase> StoreCases() {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<StoreCase> cases;
    // Four doubles take 32 bytes, so 3 bytes per row can be met only if predicted rows are not
    // kept as plain values.
    cases.push_back({"PredictedRows", CountingRows(2000), 1, 3.0});
    cases.push_back({"PredictedRowsFromTheGridsFirstRow", CountingRows(700), 0, 3.0});
    // Rows in the middle are not as predicted; the rows after are again.
    cases.push_back({"RowsNotAsPredicted",
                     Concat(Concat(CountingRows(300), CountingRows(3, 1e6)), CountingRows(297, 303.0)), 1, 5.0});
    // No prediction at all: every row costs what it is.
    cases.push_back({"PredictorDeclines", CountingRows(300, -1000.0), 1, 60.0, true});
    // No row here is as predicted; the first holds 1 where 0 is predicted. The zeros of both signs
    // would pass for each other if compared as doubles.
    cases.push_back({"NonFiniteValuesBitForBit",
                     {Counting(1, 4),
                      {Value::Num(inf), Value::Num(-inf), Value::Bits(kSignallingNan), Value::Bits(kNegativeNanPayload)},
                      {Value::Bits(kNegativeZero), Value::Num(0.0), Value::Bits(kSmallestSubnormal), Value::Num(-1e308)},
                      {Value::Num(1.0), Value::Bits(kNegativeZero), Value::Num(3.0), Value::Num(4.0)},
                      Counting(2, 4), Counting(3, 4)},
                     1});
    // Cells 1 to 3 are just as predicted, while cell 0 is a NaN where 0, 1 and 2 are predicted. A
    // match in most cells must not count as a match of the row.
    cases.push_back({"NaNRowsFollowingTheRule",
                     {{Value::Bits(kNegativeNanPayload), Value::Num(1), Value::Num(2), Value::Num(3)},
                      {Value::Bits(kNegativeNanPayload), Value::Num(2), Value::Num(3), Value::Num(4)},
                      {Value::Bits(kNegativeNanPayload), Value::Num(3), Value::Num(4), Value::Num(5)}},
                     1});
    // Rows not of the rule's shape: a text among the numbers, a gap, a number past its width.
    cases.push_back({"RowsOfOtherShapes",
                     {Counting(0, 4),
                      {Value::Text("TSS Value"), Value::Num(1234)},
                      Counting(1, 4),
                      {Value::Num(2), Value::Num(3), {}, Value::Num(5)},
                      {Value::Num(3), Value::Num(4), Value::Num(5), Value::Num(6), Value::Num(7)},
                      {{}, {}, {}, {}, Value::Text("\xCE\x94w")},
                      {},
                      {},
                      Counting(4, 4)},
                     1});
    // 9007199254740991 is 2^53 - 1, at the edge of where a double holds every whole number, and
    // 4294967295 is the largest unsigned 32-bit value. 1e300 is whole but fits no integer type,
    // and -0.0 equals a whole 0 with other bits.
    cases.push_back({"WholeNumbersBesideFractions",
                     {{Value::Num(9007199254740991.0), Value::Num(9007199254740992.0), Value::Num(0.5), Value::Num(-3)},
                      {Value::Num(4294967295.0), Value::Num(1e300), Value::Bits(kNegativeZero), Value::Num(0)}},
                     1});
    // The rows of a block end up in several blocks, and the last block of the 32-bit range.
    cases.push_back({"AcrossBlocks", CountingRows(3 * GridCells::kPageRows + 7), GridCells::kPageRows - 3, 4.0});
    // The last row written is INT_MAX - 601 + 599 = INT_MAX - 2, which leaves one row of the grid
    // below it to be found empty.
    cases.push_back({"EndOfThe32BitRange", CountingRows(600), INT_MAX - 601, 4.0});
    return cases;
}

class RowStoreTest : public testing::TestWithParam<StoreCase> {};

TEST_P(RowStoreTest, EveryCellReadsBackAsWrittenInOrderAndAtRandom) {
    const StoreCase& c = GetParam();
    // Six columns are more than the predictor's four and the widest row's five, so cells past both
    // are read as well.
    GridCells cells(6, INT_MAX);
    // The predictor starts at the case's own first row, so the row at index i is predicted as i, i
    // + 1, i + 2, i + 3.
    cells.SetRowPredictor(std::make_shared<CountingPredictor>(std::vector<double>{0, 1, 2, 3}, c.firstRow, c.declining));
    for (std::size_t i = 0; i < c.rows.size(); ++i) PutRow(cells, c.firstRow + static_cast<int>(i), c.rows[i]);

    // A failed ASSERT leaves only this lambda, so the rows after a bad one are still checked.
    auto check = [&](std::size_t i) {
        const int row = c.firstRow + static_cast<int>(i);
        for (int col = 0; col < 6; ++col) {
            const Value expected = col < static_cast<int>(c.rows[i].size()) ? c.rows[i][col] : Value{};
            ASSERT_EQ(Read(cells, col, row), expected) << "col " << col << " row " << row;
        }
    };
    for (std::size_t i = 0; i < c.rows.size(); ++i) check(i);
    std::vector<std::size_t> order(c.rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The second pass jumps between rows, so an answer that leaned on the row read just before
    // would show. The seed is fixed to make a failure repeatable.
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (const std::size_t i : order) check(i);

    // For a case that starts at row 0 this asks for row -1, which must read as empty too.
    EXPECT_TRUE(cells.IsEmpty(0, c.firstRow - 1));
    const int last = c.firstRow + static_cast<int>(c.rows.size()) - 1;
    // INT_MAX - 1 is the grid's last row; past it there is nothing to ask for, and last + 1 must
    // not overflow.
    if (last < INT_MAX - 1) {
        EXPECT_TRUE(cells.IsEmpty(0, last + 1));
    }
    // Steps back over rows with no values at all; a row of explicit empty values would still count
    // as used here.
    int lastUsed = last;
    while (lastUsed >= c.firstRow && c.rows[lastUsed - c.firstRow].empty()) --lastUsed;
    EXPECT_EQ(cells.LastUsedRow(), lastUsed);
    // Fixed costs are shared out over the rows as well: 700 rows at 3.0 may take 2100 bytes in
    // total.
    EXPECT_LE(static_cast<double>(cells.AllocatedBytes()) / static_cast<double>(c.rows.size()), c.maxBytesPerRow);
}

// The names become parts of test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, RowStoreTest, testing::ValuesIn(StoreCases()),
                         [](const testing::TestParamInfo<StoreCase>& p) { return std::string(p.param.name); });

// The texts a row shows, predicted or not, are those of its numbers.
TEST(RowStoreTextTest, PredictedRowsShowTheTextsOfTheirNumbers) {
    GridCells cells(4, 1000);
    const double first[] = {0.25, -0.1, 1e-5, 3.0};
    cells.SetRowPredictor(std::make_shared<CountingPredictor>(std::vector<double>(first, first + 4)));
    for (int r = 0; r < 600; ++r) {
        // The same sum as in Predict, base plus row, so the doubles agree to the last bit even
        // where the addition rounds.
        const double row[] = {first[0] + r, first[1] + r, first[2] + r, first[3] + r};
        cells.SetNumbers(r, row);
    }
    for (const int r : {0, 1, 255, 256, 300, 599}) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(cells.Text(c, r), numbers::FormatNumber(first[c] + r)) << c << "," << r;
        }
    }
    std::string out = "x";
    cells.AppendText(0, 1, out);
    // Row 700 was never written. The predictor would give 700.25 for it, but a prediction alone
    // must not show up as text, so only 0.25 + 1 from row 1 is added.
    cells.AppendText(0, 700, out);
    EXPECT_EQ(out, "x1.25");
}

// Rows written again, erased, cut off, relaid and cleared, checked against a plain map of
// every cell, with the predictor coming and going.
TEST(RowStoreModelTest, RandomEditsMatchAPlainModel) {
    std::mt19937 random(20240607);
    // The edits below mostly write row r as r, r + 1, and so on. With three columns this predictor
    // gives the whole row; with four or five, the cells past its width differ.
    const auto predictor = CountingPredictor::Width(3);
    const auto other = CountingPredictor::Width(2);
    GridCells cells(4, 3000);
    int cols = 4;
    int rows = 3000;
    // Keyed by column, then row. A missing entry and one of kind kEmpty both stand for an empty
    // cell.
    std::map<std::pair<int, int>, Value> model;
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto randomValue = [&]() -> Value {
        // One in six is empty, one a text, one a random 64-bit pattern that may be a NaN, and the
        // other three are small whole numbers.
        switch (pick(6)) {
        case 0:
            return {};
        case 1:
            return Value::Text(pick(2) ? "a" : "TSS Value");
        case 2:
            return Value::Bits(random() | (std::uint64_t{random()} << 32));
        default:
            return Value::Num(pick(50));
        }
    };
    auto checkAll = [&] {
        // Steps by one to three rows, so each check reads a different sample. It draws from the
        // same generator, so adding or moving a check changes the edits that follow.
        for (int r = 0; r < rows; r += 1 + pick(3)) {
            for (int c = 0; c < cols; ++c) {
                const auto found = model.find({c, r});
                ASSERT_EQ(Read(cells, c, r), found == model.end() ? Value{} : found->second) << c << "," << r;
            }
        }
        int lastUsed = -1;
        for (const auto& [at, v] : model) {
            // Cells that were written as empty do not make a row used; with nothing else in the
            // model the answer is -1.
            if (v.kind != Value::kEmpty) lastUsed = std::max(lastUsed, at.second);
        }
        ASSERT_EQ(cells.LastUsedRow(), lastUsed);
        // The running count of bytes never goes astray (it would wrap far past this).
        ASSERT_LT(cells.AllocatedBytes(), 4'000'000u);
    };
    int next = 0;  // rows mostly come in order, as a trace's do
    for (int step = 0; step < 6000; ++step) {
        // Each chance is drawn only if those before it failed, so about 95 percent of the steps
        // reach the last branch and write.
        if (chance(1)) {
            const int newCols = 1 + pick(5);
            cells.SetColCount(newCols);
            // Cells cut off are gone for good: when a later step widens the grid again, they must
            // read as empty.
            std::erase_if(model, [&](const auto& e) { return e.first.first >= newCols; });
            cols = newCols;
        } else if (chance(1)) {
            const int newRows = 1 + pick(3000);
            // Cut and grown back in one step, so the rows past the cut must come back empty rather
            // than with their old cells.
            cells.SetRowCount(newRows);
            std::erase_if(model, [&](const auto& e) { return e.first.second >= newRows; });
            cells.SetRowCount(3000);
            rows = 3000;
        } else if (chance(1)) {
            cells.Clear();
            model.clear();
        } else if (chance(2)) {
            // The model is left alone on purpose: changing or removing the predictor must not
            // alter what rows already written read as.
            cells.SetRowPredictor(pick(3) == 0 ? nullptr : (pick(2) ? predictor : other));
        } else {
            const int row = chance(80) ? next++ % rows : pick(rows);
            if (chance(70)) {
                // One row in ten starts at -5 and so breaks the rule; the others start at their
                // own row number, as both predictors expect.
                const double start = chance(10) ? -5.0 : row;
                std::vector<double> values;
                for (int c = 0; c < cols; ++c) values.push_back(start + c);
                cells.SetNumbers(row, values);
                for (int c = 0; c < cols; ++c) model[{c, row}] = Value::Num(start + c);
            } else {
                const int col = pick(cols);
                const Value v = randomValue();
                Put(cells, col, row, v);
                model[{col, row}] = v;
            }
        }
        if (step % 500 == 0) checkAll();
        // The ASSERTs in checkAll return only from the lambda, so the loop has to stop itself.
        if (testing::Test::HasFatalFailure()) return;
    }
    checkAll();
}

// The text of a selection comes in pieces, rows in order, trailing empty rows left out.
TEST(RowStoreTextTest, WriteTextHandsOutTheSelectionInBoundedPiecesInOrder) {
    GridCells cells(5, 100000);
    cells.SetRowPredictor(CountingPredictor::Width(4));
    std::string expected;
    for (int r = 1; r < 20000; ++r) {
        const double row[] = {r * 1.0, r + 1.0, r + 2.0, r + 3.0};
        cells.SetNumbers(r, row);
        // Column 0 is outside the selection, so row 1 gives "2;3;4;" and a line end. The separator
        // before the empty last cell stays; row 777 has x after it.
        expected += std::to_string(r + 1) + ";" + std::to_string(r + 2) + ";" + std::to_string(r + 3) + ";" +
                    (r == 777 ? "x" : "") + "\n";
    }
    // Written after the loop, so this puts a text into a row already stored as numbers.
    cells.SetText(4, 777, "x");
    std::vector<std::size_t> sizes;
    std::string text;
    // Both corners belong to the selection: columns 1 to 4, rows 1 to 99999. The rows from 20000
    // on are empty and must add no line ends.
    cells.WriteText(1, 1, 4, 99999, ';', [&](std::string_view chunk) {
        sizes.push_back(chunk.size());
        text += chunk;
    });
    EXPECT_EQ(text, expected);
    ASSERT_GT(sizes.size(), 2u);
    // A piece may pass kTextChunk by a little, as when a last row is finished; rows here have at
    // most 19 characters, well within the 100 allowed.
    for (const std::size_t size : sizes) EXPECT_LT(size, GridCells::kTextChunk + 100);

    std::string nothing;
    // No row from 30000 on was written, so neither separators nor line ends may come out, although
    // the predictor has values for these rows.
    cells.WriteText(0, 30000, 4, 99999, '\t', [&](std::string_view chunk) { nothing += chunk; });
    EXPECT_EQ(nothing, "");
}

}  // namespace
