/*
 * Checks the view that explains one row of a training run in words and formulas. A small trace
 * worked by hand is served through a RowReader, and ShowRow turns a row together with its run's
 * patterns, targets and rate into text, heading and picture. The tests compare the plain text, the
 * rich text and the accessible description, and count the accessibility events caught by a
 * callback. The last one measures the laid-out lines to see that no number is broken across two of
 * them.
 */
#include "ui/views/explain_step_view.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "core/record.h"

namespace {

using step_explanation::RowReader;
using step_explanation::RunContext;
using step_explanation::TraceRow;

// Two patterns at rate 0.5, worked by hand. Pattern 0 lights pixel 0 (target 1): y = 0,
// e = 1, w0 = 0.5. Pattern 1 lights pixels 0 and 1 (target 3): y = 0.5, e = 2.5,
// w0 = 1.75, w1 = 1.25. TSS = 1 + 6.25 = 7.25, shown as 7.
RunContext SmallRun() {
    RunContext run;
    run.patterns = {DoubleSeq(25, 0.0), DoubleSeq(25, 0.0)};
    run.patterns[0][0] = 1.0;
    run.patterns[1][0] = 1.0;
    run.patterns[1][1] = 1.0;
    run.targets = {1.0, 3.0};
    run.rate = 0.5;
    return run;
}

// Fields not passed stay 0: the epoch, and the weights from w2 on. The rows therefore belong to
// epoch 0.
TraceRow PatternRow(double pattern, double y, double e, double w0, double w1) {
    TraceRow row{TraceRow::Kind::Pattern, {}};
    row.values[record_field::kPattern] = pattern;
    row.values[record_field::kOutput] = y;
    row.values[record_field::kError] = e;
    row.values[record_field::kFirstWeight + 0] = w0;
    row.values[record_field::kFirstWeight + 1] = w1;
    return row;
}

const std::vector<TraceRow>& SmallTrace() {
    // Built once and shared by the tests. The TSS row carries 7, the value as the grid shows it,
    // while the exact sum 7.25 has to be worked out from the errors in the two rows before.
    static const std::vector<TraceRow> rows = {
        PatternRow(0, 0, 1, 0.5, 0),
        PatternRow(1, 0.5, 2.5, 1.75, 1.25),
        TraceRow{TraceRow::Kind::Tss, {0, 7}},
    };
    return rows;
}

RowReader SmallReader() {
    return [](int row) {
        const auto& rows = SmallTrace();
        // Rows count from 1 while the vector counts from 0. Row 0 or row 4 gives a default
        // TraceRow, which the view treats as nothing to explain.
        return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row - 1)] : TraceRow{};
    };
}

// The text for row 2 without its leading "Row 2." line. The weights before the step, 0.5 and 0,
// come from row 1, so the view has to read the earlier row too.
const QString kRow2 = QStringLiteral(
    "Epoch 0, pattern 1, target 3.\n"
    "Lit pixels: 0, 1 (2 of 25).\n"
    "Weights before the step: those of the previous pattern row.\n"
    "Output: y = w0 + w1 = 0.5 + 0 = 0.5\n"
    "Error: e = t − y = 3 − 0.5 = 2.5\n"
    "Change of each lit pixel's weight: (e × η) × 1 = (2.5 × 0.5) × 1 = 1.25\n"
    "Unlit pixels: (e × η) × 0 = 0, their weights stay as they were.\n"
    "Weights after the step:\n"
    "w0 = 0.5 + 1.25 = 1.75\n"
    "w1 = 0 + 1.25 = 1.25");

// The text a rich-text label shows.
QString ShownText(const QString& html) {
    // Parsing the markup in a document compares the words alone, whatever tags the label uses.
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// What a screen reader would be told: the events of the view, with its description then.
struct Announcement {
    QAccessible::Event type;
    QString description;
};

TEST(ExplainStepView, PatternRowIsReadableAsPlainTextWithItsNumbers) {
    ExplainStepView view;
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Explain step"));
    // Before a row is shown the number is -1, yet the view already has some text to read out.
    EXPECT_EQ(view.ShownRow(), -1);
    EXPECT_FALSE(view.PlainText().isEmpty());

    view.ShowRow(SmallReader(), 2, SmallRun(), ExplainStepView::Announce::Yes);
    EXPECT_EQ(view.ShownRow(), 2);
    EXPECT_EQ(view.PlainText(), QStringLiteral("Row 2.\n") + kRow2);
    // Qt keeps this interface in its own cache and owns it, so the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Description), view.PlainText());
    // The shown text has subscripts, yet reads as the plain text.
    auto* text = view.findChild<QTextEdit*>(QStringLiteral("ExplainStepText"));
    ASSERT_NE(text, nullptr);
    // Subscripts are looked for in the HTML because toPlainText() drops the formatting.
    EXPECT_TRUE(text->toHtml().contains(QStringLiteral("vertical-align:sub")));
    EXPECT_EQ(text->toPlainText(), kRow2);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(view.PicturedPixels(), SmallRun().patterns[1]);
    ASSERT_TRUE(std::holds_alternative<step_explanation::PatternStep>(view.Shown()));
    EXPECT_EQ(std::get<step_explanation::PatternStep>(view.Shown()).after[0], 1.75);
    EXPECT_EQ(ShownText(view.findChild<QLabel*>(QStringLiteral("ExplainStepHeading"))->text()),
              QStringLiteral("Row 2: Epoch 0, pattern 1, target 3."));
}

TEST(ExplainStepView, TssRowAndEmptyRowsHaveNoPicture) {
    ExplainStepView view;
    // The row after the epoch's last pattern: the view goes back over rows 1 and 2 for the errors
    // 1 and 2.5.
    view.ShowRow(SmallReader(), 3, SmallRun(), ExplainStepView::Announce::Yes);
    EXPECT_TRUE(view.PicturedPixels().empty());
    EXPECT_TRUE(view.PlainText().startsWith(QStringLiteral(
        "Row 3.\nTSS Value of epoch 0: the sum of the squared errors of the epoch's patterns.\n"
        "TSS = e0² + e1² = 1² + 2.5² = 7.25\nThe grid shows 7")));

    // The text of a fresh view is the yardstick for an empty row.
    const QString nothing = ExplainStepView().PlainText();
    // Row 4 lies past the trace. With row 3 still on show, the view must fall back to its first
    // state and not keep the old explanation.
    view.ShowRow(SmallReader(), 4, SmallRun(), ExplainStepView::Announce::Yes);
    EXPECT_EQ(view.ShownRow(), -1);
    EXPECT_EQ(view.PlainText(), nothing);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(view.Shown()));
}

