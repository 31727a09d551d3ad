/*
 * Draws the TSS of the kept runs over their epochs and answers the mouse, keys and tool tips on
 * that picture. The runs live in runs_; while a preview is shown, traceRuns_ holds the real ones
 * and EndPreview moves them back. A change to which runs are shown ends in RunsChanged, a streamed
 * record in the throttle, whose callback is Describe. Painting and hit tests each compute a Layout
 * from the present size, font and runs, so they agree on the rectangles without a cache. Run
 * indices can move when a run begins, so the context menu remembers serial numbers.
 */
#include "ui/views/learning_curve.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/lab/curve_description.h"
#include "core/lab/rate_slider.h"
#include "ui/common/caption_text.h"
#include "ui/common/description_throttle.h"
#include "ui/common/number_qstring.h"
#include "ui/views/classroom_type.h"

namespace {

// A preview's rate as the Rate slider writes it into the box.
QString PreviewRate(const lab::KeptRuns::RunLabel& label) {
    // By way of the slider's position the text is that of a place on the slider, not the full
    // digits of the stored rate.
    return QString::fromStdString(lab::rate_slider::RateText(lab::rate_slider::PositionOf(label.rate)));
}

constexpr int kDotSpacing = 6;  // pixels per epoch from which every epoch gets a dot
constexpr int kLegendSpacing = 12;  // between the entries of a row
constexpr int kSwatchWidth = 14;
constexpr int kCheckSize = 9;  // the "fit all runs" switch's box
constexpr int kEdgeMarkSize = 4;  // the arrow where a curve leaves the plot
constexpr int kSwatchHeight = 5;
constexpr int kPredictionStepPixels = 2;  // between the points of the dashed line

QString EpochText(std::uint64_t epoch) {
    return QString::number(epoch);
}

}  // namespace

LearningCurve::LearningCurve(QWidget* parent)
    : QWidget(parent),
      trainingSetName_(tr("built-in digits")),
      clearEarlierRuns_(new QAction(tr("&Clear earlier runs"), this)),
      throttle_(this, [this] { Describe(); }),
      description_(DescriptionThrottle::Of(*this)) {
    setObjectName(QStringLiteral("LearningCurve"));
    setAccessibleName(tr("Learning curve"));
    setToolTip(tr(
        "Learning curve: the TSS (sum of the squared errors of the training set's patterns) after "
        "every finished epoch of the current run, exact rather than the grid's whole number, on a "
        "logarithmic scale over the epochs.\nThe unit has 25 weights, no bias and no "
        "activation.\nA red line marks where the run diverged: its values were no longer finite.\n"
        "The dashed green line is the fall the rate analysis predicts, toward the TSS the run "
        "settles at.\n"
        "The session's last runs are kept, the earlier ones in light colours: click an entry of the "
        "legend, or use the context menu (Shift+F10), to hide or show a run.\n"
        "The TSS axis fits the newest run and the runs near it; a curve beyond it stops at the edge "
        "with an arrow. \"fit all runs\" in the legend, or the F key, fits every run shown."));
    // Focus comes by Tab only, so a click on the legend does not take it from another widget. The
    // F key and Shift+F10 work while the curve has it.
    setFocusPolicy(Qt::TabFocus);
    // Qt then does not clear the background, so paintEvent has to cover the whole widget;
    // PaintFace comes first there.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events come only while a button is held, and an open tip could not
    // follow the mouse.
    setMouseTracking(true);
    clearEarlierRuns_->setObjectName(QStringLiteral("ClearEarlierRuns"));
    clearEarlierRuns_->setStatusTip(tr("Keep only the current run's learning curve"));
    // RunsChanged enables it once there is more than one run.
    clearEarlierRuns_->setEnabled(false);
    connect(clearEarlierRuns_, &QAction::triggered, this, &LearningCurve::ClearEarlierRuns);
    Describe();
}

void LearningCurve::Clear() {
    // Dropped rather than restored through EndPreview: the runs put aside for a preview are to go
    // as well.
    traceRuns_.reset();
    runs_.Clear();
    markedEpoch_.reset();
    noRun_ = false;
    RunsChanged();
}

void LearningCurve::ShowNoRun() {
    // The preview ends first, so that the run set aside next is the trace's own and not the
    // preview's.
    EndPreview();
    runs_.SetCurrentAside();
    predicted_.Set(std::nullopt);
    markedEpoch_.reset();
    noRun_ = true;
    RunsChanged();
}

void LearningCurve::SetClassroom(bool on) {
    if (on == classroom_) return;
    classroom_ = on;
    SetClassroomType(*this, on);
    update();
}

