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

#include "ui/common/description_throttle.h"
#include "ui/common/number_qstring.h"

namespace {

constexpr int kDotSpacing = 6;  // pixels per epoch from which every epoch gets a dot
constexpr int kLegendSpacing = 12;  // between the entries of a row
constexpr int kLegendMaxColumns = 4;
constexpr int kSwatchWidth = 14;
constexpr int kSwatchHeight = 5;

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
    setAccessibleName(QStringLiteral("Learning curve"));
    setToolTip(QStringLiteral(
        "Learning curve: the TSS (sum of the squared errors of the 11 patterns) after every "
        "finished epoch of the current run, exact rather than the grid's whole number, on a "
        "logarithmic scale over the epochs.\nThe unit has 25 weights, no bias and no "
        "activation.\nA red line marks where the run diverged: its values were no longer finite.\n"
        "The session's last runs are kept, the earlier ones in light colours: click an entry of the "
        "legend, or use the context menu (Shift+F10), to hide or show a run."));
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    clearEarlierRuns_->setObjectName(QStringLiteral("ClearEarlierRuns"));
    clearEarlierRuns_->setStatusTip(tr("Keep only the current run's learning curve"));
    clearEarlierRuns_->setEnabled(false);
    connect(clearEarlierRuns_, &QAction::triggered, this, &LearningCurve::ClearEarlierRuns);
    Describe();
}

void LearningCurve::Clear() {
    runs_.Clear();
    markedEpoch_.reset();
    RunsChanged();
}

void LearningCurve::BeginRun(double rate, std::int32_t epochs) {
    markedEpoch_.reset();
    runs_.Begin({rate, epochs, trainingSetName_});
    RunsChanged();
}

void LearningCurve::SetTrainingSetName(const QString& name) {
    trainingSetName_ = name;
}

void LearningCurve::SetPatternsPerEpoch(int patterns) {
    runs_.SetPatternsPerEpoch(patterns);
}

void LearningCurve::AddRecord(const StudyDataRecord& record) {
    description_.Streaming();
    if (runs_.Add(record)) throttle_.Changed();
}

void LearningCurve::SetPredictedContraction(std::optional<double> contraction) {
    description_.Settled();
    contraction_ = contraction;
    throttle_.Changed();
}

std::optional<double> LearningCurve::PredictedSlope() const {
    if (!contraction_ || !(*contraction_ > 0.0 && *contraction_ < 1.0)) return std::nullopt;
    return 2.0 * std::log10(*contraction_);
}

void LearningCurve::SetMarkedEpoch(std::optional<std::uint64_t> epoch) {
    if (epoch == markedEpoch_) return;
    markedEpoch_ = epoch;
    update();
}

QString LearningCurve::LegendText(std::size_t run) const {
    const KeptRuns::RunLabel& label = LabelOf(run);
    if (label.epochs == 1) return tr("rate %1, 1 epoch, %2").arg(NumberText(label.rate), label.setName);
    return tr("rate %1, %2 epochs, %3").arg(NumberText(label.rate), QString::number(label.epochs), label.setName);
}

void LearningCurve::SetRunShown(std::size_t run, bool shown) {
    if (runs_.SetShown(run, shown)) RunsChanged();
}

void LearningCurve::ClearEarlierRuns() {
    runs_.ClearEarlier();
    RunsChanged();
}

void LearningCurve::FillContextMenu(QMenu& menu) {
    if (runs_.Count() > 1) {
        for (std::size_t i = 0; i < runs_.Count(); ++i) {
            QAction* action = menu.addAction(LegendText(i));
            action->setCheckable(true);
            action->setChecked(runs_.IsShown(i));
            // By serial: a run may start, and the indices move, while the menu is open.
            connect(action, &QAction::toggled, this, [this, serial = runs_.SerialOf(i)](bool checked) {
                if (const auto run = runs_.RunWithSerial(serial)) SetRunShown(*run, checked);
            });
        }
        menu.addSeparator();
    }
    menu.addAction(clearEarlierRuns_);
}

void LearningCurve::RunsChanged() {
    description_.Settled();
    clearEarlierRuns_->setEnabled(runs_.Count() > 1);
    throttle_.Changed();
}

