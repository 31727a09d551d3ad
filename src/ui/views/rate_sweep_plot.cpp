/*
 * Draws the TSS that each swept rate leaves after a number of epochs, on two logarithmic axes, and
 * lets the mouse or the keys pick a point. SetSweep stores points and marks and derives the TSS
 * axis; SetNote empties the points, and painting then shows the note instead. The geometry starts
 * from PlotRect, worked out afresh from size, font and axis, so that drawing and pointing agree.
 * Mouse and keys both go through Pick, which renews the accessible description and repaints.
 */
#include "ui/views/rate_sweep_plot.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "core/learning/log_axis.h"
#include "core/learning/tss_history.h"
#include "ui/common/number_qstring.h"
#include "ui/views/classroom_type.h"

namespace {

// The rate axis: its decades, from the sweep's lowest rate to its highest.
constexpr int kRateDecadeLow = -3;
constexpr int kRateDecadeHigh = 0;
constexpr int kRateLabelWidth = 80;
constexpr int kDivergedTick = 6;  // pixels down from the top edge
// Also the row at which the word for diverging runs is placed: the marks take rows 0 to 2, so row
// 3 is free.
constexpr int kMarkRows = 3;      // label rows of the marks, above the diverged label
// The marks' labels begin below the red ticks, clear of them.
constexpr int kLabelsTop = kDivergedTick + 2;

QString DecadeText(int exponent) {
    return QString::fromStdString(learning::DecadeLabel(exponent));
}

// Every whole decade of the axis, labelled or not: the labels' room does not change with the
// height.
std::vector<int> Decades(const learning::LogAxis& axis) {
    std::vector<int> exponents;
    // Starts at the first whole decade inside the axis: from -1.3 to 0.7 the exponents are -1 and
    // 0.
    for (auto exponent = static_cast<int>(std::ceil(axis.lo)); exponent <= axis.hi; ++exponent) {
        exponents.push_back(exponent);
    }
    return exponents;
}

}  // namespace

RateSweepPlot::RateSweepPlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RateSweepPlot"));
    setAccessibleName(tr("Rate sweep"));
    setToolTip(tr(
        "Rate sweep: the TSS after the run's number of epochs (at most 1000) for 241 rates from "
        "0.001 to 1, both axes logarithmic. Each point is the TSS a real run at that rate would "
        "show. The TSS axis ends a little above the TSS before any learning (all weights 0). "
        "Black: the rate in the box; green: the fastest rate; red: the critical rate, above which "
        "runs diverge, marked red along the top. Point at the curve, or use the arrow keys, for "
        "exact numbers."));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is held, and pointing at the curve
    // would pick nothing.
    setMouseTracking(true);
    // Qt no longer clears the background, so each paint has to cover the whole widget; PaintFace
    // does so first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Describe();
}

QSize RateSweepPlot::sizeHint() const {
    return {360, 220};
}

void RateSweepPlot::SetSweep(std::vector<analysis::SweepPoint> points, std::uint32_t epochs, Marks marks) {
    points_ = std::move(points);
    epochs_ = epochs;
    // Must be stored before the loop below, because Diverges compares each rate with the critical
    // one.
    marks_ = marks;
    note_.clear();
    learning::ValueRange positive;
    for (const analysis::SweepPoint& point : points_) {
        // Zero has no logarithm, and the values of diverging runs would stretch the axis until the
        // curve lay flat at its foot.
        if (point.tss > 0.0 && !Diverges(point)) positive.Include(point.tss);
    }
    const bool hasStart = marks_.startTss > 0.0 && std::isfinite(marks_.startTss);
    // With a usable start value the axis's top is fixed by it, not by the largest TSS among the
    // points; without one the points alone set the range.
    tssAxis_ = hasStart ? learning::LogAxisUpTo(positive, std::log10(marks_.startTss * kHeadroom))
                        : learning::LogAxisFor(positive);
    // The pick is kept by index, not by rate, so it survives a new sweep only while that index
    // exists.
    if (picked_ && *picked_ >= points_.size()) picked_.reset();
    Describe();
    update();
}

void RateSweepPlot::SetNote(const QString& note) {
    // With no points left the old pick would index nothing, so both are cleared together.
    points_.clear();
    picked_.reset();
    note_ = note;
    Describe();
    update();
}

