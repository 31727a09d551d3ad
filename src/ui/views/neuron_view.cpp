/*
 * Draws one step of a unit as a diagram: input cells with their weights, lines from the lit ones
 * to a circle with the sum, an arrow to the output, and text lines below. ShowStep, ShowNothing
 * and SetClassroom change the state and ask for a repaint. Texts and geometry are not stored but
 * worked out from the kept step, the classroom switch, the font and the widget's size whenever
 * they are needed. Painting and the tooltip use the same layout function, so a tip belongs to what
 * is drawn under the mouse.
 */
#include "ui/views/neuron_view.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>
#include <vector>

#include "core/lab/cell_text.h"
#include "core/lab/weight_map_layout.h"
#include "ui/common/caption_text.h"
#include "ui/views/classroom_type.h"

namespace {

namespace diagram = lab::neuron_diagram;

// Pixels added to the font's height to get the line height handed to the layout.
constexpr int kLineSpacing = 4;

QRect ToRect(const lab::Rect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

QColor ToColor(std::uint32_t rgb) {
    // Sets the alpha byte to opaque: 0x102030 becomes 0xff102030.
    return QColor::fromRgb(0xff000000U | rgb);
}

QString Text(const lab::Caption& caption) {
    return CaptionText({caption});
}

// The lines under the cells.
std::vector<QString> BodyLines(const diagram::Texts& texts) {
    // The order is kept, because callers use an entry's index as its row in diagram::Line; they
    // read kLines entries without checking the size.
    std::vector<QString> lines;
    for (const lab::Caption& caption : texts.lines) lines.push_back(Text(caption));
    return lines;
}

}  // namespace

NeuronView::NeuronView(QWidget* parent) : QWidget(parent) {
    setAccessibleName(tr("The unit"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // Gives the view its accessible description before any step arrives.
    ShowNothing();
}

// The explanation is not painted: it becomes the accessible description, while the diagram is
// built from the step alone.
void NeuronView::ShowStep(const step_explanation::PatternStep& step, const QString& explanation) {
    step_ = step;
    Update(explanation);
}

void NeuronView::ShowNothing() {
    step_.reset();
    Update(Text(diagram::NothingToDraw()));
}

void NeuronView::Update(const QString& explanation) {
    setAccessibleDescription(explanation);
    update();
}

void NeuronView::SetClassroom(bool on) {
    classroom_ = on;
    SetClassroomType(*this, on);
    update();
}

// The texts in the digits now shown, but never elided as the painted ones may be; the weights in
// the cells and the sum are not among them. Without a step it is the one line that is painted
// then.
QStringList NeuronView::Lines() const {
    if (!step_) return {Text(diagram::NothingToDraw())};
    const diagram::Texts texts = diagram::DiagramTexts(*step_, Digits());
    QStringList lines{Text(texts.heading), Text(texts.output)};
    for (const QString& line : BodyLines(texts)) lines << line;
    return lines;
}

QSize NeuronView::sizeHint() const {
    return {420, 300};
}

QSize NeuronView::minimumSizeHint() const {
    return {240, 200};
}

diagram::Digits NeuronView::Digits() const {
    return classroom_ ? diagram::Digits::Classroom : diagram::Digits::Exact;
}

// Computed afresh on each call, so a resize or a new font needs no invalidation.
diagram::Layout NeuronView::Layout() const {
    const int line = QFontMetrics(font()).height() + kLineSpacing;
    return diagram::DiagramLayout(width(), height(), line);
}

bool NeuronView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const QString exact = ExactLineAt(static_cast<QHelpEvent*>(event)->pos());
        if (exact.isEmpty()) {
            // Removes a tip left from a cell or line the mouse was over before.
            QToolTip::hideText();
        } else {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), exact, this);
        }
        // The tooltip event counts as handled even when there is no text, so the base class does
        // not act on it.
        return true;
    }
    return QWidget::event(event);
}

// The cells and lines may be rounded or cut: the tip gives the exact text.
QString NeuronView::ExactLineAt(QPoint position) const {
    if (!step_) return {};
    const diagram::Layout layout = Layout();
    for (int k = 0; k < kPixelCount; ++k) {
        if (ToRect(diagram::InputRect(layout, k)).contains(position)) {
            return QString::fromStdString(diagram::ExactWeight(*step_, k));
        }
    }
    // Exact digits whatever the classroom switch says; the heading and the sum have no tip.
    const diagram::Texts exact = diagram::DiagramTexts(*step_, diagram::Digits::Exact);
    if (ToRect(layout.output).contains(position)) return Text(exact.output);
    const std::vector<QString> lines = BodyLines(exact);
    for (int i = 0; i < diagram::kLines; ++i) {
        if (ToRect(diagram::Line(layout, i)).contains(position)) return lines[static_cast<std::size_t>(i)];
    }
    return {};
}