// Entries of equal width in rows, as many to a row as fit whole, below the two text lines.
std::vector<QRect> LearningCurve::LegendEntries(int top) const {
    if (runs_.Count() < 2) return {};
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    int widest = 0;
    for (std::size_t i = 0; i < runs_.Count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(LegendText(i)));
    const int entryNeeds = kSwatchWidth + 2 * PlotFrame::kTickGap + widest + kLegendSpacing;
    const int available = std::max(1, width() - 2 * PlotFrame::kPadding);
    const int columns = std::clamp(available / entryNeeds, 1, kLegendMaxColumns);
    const int entryWidth = available / columns;
    std::vector<QRect> entries;
    for (std::size_t i = 0; i < runs_.Count(); ++i) {
        const int row = static_cast<int>(i) / columns;
        const int column = static_cast<int>(i) % columns;
        entries.emplace_back(PlotFrame::kPadding + column * entryWidth, top + row * line, entryWidth, line);
    }
    return entries;
}

QRect LearningCurve::LegendEntryRect(std::size_t run) const {
    const Layout layout = ComputeLayout();
    return run < layout.legend.size() ? layout.legend[run] : QRect();
}

LearningCurve::Layout LearningCurve::ComputeLayout() const {
    const PlotFrame frame(*this);
    Layout layout;
    layout.axis = runs_.TssAxis();
    layout.span = runs_.EpochSpan();
    // Two text lines above (title, latest value), then the legend; one below (epochs).
    int top = frame.TopBelowNote();
    layout.legend = LegendEntries(top);
    if (!layout.legend.empty()) top = layout.legend.back().bottom() + 1 + PlotFrame::kTickGap;
    const int bottom = frame.BottomAbove(1);
    layout.ticks = frame.TickExponents(layout.axis, std::max(0, bottom - top));
    layout.plot = frame.PlotRect(top, bottom, frame.LabelWidth(layout.ticks));
    return layout;
}

QRect LearningCurve::PlotRect() const {
    return ComputeLayout().plot;
}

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
    const auto epoch =
        static_cast<std::uint64_t>(std::llround(column * static_cast<double>(layout.span) / layout.plot.width()));
    QStringList lines;
    for (std::size_t i = 0; i < runs_.Count(); ++i) {
        const learning::TssHistory& history = runs_.HistoryOf(i);
        if (!runs_.IsShown(i) || history.Count() == 0) continue;
        const auto sample = history.SampleAt(std::min(epoch, history.Count() - 1));
        QString text = tr("epoch %1: TSS %2").arg(EpochText(sample->epoch), NumberText(sample->tss));
        if (runs_.Count() > 1) text = LegendText(i) + QStringLiteral(" \u2014 ") + text;
        lines << text;
    }
    return lines.join(QLatin1Char('\n'));
}

bool LearningCurve::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const Layout layout = ComputeLayout();
        for (std::size_t i = 0; i < layout.legend.size(); ++i) {
            if (!layout.legend[i].contains(help->pos())) continue;
            QToolTip::showText(help->globalPos(), LegendText(i) + QLatin1Char('\n') + tr("Click to hide or show this run."),
                               this, layout.legend[i]);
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
        if (!hover.isEmpty()) QToolTip::showText(event->globalPosition().toPoint(), hover, this, PlotRect());
    }
    QWidget::mouseMoveEvent(event);
}

void LearningCurve::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const Layout layout = ComputeLayout();
        for (std::size_t i = 0; i < layout.legend.size(); ++i) {
            if (layout.legend[i].contains(event->position().toPoint())) {
                SetRunShown(i, !runs_.IsShown(i));
                return;
            }
        }
    }
    QWidget::mousePressEvent(event);
}

void LearningCurve::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        const QPoint centre = rect().center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, centre, mapToGlobal(centre));
        contextMenuEvent(&menuEvent);
        return;
    }
    QWidget::keyPressEvent(event);
}

void LearningCurve::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.setAccessibleName(tr("Learning curve runs"));
    FillContextMenu(menu);
    menu.exec(event->globalPos());
}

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
                               QStringLiteral("The TSS of each epoch appears here while a run trains."));
    }
    PaintLegend(painter, layout);
    frame.PaintFocus(painter);
}

