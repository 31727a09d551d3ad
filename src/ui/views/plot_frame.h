#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QRect>
#include <QString>

#include <span>
#include <vector>

#include "core/lab/kept_runs.h"
#include "core/learning/log_axis.h"

class QPainter;
class QWidget;

// What the learning curve and the rate sweep draw alike around their curves: a white face in a
// border, a bold title line and a note line at the top, a logarithmic value axis left of the
// plot with its decades as grid lines and labels, the plot's border and the focus frame.
// Made for one layout or paint of its view: it reads the view's size, font and palette.
class PlotFrame {
public:
    static constexpr int kPadding = 4;  // between the border and the text
    static constexpr int kTickGap = 3;  // between the plot and its labels

    // The colours of both plots.
    static constexpr QRgb kCurveColour = lab::KeptRuns::kCurrentColour;
    static constexpr QRgb kDivergedColour = 0xffc81e1e;    // where runs diverge
    static constexpr QRgb kConvergingColour = 0xff2e8b3a;  // how fast they converge
    static constexpr QRgb kGridColour = 0xffe4e4e4;
    static constexpr QRgb kNoteColour = 0xff6e6e6e;

    explicit PlotFrame(const QWidget& view);

    int LineHeight() const noexcept { return line_; }
    // The first pixel row below the title and the note line.
    int TopBelowNote() const noexcept { return kPadding + 2 * line_ + kTickGap; }
    // The pixel row above `linesBelow` text lines at the foot.
    int BottomAbove(int linesBelow) const;
    // The plot from top to bottom, right of value labels `labelWidth` wide; `rightOverhang`
    // leaves room on the right for a label centred on the plot's right edge.
    QRect PlotRect(int top, int bottom, int labelWidth, int rightOverhang = 0) const;
    // The decades labelled on a value axis of that height: as many as have room for a line each.
    std::vector<int> TickExponents(const learning::LogAxis& axis, int plotHeight) const;
    int LabelWidth(std::span<const int> exponents) const;
    // The pixel row of a value: the plot's top row at 10^hi, its bottom row at 10^lo.
    static int RowOf(double value, const learning::LogAxis& axis, const QRect& plot);

    // The white face in its border.
    void PaintFace(QPainter& painter) const;
    // The bold title on the left of the title line and a word in colour on its right ("" for
    // none). The title takes a smaller type, down to the one the view inherits, where classroom
    // view's would reach the word or the edge, and is cut with "…" only below that.
    void PaintTitle(QPainter& painter, const QString& title, const QString& right = {},
                    QColor rightColour = Qt::black) const;
    // The title's type for a room so wide.
    QFont TitleFont(const QString& title, int room) const;
    void PaintNote(QPainter& painter, const QString& text) const;
    // A note in the middle of the plot, while there is nothing to plot.
    void PaintPlaceholder(QPainter& painter, const QRect& plot, const QString& text) const;
    void PaintValueAxis(QPainter& painter, const QRect& plot, const learning::LogAxis& axis,
                        std::span<const int> ticks) const;
    // Drawn after the grid lines, over their ends.
    void PaintPlotBorder(QPainter& painter, const QRect& plot) const;
    void PaintFocus(QPainter& painter) const;

private:
    QRect TitleLine() const;

    const QWidget& view_;
    QFontMetrics metrics_;
    int line_;
};