void LearningCurve::BeginRun(double rate, std::int32_t epochs) {
    markedEpoch_.reset();
    noRun_ = false;
    // Has to come before Begin. Ending the preview afterwards would replace runs_ with the runs
    // put aside and lose the new one.
    EndPreview();
    runs_.Begin({rate, epochs, trainingSetName_.toStdString()});
    RunsChanged();
}

void LearningCurve::SetTrainingSetName(const QString& name) {
    // Takes effect with the next run or preview; runs already begun keep the name in their label.
    trainingSetName_ = name;
}

void LearningCurve::SetPatternsPerEpoch(int patterns) {
    // Goes to the trace's runs, which are the ones that AddRecord feeds, not to a preview.
    TraceRuns().SetPatternsPerEpoch(patterns);
}

void LearningCurve::AddRecord(const StudyDataRecord& record) {
    description_.Streaming();
    // Add must stay on the left: it has to take the record even while a preview is shown, and the
    // other order would skip it. The throttle hears of it only when the record changed something
    // and the trace's runs are the ones on screen.
    if (TraceRuns().Add(record) && !ShowsPreview()) throttle_.Changed();
}

void LearningCurve::ShowPreview(const lab::RatePreview& preview) {
    // Only the first preview puts the real runs aside. When one preview follows another, a second
    // copy would overwrite them with the runs that hold the preview.
    if (!ShowsPreview()) {
        traceRuns_ = runs_;
        runs_.SetCurrentAside();
    }
    lab::ShowPreview(runs_, preview, trainingSetName_.toStdString());
    RunsChanged();
}

void LearningCurve::EndPreview() {
    // Callers may end a preview without asking whether there is one. The test also guards the
    // dereference below.
    if (!ShowsPreview()) return;
    runs_ = std::move(*traceRuns_);
    traceRuns_.reset();
    RunsChanged();
}

void LearningCurve::SetPredictedFall(std::optional<learning::TssFall> fall) {
    description_.Settled();
    // Stored even while a preview is shown; Prediction hides it until the preview ends.
    predicted_.Set(fall);
    throttle_.Changed();
}

std::optional<double> LearningCurve::PredictedSlope() const {
    return predicted_.Slope();
}

std::optional<learning::FallLine> LearningCurve::Prediction() const {
    // The fall is the trace's run's, not the preview's.
    if (ShowsPreview()) return std::nullopt;
    return predicted_.Line(runs_);
}

std::optional<double> LearningCurve::PredictedTss(double epoch) const {
    const auto line = Prediction();
    if (!line) return std::nullopt;
    return line->At(epoch);
}

QString LearningCurve::PredictionLegendText() const {
    const auto& fall = predicted_.Fall();
    if (!fall) return {};
    // A fall toward exactly 0 has no level worth naming, so the text stays short. Any other value
    // is written with the digits of the present view.
    if (fall->settledTss == 0.0) return tr("predicted fall");
    return tr("predicted fall toward TSS %1").arg(ShownNumber(fall->settledTss, classroom_));
}

void LearningCurve::SetMarkedEpoch(std::optional<std::uint64_t> epoch) {
    // Marking the same epoch again costs neither a new description nor a repaint.
    if (epoch == markedEpoch_) return;
    markedEpoch_ = epoch;
    Describe();
    update();
}

// The full label, for the context menu, the tool tips and the hover text; the legend itself has
// only room for ShortLegendText.
QString LearningCurve::LegendText(std::size_t run) const {
    const lab::KeptRuns::RunLabel& label = LabelOf(run);
    const QString setName = QString::fromStdString(label.setName);
    if (label.preview) {
        return tr("preview at rate %1, %2 epochs, %3").arg(PreviewRate(label), QString::number(label.epochs), setName);
    }
    if (label.epochs == 1) return tr("rate %1, 1 epoch, %2").arg(NumberText(label.rate), setName);
    // All three values go in through one arg call, so a set name that contains "%2" is not filled
    // in itself.
    return tr("rate %1, %2 epochs, %3").arg(NumberText(label.rate), QString::number(label.epochs), setName);
}

QString LearningCurve::ShortLegendText(std::size_t run) const {
    if (LabelOf(run).preview) return tr("preview %1").arg(PreviewRate(LabelOf(run)));
    // For example "#3 0.05". The number is the run's serial, which stays the same when indices
    // move.
    return QStringLiteral("#%1 %2").arg(runs_.SerialOf(run)).arg(ShownNumber(LabelOf(run).rate, classroom_));
}

void LearningCurve::SetRunShown(std::size_t run, bool shown) {
    // SetShown tells whether anything changed, so setting the same state again has no effect.
    if (runs_.SetShown(run, shown)) RunsChanged();
}

