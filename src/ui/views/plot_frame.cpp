/*
 * Turns a view's size, font and palette into pixel geometry and paints what surrounds a curve from
 * it. The plot's rectangle comes first, from the lines above and below it and the widest value
 * label; its height then decides which decades are labelled. Values become rows through one static
 * function, so grid lines and a curve drawn with it line up. The title is fitted to the room left
 * by the word on its right, and the painter gets the view's font back afterwards.
 */
#include "ui/views/plot_frame.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "core/lab/fitted_type.h"
#include "ui/common/focus_frame.h"
#include "ui/views/classroom_type.h"

namespace {

constexpr int kRightMargin = 2;
constexpr int kTickRoom = 4;  // between two value labels, beyond a line's height

QString DecadeText(int exponent) {
    return QString::fromStdString(learning::DecadeLabel(exponent));
}

}  // namespace

// line_ is read from metrics_, so metrics_ must stay declared before line_ in the class. Both are
// taken once: after a change of font a new frame is needed.
PlotFrame::PlotFrame(const QWidget& view) : view_(view), metrics_(view.font()), line_(metrics_.height()) {}

int PlotFrame::BottomAbove(int linesBelow) const {
    // For a view 220 high with lines of 15 and two lines below: 220 - 4 - 30 - 3 = 183.
    return view_.height() - kPadding - linesBelow * line_ - kTickGap;
}

QRect PlotFrame::PlotRect(int top, int bottom, int labelWidth, int rightOverhang) const {
    const int left = kPadding + labelWidth + kTickGap;
    const int right = view_.width() - kPadding - rightOverhang - kRightMargin;
    // A view too small for its labels gives an empty plot rather than a negative size.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

std::vector<int> PlotFrame::TickExponents(const learning::LogAxis& axis, int plotHeight) const {
    // A plot 150 high with lines of 15 asks for 150 / (15 + 4) = 7 ticks; a very low one still
    // asks for 2.
    return learning::LogTickExponents(axis, std::max(2, plotHeight / (line_ + kTickRoom)));
}

int PlotFrame::LabelWidth(std::span<const int> exponents) const {
    int width = 0;
    for (const int exponent : exponents) width = std::max(width, metrics_.horizontalAdvance(DecadeText(exponent)));
    return width;
}

int PlotFrame::RowOf(double value, const learning::LogAxis& axis, const QRect& plot) {
    const double position = learning::LogPosition(value, axis);
    // The factor is height - 1 because the bottom row is top + height - 1. In a plot 101 high,
    // position 0.25 lies round(0.75 * 100) = 75 rows below the top.
    return plot.top() + static_cast<int>(std::lround((1.0 - position) * (plot.height() - 1)));
}

QRect PlotFrame::TitleLine() const {
    return {kPadding, kPadding, view_.width() - 2 * kPadding, line_};
}

void PlotFrame::PaintFace(QPainter& painter) const {
    painter.fillRect(view_.rect(), Qt::white);
    painter.setPen(view_.palette().color(QPalette::Mid));
    // A one-pixel pen draws a rectangle's right and bottom edges one pixel beyond its size, hence
    // the -1 to keep them in view.
    painter.drawRect(view_.rect().adjusted(0, 0, -1, -1));
}

void PlotFrame::PaintTitle(QPainter& painter, const QString& title, const QString& right, QColor rightColour) const {
    QFont bold = view_.font();
    bold.setBold(true);
    QRect line = TitleLine();
    if (!right.isEmpty()) {
        painter.setFont(bold);
        painter.setPen(rightColour);
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, right);
        // Narrowed before the title is fitted, so that the title stops two paddings short of the
        // word.
        line.setRight(line.right() - QFontMetrics(bold).horizontalAdvance(right) - 2 * kPadding);
    }
    const QFont fitted = TitleFont(title, line.width());
    painter.setFont(fitted);
    painter.setPen(Qt::black);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(fitted).elidedText(title, Qt::ElideRight, line.width()));
    painter.setFont(view_.font());
}

QFont PlotFrame::TitleFont(const QString& title, int room) const {
    QFont bold = view_.font();
    bold.setBold(true);
    const QFont inherited = view_.parentWidget() ? view_.parentWidget()->font() : view_.font();
    const double floor = std::min(TypeSize(inherited), TypeSize(bold));
    // Measuring resizes `bold` itself at each size tried, so the outer call is needed to leave it
    // at the size chosen rather than the last one measured.
    SetTypeSize(bold, lab::FittedType(TypeSize(bold), floor, room, [&bold, &title](double size) {
                    SetTypeSize(bold, size);
                    return QFontMetricsF(bold).horizontalAdvance(title);
                }));
    return bold;
}

void PlotFrame::PaintNote(QPainter& painter, const QString& text) const {
    painter.setPen(QColor::fromRgb(kNoteColour));
    painter.drawText(TitleLine().translated(0, line_), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void PlotFrame::PaintPlaceholder(QPainter& painter, const QRect& plot, const QString& text) const {
    painter.setPen(QColor::fromRgb(kNoteColour));
    painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, text);
}

void PlotFrame::PaintValueAxis(QPainter& painter, const QRect& plot, const learning::LogAxis& axis,
                               std::span<const int> ticks) const {
    for (const int exponent : ticks) {
        const int y = RowOf(std::pow(10.0, exponent), axis, plot);
        painter.setPen(QColor::fromRgb(kGridColour));
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(Qt::black);
        // The label's box is one line high and centred on the grid line's row.
        painter.drawText(QRect(kPadding, y - line_ / 2, plot.left() - kTickGap - kPadding, line_),
                         Qt::AlignRight | Qt::AlignVCenter, DecadeText(exponent));
    }
}

void PlotFrame::PaintPlotBorder(QPainter& painter, const QRect& plot) const {
    painter.setPen(view_.palette().color(QPalette::Mid));
    painter.drawRect(plot.adjusted(0, 0, -1, -1));
}

void PlotFrame::PaintFocus(QPainter& painter) const {
    PaintFocusFrame(painter, view_, view_.rect().adjusted(2, 2, -2, -2));
}
