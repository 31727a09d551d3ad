/*
 * Collects the records of a run into one TSS per epoch and paints these as a curve on a
 * logarithmic scale. AddRecord feeds the accumulator, a finished epoch goes into the history, and
 * the throttle is told of the change; painting later reads the history afresh. A single Layout,
 * computed from the widget's size, font and history, maps epochs to columns and TSS values to
 * rows, so that curve, grid lines, marker and prediction agree. Describe puts the same state into
 * words and serves as the throttle's callback.
 */
#include "ui/learning_curve.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/number_text.h"
#include "ui/description_throttle.h"
#include "engine/digit_set.h"

namespace {

constexpr int kPadding = 4;
constexpr int kTickGap = 3;
// Compared with the plot's width: at 300 pixels, up to 50 epochs get dots.
constexpr int kDotSpacing = 6;  // pixels per epoch from which every epoch gets a dot
constexpr QRgb kGridColour = 0xffe4e4e4;
constexpr QRgb kNoteColour = 0xff6e6e6e;

QString NumberText(double value) {
    return QString::fromStdString(platform::FormatNumber(value));
}

QString EpochText(std::uint64_t epoch) {
    return QString::number(epoch);
}

}  // namespace

LearningCurve::LearningCurve(QWidget* parent)
    // The window trains on the built-in set: an epoch is one record per digit.
    : QWidget(parent), accumulator_(kDigitCount), throttle_(this, [this] { Describe(); }) {
    setObjectName(QStringLiteral("LearningCurve"));
    setAccessibleName(QStringLiteral("Learning curve"));
    setToolTip(QStringLiteral(
        "Learning curve: the TSS (sum of the squared errors of the 11 patterns) after every "
        "finished epoch of the current run, exact rather than the grid's whole number, on a "
        "logarithmic scale over the epochs.\nThe unit has 25 weights, no bias and no "
        "activation.\nA red line marks where the run diverged: its values were no longer finite."));
    setFocusPolicy(Qt::TabFocus);
    // Qt then no longer clears the background, so paintEvent has to fill the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Gives the widget a description before the first record arrives.
    Describe();
}

// Drops what belongs to the old run, including a marked epoch. The contraction stays until
// SetPredictedContraction replaces it.
void LearningCurve::Clear() {
    accumulator_.Reset();
    history_.Clear();
    badRecordEpoch_.reset();
    markedEpoch_.reset();
    throttle_.Changed();
}

void LearningCurve::SetMarkedEpoch(std::optional<std::uint64_t> epoch) {
    if (epoch == markedEpoch_) return;
    markedEpoch_ = epoch;
    // Repaints directly instead of through the throttle: the mark changes on selection, not with
    // the stream of records, and Describe does not mention it.
    update();
}

void LearningCurve::SetPatternsPerEpoch(int patterns) {
    accumulator_.SetPatternsPerEpoch(patterns);
}

void LearningCurve::AddRecord(const StudyDataRecord& record) {
    DescriptionThrottle::Of(*this).Streaming();
    // Must run before the epoch is appended below. Otherwise a bad value in an epoch's last record
    // would be booked to the following epoch. Once an epoch is noted, later records are not
    // scanned again.
    if (!badRecordEpoch_) {
        // Fields 0 and 1 are the epoch and the pattern; the output, the error and the weights
        // follow.
        for (std::size_t i = 2; i < record.size(); ++i) {
            if (!std::isfinite(record[i])) {
                // Epochs count from 0, so the number finished is the index of the one under way:
                // after epochs 0, 1 and 2 the count is 3, and the bad record belongs to epoch 3.
                badRecordEpoch_ = history_.Count();
                throttle_.Changed();
                break;
            }
        }
    }
    // Add takes the pattern and its error, and returns true when that record completes an epoch.
    if (accumulator_.Add(record[1], record[3])) {
        history_.Append(accumulator_.Tss());
        throttle_.Changed();
    }
}

void LearningCurve::SetPredictedContraction(std::optional<double> contraction) {
    DescriptionThrottle::Of(*this).Settled();
    contraction_ = contraction;
    throttle_.Changed();
}