void LearningCurve::SetFitAllRuns(bool fitAll) {
    // The runs put aside get the switch too; otherwise the end of a preview would bring back the
    // old setting.
    if (traceRuns_) traceRuns_->SetFitAll(fitAll);
    if (runs_.SetFitAll(fitAll)) RunsChanged();
}

void LearningCurve::ClearEarlierRuns() {
    // As with the fit switch, both sets are cleared, so that ending a preview does not bring the
    // earlier runs back.
    if (traceRuns_) traceRuns_->ClearEarlier();
    runs_.ClearEarlier();
    RunsChanged();
}

void LearningCurve::FillContextMenu(QMenu& menu) {
    if (runs_.Count() > 1) {
        for (std::size_t i = 0; i < runs_.RunsBegun(); ++i) {
            QAction* action = menu.addAction(LegendText(i));
            action->setCheckable(true);
            action->setChecked(runs_.IsShown(i));
            // By serial: a run may start, and the indices move, while the menu is open.
            connect(action, &QAction::toggled, this, [this, serial = runs_.SerialOf(i)](bool checked) {
                // The run may be gone by the time its entry is toggled; then nothing happens.
                if (const auto run = runs_.RunWithSerial(serial)) SetRunShown(*run, checked);
            });
        }
        menu.addSeparator();
    }
    // This action belongs to the widget, not to the menu, so it outlives the menu. The run entries
    // above are created by the menu and go with it.
    menu.addAction(clearEarlierRuns_);
}

void LearningCurve::RunsChanged() {
    // A change of the runs is marked as settled, in contrast to the streaming that AddRecord
    // reports.
    description_.Settled();
    clearEarlierRuns_->setEnabled(runs_.Count() > 1);
    throttle_.Changed();
}

// The legend names the runs once there are earlier ones, and the dashed line while it is drawn.
bool LearningCurve::HasLegend() const {
    // A preview has a legend even as the only run, since the legend is where its rate is named.
    return runs_.Count() > 1 || Prediction().has_value() || ShowsPreview();
}

// The runs' entries, of one width, then the "fit all runs" switch and the dashed line's entry,
// each of its own width, in rows below the two text lines.
void LearningCurve::PlaceLegend(Layout& layout, int top) const {
    // Without a legend the rectangles stay empty or null. Painting skips those, hit tests find
    // nothing in them, and ComputeLayout gives them no room.
    if (!HasLegend()) return;
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    const int left = PlotFrame::kPadding;
    // At least one pixel wide, so that entries keep a positive width in a very narrow widget.
    const int right = std::max(left + 1, width() - PlotFrame::kPadding);
    QPoint next(left, top);
    // Places entries from left to right and starts a new row when one does not fit. With 200
    // pixels of room and entries of 90, the third would end at 270 and goes to the next row. The
    // first entry of a row never wraps, so one that is too wide leaves no empty row; it is cut to
    // the room, and its text is elided when painted.
    const auto place = [&](int textWidth) {
        const int entryWidth = std::min(right - left, kSwatchWidth + 2 * PlotFrame::kTickGap + textWidth + kLegendSpacing);
        if (next.x() > left && next.x() + entryWidth > right) next = QPoint(left, next.y() + line);
        const QRect entry(next, QSize(entryWidth, line));
        next.rx() += entryWidth;
        return entry;
    };
    // The width is taken from the longest label, so that the runs' entries line up in columns
    // across the rows.
    int widest = 0;
    for (std::size_t i = 0; i < runs_.RunsBegun(); ++i) widest = std::max(widest, metrics.horizontalAdvance(ShortLegendText(i)));
    for (std::size_t i = 0; i < runs_.RunsBegun(); ++i) layout.legend.push_back(place(widest));
    // With a single run both settings would have just that run to fit, so there is no switch.
    if (runs_.RunsBegun() > 1) layout.fitAllLegend = place(metrics.horizontalAdvance(tr("fit all runs")));
    if (Prediction()) layout.predictionLegend = place(metrics.horizontalAdvance(PredictionLegendText()));
}

QRect LearningCurve::LegendEntryRect(std::size_t run) const {
    const Layout layout = ComputeLayout();
    // An index without a legend entry gives a null rectangle.
    return run < layout.legend.size() ? layout.legend[run] : QRect();
}

QRect LearningCurve::PredictionLegendRect() const {
    return ComputeLayout().predictionLegend;
}

QRect LearningCurve::FitAllLegendRect() const {
    return ComputeLayout().fitAllLegend;
}