bool RateSweepPlot::Diverges(const analysis::SweepPoint& point) const {
    // A finite TSS past the critical rate counts as diverging too, since a short run may not have
    // overflowed yet. A rate equal to the critical one does not count.
    return !std::isfinite(point.tss) || point.rate > marks_.critical;
}

QString RateSweepPlot::PickedText(bool exact) const {
    if (!picked_) return {};
    const analysis::SweepPoint& point = points_[*picked_];
    // Rounding is for the line painted in classroom view; the tip and the accessible description
    // ask for exact numbers.
    const bool rounded = classroom_ && !exact;
    const QString text = tr("rate %1: TSS %2").arg(ShownNumber(point.rate, rounded), ShownNumber(point.tss, rounded));
    return Diverges(point) ? tr("%1 (diverges)").arg(text) : text;
}

void RateSweepPlot::SetClassroom(bool on) {
    if (on == classroom_) return;
    classroom_ = on;
    SetClassroomType(*this, on);
    Describe();
    update();
}

void RateSweepPlot::Pick(std::optional<std::size_t> index) {
    // An index past the end means no pick, which keeps every later use of points_[*picked_] in
    // range.
    if (index && *index >= points_.size()) index.reset();
    // The mouse reports many moves over the same point; stopping here spares a new description and
    // a repaint for each.
    if (index == picked_) return;
    picked_ = index;
    Describe();
    update();
}

// Title and picked point above, the marks' labels in the plot's top rows, rates and their name
// below; the last rate's label is centred on the right edge.
QRect RateSweepPlot::PlotRect() const {
    const PlotFrame frame(*this);
    // The highest rate is 10^0, so half the width of "1" is what its centred label needs beyond
    // the plot's right edge.
    const int overhang = fontMetrics().horizontalAdvance(QStringLiteral("1")) / 2;
    // The room for labels is measured over all decades because the ticks themselves depend on the
    // height of the plot being worked out.
    return frame.PlotRect(frame.TopBelowNote(), frame.BottomAbove(2), frame.LabelWidth(Decades(tssAxis_)), overhang);
}

int RateSweepPlot::ColumnOf(double rate) const {
    const QRect plot = PlotRect();
    // Needs a rate above 0. For 0.1 the position is (-1 + 3) / 3 = 0.667, which in a plot 301 wide
    // is 200 columns from the left.
    const double position = (std::log10(rate) - kRateDecadeLow) / (kRateDecadeHigh - kRateDecadeLow);
    return plot.left() + static_cast<int>(std::lround(position * (plot.width() - 1)));
}

int RateSweepPlot::RowOf(double tss) const {
    return RowOf(tss, PlotRect());
}

int RateSweepPlot::RowOf(double tss, const QRect& plot) const {
    return PlotFrame::RowOf(tss, tssAxis_, plot);
}

std::optional<std::size_t> RateSweepPlot::PointNear(const QPoint& position) const {
    // Widened by the padding on both sides, so that the points on the plot's very edges are easy
    // to hit.
    const QRect reach = PlotRect().adjusted(-PlotFrame::kPadding, 0, PlotFrame::kPadding, 0);
    if (points_.empty() || !reach.contains(position)) return std::nullopt;
    const auto distance = [&](std::size_t index) { return std::abs(ColumnOf(points_[index].rate) - position.x()); };
    std::size_t best = 0;
    for (std::size_t k = 1; k < points_.size(); ++k) {
        // Only the horizontal distance counts, so the mouse need not be on the curve. The strict
        // comparison gives a tie to the lower index: points at columns 100 and 104 with the mouse
        // at 102 pick the first.
        if (distance(k) < distance(best)) best = k;
    }
    return best;
}

void RateSweepPlot::mouseMoveEvent(QMouseEvent* event) {
    Pick(PointNear(event->position().toPoint()));
    // Follows Pick, so the tip belongs to the point under the mouse now.
    if (picked_) QToolTip::showText(event->globalPosition().toPoint(), PickedText(true), this);
    QWidget::mouseMoveEvent(event);
}

void RateSweepPlot::leaveEvent(QEvent* event) {
    // Also clears a point that was picked with the keys.
    Pick(std::nullopt);
    QWidget::leaveEvent(event);
}