// The title, whether the current run diverged, and its latest TSS.
void LearningCurve::PaintHeading(QPainter& painter, const PlotFrame& frame) const {
    frame.PaintTitle(painter, QStringLiteral("TSS per epoch (log scale)"));
    if (DivergedAt()) {
        frame.PaintTitle(painter, QStringLiteral("diverged"), Qt::AlignRight, QColor::fromRgb(kDivergedColour));
    }
    const learning::TssHistory& current = History();
    if (current.Count() > 0) {
        frame.PaintNote(painter,
                        QStringLiteral("epoch %1: %2").arg(EpochText(current.Count() - 1), NumberText(current.Last())));
    }
}

// First and last epoch below the plot.
void LearningCurve::PaintEpochAxis(QPainter& painter, const Layout& layout) const {
    const QRect& plot = layout.plot;
    const QRect epochLine(plot.left(), plot.bottom() + PlotFrame::kTickGap, plot.width(), fontMetrics().height());
    const std::uint64_t lastEpoch = layout.span - 1;
    painter.setPen(Qt::black);
    painter.drawText(epochLine, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("0"));
    painter.drawText(epochLine, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("epoch"));
    if (lastEpoch > 0) painter.drawText(epochLine, Qt::AlignRight | Qt::AlignVCenter, EpochText(lastEpoch));
}

// Earlier runs first, so that the current one is drawn over them; the diverged marks over all.
void LearningCurve::PaintCurves(QPainter& painter, const Layout& layout) const {
    for (std::size_t i = 0; i < runs_.Count(); ++i) {
        if (runs_.IsShown(i)) PaintRun(painter, layout, i);
    }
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
        const int x = plot.left() + ColumnOf(*diverged, layout);
        painter.drawLine(x, plot.top(), x, plot.bottom());
    }
}

// One vertical stroke per pixel column from its smallest to its largest TSS, entered at the end
// nearer to where the previous column left off.
void LearningCurve::PaintRun(QPainter& painter, const Layout& layout, std::size_t run) const {
    const std::vector<learning::ValueRange> columns = runs_.HistoryOf(run).Decimate(layout.plot.width(), layout.span);
    QPolygon path;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].empty) continue;
        const int x = layout.plot.left() + static_cast<int>(c);
        const int high = RowOf(columns[c].max, layout);
        const int low = RowOf(columns[c].min, layout);
        const bool highFirst = path.isEmpty() || std::abs(path.back().y() - high) <= std::abs(path.back().y() - low);
        path << QPoint(x, highFirst ? high : low);
        if (high != low) path << QPoint(x, highFirst ? low : high);
    }
    painter.setPen(QPen(QColor::fromRgb(runs_.ColourOf(run)), 1));
    painter.drawPolyline(path);
}

// A dot for every epoch of the current run while they are few enough to tell apart, and for
// the latest.
void LearningCurve::PaintDots(QPainter& painter, const Layout& layout) const {
    const learning::TssHistory& history = History();
    if (history.Count() == 0) return;
    const QRect& plot = layout.plot;
    painter.setPen(QPen(QColor::fromRgb(kCurveColour), 1));
    painter.setBrush(QColor::fromRgb(kCurveColour));
    if (layout.span * kDotSpacing <= static_cast<std::uint64_t>(plot.width())) {
        const std::vector<learning::ValueRange> columns = history.Decimate(plot.width(), layout.span);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].empty) continue;
            painter.drawEllipse(QPoint(plot.left() + static_cast<int>(c), RowOf(columns[c].max, layout)), 2, 2);
        }
    }
    if (std::isfinite(history.Last())) painter.drawEllipse(PointIn(layout, history.Count() - 1, history.Last()), 2, 2);
    painter.setBrush(Qt::NoBrush);
}

