#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolTip>

#include <gtest/gtest.h>

#include "platform/qt/string_grid.h"
#include "support/main_window_fixture.h"
#include "support/window_driver.h"

namespace {

// A lesson's rows: the TSS row it points to, and a diverging run's output with its exponent.
constexpr int kTssRow = 1;
constexpr int kStepRow = 2;
constexpr int kOutputCol = 2;
constexpr int kErrorCol = 3;
const QString kHugeOutput = QStringLiteral("-2.04756896557889E57");

class TraceGridTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        Grid().SetCell(0, kTssRow, QStringLiteral("TSS Value"));
        Grid().SetNumber(1, kTssRow, 242.123456789);
        Grid().SetNumber(kOutputCol, kStepRow, -2.04756896557889E57);
        Grid().SetNumber(kErrorCol, kStepRow, 75.78125);
    }

    platform::StringGrid& Grid() const { return *Form().RunGrid; }
    QString Shown(int col, int row) const { return QString::fromStdString(Grid().ShownCell(col, row).text); }

    // Every shown text fits its column: nothing is cut off at its right.
    void ExpectShownTextsFit() const {
        const QFontMetrics metrics = Grid().viewport()->fontMetrics();
        for (const auto& [col, row] : {std::pair{0, kTssRow}, {1, kTssRow}, {kOutputCol, kStepRow}, {kErrorCol, kStepRow}}) {
            EXPECT_LE(metrics.horizontalAdvance(Shown(col, row)), Grid().ColWidth(col) - 4) << Shown(col, row).toStdString();
        }
    }

    QPoint CellCentre(int col, int row) const {
        const int x = static_cast<int>(Grid().ColLeft(col)) - Grid().horizontalScrollBar()->value() + Grid().ColWidth(col) / 2;
        return {x, row * 25 + 12};
    }

    // The tip over a cell, "" for none; the last one is let go first.
    QString TipOver(int col, int row) const {
        QToolTip::hideText();
        EXPECT_TRUE(window_driver::RunEventsUntil([] { return !QToolTip::isVisible(); }));
        QHelpEvent help(QEvent::ToolTip, CellCentre(col, row), Grid().viewport()->mapToGlobal(CellCentre(col, row)));
        QApplication::sendEvent(Grid().viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

// Classroom view's larger type widens the columns with it and rounds to four digits: the key
// row reads "TSS Value 242.1" where it read "TSS … 242…".
TEST_F(TraceGridTest, ClassroomViewKeepsTheKeyRowReadable) {
    EXPECT_EQ(Grid().ColWidth(0), platform::StringGrid::kColWidth) << "the start-up grid";
    window->ClassroomAction()->trigger();
    ASSERT_TRUE(window->ClassroomAction()->isChecked());

    EXPECT_EQ(Shown(0, kTssRow), "TSS Value");
    EXPECT_EQ(Shown(1, kTssRow), "242.1");
    EXPECT_EQ(Shown(kErrorCol, kStepRow), "75.78");
    EXPECT_EQ(Shown(kOutputCol, kStepRow), "-2.048E57");
    ExpectShownTextsFit();
    EXPECT_EQ(TipOver(1, kTssRow), "242.123456789");

    window->ClassroomAction()->trigger();
    EXPECT_EQ(Grid().ColWidth(0), platform::StringGrid::kColWidth);
    EXPECT_EQ(Shown(kErrorCol, kStepRow), "75.78125");
}

// In the start-up grid a number too wide keeps its sign, magnitude and exponent, marked as
// rounded; its tip, its accessible text and its copy are the exact text.
TEST_F(TraceGridTest, ATooWideNumberKeepsItsExponentAndTellsItsExactTextElsewhere) {
    const QString shown = Shown(kOutputCol, kStepRow);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^-2(\\.\\d+)?E57≈$")).match(shown).hasMatch()) << shown.toStdString();
    EXPECT_TRUE(Grid().ShownCell(kOutputCol, kStepRow).rounded);
    ExpectShownTextsFit();

    EXPECT_EQ(TipOver(kOutputCol, kStepRow), kHugeOutput);
    EXPECT_EQ(TipOver(kErrorCol, kStepRow), "") << "a cell showing its whole text needs no tip";
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&Grid())->tableInterface();
    EXPECT_EQ(table->cellAt(kStepRow, kOutputCol)->text(QAccessible::Name), kHugeOutput);
    Grid().SetCurrentCell(kOutputCol, kStepRow);
    Grid().CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kHugeOutput + "\n");
}

}  // namespace