// Works from the top down, since each step needs the one before: the legend's rows fix the top of
// the plot, the height fixes which ticks fit, and the widest tick label fixes the left edge. The
// legend depends on the widget's width, so it has to be placed anew after a resize.
LearningCurve::Layout LearningCurve::ComputeLayout() const {
    const PlotFrame frame(*this);
    Layout layout;
    layout.axis = runs_.TssAxis();
    layout.span = runs_.EpochSpan();
    // Two text lines above (title, latest value), then the legend; one below (epochs).
    const int belowNote = frame.TopBelowNote() - PlotFrame::kTickGap;
    PlaceLegend(layout, belowNote);
    int textBottom = belowNote;
    // Entries are placed in reading order, so the last run's entry is the lowest of them. The
    // other two may stand in a further row and are checked too.
    for (const QRect& entry : {layout.legend.empty() ? QRect() : layout.legend.back(), layout.fitAllLegend,
                               layout.predictionLegend}) {
        // QRect's bottom() is the last row inside, so the first free one is one further down.
        if (!entry.isNull()) textBottom = std::max(textBottom, entry.bottom() + 1);
    }
    // The top tick's label stands half a line above the plot: it must clear the note and the legend.
    const int top = textBottom + std::max(PlotFrame::kTickGap, fontMetrics().height() / 2);
    const int bottom = frame.BottomAbove(1);
    // In a widget too low for a plot the height would be negative; the ticks are then chosen for
    // 0.
    layout.ticks = frame.TickExponents(layout.axis, std::max(0, bottom - top));
    layout.plot = frame.PlotRect(top, bottom, frame.LabelWidth(layout.ticks));
    return layout;
}

QRect LearningCurve::PlotRect() const {
    return ComputeLayout().plot;
}

// Spreads the epochs over the plot's width, rounding down. With 100 columns and a span of 50,
// epoch 25 is at column 50 and the last, 49, at 98. An epoch past the span is held at the last
// one, so the result stays inside the plot. The span must be at least 1.
int LearningCurve::ColumnOf(std::uint64_t epoch, const Layout& layout) {
    const auto columns = static_cast<std::uint64_t>(layout.plot.width());
    return static_cast<int>(std::min(epoch, layout.span - 1) * columns / layout.span);
}

int LearningCurve::RowOf(double tss, const Layout& layout) {
    return PlotFrame::RowOf(tss, layout.axis, layout.plot);
}

QPoint LearningCurve::PointOf(std::uint64_t epoch, double tss) const {
    return PointIn(ComputeLayout(), epoch, tss);
}

QPoint LearningCurve::PointIn(const Layout& layout, std::uint64_t epoch, double tss) const {
    return {layout.plot.left() + ColumnOf(epoch, layout), RowOf(tss, layout)};
}

QString LearningCurve::HoverText(QPoint pos) const {
    const Layout layout = ComputeLayout();
    if (!layout.plot.contains(pos) || !runs_.AnyEpochShown()) return {};
    const auto column = static_cast<double>(pos.x() - layout.plot.left());
    // The inverse of ColumnOf, rounded to the nearest epoch: with 100 columns and a span of 50,
    // column 98 gives 49. Column 99 gives 50, one too many, which the limit for each run below
    // takes back.
    const auto epoch =
        static_cast<std::uint64_t>(std::llround(column * static_cast<double>(layout.span) / layout.plot.width()));
    QStringList lines;
    for (std::size_t i = 0; i < runs_.Count(); ++i) {
        const learning::TssHistory& history = runs_.HistoryOf(i);
        if (!runs_.IsShown(i) || history.Count() == 0) continue;
        // A run shorter than the hovered epoch answers with its last one. The text names the
        // sample's own epoch, because the history may hold a neighbour instead of the one asked
        // for.
        const auto sample = history.SampleAt(std::min(epoch, history.Count() - 1));
        QString text = tr("epoch %1: TSS %2").arg(EpochText(sample->epoch), NumberText(sample->tss));
        if (runs_.Count() > 1) text = LegendText(i) + QStringLiteral(" \u2014 ") + text;
        lines << text;
    }
    return lines.join(QLatin1Char('\n'));
}

