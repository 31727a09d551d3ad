#include "ui/views/rate_sweep_plot.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "core/learning/log_axis.h"
#include "core/learning/tss_history.h"
#include "ui/common/number_qstring.h"

namespace {

constexpr int kPadding = 4;
constexpr int kTickGap = 3;
constexpr QRgb kGridColour = 0xffe4e4e4;
constexpr QRgb kNoteColour = 0xff6e6e6e;
// The rate axis: its decades, from the sweep's lowest rate to its highest.
constexpr int kRateDecadeLow = -3;
constexpr int kRateDecadeHigh = 0;

QString DecadeText(int exponent) {
    return QString::fromStdString(learning::DecadeLabel(exponent));
}

}  // namespace

RateSweepPlot::RateSweepPlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RateSweepPlot"));
    setAccessibleName(QStringLiteral("Rate sweep"));
    setToolTip(QStringLiteral(
        "Rate sweep: the TSS after the run's number of epochs (at most 1000) for 241 rates from "
        "0.001 to 1, both axes logarithmic. Each point is the TSS a real run at that rate would "
        "show. Black: the rate in the box; green: the fastest rate; red: the critical rate, "
        "above which runs diverge. Point at the curve, or use the arrow keys, for exact numbers."));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Describe();
}

QSize RateSweepPlot::sizeHint() const {
    return {360, 220};
}

void RateSweepPlot::SetSweep(std::vector<analysis::SweepPoint> points, std::uint32_t epochs, Marks marks) {
    points_ = std::move(points);
    epochs_ = epochs;
    marks_ = marks;
    note_.clear();
    learning::ValueRange positive;
    for (const analysis::SweepPoint& point : points_) {
        if (point.tss > 0.0 && std::isfinite(point.tss)) positive.Include(point.tss);
    }
    const learning::LogAxis axis = learning::LogAxisFor(positive);
    axisLow_ = axis.lo;
    axisHigh_ = axis.hi;
    if (picked_ && *picked_ >= points_.size()) picked_.reset();
    Describe();
    update();
}

void RateSweepPlot::SetNote(const QString& note) {
    points_.clear();
    picked_.reset();
    note_ = note;
    Describe();
    update();
}

QString RateSweepPlot::PickedText() const {
    if (!picked_) return {};
    const analysis::SweepPoint& point = points_[*picked_];
    return QStringLiteral("rate %1: TSS %2").arg(NumberText(point.rate), NumberText(point.tss));
}

void RateSweepPlot::Pick(std::optional<std::size_t> index) {
    if (index && *index >= points_.size()) index.reset();
    if (index == picked_) return;
    picked_ = index;
    Describe();
    update();
}

QRect RateSweepPlot::PlotRect() const {
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    int labelWidth = 0;
    for (int exponent = axisLow_; exponent <= axisHigh_; ++exponent) {
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(DecadeText(exponent)));
    }
    // Title and picked point above, the marks' labels in the plot's top rows, rates below.
    const int top = kPadding + 2 * line + kTickGap;
    const int bottom = height() - kPadding - 2 * line - kTickGap;
    const int left = kPadding + labelWidth + kTickGap;
    const int right = width() - kPadding - metrics.horizontalAdvance(QStringLiteral("1")) / 2 - 2;
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

int RateSweepPlot::ColumnOf(double rate) const {
    const QRect plot = PlotRect();
    const double position = (std::log10(rate) - kRateDecadeLow) / (kRateDecadeHigh - kRateDecadeLow);
    return plot.left() + static_cast<int>(std::lround(position * (plot.width() - 1)));
}

double RateSweepPlot::RowPosition(double tss) const {
    return learning::LogPosition(tss, learning::LogAxis{axisLow_, axisHigh_});
}

int RateSweepPlot::RowOf(double tss, const QRect& plot) const {
    return plot.top() + static_cast<int>(std::lround((1.0 - RowPosition(tss)) * (plot.height() - 1)));
}

std::optional<std::size_t> RateSweepPlot::PointNear(const QPoint& position) const {
    if (points_.empty() || !PlotRect().adjusted(-kPadding, 0, kPadding, 0).contains(position)) return std::nullopt;
    const auto distance = [&](std::size_t index) { return std::abs(ColumnOf(points_[index].rate) - position.x()); };
    std::size_t best = 0;
    for (std::size_t k = 1; k < points_.size(); ++k) {
        if (distance(k) < distance(best)) best = k;
    }
    return best;
}

void RateSweepPlot::mouseMoveEvent(QMouseEvent* event) {
    Pick(PointNear(event->position().toPoint()));
    if (picked_) QToolTip::showText(event->globalPosition().toPoint(), PickedText(), this);
    QWidget::mouseMoveEvent(event);
}

void RateSweepPlot::leaveEvent(QEvent* event) {
    Pick(std::nullopt);
    QWidget::leaveEvent(event);
}

void RateSweepPlot::keyPressEvent(QKeyEvent* event) {
    if (points_.empty()) return QWidget::keyPressEvent(event);
    const std::size_t last = points_.size() - 1;
    const std::size_t current = picked_.value_or(0);
    switch (event->key()) {
    case Qt::Key_Left:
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
        return QWidget::keyPressEvent(event);
    }
}