// The predicted line ends at the latest TSS, so that the end of the curve, where the slowest
// direction dominates, can be laid against it; it goes back until it leaves the plot.
void LearningCurve::PaintPrediction(QPainter& painter, const Layout& layout) const {
    const learning::TssHistory& history = History();
    const auto slope = PredictedSlope();
    const double last = history.Last();
    if (!slope || !(last > 0.0) || !std::isfinite(last) || history.Count() < 2) return;
    const QRect& plot = layout.plot;
    const auto lastEpoch = static_cast<double>(history.Count() - 1);
    const double lastDecades = std::log10(last);
    // Back from the latest epoch the line rises by -slope decades per epoch, up to the axis top.
    const double firstEpoch = std::max(0.0, lastEpoch - (layout.axis.hi - lastDecades) / -*slope);
    const auto epochs = static_cast<double>(layout.span);
    const auto pointAt = [&](double epoch) {
        const double decades = lastDecades + *slope * (epoch - lastEpoch);
        const double position = (decades - layout.axis.lo) / (layout.axis.hi - layout.axis.lo);
        return QPointF(plot.left() + epoch * plot.width() / epochs, plot.top() + (1.0 - position) * (plot.height() - 1));
    };
    painter.setPen(QPen(QColor::fromRgb(kPredictionColour), 1, Qt::DashLine));
    painter.drawLine(pointAt(firstEpoch), pointAt(lastEpoch));
}

void LearningCurve::PaintMarker(QPainter& painter, const Layout& layout) const {
    const learning::TssHistory& history = History();
    if (!markedEpoch_ || *markedEpoch_ >= history.Count()) return;
    const QRect& plot = layout.plot;
    const int x = plot.left() + ColumnOf(*markedEpoch_, layout);
    painter.setPen(QPen(QColor::fromRgb(kMarkerColour), 1));
    painter.drawLine(x, plot.top(), x, plot.bottom());
    // The dot only where the history still holds the epoch's own TSS.
    const auto sample = history.SampleAt(*markedEpoch_);
    if (!sample || sample->epoch != *markedEpoch_ || !std::isfinite(sample->tss)) return;
    painter.setBrush(QColor::fromRgb(kMarkerColour));
    painter.drawEllipse(PointIn(layout, *markedEpoch_, sample->tss), 3, 3);
    painter.setBrush(Qt::NoBrush);
}

// A line of the run's colour and its label; a hidden run's line is hollow and its label grey.
void LearningCurve::PaintLegend(QPainter& painter, const Layout& layout) const {
    const QFontMetrics metrics(font());
    for (std::size_t i = 0; i < layout.legend.size(); ++i) {
        const QRect& entry = layout.legend[i];
        const QColor colour = QColor::fromRgb(runs_.ColourOf(i));
        const bool shown = runs_.IsShown(i);
        const QRect swatch(entry.left(), entry.center().y() - kSwatchHeight / 2, kSwatchWidth, kSwatchHeight);
        painter.setPen(colour);
        painter.setBrush(shown ? QBrush(colour) : QBrush(Qt::NoBrush));
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        painter.setBrush(Qt::NoBrush);
        const QRect textRect = entry.adjusted(kSwatchWidth + PlotFrame::kTickGap, 0, -PlotFrame::kTickGap, 0);
        painter.setPen(shown ? QColor(Qt::black) : QColor::fromRgb(PlotFrame::kNoteColour));
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(LegendText(i), Qt::ElideRight, textRect.width()));
    }
}

void LearningCurve::Describe() {
    const learning::TssHistory& history = History();
    QString text;
    if (history.Count() == 0) {
        text = QStringLiteral("No epoch finished yet.");
    } else {
        text = QStringLiteral("%1 epochs, last TSS %2").arg(EpochText(history.Count()), NumberText(history.Last()));
        if (!history.Positive().empty) text += QStringLiteral(", lowest %1").arg(NumberText(history.Positive().min));
        if (const auto diverged = DivergedAt()) text += QStringLiteral(", diverged at epoch %1").arg(EpochText(*diverged));
        if (const auto slope = PredictedSlope()) {
            text += QStringLiteral(", predicted fall %1 decades per epoch").arg(NumberText(-*slope));
        }
        text += QLatin1Char('.');
    }
    if (runs_.Count() > 1) {
        text += QLatin1Char(' ') + tr("%1 of %2 runs shown.").arg(runs_.ShownCount()).arg(runs_.Count());
    }
    description_.Offer(text);
}
