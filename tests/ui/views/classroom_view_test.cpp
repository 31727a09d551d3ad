/*
 * Checks classroom view, the mode in which the teaching views use larger type and rounded numbers.
 * The tests feed a view known data, switch SetClassroom on, and compare the painted or spoken text
 * with the exact values that tooltips, descriptions and copies still give; several then switch it
 * off and expect the former state back. Tooltips are asked for by sending help events straight to
 * the widget, and results computed in the background are awaited by running the event loop. The
 * last test uses a marking translator to find texts that bypass translation.
 */
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolTip>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/analysis/rate_analysis.h"
#include "core/patterns/digit_set.h"
#include "core/record.h"
#include "platform/qt/latest_computations.h"
#include "support/builtin_set.h"
#include "support/window_driver.h"
#include "ui/views/classroom_type.h"
#include "ui/views/explain_step_view.h"
#include "ui/views/learning_curve.h"
#include "ui/views/plot_frame.h"
#include "ui/views/rate_sweep_plot.h"
#include "ui/views/rate_view.h"
#include "ui/views/weight_map.h"

namespace {

using step_explanation::RunContext;
using step_explanation::TraceRow;
using window_driver::RunEventsUntil;

// QFont reports a point size of -1 when its size was set in pixels, so the pixel size stands in.
// Sizes compare properly as long as both come from the same unit.
double TypeSize(const QWidget& widget) {
    const QFont font = widget.font();
    return font.pointSizeF() > 0.0 ? font.pointSizeF() : font.pixelSize();
}

// One pattern lighting pixel 0, target 1, rate 1/3: the step's numbers have many digits.
RunContext ThirdsRun() {
    RunContext run;
    run.patterns = {DoubleSeq(kPixelCount, 0.0)};
    run.patterns[0][0] = 1.0;
    run.targets = {1.0};
    run.rate = 1.0 / 3.0;
    return run;
}

// Epoch 1: w0 = 1/3 before the step, y = 1/3, e = 2/3, w0 = 5/9 after.
step_explanation::RowReader ThirdsRows() {
    return [](int row) {
        // Grid rows 1 to 3: pattern 0 of epoch 0 (y = 0, e = 1, w0 = 1/3), the TSS row of epoch 0
        // with TSS 1, then the same pattern in epoch 1. Fields not set stay 0.
        TraceRow rows[3] = {{TraceRow::Kind::Pattern, {}}, {TraceRow::Kind::Tss, {0, 1}}, {TraceRow::Kind::Pattern, {}}};
        rows[0].values[record_field::kError] = 1.0;
        rows[0].values[record_field::kFirstWeight] = 1.0 / 3.0;
        rows[2].values[record_field::kEpoch] = 1.0;
        rows[2].values[record_field::kOutput] = 1.0 / 3.0;
        rows[2].values[record_field::kError] = 1.0 - 1.0 / 3.0;
        // Error times rate plus the old weight: 2/3 × 1/3 + 1/3 = 5/9. It is worked out like a
        // training step because the literal 5.0 / 9.0 could differ in the last bit.
        rows[2].values[record_field::kFirstWeight] = (1.0 - 1.0 / 3.0) * (1.0 / 3.0) + 1.0 / 3.0;
        // Rows count from 1, and a number outside 1 to 3 gives a default TraceRow.
        return row >= 1 && row <= 3 ? rows[row - 1] : TraceRow{};
    };
}

// Every view's type grows by half at least, and comes back when classroom view is left.
TEST(ClassroomViewTest, EachViewsTypeGrowsByHalfAndComesBack) {
    LearningCurve curve;
    WeightMap map;
    platform::LatestComputations computations(1);
    RateView rates(computations, 0);
    ExplainStepView explain;
    // The widgets in the table belong to the views declared above, which outlive it, so plain
    // pointers and captures by reference are enough.
    const struct {
        const char* name;
        std::vector<QWidget*> parts;  // the view's texts
        std::function<void(bool)> set;
    } cases[] = {
        {"learning curve", {&curve}, [&](bool on) { curve.SetClassroom(on); }},
        {"weight map", {&map, map.ContributionsButton()}, [&](bool on) { map.SetClassroom(on); }},
        {"rate view", {rates.findChild<QLabel*>(QStringLiteral("RateFigures")), rates.Plot()},
         [&](bool on) { rates.SetClassroom(on); }},
        {"explain step",
         {explain.findChild<QLabel*>(QStringLiteral("ExplainStepHeading")),
          explain.findChild<QTextEdit*>(QStringLiteral("ExplainStepText"))},
         [&](bool on) { explain.SetClassroom(on); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> normal;
        for (QWidget* part : c.parts) {
            // findChild gives null for an object name it does not find; stopping here keeps the
            // loops below from dereferencing it.
            ASSERT_NE(part, nullptr);
            normal.push_back(TypeSize(*part));
        }
        c.set(true);
        for (std::size_t i = 0; i < c.parts.size(); ++i) {
            EXPECT_GE(TypeSize(*c.parts[i]), kClassroomTypeScale * normal[i]) << i;
            // A part that scales its own font and also inherits a scaled one from its parent would
            // grow by 1.5 × 1.5 = 2.25, above this limit of 2.
            EXPECT_LE(TypeSize(*c.parts[i]), 2.0 * normal[i]) << i << ": grown once, not twice";
        }
        c.set(false);
        // Compared for equality, not nearness, so switching back may leave no rounding behind in
        // the size.
        for (std::size_t i = 0; i < c.parts.size(); ++i) EXPECT_EQ(TypeSize(*c.parts[i]), normal[i]) << i;
    }
}

TEST(ClassroomViewTest, LearningCurveRoundsItsNumbersAndGivesThemExactOnHover) {
    LearningCurve curve;
    curve.resize(420, 300);
    curve.show();
    curve.BeginRun(1.0 / 3.0, 2);
    // One whole epoch in which pattern 0 alone has an error: TSS = (2/3)² = 4/9, shown as 0.4444.
    // The run is announced with two epochs, but the second gets no records.
    for (int p = 0; p < kDigitCount; ++p) {
        StudyDataRecord record{};
        record[record_field::kPattern] = p;
        record[record_field::kError] = p == 0 ? 2.0 / 3.0 : 0.0;
        curve.AddRecord(record);
    }
    // The predicted value 1/7 = 0.142857... must end the legend as 0.1429.
    curve.SetPredictedFall(learning::TssFall{0.5, 1.0 / 7.0});
    curve.SetClassroom(true);
    EXPECT_EQ(curve.NoteText(), QStringLiteral("epoch 0: 0.4444"));
    EXPECT_TRUE(curve.PredictionLegendText().endsWith(QStringLiteral("0.1429")));
    // The heading's tip: the exact TSS.
    const QPoint heading(20, 20);
    // Sending the event directly avoids the hover delay. It needs the point twice, in the widget's
    // coordinates and in the screen's.
    QHelpEvent help(QEvent::ToolTip, heading, curve.mapToGlobal(heading));
    QApplication::sendEvent(&curve, &help);
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("epoch 0: 0.444444444444444"))) << QToolTip::text().toStdString();
    // The tooltip is shared by the whole application, so it is put away before a later check asks
    // for its text.
    QToolTip::hideText();
    // Legends name the rate as typed; hover and the description stay exact.
    EXPECT_EQ(curve.LegendText(0), QStringLiteral("rate 0.333333333333333, 2 epochs, built-in digits"));
    // Leaving classroom view must rewrite the note from the exact value, with no new record
    // arriving.
    curve.SetClassroom(false);
    EXPECT_EQ(curve.NoteText(), QStringLiteral("epoch 0: 0.444444444444444"));
}

TEST(ClassroomViewTest, WeightMapWritesFourDigitsBesideTheCells) {
    WeightMap map;
    map.resize(320, 320);
    map.show();
    std::vector<double> weights(kPixelCount, 0.0);
    // With the other weights at 0 the range runs from 0 to 1/3, which reads 0.333 normally and
    // 0.3333 in classroom view.
    weights[3] = 1.0 / 3.0;
    map.ShowTrainedWeights(weights);
    // The description is polled while events run, because it need not be up to date right after
    // ShowTrainedWeights. The last text read is returned even if the wait fails, so the failure
    // message can show it.
    const auto description = [&] {
        QString text;
        RunEventsUntil([&] {
            text = map.accessibleDescription();
            return text.startsWith(QStringLiteral("Trained weights"));
        });
        return text;
    };
    EXPECT_TRUE(description().contains(QStringLiteral("from 0 to 0.333"))) << description().toStdString();
    map.SetClassroom(true);
    // Polled as well, since the new description may arrive after SetClassroom has returned.
    EXPECT_TRUE(RunEventsUntil([&] { return map.accessibleDescription().contains(QStringLiteral("to 0.3333")); }))
        << map.accessibleDescription().toStdString();
    // The cell's tip keeps the exact value.
    const QPoint cell = map.CellRect(3).center();
    QHelpEvent help(QEvent::ToolTip, cell, map.mapToGlobal(cell));
    QApplication::sendEvent(&map, &help);
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("weight 0.333333333333333")));
    QToolTip::hideText();
    // And the range line below the cells, rounded on screen.
    const QPoint range(map.CellRect(20).left() + 2, map.CellRect(20).bottom() + 6 + map.fontMetrics().height() / 2);
    QHelpEvent rangeHelp(QEvent::ToolTip, range, map.mapToGlobal(range));
    QApplication::sendEvent(&map, &rangeHelp);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("from 0 to 0.333333333333333"));
    QToolTip::hideText();
    // Its buttons still side by side, each as wide as its larger caption.
    EXPECT_GE(map.LimitButton()->x(), map.ContributionsButton()->geometry().right());
    EXPECT_GE(map.ContributionsButton()->width(), map.ContributionsButton()->sizeHint().width());
}