void RateSweepPlot::keyPressEvent(QKeyEvent* event) {
    // Has to come before the next line: size() - 1 of an empty vector would wrap round to a huge
    // index.
    if (points_.empty()) return QWidget::keyPressEvent(event);
    const std::size_t last = points_.size() - 1;
    const std::size_t current = picked_.value_or(0);
    switch (event->key()) {
    case Qt::Key_Left:
        // With nothing picked, Left begins at the last point and Right at the first. Both stop at
        // the ends rather than wrap round.
        Pick(picked_ ? (current > 0 ? current - 1 : 0) : last);
        break;
    case Qt::Key_Right:
        Pick(picked_ ? std::min(current + 1, last) : 0);
        break;
    case Qt::Key_Home:
        Pick(0);
        break;
    case Qt::Key_End:
        Pick(last);
        break;
    default:
        // Other keys go to the base class, which leaves them for the parent widget.
        return QWidget::keyPressEvent(event);
    }
}

void RateSweepPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const PlotFrame frame(*this);
    frame.PaintFace(painter);
    frame.PaintTitle(painter, tr("TSS after %1 epochs by rate (log-log)").arg(epochs_));
    const QRect plot = PlotRect();
    if (points_.empty()) {
        frame.PaintPlaceholder(painter, plot, note_);
    } else {
        // From here on the order is the stacking: grid lines, the border over their ends, the
        // curve, the diverging ticks, the marks and last the picked point, which nothing but the
        // focus frame may cover.
        frame.PaintNote(painter, picked_ ? PickedText() : tr("Point at the curve for exact numbers."));
        frame.PaintValueAxis(painter, plot, tssAxis_, frame.TickExponents(tssAxis_, plot.height()));
        PaintRateAxis(painter, plot);
        frame.PaintPlotBorder(painter, plot);
        PaintCurve(painter, plot);
        PaintDiverged(painter, plot);
        // Each mark has its own label row, so the names stay apart even where two rates nearly
        // meet. The rate in the box comes last and lies over the other two lines.
        PaintMark(painter, plot, marks_.critical, kCriticalColour, tr("critical"), 0);
        PaintMark(painter, plot, marks_.fastest, kFastestColour, tr("fastest"), 1);
        PaintMark(painter, plot, marks_.rate, kRateColour, tr("rate"), 2);
        PaintPicked(painter, plot);
    }
    frame.PaintFocus(painter);
}

// A grid line and a label for each decade of the rate, the axis's name below them.
void RateSweepPlot::PaintRateAxis(QPainter& painter, const QRect& plot) const {
    const int line = fontMetrics().height();
    const int labelTop = plot.bottom() + PlotFrame::kTickGap;
    for (int exponent = kRateDecadeLow; exponent <= kRateDecadeHigh; ++exponent) {
        const int x = ColumnOf(std::pow(10.0, exponent));
        painter.setPen(QColor::fromRgb(PlotFrame::kGridColour));
        painter.drawLine(x, plot.top(), x, plot.bottom());
        painter.setPen(Qt::black);
        painter.drawText(QRect(x - kRateLabelWidth / 2, labelTop, kRateLabelWidth, line),
                         Qt::AlignHCenter | Qt::AlignVCenter, DecadeText(exponent));
    }
    // Still in the black pen that the loop's last label set.
    painter.drawText(QRect(plot.left(), labelTop + line, plot.width(), line), Qt::AlignHCenter, tr("learning rate"));
}

// The runs that converge; a TSS above the axis's top is drawn on it.
void RateSweepPlot::PaintCurve(QPainter& painter, const QRect& plot) const {
    QPolygon path;
    // Draws the points gathered so far as one line and starts anew. A diverging run thus leaves a
    // gap, where a single polyline would join its neighbours straight across it.
    const auto flush = [&] {
        painter.setPen(QPen(QColor::fromRgb(kCurveColour), 1));
        painter.drawPolyline(path);
        path.clear();
    };
    for (const analysis::SweepPoint& point : points_) {
        if (Diverges(point)) {
            flush();
            continue;
        }
        path << QPoint(ColumnOf(point.rate), RowOf(point.tss, plot));
    }
    // Draws the last stretch, which no diverging point has ended.
    flush();
}