// Looks for the tip from the most specific area to the plot, and the first match wins. Where none
// matches, QWidget shows the widget's general tool tip. The rectangle given with each text lets Qt
// close the tip when the mouse leaves it.
bool LearningCurve::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const Layout layout = ComputeLayout();
        for (std::size_t i = 0; i < layout.legend.size(); ++i) {
            if (!layout.legend[i].contains(help->pos())) continue;
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("#%1 ").arg(runs_.SerialOf(i)) + LegendText(i) + QLatin1Char('\n') +
                                   tr("Click to hide or show this run."),
                               this, layout.legend[i]);
            return true;
        }
        if (layout.fitAllLegend.contains(help->pos())) {
            QToolTip::showText(help->globalPos(),
                               tr("Fit the TSS axis to every run shown, or to the newest run and the runs near it. "
                                  "Click to switch."),
                               this, layout.fitAllLegend);
            return true;
        }
        if (layout.predictionLegend.contains(help->pos())) {
            QToolTip::showText(help->globalPos(), PredictionTip(), this, layout.predictionLegend);
            return true;
        }
        // The full width down to the end of the note, so the exact numbers also show when the
        // mouse is beside the text.
        const QRect heading(0, 0, width(), PlotFrame(*this).TopBelowNote());
        const QString exact = heading.contains(help->pos()) ? ExactNoteText() : QString();
        if (!exact.isEmpty()) {
            QToolTip::showText(help->globalPos(), exact, this, heading);
            return true;
        }
        const QString hover = HoverText(help->pos());
        if (!hover.isEmpty()) {
            QToolTip::showText(help->globalPos(), hover, this, layout.plot);
            return true;
        }
    }
    return QWidget::event(event);
}

void LearningCurve::mouseMoveEvent(QMouseEvent* event) {
    // An open tip follows the mouse along the curves.
    if (QToolTip::isVisible()) {
        const QString hover = HoverText(event->position().toPoint());
        // An empty text would close the tip at once, so off the curves it is left alone.
        if (!hover.isEmpty()) QToolTip::showText(event->globalPosition().toPoint(), hover, this, PlotRect());
    }
    QWidget::mouseMoveEvent(event);
}

void LearningCurve::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The same computation as in paintEvent, so a click meets the entry where it was drawn.
        const Layout layout = ComputeLayout();
        for (std::size_t i = 0; i < layout.legend.size(); ++i) {
            if (layout.legend[i].contains(event->position().toPoint())) {
                SetRunShown(i, !runs_.IsShown(i));
                // Returning here keeps the click from the base class, which would pass it on to
                // the parent.
                return;
            }
        }
        if (layout.fitAllLegend.contains(event->position().toPoint())) {
            SetFitAllRuns(!FitsAllRuns());
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void LearningCurve::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        const QPoint centre = rect().center();
        // The keyboard gives no position, so the menu opens at the widget's centre through the
        // same handler as a right click.
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, centre, mapToGlobal(centre));
        contextMenuEvent(&menuEvent);
        return;
    }
    // Only the bare key: with Ctrl or another modifier it goes on to the base class.
    if (event->key() == Qt::Key_F && event->modifiers() == Qt::NoModifier) {
        SetFitAllRuns(!FitsAllRuns());
        return;
    }
    QWidget::keyPressEvent(event);
}

void LearningCurve::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.setAccessibleName(tr("Learning curve runs"));
    FillContextMenu(menu);
    // exec returns when the menu closes. Events are handled meanwhile, so records can arrive and
    // runs begin while it is open.
    menu.exec(event->globalPos());
}

// The order is the stacking: the face covers everything, the axis lies under the curves, and the
// focus frame comes last. The layout is needed without any epoch too, for the placeholder's place
// and for a legend.
void LearningCurve::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const PlotFrame frame(*this);
    frame.PaintFace(painter);
    PaintHeading(painter, frame);
    const Layout layout = ComputeLayout();
    if (runs_.AnyEpochShown()) {
        frame.PaintValueAxis(painter, layout.plot, layout.axis, layout.ticks);
        PaintEpochAxis(painter, layout);
        frame.PaintPlotBorder(painter, layout.plot);
        PaintCurves(painter, layout);
    } else {
        frame.PaintPlaceholder(painter, layout.plot,
                               noRun_ ? tr("No run.") : tr("The TSS of each epoch appears here while a run trains."));
    }
    PaintLegend(painter, layout);
    PaintFitAllLegend(painter, layout);
    PaintPredictionLegend(painter, layout);
    frame.PaintFocus(painter);
}

QString LearningCurve::NoteText() const {
    // Comes before the history is looked at, so that "no run" wins over whatever numbers are
    // there.
    if (noRun_) return tr("no run");
    const learning::TssHistory& current = History();
    if (current.Count() == 0) return {};
    if (ShowsPreview()) {
        // The legend names the preview with its rate: the note stays as short as a run's.
        return tr("preview, epoch %1: %2").arg(EpochText(current.Count() - 1), ShownNumber(current.Last(), classroom_));
    }
    return tr("epoch %1: %2").arg(EpochText(current.Count() - 1), ShownNumber(current.Last(), classroom_));
}