std::optional<double> LearningCurve::PredictedSlope() const {
    // Written as a negated range test so that NaN, which fails both comparisons, gives no
    // prediction either. Zero is left out because it has no logarithm.
    if (!contraction_ || !(*contraction_ > 0.0 && *contraction_ < 1.0)) return std::nullopt;
    // The TSS sums squares, hence the factor 2: errors that shrink to 0.1 per epoch shrink the TSS
    // to 0.01, a slope of -2. Within the accepted range the result is negative.
    return 2.0 * std::log10(*contraction_);
}

// The earlier of two signs. A record can go bad before its epoch has a TSS, while finite errors
// can still overflow once squared and summed.
std::optional<std::uint64_t> LearningCurve::DivergedAt() const {
    const auto tss = history_.FirstNonFinite();
    if (tss && badRecordEpoch_) return std::min(*tss, *badRecordEpoch_);
    return tss ? tss : badRecordEpoch_;
}

// The steps depend on each other: the height decides how many ticks fit, the ticks decide the
// widest label, and that label decides where the plot starts on the left.
LearningCurve::Layout LearningCurve::ComputeLayout() const {
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    Layout layout;
    layout.axis = learning::LogAxisFor(history_.Positive());
    // Two text lines above (title, latest value), one below (epochs).
    const int top = kPadding + 2 * line + kTickGap;
    const int bottom = height() - kPadding - line - kTickGap;
    const int plotHeight = std::max(0, bottom - top);
    // Allows a text line plus 4 pixels per tick, but asks for no fewer than 2. With a line of 16
    // and a plot height of 100 that is 100 / 20 = 5.
    layout.ticks = learning::LogTickExponents(layout.axis, std::max(2, plotHeight / (line + 4)));
    int labelWidth = 0;
    for (const int exponent : layout.ticks) {
        const QString label = QString::fromStdString(learning::DecadeLabel(exponent));
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(label));
    }
    const int left = kPadding + labelWidth + kTickGap;
    layout.plot = QRect(left, top, std::max(0, width() - kPadding - 2 - left), plotHeight);
    return layout;
}

QRect LearningCurve::PlotRect() const {
    return ComputeLayout().plot;
}

// Spreads the finished epochs evenly over the columns. With 1000 epochs on 200 columns, epoch 500
// falls on column 100 and epoch 999 on 199, so the result stays below the width. An epoch not yet
// finished is held to the last finished one, and a count of at least 1 keeps an empty history from
// dividing by zero.
int LearningCurve::ColumnOf(std::uint64_t epoch, int columns) const {
    const std::uint64_t count = std::max<std::uint64_t>(history_.Count(), 1);
    const std::uint64_t column = std::min(epoch, count - 1) * static_cast<std::uint64_t>(columns) / count;
    return static_cast<int>(column);
}

// Position 1 is the top row and 0 the bottom one. In a plot 101 pixels high, position 0.25 lies
// 0.75 * 100 = 75 rows below the top.
int LearningCurve::RowOf(double tss, const Layout& layout) const {
    const double position = learning::LogPosition(tss, layout.axis);
    return layout.plot.top() + static_cast<int>(std::lround((1.0 - position) * (layout.plot.height() - 1)));
}

QPoint LearningCurve::PointOf(std::uint64_t epoch, double tss) const {
    // Computes a layout for this one call; the painting code uses PointIn with the layout it
    // already has.
    return PointIn(ComputeLayout(), epoch, tss);
}

QPoint LearningCurve::PointIn(const Layout& layout, std::uint64_t epoch, double tss) const {
    return {layout.plot.left() + ColumnOf(epoch, layout.plot.width()), RowOf(tss, layout)};
}