void NeuronView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::Text));
    const diagram::Layout layout = Layout();
    if (!step_) {
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, Text(diagram::NothingToDraw()));
        return;
    }
    const diagram::Texts texts = diagram::DiagramTexts(*step_, Digits());
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    // Elided with the bold font's metrics, since the widget's normal font would measure the
    // heading wrongly.
    painter.drawText(ToRect(layout.heading), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(bold).elidedText(Text(texts.heading), Qt::ElideRight, layout.heading.width));
    painter.setFont(font());
    // Without room for cells the diagram is left out and only the texts are drawn. The sum goes
    // first: its lines start at the cells' centres, and the cells painted afterwards cover those
    // ends and keep the weights readable.
    if (layout.cell > 0) {
        PaintSum(painter, layout, texts);
        PaintInputs(painter, layout, texts);
    }
    PaintLines(painter, layout, texts);
}

// Each input's cell, lit or not, with its weight written in it as far as it fits.
void NeuronView::PaintInputs(QPainter& painter, const diagram::Layout& layout, const diagram::Texts& texts) const {
    namespace map = lab::weight_map_layout;
    QFont cellFont = font();
    cellFont.setPixelSize(map::CellTextSize(layout.cell, classroom_ ? kClassroomTypeScale : 1.0));
    painter.setFont(cellFont);
    const QFontMetrics metrics(cellFont);
    // Measures in the cell font set above, so the fit matches what is drawn. A string_view need
    // not end in a null, hence the explicit size.
    const lab::TextWidth width = [&metrics](std::string_view text) {
        return static_cast<double>(metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size()))));
    };
    for (int k = 0; k < kPixelCount; ++k) {
        const QRect cell = ToRect(diagram::InputRect(layout, k));
        painter.fillRect(cell, ToColor(texts.lit[static_cast<std::size_t>(k)] ? diagram::kLitColour : diagram::kUnlitColour));
        painter.setPen(ToColor(map::kLineColour));
        // An outline reaches one pixel beyond its rectangle's width and height, so a cell 20 wide
        // is outlined with 19.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Text));
        // Exact is passed in both modes: the classroom choice already went into the texts through
        // Digits().
        const lab::ShownCell shown = lab::FitCellText(texts.weights[static_cast<std::size_t>(k)],
                                                      cell.width() - map::kCellTextMargin, width, lab::CellDigits::Exact);
        painter.drawText(cell, Qt::AlignCenter, QString::fromStdString(shown.text));
    }
    // PaintLines measures with the widget's font but sets none, so the painter must have it back.
    painter.setFont(font());
}

// The lit inputs joined to the sum's circle, and the sum's arrow to the output.
void NeuronView::PaintSum(QPainter& painter, const diagram::Layout& layout, const diagram::Texts& texts) const {
    const QRect sum = ToRect(layout.sum);
    // All lines meet at the middle of the circle's left edge.
    const QPointF entry(sum.left(), sum.center().y());
    painter.setPen(QPen(ToColor(diagram::kLineColour), 1.0));
    for (int k = 0; k < kPixelCount; ++k) {
        if (!texts.lit[static_cast<std::size_t>(k)]) continue;
        painter.drawLine(QRectF(ToRect(diagram::InputRect(layout, k))).center(), entry);
    }
    painter.setBrush(palette().color(QPalette::Base));
    painter.setPen(QPen(palette().color(QPalette::Text), 2.0));
    painter.drawEllipse(sum);
    QFont sumFont = font();
    // Half the circle's height, but at least 8: a height of 40 gives 20, and 12 gives 8 instead of
    // 6. The minimum also keeps the size above zero, which setPixelSize requires.
    sumFont.setPixelSize(std::max(8, sum.height() / 2));
    painter.setFont(sumFont);
    painter.drawText(sum, Qt::AlignCenter, QString::fromStdString(texts.sum));
    painter.setFont(font());
    const QPointF exit(sum.right(), sum.center().y());
    // The arrow stops 4 pixels before the output text: with the output at 200 the tip is at 196
    // and the head's base at 190.
    const QPointF tip(layout.output.left - 4.0, exit.y());
    painter.drawLine(exit, tip);
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip + QPointF(-6, -4));
    head.lineTo(tip + QPointF(-6, 4));
    head.closeSubpath();
    painter.fillPath(head, palette().color(QPalette::Text));
    // PaintInputs runs next, and its drawRect would fill the cells with a brush left set, hiding
    // their lit or unlit colour.
    painter.setBrush(Qt::NoBrush);
}

// The output beside the sum; the target, the error and the change below the cells.
void NeuronView::PaintLines(QPainter& painter, const diagram::Layout& layout, const diagram::Texts& texts) const {
    const QFontMetrics metrics(font());
    painter.setPen(palette().color(QPalette::Text));
    // A text too long for its line ends in an ellipsis; the tooltip still gives it whole.
    const auto draw = [&](const QRect& line, const QString& text) {
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(text, Qt::ElideRight, line.width()));
    };
    draw(ToRect(layout.output), Text(texts.output));
    const std::vector<QString> lines = BodyLines(texts);
    for (int i = 0; i < diagram::kLines; ++i) draw(ToRect(diagram::Line(layout, i)), lines[static_cast<std::size_t>(i)]);
}