// A red tick down from the top edge for each rate whose run diverges, and the word under the
// ticks, below the marks' labels.
void RateSweepPlot::PaintDiverged(QPainter& painter, const QRect& plot) const {
    std::optional<int> first;
    int last = 0;
    painter.setPen(QColor::fromRgb(kCriticalColour));
    for (const analysis::SweepPoint& point : points_) {
        if (!Diverges(point)) continue;
        const int x = ColumnOf(point.rate);
        painter.drawLine(x, plot.top(), x, plot.top() + kDivergedTick);
        // The first and last columns are kept so that the word can be centred between them; with
        // no diverging run `first` stays empty and the word is left out.
        if (!first) first = x;
        last = x;
    }
    if (!first) return;
    const QFontMetrics metrics(font());
    const QString label = tr("diverges");
    const int textWidth = metrics.horizontalAdvance(label);
    const int centre = std::clamp((*first + last) / 2, plot.left() + textWidth / 2, plot.right() - textWidth / 2);
    painter.drawText(QRect(centre - textWidth / 2, plot.top() + kLabelsTop + kMarkRows * metrics.height(), textWidth,
                           metrics.height()),
                     Qt::AlignCenter, label);
}

// The picked point on the curve, or on the top edge for a run that diverges.
void RateSweepPlot::PaintPicked(QPainter& painter, const QRect& plot) const {
    if (!picked_) return;
    const analysis::SweepPoint& point = points_[*picked_];
    // A diverging TSS may be infinite or not a number and has no row, so it is not handed to
    // RowOf.
    const int y = Diverges(point) ? plot.top() : RowOf(point.tss, plot);
    painter.setPen(Qt::black);
    painter.setBrush(QColor::fromRgb(Diverges(point) ? kCriticalColour : kCurveColour));
    painter.drawEllipse(QPoint(ColumnOf(point.rate), y), 3, 3);
    // The brush is put back so that shapes drawn later with this painter are not filled.
    painter.setBrush(Qt::NoBrush);
}

void RateSweepPlot::PaintMark(QPainter& painter, const QRect& plot, double rate, QRgb colour, const QString& label,
                              int row) const {
    // Written as a negated range so that a rate that is not a number is turned away too: both
    // comparisons are then false. Rates beyond the sweep have no column in the plot.
    if (!(rate >= analysis::kSweepLowestRate && rate <= analysis::kSweepHighestRate)) return;
    const int x = ColumnOf(rate);
    painter.setPen(QPen(QColor::fromRgb(colour), 1, Qt::DashLine));
    painter.drawLine(x, plot.top(), x, plot.bottom());
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(label);
    // Labels go right of their line unless that leaves the plot.
    const int left = x + 3 + textWidth <= plot.right() ? x + 3 : x - 3 - textWidth;
    painter.setPen(QColor::fromRgb(colour));
    painter.drawText(QRect(left, plot.top() + kLabelsTop + row * metrics.height(), textWidth, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, label);
}

void RateSweepPlot::Describe() {
    if (points_.empty()) {
        setAccessibleDescription(note_);
        return;
    }
    // Puts every converging run before every diverging one and compares TSS only between
    // converging runs, so a TSS that is not a number cannot upset the order.
    const auto lowest = std::min_element(points_.begin(), points_.end(), [this](const auto& a, const auto& b) {
        // Runs that diverge never count as the lowest.
        return !Diverges(a) && (Diverges(b) || a.tss < b.tss);
    });
    const auto diverged = std::count_if(points_.begin(), points_.end(), [this](const auto& p) { return Diverges(p); });
    QString text = tr("TSS after %1 epochs for %2 rates from %3 to %4")
                       .arg(epochs_)
                       .arg(points_.size())
                       .arg(NumberText(points_.front().rate), NumberText(points_.back().rate));
    // If even the lowest run diverges, all of them do, and there is no lowest TSS to tell.
    if (!Diverges(*lowest)) {
        text += tr("; lowest TSS %1 at rate %2").arg(NumberText(lowest->tss), NumberText(lowest->rate));
    }
    text += tr("; %1 of the runs diverged").arg(diverged);
    // Exact even in classroom view, and the reason why Pick has to renew the description.
    if (picked_) text += tr("; picked %1").arg(PickedText(true));
    setAccessibleDescription(text + QLatin1Char('.'));
}