// Classroom view's larger type takes the English view buttons past a narrow map: there they take
// a smaller type, never below the normal one, and all three stay whole inside the map.
TEST(ClassroomViewTest, WeightMapButtonsStayWholeInsideTheMap) {
    for (const int width : {300, 400}) {
        SCOPED_TRACE(width);
        WeightMap map;
        map.resize(width, width);
        map.show();
        const double normal = TypeSize(*map.LimitButton());
        map.SetClassroom(true);
        // Holds the right edge of the button before, so the three must stand in this order from
        // the map's left edge on without running into one another.
        int left = 0;
        for (const QRadioButton* button : {map.WeightsButton(), map.ContributionsButton(), map.LimitButton()}) {
            EXPECT_GE(button->x(), left) << button->text().toStdString();
            // QRect::right() is the last pixel inside the rectangle, so a button that ends flush
            // with the map has right() equal to width() - 1.
            EXPECT_LE(button->geometry().right(), map.width() - 1) << button->text().toStdString();
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
            EXPECT_GE(TypeSize(*button), normal) << button->text().toStdString();
            left = button->geometry().right();
        }
        map.SetClassroom(false);
        EXPECT_EQ(TypeSize(*map.LimitButton()), normal);
    }
}

// Classroom view's larger type takes a plot's title past a narrow view: there it takes a smaller
// type that fits, never below the one the view inherits; a wide view keeps classroom view's.
TEST(ClassroomViewTest, APlotsTitleTakesASmallerTypeWhereClassroomViewsWouldBeCut) {
    const QString title = QStringLiteral("TSS per epoch (log scale)");
    QWidget parent;
    QWidget view(&parent);
    const double normal = ::TypeSize(parent.font());
    // The larger type is set on the child alone. The parent keeps the normal size, which is the
    // floor the title may shrink to.
    SetClassroomType(view, true);
    const double classroom = ::TypeSize(view.font());
    const PlotFrame frame(view);
    // With 100000 pixels of room nothing has to shrink, so this is the title's width in full
    // classroom type. Exactly that much room must still keep the type.
    const int whole = QFontMetrics(frame.TitleFont(title, 100000)).horizontalAdvance(title);
    EXPECT_EQ(::TypeSize(frame.TitleFont(title, whole)), classroom);
    // One pixel too few already forces a smaller type; three quarters and one quarter of the width
    // push it further towards the floor.
    for (const int room : {whole - 1, whole * 3 / 4, whole / 4}) {
        SCOPED_TRACE(room);
        const QFont font = frame.TitleFont(title, room);
        EXPECT_LT(::TypeSize(font), classroom);
        EXPECT_GE(::TypeSize(font), normal);
        // At the floor the type may shrink no more, even if the title is still too wide, so the
        // fit is required only above it.
        if (::TypeSize(font) > normal) {
            EXPECT_LE(QFontMetrics(font).horizontalAdvance(title), room);
        }
    }
}