// A screen reader hears of a new explanation when the user selects a row, not for every row
// of a streaming run, and not again for the same row.
TEST(ExplainStepView, AnnouncesOnlyWhenAskedAndTheTextChanged) {
    std::vector<Announcement> heard;
    // The event exists only during the call, so its type and the description of that moment are
    // copied here.
    ExplainStepView view(nullptr, [&heard](QAccessibleEvent* event) {
        heard.push_back({event->type(), event->accessibleInterface()->text(QAccessible::Description)});
    });
    view.ShowRow(SmallReader(), 1, SmallRun(), ExplainStepView::Announce::No);
    view.ShowRow(SmallReader(), 2, SmallRun(), ExplainStepView::Announce::No);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(view.PlainText(), QStringLiteral("Row 2.\n") + kRow2);
    // Row 2 was on show, so the text changes and one event follows. Asking for row 1 again changes
    // nothing and stays silent, while Clear changes the text and makes the second event.
    view.ShowRow(SmallReader(), 1, SmallRun(), ExplainStepView::Announce::Yes);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, QAccessible::DescriptionChanged);
    EXPECT_TRUE(heard[0].description.startsWith(QStringLiteral("Row 1.\nEpoch 0, pattern 0, target 1.")));
    view.ShowRow(SmallReader(), 1, SmallRun(), ExplainStepView::Announce::Yes);
    EXPECT_EQ(heard.size(), 1u);
    view.Clear(ExplainStepView::Announce::Yes);
    EXPECT_EQ(heard.size(), 2u);
}

// The numbers of a step at a rate of 1/3 run to fifteen digits, negative ones in brackets: at no
// width, in neither view, does a line break split one ("(-5." / "12996717569496)").
TEST(ExplainStepView, NoNumberIsSplitAcrossLinesAtAnyWidth) {
    RunContext run = SmallRun();
    run.rate = 1.0 / 3.0;
    // Pattern 1 after pattern 0 at rate 1/3 with a large weight before: y = -5.1299..., e = 8.1299...
    const double w0 = -5.12996717569496;
    // Pattern 1 lights pixels 0 and 1, and w1 is still 0, so the output equals w0.
    const double y = w0;
    const double e = 3.0 - y;
    // Multiplied in the order the view prints, (e × η) × 1, so that the row agrees with the
    // explained formula to the last digit.
    const double change = (e * run.rate) * 1.0;
    const std::vector<TraceRow> rows = {PatternRow(0, 0, 1, w0, 0), PatternRow(1, y, e, change + w0, change + 0.0)};
    const RowReader reader = [&](int row) {
        return row >= 1 && row <= 2 ? rows[static_cast<std::size_t>(row - 1)] : TraceRow{};
    };
    ExplainStepView view(nullptr, [](QAccessibleEvent*) {});
    view.show();
    view.ShowRow(reader, 2, run, ExplainStepView::Announce::No);
    auto* text = view.findChild<QTextEdit*>(QStringLiteral("ExplainStepText"));
    ASSERT_NE(text, nullptr);
    // An opening or closing bracket counts as part of the number, so a break between a bracket and
    // its digits is a split too. Fraction and exponent are optional.
    const QRegularExpression number(QStringLiteral("\\(?-?\\d+(\\.\\d+)?(E[-+]?\\d+)?\\)?"));
    for (const bool classroom : {false, true}) {
        view.SetClassroom(classroom);
        for (const int width : {110, 150, 190, 240, 300, 380}) {
            SCOPED_TRACE(testing::Message() << "width " << width << (classroom ? ", classroom" : ""));
            view.resize(width, 700);
            // The text is laid out again for the new width before its lines are read.
            QApplication::processEvents();
            int broken = 0;
            int lines = 0;
            for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
                const QTextLayout* layout = block.layout();
                lines += layout->lineCount();
                for (auto match = number.globalMatch(block.text()); match.hasNext();) {
                    const QRegularExpressionMatch found = match.next();
                    // Match positions and layout positions both count from the start of the block.
                    // capturedEnd() is one past the number, hence the minus one for its last
                    // character.
                    const QTextLine first = layout->lineForTextPosition(static_cast<int>(found.capturedStart()));
                    const QTextLine last = layout->lineForTextPosition(static_cast<int>(found.capturedEnd()) - 1);
                    if (first.lineNumber() != last.lineNumber()) {
                        ++broken;
                        ADD_FAILURE() << found.captured().toStdString() << " split";
                    }
                }
            }
            // A pattern row with two lit pixels has ten paragraphs, so more than ten lines means
            // that at least one has wrapped and the check has something to find.
            EXPECT_GT(lines, 10) << "narrow enough to wrap";
            EXPECT_EQ(broken, 0);
        }
    }
}

}  // namespace