void LearningCurve::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const QFontMetrics metrics(font());
    const int line = metrics.height();
    const QRect titleLine(kPadding, kPadding, width() - 2 * kPadding, line);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    painter.drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TSS per epoch (log scale)"));
    painter.setFont(font());

    const Layout layout = ComputeLayout();
    const QRect& plot = layout.plot;
    const QRect valueLine = titleLine.translated(0, line);
    const auto diverged = DivergedAt();
    // The word can appear before an epoch has finished, as one bad record is enough. The dashed
    // line further down waits for a finished epoch.
    if (diverged) {
        painter.setPen(QColor::fromRgb(kDivergedColour));
        painter.setFont(bold);
        painter.drawText(titleLine, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("diverged"));
        painter.setFont(font());
    }
    if (history_.Count() == 0) {
        painter.setPen(QColor::fromRgb(kNoteColour));
        painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("The TSS of each epoch appears here while a run trains."));
    } else {
        const std::uint64_t lastEpoch = history_.Count() - 1;
        painter.setPen(QColor::fromRgb(kNoteColour));
        painter.drawText(valueLine, Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("epoch %1: %2").arg(EpochText(lastEpoch), NumberText(history_.Last())));

        // Decades, labelled on the left.
        for (const int exponent : layout.ticks) {
            const int y = RowOf(std::pow(10.0, exponent), layout);
            painter.setPen(QColor::fromRgb(kGridColour));
            painter.drawLine(plot.left(), y, plot.right(), y);
            painter.setPen(Qt::black);
            const QRect label(kPadding, y - line / 2, plot.left() - kTickGap - kPadding, line);
            painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter,
                             QString::fromStdString(learning::DecadeLabel(exponent)));
        }
        // First and last epoch below the plot.
        const QRect epochLine(plot.left(), plot.bottom() + kTickGap, plot.width(), line);
        painter.drawText(epochLine, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("0"));
        painter.drawText(epochLine, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("epoch"));
        if (lastEpoch > 0) painter.drawText(epochLine, Qt::AlignRight | Qt::AlignVCenter, EpochText(lastEpoch));

        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(plot.adjusted(0, 0, -1, -1));

        // One vertical stroke per pixel column from its smallest to its largest TSS, entered
        // at the end nearer to where the previous column left off.
        const std::vector<learning::ValueRange> columns = history_.Decimate(plot.width());
        QPolygon path;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // A column without values adds no point, so the polyline runs straight across it.
            if (columns[c].empty) continue;
            const int x = plot.left() + static_cast<int>(c);
            const int high = RowOf(columns[c].max, layout);
            const int low = RowOf(columns[c].min, layout);
            // With the path at y 80 and a column from 40 to 70, the low end is 10 pixels away and
            // the high end 40, so the stroke enters at 70 and leaves at 40. This avoids needless
            // zigzags between columns.
            const bool highFirst =
                path.isEmpty() || std::abs(path.back().y() - high) <= std::abs(path.back().y() - low);
            path << QPoint(x, highFirst ? high : low);
            if (high != low) path << QPoint(x, highFirst ? low : high);
        }
        painter.setPen(QPen(QColor::fromRgb(kCurveColour), 1));
        painter.drawPolyline(path);
        PaintPrediction(painter, layout);
        // A dot for every epoch while they are few enough to tell apart, and for the latest.
        painter.setBrush(QColor::fromRgb(kCurveColour));
        // At this density epochs lie at least kDotSpacing pixels apart, so a filled column holds
        // one epoch and its max is that epoch's TSS.
        if (history_.Count() * kDotSpacing <= static_cast<std::uint64_t>(plot.width())) {
            for (std::size_t c = 0; c < columns.size(); ++c) {
                if (columns[c].empty) continue;
                painter.drawEllipse(QPoint(plot.left() + static_cast<int>(c), RowOf(columns[c].max, layout)), 2, 2);
            }
        }
        if (std::isfinite(history_.Last())) painter.drawEllipse(PointIn(layout, lastEpoch, history_.Last()), 2, 2);
        painter.setBrush(Qt::NoBrush);
        PaintMarker(painter, layout);
    }
    // Drawn after the curve so that it stays visible on top. The epoch may be the one still under
    // way, which ColumnOf places on the last finished one.
    if (diverged && history_.Count() > 0) {
        const int x = plot.left() + ColumnOf(*diverged, plot.width());
        painter.setPen(QPen(QColor::fromRgb(kDivergedColour), 1, Qt::DashLine));
        painter.drawLine(x, plot.top(), x, plot.bottom());
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

// The predicted line ends at the latest TSS, so that the end of the curve, where the slowest
// direction dominates, can be laid against it; it goes back until it leaves the plot.
void LearningCurve::PaintPrediction(QPainter& painter, const Layout& layout) const {
    const auto slope = PredictedSlope();
    const double last = history_.Last();
    // The line is anchored at the logarithm of the last TSS, which therefore has to be positive
    // and finite. A single epoch gives no curve to compare with.
    if (!slope || !(last > 0.0) || !std::isfinite(last) || history_.Count() < 2) return;
    const QRect& plot = layout.plot;
    const auto lastEpoch = static_cast<double>(history_.Count() - 1);
    const double lastDecades = std::log10(last);
    // Back from the latest epoch the line rises by -slope decades per epoch, up to the axis top.
    const double firstEpoch = std::max(0.0, lastEpoch - (layout.axis.hi - lastDecades) / -*slope);
    const double epochs = static_cast<double>(history_.Count());
    // Uses the same horizontal scale as ColumnOf but keeps the fractions, so the slanted line is
    // not bent to whole pixels. It works in decades throughout, where the prediction is linear.
    const auto pointAt = [&](double epoch) {
        const double decades = lastDecades + *slope * (epoch - lastEpoch);
        const double position = (decades - layout.axis.lo) / (layout.axis.hi - layout.axis.lo);
        return QPointF(plot.left() + epoch * plot.width() / epochs, plot.top() + (1.0 - position) * (plot.height() - 1));
    };
    painter.setPen(QPen(QColor::fromRgb(kPredictionColour), 1, Qt::DashLine));
    painter.drawLine(pointAt(firstEpoch), pointAt(lastEpoch));
}

void LearningCurve::PaintMarker(QPainter& painter, const Layout& layout) const {
    // The selected row may belong to an epoch that has not finished yet; it gets no mark until a
    // later repaint finds it in the history.
    if (!markedEpoch_ || *markedEpoch_ >= history_.Count()) return;
    const QRect& plot = layout.plot;
    const int x = plot.left() + ColumnOf(*markedEpoch_, plot.width());
    painter.setPen(QPen(QColor::fromRgb(kMarkerColour), 1));
    painter.drawLine(x, plot.top(), x, plot.bottom());
    // The dot only where the history still holds the epoch's own TSS.
    const auto sample = history_.SampleAt(*markedEpoch_);
    if (!sample || sample->epoch != *markedEpoch_ || !std::isfinite(sample->tss)) return;
    painter.setBrush(QColor::fromRgb(kMarkerColour));
    painter.drawEllipse(PointIn(layout, *markedEpoch_, sample->tss), 3, 3);
    painter.setBrush(Qt::NoBrush);
}

// Builds the text from the parts that apply: the lowest TSS needs a positive value, the divergence
// a bad epoch, and the prediction a usable contraction.
void LearningCurve::Describe() {
    if (history_.Count() == 0) {
        DescriptionThrottle::Of(*this).Offer(QStringLiteral("No epoch finished yet."));
        return;
    }
    QString text =
        QStringLiteral("%1 epochs, last TSS %2").arg(EpochText(history_.Count()), NumberText(history_.Last()));
    if (!history_.Positive().empty) text += QStringLiteral(", lowest %1").arg(NumberText(history_.Positive().min));
    if (const auto diverged = DivergedAt()) text += QStringLiteral(", diverged at epoch %1").arg(EpochText(*diverged));
    if (const auto slope = PredictedSlope()) {
        // The slope is negative, so its sign is turned to state a fall: -0.2 reads as 0.2 decades
        // per epoch.
        text += QStringLiteral(", predicted fall %1 decades per epoch").arg(NumberText(-*slope));
    }
    DescriptionThrottle::Of(*this).Offer(text + QLatin1Char('.'));
}