TEST(ClassroomViewTest, RateFiguresAndSweepRoundTheirNumbersWithTheExactOnHover) {
    // The figures are computed here directly, apart from the view, so the view's text can be
    // compared with an independent result for the same problem and rate.
    const analysis::RateFigures figures = analysis::AnalyseRate(builtin_set::Patterns(), builtin_set::Targets(), 0.05);
    const QString exact = RateView::FigureLines(figures).join(QLatin1Char('\n'));
    const QString rounded = RateView::FigureLines(figures, true).join(QLatin1Char('\n'));
    const QString critical = QString::fromStdString(numbers::FormatNumber(figures.criticalRate));
    const QString criticalRounded = QString::fromStdString(numbers::CompactNumber(figures.criticalRate, 4));
    // If the critical rate had no more than four digits, both forms would be equal and the checks
    // below could not tell them apart.
    ASSERT_NE(critical, criticalRounded);
    EXPECT_TRUE(exact.contains(critical));
    EXPECT_TRUE(rounded.contains(QStringLiteral("Critical rate %1:").arg(criticalRounded)));
    EXPECT_FALSE(rounded.contains(critical));

    platform::LatestComputations computations(1);
    RateView view(computations, 0);
    view.resize(480, 480);
    view.show();
    view.SetProblem(builtin_set::Patterns(), builtin_set::Targets(), 0.05, 10);
    // The figures arrive from a computation that ends while events run; before that the label's
    // text could not be compared.
    ASSERT_TRUE(RunEventsUntil([&] { return !view.Busy(); }));
    view.SetClassroom(true);
    EXPECT_EQ(view.FiguresText(), rounded);
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("RateFigures"))->toolTip(), exact);
    // The spoken description is not rounded along with the label.
    EXPECT_TRUE(view.accessibleDescription().contains(critical)) << "read out exactly";

    RateSweepPlot* plot = view.Plot();
    // Picks the first point of the sweep, at rate 0.001. The expected text is built from the
    // plot's own point, so what is tested is the choice between rounded and exact.
    plot->Pick(0);
    const analysis::SweepPoint& first = plot->Points().front();
    EXPECT_EQ(plot->PickedText(), QStringLiteral("rate 0.001: TSS %1")
                                      .arg(QString::fromStdString(numbers::CompactNumber(first.tss, 4))));
    EXPECT_EQ(plot->PickedText(true),
              QStringLiteral("rate 0.001: TSS %1").arg(QString::fromStdString(numbers::FormatNumber(first.tss))));
    view.SetClassroom(false);
    EXPECT_EQ(view.FiguresText(), exact);
    // The label itself shows the exact numbers again, so a tip repeating them is gone.
    EXPECT_TRUE(view.findChild<QLabel*>(QStringLiteral("RateFigures"))->toolTip().isEmpty());
}