// The note line with its exact numbers, and the dashed line's figures: the heading's tip.
QString LearningCurve::ExactNoteText() const {
    QStringList lines;
    const learning::TssHistory& current = History();
    if (!noRun_ && current.Count() > 0) {
        // NumberText where the note has ShownNumber: this is where classroom view's rounded value
        // can be read in full.
        lines << tr("epoch %1: %2").arg(EpochText(current.Count() - 1), NumberText(current.Last()));
    }
    if (Prediction()) lines << PredictionTip();
    return lines.join(QLatin1Char('\n'));
}

QString LearningCurve::PredictionTip() const {
    // Reads the fall without a test, so it may be called only while there is a prediction.
    // ExactNoteText asks first, and the legend entry that shows this tip is placed only then.
    return tr("Predicted by the rate analysis: the distance of the TSS to %1, where the run settles, "
              "shrinks by a factor of %2 per epoch (contraction %3).")
        .arg(NumberText(predicted_.Fall()->settledTss), NumberText(predicted_.Fall()->DistanceFactor()),
             NumberText(predicted_.Fall()->contraction));
}

// The title, whether the current run diverged, and its latest TSS.
void LearningCurve::PaintHeading(QPainter& painter, const PlotFrame& frame) const {
    frame.PaintTitle(painter, tr("TSS per epoch (log scale)"), DivergedAt() ? tr("diverged") : QString(),
                     QColor::fromRgb(kDivergedColour));
    frame.PaintNote(painter, NoteText());
}

// First and last epoch below the plot.
void LearningCurve::PaintEpochAxis(QPainter& painter, const Layout& layout) const {
    const QRect& plot = layout.plot;
    const QRect epochLine(plot.left(), plot.bottom() + PlotFrame::kTickGap, plot.width(), fontMetrics().height());
    const std::uint64_t lastEpoch = layout.span - 1;
    painter.setPen(Qt::black);
    painter.drawText(epochLine, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("0"));
    painter.drawText(epochLine, Qt::AlignHCenter | Qt::AlignVCenter, tr("epoch"));
    // With a single epoch the 0 on the left is also the last, and is not written twice.
    if (lastEpoch > 0) painter.drawText(epochLine, Qt::AlignRight | Qt::AlignVCenter, EpochText(lastEpoch));
}

// Earlier runs first, so that the current one is drawn over them; the diverged marks over all.
void LearningCurve::PaintCurves(QPainter& painter, const Layout& layout) const {
    for (std::size_t i = 0; i < runs_.Count(); ++i) {
        if (runs_.IsShown(i)) PaintRun(painter, layout, i);
    }
    // The last index is the current run. The prediction, the dots and the marker belong to it and
    // disappear when it is hidden. paintEvent comes here only when some epoch is shown, so there
    // is at least one run.
    if (runs_.IsShown(runs_.Count() - 1)) {
        PaintPrediction(painter, layout);
        PaintDots(painter, layout);
        PaintMarker(painter, layout);
    }
    PaintDivergedMarks(painter, layout);
}

void LearningCurve::PaintDivergedMarks(QPainter& painter, const Layout& layout) const {
    const QRect& plot = layout.plot;
    painter.setPen(QPen(QColor::fromRgb(kDivergedColour), 1, Qt::DashLine));
    for (std::size_t i = 0; i < runs_.Count(); ++i) {
        const auto diverged = runs_.DivergedAt(i);
        if (!runs_.IsShown(i) || !diverged || runs_.HistoryOf(i).Count() == 0) continue;
        // A run may diverge in an epoch that never finished and so lies past the span; ColumnOf
        // then puts the mark in the last epoch's column.
        const int x = plot.left() + ColumnOf(*diverged, layout);
        painter.drawLine(x, plot.top(), x, plot.bottom());
    }
}

// The run's curve as the core cuts it at the plot's edges, with an arrow where it goes beyond one.
void LearningCurve::PaintRun(QPainter& painter, const Layout& layout, std::size_t run) const {
    const QColor colour = QColor::fromRgb(runs_.ColourOf(run));
    painter.setPen(QPen(colour, 1));
    for (const lab::CurvePiece& piece :
         lab::ClippedCurve(runs_.HistoryOf(run), layout.plot.width(), layout.span, layout.axis)) {
        QPolygon path;
        for (const lab::CurvePiece::Point& point : piece.points) path << PointOnPlot(layout, point);
        // A polyline of one point draws nothing, so a lone epoch is drawn as a point.
        if (path.size() == 1) {
            painter.drawPoint(path.front());
        } else {
            painter.drawPolyline(path);
        }
        // Fills the arrows; it is taken off again below so that later shapes are not filled by
        // accident.
        painter.setBrush(colour);
        PaintEdgeMark(painter, layout, piece.points.front(), piece.enters);
        PaintEdgeMark(painter, layout, piece.points.back(), piece.leaves);
        painter.setBrush(Qt::NoBrush);
    }
}