void RateSweepPlot::paintEvent(QPaintEvent*) {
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
    painter.drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("TSS after %1 epochs by rate (log-log)").arg(epochs_));
    painter.setFont(font());

    const QRect plot = PlotRect();
    if (points_.empty()) {
        painter.setPen(QColor::fromRgb(kNoteColour));
        painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, note_);
    } else {
        painter.setPen(QColor::fromRgb(kNoteColour));
        painter.drawText(titleLine.translated(0, line), Qt::AlignLeft | Qt::AlignVCenter,
                         picked_ ? PickedText() : QStringLiteral("Point at the curve for exact numbers."));
        PaintAxes(painter, plot);
        PaintCurve(painter, plot);
        PaintMark(painter, plot, marks_.critical, kCriticalColour, QStringLiteral("critical"), 0);
        PaintMark(painter, plot, marks_.fastest, kFastestColour, QStringLiteral("fastest"), 1);
        PaintMark(painter, plot, marks_.rate, kRateColour, QStringLiteral("rate"), 2);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void RateSweepPlot::PaintAxes(QPainter& painter, const QRect& plot) const {
    const int line = QFontMetrics(font()).height();
    const std::vector<int> ticks = learning::LogTickExponents(learning::LogAxis{axisLow_, axisHigh_},
                                                              std::max(2, plot.height() / (line + 4)));
    for (const int exponent : ticks) {
        const int y = RowOf(std::pow(10.0, exponent), plot);
        painter.setPen(QColor::fromRgb(kGridColour));
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(Qt::black);
        painter.drawText(QRect(kPadding, y - line / 2, plot.left() - kTickGap - kPadding, line),
                         Qt::AlignRight | Qt::AlignVCenter, DecadeText(exponent));
    }
    for (int exponent = kRateDecadeLow; exponent <= kRateDecadeHigh; ++exponent) {
        const int x = ColumnOf(std::pow(10.0, exponent));
        painter.setPen(QColor::fromRgb(kGridColour));
        painter.drawLine(x, plot.top(), x, plot.bottom());
        painter.setPen(Qt::black);
        painter.drawText(QRect(x - 40, plot.bottom() + kTickGap, 80, line), Qt::AlignHCenter | Qt::AlignVCenter,
                         DecadeText(exponent));
    }
    painter.drawText(QRect(plot.left(), plot.bottom() + kTickGap + line, plot.width(), line), Qt::AlignHCenter,
                     QStringLiteral("learning rate"));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(plot.adjusted(0, 0, -1, -1));
}

// Runs that diverged have no TSS to plot: a red tick on the top edge marks them.
void RateSweepPlot::PaintCurve(QPainter& painter, const QRect& plot) const {
    QPolygon path;
    const auto flush = [&] {
        painter.setPen(QPen(QColor::fromRgb(kCurveColour), 1));
        painter.drawPolyline(path);
        path.clear();
    };
    for (const analysis::SweepPoint& point : points_) {
        const int x = ColumnOf(point.rate);
        if (!std::isfinite(point.tss)) {
            flush();
            painter.setPen(QColor::fromRgb(kCriticalColour));
            painter.drawLine(x, plot.top(), x, plot.top() + 4);
            continue;
        }
        path << QPoint(x, RowOf(point.tss, plot));
    }
    flush();
    if (picked_) {
        const analysis::SweepPoint& point = points_[*picked_];
        const int x = ColumnOf(point.rate);
        const int y = std::isfinite(point.tss) ? RowOf(point.tss, plot) : plot.top();
        painter.setPen(Qt::black);
        painter.setBrush(QColor::fromRgb(kCurveColour));
        painter.drawEllipse(QPoint(x, y), 3, 3);
        painter.setBrush(Qt::NoBrush);
    }
}

void RateSweepPlot::PaintMark(QPainter& painter, const QRect& plot, double rate, QRgb colour, const QString& label,
                              int row) const {
    if (!(rate >= analysis::kSweepLowestRate && rate <= analysis::kSweepHighestRate)) return;
    const int x = ColumnOf(rate);
    painter.setPen(QPen(QColor::fromRgb(colour), 1, Qt::DashLine));
    painter.drawLine(x, plot.top(), x, plot.bottom());
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(label);
    // Labels go right of their line unless that leaves the plot.
    const int left = x + 3 + textWidth <= plot.right() ? x + 3 : x - 3 - textWidth;
    painter.setPen(QColor::fromRgb(colour));
    painter.drawText(QRect(left, plot.top() + 2 + row * metrics.height(), textWidth, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, label);
}

void RateSweepPlot::Describe() {
    if (points_.empty()) {
        setAccessibleDescription(note_);
        return;
    }
    const auto lowest = std::min_element(points_.begin(), points_.end(), [](const auto& a, const auto& b) {
        // Non-finite TSS values (diverged runs) never count as the lowest.
        return std::isfinite(a.tss) && (!std::isfinite(b.tss) || a.tss < b.tss);
    });
    std::size_t diverged = 0;
    for (const analysis::SweepPoint& point : points_) diverged += std::isfinite(point.tss) ? 0 : 1;
    QString text = QStringLiteral("TSS after %1 epochs for %2 rates from %3 to %4")
                       .arg(epochs_)
                       .arg(points_.size())
                       .arg(NumberText(points_.front().rate), NumberText(points_.back().rate));
    if (std::isfinite(lowest->tss)) {
        text += QStringLiteral("; lowest TSS %1 at rate %2").arg(NumberText(lowest->tss), NumberText(lowest->rate));
    }
    text += QStringLiteral("; %1 of the runs diverged").arg(diverged);
    if (picked_) text += QStringLiteral("; picked %1").arg(PickedText());
    setAccessibleDescription(text + QLatin1Char('.'));
}