TEST(ClassroomViewTest, ExplanationRoundsItsValuesWithTheExactOnHoverAndDescribesThemExactly) {
    // The empty callback receives the accessibility events, which this test does not look at.
    ExplainStepView view(nullptr, [](QAccessibleEvent*) {});
    view.resize(420, 500);
    view.show();
    view.ShowRow(ThirdsRows(), 3, ThirdsRun(), ExplainStepView::Announce::No);
    // Read before the switch, to show later that the plain text does not depend on classroom view.
    const QString exactPlain = view.PlainText();
    ASSERT_TRUE(exactPlain.contains(QStringLiteral("0.666666666666667")));
    auto* text = view.findChild<QTextEdit*>(QStringLiteral("ExplainStepText"));
    view.SetClassroom(true);
    const QString shown = text->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Error: e = t − y = 1 − 0.3333 = 0.6667"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("0.666666666666667")));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Epoch 1, pattern 0, target 1.")));
    EXPECT_EQ(view.PlainText(), exactPlain);
    // Hovering a rounded number gives it exactly.
    const auto at = static_cast<int>(shown.indexOf(QStringLiteral("0.6667")));
    QTextCursor cursor(text->document());
    // QTextCursor::charFormat() describes the character before the cursor, so the cursor goes one
    // past the number's first character to read that character's tip.
    cursor.setPosition(at + 1);
    EXPECT_EQ(cursor.charFormat().toolTip(), QStringLiteral("0.666666666666667"));
    // cursorRect() is in the viewport's coordinates, and the viewport is the widget that gets the
    // hover events of a text edit, so the event goes there.
    const QPoint point = text->cursorRect(cursor).center();
    QHelpEvent help(QEvent::ToolTip, point, text->viewport()->mapToGlobal(point));
    QApplication::sendEvent(text->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("0.666666666666667"));
    QToolTip::hideText();

    // A copy gives the numbers exactly, as the description does.
    text->selectAll();
    text->copy();
    // PlainText() begins with a line naming the row, which the text edit does not contain; section
    // from field 1 on drops that line.
    EXPECT_EQ(QApplication::clipboard()->text(), exactPlain.section(QLatin1Char('\n'), 1));
    EXPECT_TRUE(view.findChild<QLabel*>(QStringLiteral("ExplainStepHeading"))->toolTip().contains(
        QStringLiteral("Epoch 1, pattern 0, target 1.")));

    view.SetClassroom(false);
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("0.666666666666667")));
}