QPoint LearningCurve::PointOnPlot(const Layout& layout, const lab::CurvePiece::Point& point) const {
    const QRect& plot = layout.plot;
    // Position 1 is the top row and 0 the bottom one. In a plot 201 pixels high, 0.25 lies 150
    // rows below the top. The height less one keeps position 0 on the last row instead of below
    // it.
    return {plot.left() + static_cast<int>(std::lround(point.column)),
            plot.top() + static_cast<int>(std::lround((1.0 - point.position) * (plot.height() - 1)))};
}

// A small arrow on the edge, pointing out of the plot, where the curve goes on beyond it.
void LearningCurve::PaintEdgeMark(QPainter& painter, const Layout& layout, const lab::CurvePiece::Point& point,
                                  lab::PlotEdge edge) const {
    if (edge == lab::PlotEdge::None) return;
    const QPoint tip = PointOnPlot(layout, point);
    // Rows grow downwards, so at the top edge the arrow's base lies at larger values: a tip at
    // (50, 10) has its corners at (46, 14) and (54, 14).
    const int inward = edge == lab::PlotEdge::Top ? kEdgeMarkSize : -kEdgeMarkSize;
    const QPolygon arrow{tip, tip + QPoint(-kEdgeMarkSize, inward), tip + QPoint(kEdgeMarkSize, inward)};
    painter.drawPolygon(arrow);
}

// A dot for every epoch of the current run while they are few enough to tell apart, and for
// the latest.
void LearningCurve::PaintDots(QPainter& painter, const Layout& layout) const {
    const learning::TssHistory& history = History();
    if (history.Count() == 0) return;
    const QRect& plot = layout.plot;
    painter.setPen(QPen(QColor::fromRgb(kCurveColour), 1));
    painter.setBrush(QColor::fromRgb(kCurveColour));
    // In a plot 600 pixels wide, up to 100 epochs get their dots. At six pixels or more per epoch
    // no column holds two epochs, so a column's maximum is that epoch's own TSS.
    if (layout.span * kDotSpacing <= static_cast<std::uint64_t>(plot.width())) {
        const std::vector<learning::ValueRange> columns = history.Decimate(plot.width(), layout.span);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].empty || !learning::OnAxis(columns[c].max, layout.axis)) continue;
            painter.drawEllipse(QPoint(plot.left() + static_cast<int>(c), RowOf(columns[c].max, layout)), 2, 2);
        }
    }
    // Drawn however many epochs there are, unless the value lies beyond the axis.
    if (learning::OnAxis(history.Last(), layout.axis)) {
        painter.drawEllipse(PointIn(layout, history.Count() - 1, history.Last()), 2, 2);
    }
    painter.setBrush(Qt::NoBrush);
}

// The predicted line through the run's anchor epoch (see learning::FallLine), from where it
// enters the plot to the run's latest epoch: straight on the log scale for a set that can be
// fitted exactly, levelling off at the settled TSS for one that cannot.
void LearningCurve::PaintPrediction(QPainter& painter, const Layout& layout) const {
    const QRect& plot = layout.plot;
    const auto epochs = static_cast<double>(layout.span);
    // The distance in epochs that corresponds to two pixels: with 400 pixels and 100 epochs, a
    // point every 0.5 epochs.
    const double epochStep = kPredictionStepPixels * epochs / std::max(1, plot.width());
    QPolygonF path;
    for (const lab::PredictedFall::Point& point : predicted_.Path(runs_, epochStep, layout.axis)) {
        // Each point goes in at the front, which reverses the order of Path; the dash pattern
        // starts at the polyline's first point. The column is not rounded here, since a point may
        // lie between two epochs.
        path.prepend(QPointF(plot.left() + point.epoch * plot.width() / epochs,
                             plot.top() + (1.0 - point.position) * (plot.height() - 1)));
    }
    if (path.isEmpty()) return;
    painter.save();
    // Keeps the line inside the plot. The saved state is restored below, so that the dots and the
    // marker that follow are not clipped with it.
    painter.setClipRect(plot);
    painter.setPen(QPen(QColor::fromRgb(kPredictionColour), 1, Qt::DashLine));
    painter.drawPolyline(path);
    painter.restore();
}