// Every text the views show comes from the translator: a translator that marks each text it is
// asked for leaves no unmarked one.
class MarkingTranslator : public QTranslator {
public:
    // A QTranslator with no file loaded reports itself as empty; this one has an answer for
    // whatever it is asked.
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override {
        // The source text is kept whole between the marks, so placeholders such as %1 can still be
        // filled in afterwards.
        return QStringLiteral("«") + QString::fromUtf8(source) + QStringLiteral("»");
    }
};

// Empty text has nothing to translate and passes. Looking at the start alone allows for values and
// further lines after the first translated piece.
bool Marked(const QString& text) {
    return text.isEmpty() || text.startsWith(QStringLiteral("«"));
}

TEST(ClassroomViewTest, EveryTextOfTheViewsGoesThroughTheTranslator) {
    MarkingTranslator marking;
    QCoreApplication::installTranslator(&marking);
    {
        // The views are built after the translator is installed, so texts set in their
        // constructors pass through it too. The enclosing block destroys them before it is
        // removed.
        LearningCurve curve;
        WeightMap map;
        platform::LatestComputations computations(1);
        RateView rates(computations, 0);
        ExplainStepView explain(nullptr, [](QAccessibleEvent*) {});
        curve.resize(420, 300);
        curve.BeginRun(0.05, 2);
        StudyDataRecord record{};
        for (int p = 0; p < kDigitCount; ++p) curve.AddRecord(record);
        curve.SetPredictedFall(learning::TssFall{0.5, 2.0});
        explain.ShowRow(ThirdsRows(), 3, ThirdsRun(), ExplainStepView::Announce::No);
        map.ShowNoRun();

        for (QWidget* view : std::vector<QWidget*>{&curve, &map, &rates, &explain}) {
            // findChildren() returns descendants without the widget itself, so the view is put in
            // first.
            std::vector<QWidget*> widgets{view};
            for (QWidget* child : view->findChildren<QWidget*>()) widgets.push_back(child);
            for (QWidget* widget : widgets) {
                SCOPED_TRACE(widget->objectName().toStdString());
                EXPECT_TRUE(Marked(widget->accessibleName())) << widget->accessibleName().toStdString();
                EXPECT_TRUE(Marked(widget->toolTip())) << widget->toolTip().toStdString();
                if (auto* button = qobject_cast<QRadioButton*>(widget)) {
                    EXPECT_TRUE(Marked(button->text()));
                }
                if (auto* label = qobject_cast<QLabel*>(widget)) {
                    EXPECT_TRUE(Marked(label->text())) << label->text().toStdString();
                }
            }
        }
        // Texts the loop above does not read: painted notes and legends, a description, and the
        // explanation in both of its forms.
        const std::vector<QString> texts = {
            curve.NoteText(), curve.LegendText(0), curve.PredictionLegendText(), map.Caption(),
            rates.Plot()->accessibleDescription(), explain.PlainText(),
            explain.findChild<QTextEdit*>(QStringLiteral("ExplainStepText"))->toPlainText(),
        };
        for (const QString& text : texts) EXPECT_TRUE(Marked(text)) << text.toStdString();
        // The state without a run has a note of its own, which must be translated as well.
        curve.ShowNoRun();
        EXPECT_TRUE(Marked(curve.NoteText()));
    }
    QCoreApplication::removeTranslator(&marking);
}

}  // namespace