// A dashed swatch and what the line is; tool tip: PredictionTip.
void LearningCurve::PaintPredictionLegend(QPainter& painter, const Layout& layout) const {
    const QRect& entry = layout.predictionLegend;
    if (entry.isNull()) return;
    const int y = entry.center().y();
    painter.setPen(QPen(QColor::fromRgb(kPredictionColour), 2, Qt::DashLine));
    // drawLine includes both ends, hence the one less for a swatch of kSwatchWidth pixels.
    painter.drawLine(entry.left(), y, entry.left() + kSwatchWidth - 1, y);
    const QRect textRect = entry.adjusted(kSwatchWidth + PlotFrame::kTickGap, 0, -PlotFrame::kTickGap, 0);
    painter.setPen(Qt::black);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font()).elidedText(PredictionLegendText(), Qt::ElideRight, textRect.width()));
}

void LearningCurve::PaintMarker(QPainter& painter, const Layout& layout) const {
    const learning::TssHistory& history = History();
    // A mark past the run's latest epoch draws nothing yet and stays set. In a preview it is left
    // out, as it refers to the trace's run.
    if (!markedEpoch_ || *markedEpoch_ >= history.Count() || ShowsPreview()) return;
    const QRect& plot = layout.plot;
    const int x = plot.left() + ColumnOf(*markedEpoch_, layout);
    painter.setPen(QPen(QColor::fromRgb(kMarkerColour), 1));
    painter.drawLine(x, plot.top(), x, plot.bottom());
    // The dot only where the history still holds the epoch's own TSS.
    const auto sample = history.SampleAt(*markedEpoch_);
    if (!sample || sample->epoch != *markedEpoch_ || !learning::OnAxis(sample->tss, layout.axis)) return;
    painter.setBrush(QColor::fromRgb(kMarkerColour));
    painter.drawEllipse(PointIn(layout, *markedEpoch_, sample->tss), 3, 3);
    painter.setBrush(Qt::NoBrush);
}

// A line of the run's colour and its label; a hidden run's line is hollow and its label grey.
void LearningCurve::PaintLegend(QPainter& painter, const Layout& layout) const {
    const QFontMetrics metrics(font());
    // The entries were placed in the order of the runs, so the index serves both.
    for (std::size_t i = 0; i < layout.legend.size(); ++i) {
        const QRect& entry = layout.legend[i];
        const QColor colour = QColor::fromRgb(runs_.ColourOf(i));
        const bool shown = runs_.IsShown(i);
        // Centred on the text line: five rows, from two above the middle to two below it.
        const QRect swatch(entry.left(), entry.center().y() - kSwatchHeight / 2, kSwatchWidth, kSwatchHeight);
        painter.setPen(colour);
        painter.setBrush(shown ? QBrush(colour) : QBrush(Qt::NoBrush));
        // An outline of one pixel reaches one further than the rectangle's size on the right and
        // below, so it is drawn one smaller.
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        painter.setBrush(Qt::NoBrush);
        const QRect textRect = entry.adjusted(kSwatchWidth + PlotFrame::kTickGap, 0, -PlotFrame::kTickGap, 0);
        painter.setPen(shown ? QColor(Qt::black) : QColor::fromRgb(PlotFrame::kNoteColour));
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(ShortLegendText(i), Qt::ElideRight, textRect.width()));
    }
}

// A check box and its text.
void LearningCurve::PaintFitAllLegend(QPainter& painter, const Layout& layout) const {
    const QRect& entry = layout.fitAllLegend;
    if (entry.isNull()) return;
    // Centred in the room of a swatch: 9 of 14 pixels leave 2 on the left.
    const QRect box(entry.left() + (kSwatchWidth - kCheckSize) / 2, entry.center().y() - kCheckSize / 2, kCheckSize,
                    kCheckSize);
    painter.setPen(Qt::black);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (FitsAllRuns()) {
        // The points of the tick are fixed offsets for a box of 9 pixels and have to change with
        // kCheckSize.
        painter.drawPolyline(QPolygon{box.topLeft() + QPoint(2, 4), box.topLeft() + QPoint(3, 6),
                                      box.topLeft() + QPoint(6, 2)});
    }
    // The same indent as the runs' entries, so the texts start equally far from their swatch or
    // box.
    const QRect textRect = entry.adjusted(kSwatchWidth + PlotFrame::kTickGap, 0, -PlotFrame::kTickGap, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font()).elidedText(tr("fit all runs"), Qt::ElideRight,
                                                     textRect.width()));
}

void LearningCurve::Describe() {
    // For a preview the prediction, the marked epoch and the "no run" state are left out: they
    // belong to the trace's run, which is not on screen then.
    const QString text = ShowsPreview() ? CaptionText(lab::CurveDescription(runs_, {}, std::nullopt, false))
                                        : CaptionText(lab::CurveDescription(runs_, predicted_, markedEpoch_, noRun_));
    description_.Offer(text);
}
