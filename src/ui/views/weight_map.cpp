#include "ui/views/weight_map.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QRadioButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "core/learning/colour_scale.h"
#include "core/learning/tss_history.h"
#include "core/record.h"
#include "core/text/number_text.h"
#include "ui/common/description_throttle.h"
#include "ui/common/focus_frame.h"
#include "ui/common/number_qstring.h"
#include "ui/views/classroom_type.h"

namespace {

constexpr int kBarGap = 6;
constexpr int kBarWidth = 10;
constexpr int kLabelGap = 4;
constexpr int kFocusMargin = 3;  // room for the focus frame around the cells
// The numbers in the cells: a size that fits a cell, bounded, larger in classroom view.
constexpr int kCellTextMin = 7;
constexpr int kCellTextMax = 12;
constexpr QRgb kEmptyCellColour = 0xffebebeb;
constexpr QRgb kLineColour = 0xffa0a0a0;
constexpr QRgb kOutlineColour = 0xff202020;

QColor ToColor(const learning::Rgb& rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

QString Compact(double value, int digits) {
    return QString::fromStdString(numbers::CompactNumber(value, digits));
}

QString Whole(double value) {
    return QString::number(static_cast<qlonglong>(value));
}

// Values are written into the cells only when all of them fit: a few numbers among blank cells
// would look like the only ones that matter. None when they do not.
QStringList CellTexts(std::span<const double> values, const QFontMetrics& metrics, int cell) {
    QStringList texts;
    for (const double value : values) {
        texts << (value == 0.0 ? QString() : Compact(value, 2));  // white says zero already
        if (metrics.horizontalAdvance(texts.back()) > cell - 4) return {};
    }
    return texts;
}

}  // namespace

WeightMap::WeightMap(QWidget* parent)
    : QWidget(parent),
      weightsButton_(new QRadioButton(tr("Weights"), this)),
      contributionsButton_(new QRadioButton(tr("Contributions"), this)),
      limitButton_(new QRadioButton(tr("Limit"), this)),
      throttle_(this, [this] { Describe(); }),
      description_(DescriptionThrottle::Of(*this)) {
    setObjectName(QStringLiteral("WeightMap"));
    setAccessibleName(tr("Weight map"));
    // The window's own captions, in the language it shows them in.
    const QString result = QCoreApplication::translate("TForm1", "결과값");
    const QString test = QCoreApplication::translate("TForm1", "인식 테스트");
    setToolTip(tr(
                   "Weight map: the unit's 25 weights (it has no bias), cell k where pad pixel k sits; red "
                   "positive, blue negative, white zero, scaled to the largest magnitude shown beside it.\n"
                   "Follows the run while it trains and shows the trained weights after it; while Explain "
                   "step is open, the weights after the selected trace row, the cells its step changed "
                   "outlined.\n"
                   "After a recognition test, \"Contributions\" shows weight × pixel of the drawing instead: "
                   "the cells add up to the result under %1.\n"
                   "\"Limit\" shows the weights a converging run heads for.")
                   .arg(result));
    setFocusPolicy(Qt::TabFocus);

    weightsButton_->setObjectName(QStringLiteral("WeightMapWeights"));
    weightsButton_->setAccessibleName(tr("Show weights"));
    weightsButton_->setToolTip(tr("Show the unit's 25 weights in the map (the unit has no bias)."));
    weightsButton_->setChecked(true);
    contributionsButton_->setObjectName(QStringLiteral("WeightMapContributions"));
    contributionsButton_->setAccessibleName(tr("Show contributions"));
    contributionsButton_->setToolTip(
        tr("Show weight × pixel for the pattern of the last recognition test: with no bias, the "
                       "cells add up to the result exactly. Available after %1.")
            .arg(test));
    contributionsButton_->setEnabled(false);
    limitButton_->setObjectName(QStringLiteral("WeightMapLimit"));
    limitButton_->setAccessibleName(tr("Show limit"));
    limitButton_->setToolTip(tr(
        "Show the weights a converging run heads for: the least-squares weights X⁺t with the "
        "smallest norm (where runs from all-zero weights end up), on the same colour scale."));
    limitButton_->setEnabled(false);
    for (QRadioButton* button : {weightsButton_, contributionsButton_, limitButton_}) {
        button->setFocusPolicy(Qt::StrongFocus);
    }
    setTabOrder(this, weightsButton_);
    setTabOrder(weightsButton_, contributionsButton_);
    setTabOrder(contributionsButton_, limitButton_);
    connect(weightsButton_, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) SetMode(Mode::Weights);
    });
    connect(contributionsButton_, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) SetMode(Mode::Contributions);
    });
    connect(limitButton_, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) SetMode(Mode::Limit);
    });
    Describe();
}

void WeightMap::Clear() {
    weights_.assign(kPixelCount, 0.0);
    weightsState_ = WeightsState::Start;
    DropContributions();
}

void WeightMap::ShowNoRun() {
    weights_.clear();
    weightsState_ = WeightsState::NoRun;
    DropContributions();
}

// Back to the weights, followed from the run: a test's contributions belong to weights gone.
void WeightMap::DropContributions() {
    selected_.reset();
    contributions_.clear();
    contributionsButton_->setEnabled(false);
    SetMode(Mode::Weights);
    throttle_.Changed();
}

void WeightMap::SetClassroom(bool on) {
    if (on == classroom_) return;
    classroom_ = on;
    SetClassroomType(*this, on);
    PlaceButtons();
    throttle_.Changed();
}

// A number beside the cells: rounded to `digits`, or to four significant digits in classroom
// view; the cells' tool tips give each exact.
QString WeightMap::Shown(double value, int digits) const {
    return classroom_ ? ShownNumber(value, true) : Compact(value, digits);
}

void WeightMap::ShowRecord(const StudyDataRecord& record) {
    description_.Streaming();
    weights_.assign(record.begin() + record_field::kFirstWeight, record.end());
    weightsState_ = WeightsState::Live;
    epoch_ = record[record_field::kEpoch];
    pattern_ = record[record_field::kPattern];
    if (mode_ == Mode::Weights && !selected_) throttle_.Changed();
}

void WeightMap::ShowTrainedWeights(std::span<const double> weights) {
    weights_.assign(weights.begin(), weights.end());
    weightsState_ = WeightsState::Trained;
    throttle_.Changed();
}

void WeightMap::ShowContributions(std::span<const double> inputs, std::span<const double> weights) {
    contributions_ = learning::Contributions(inputs, weights);
    // Summed in pixel order, as the unit sums its output.
    contributionSum_ = 0.0;
    for (const double share : contributions_) contributionSum_ += share;
    contributionsButton_->setEnabled(HasContributions());
    if (!HasContributions()) SetMode(Mode::Weights);
    throttle_.Changed();
}

void WeightMap::ShowLimit(std::span<const double> limitWeights) {
    limit_.assign(limitWeights.begin(), limitWeights.end());
    limitButton_->setEnabled(HasLimit());
    if (!HasLimit() && mode_ == Mode::Limit) SetMode(Mode::Weights);
    throttle_.Changed();
}

void WeightMap::ShowStep(int row, const step_explanation::PatternStep& step) {
    Selected selected{row,
                      tr("Row %1: epoch %2, pattern %3")
                          .arg(row)
                          .arg(NumberText(step.epoch), NumberText(step.pattern)),
                      std::vector<double>(step.after.begin(), step.after.end()), std::vector<bool>(kPixelCount, false)};
    // Each weight moves by (e x rate) x its pixel: the lit pixels' do, and the others too once
    // e x rate is no longer finite (its product with 0 is NAN).
    if (step.index) {
        for (std::size_t k = 0; k < step.pixels.size() && k < selected.changed.size(); ++k) {
            selected.changed[k] = step.unlitChange != 0.0;
        }
        for (const step_explanation::LitPixel& pixel : step.lit) {
            if (pixel.pixel < selected.changed.size()) selected.changed[pixel.pixel] = pixel.change != 0.0;
        }
    }
    Select(std::move(selected));
}

void WeightMap::ShowEpochEnd(int row, double epoch, std::span<const double> weights) {
    Select({row, tr("Row %1: end of epoch %2").arg(row).arg(NumberText(epoch)),
            std::vector<double>(weights.begin(), weights.end()), std::vector<bool>(kPixelCount, false)});
}

void WeightMap::Select(Selected selected) {
    selected_ = std::move(selected);
    SetMode(Mode::Weights);  // repaints
}

void WeightMap::FollowRun() {
    if (!selected_) return;
    selected_.reset();
    description_.Settled();
    throttle_.Changed();
}

std::optional<int> WeightMap::SelectedRow() const {
    if (!selected_) return std::nullopt;
    return selected_->row;
}

bool WeightMap::Outlined(int k) const {
    return mode_ == Mode::Weights && selected_ && k >= 0 && static_cast<std::size_t>(k) < selected_->changed.size() &&
           selected_->changed[static_cast<std::size_t>(k)];
}

std::vector<int> WeightMap::OutlinedCells() const {
    std::vector<int> cells;
    for (int k = 0; k < kPixelCount; ++k) {
        if (Outlined(k)) cells.push_back(k);
    }
    return cells;
}

QRadioButton* WeightMap::ButtonOf(Mode mode) const {
    switch (mode) {
    case Mode::Contributions:
        return contributionsButton_;
    case Mode::Limit:
        return limitButton_;
    case Mode::Weights:
        break;
    }
    return weightsButton_;
}

void WeightMap::SetMode(Mode mode) {
    description_.Settled();
    if (mode == Mode::Contributions && !HasContributions()) mode = Mode::Weights;
    if (mode == Mode::Limit && !HasLimit()) mode = Mode::Weights;
    mode_ = mode;
    QRadioButton* button = ButtonOf(mode);
    if (!button->isChecked()) button->setChecked(true);
    throttle_.Changed();
}

std::span<const double> WeightMap::ShownValues() const {
    switch (mode_) {
    case Mode::Contributions:
        return contributions_;
    case Mode::Limit:
        return limit_;
    case Mode::Weights:
        break;
    }
    return selected_ ? selected_->weights : weights_;
}

WeightMap::Layout WeightMap::ComputeLayout() const {
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    const int buttonHeight = std::max({weightsButton_->sizeHint().height(), contributionsButton_->sizeHint().height(),
                                       limitButton_->sizeHint().height()});
    const int labelWidth =
        metrics.horizontalAdvance(classroom_ ? QStringLiteral("-8.888E-888") : QStringLiteral("-8.88E-888"));
    Layout layout;
    layout.caption = QRect(0, 0, width(), line);
    const int gridTop = line + 3;
    const int spaceBelow = 3 + line + 2 + buttonHeight;
    const int across = width() - kFocusMargin - kBarGap - kBarWidth - kLabelGap - labelWidth;
    const int down = height() - gridTop - spaceBelow;
    layout.cell = std::max(0, std::min(across, down) / kPadSide);
    layout.grid = QRect(kFocusMargin, gridTop, kPadSide * layout.cell, kPadSide * layout.cell);
    layout.bar = QRect(layout.grid.right() + 1 + kBarGap, gridTop, kBarWidth, layout.grid.height());
    layout.labelLeft = layout.bar.right() + 1 + kLabelGap;
    layout.range = QRect(0, layout.grid.bottom() + 1 + 3, width(), line);
    layout.buttons = QRect(0, layout.range.bottom() + 1 + 2, width(), buttonHeight);
    return layout;
}

QRect WeightMap::CellRect(int k) const {
    return CellIn(ComputeLayout(), k);
}

QRect WeightMap::CellIn(const Layout& layout, int k) {
    return {layout.grid.left() + (k % kPadSide) * layout.cell, layout.grid.top() + (k / kPadSide) * layout.cell, layout.cell,
            layout.cell};
}

int WeightMap::CellAt(const QPoint& position) const {
    const Layout layout = ComputeLayout();
    if (layout.cell == 0 || !layout.grid.contains(position)) return -1;
    const QPoint offset = position - layout.grid.topLeft();
    return (offset.y() / layout.cell) * kPadSide + offset.x() / layout.cell;
}

QString WeightMap::Caption() const {
    if (mode_ == Mode::Contributions) return tr("Weight × pixel, sum %1").arg(Shown(contributionSum_, 4));
    if (mode_ == Mode::Limit) return tr("Limit: least-squares weights X⁺t");
    if (selected_) return selected_->caption;
    switch (weightsState_) {
    case WeightsState::None:
        return tr("Weights: no run yet");
    case WeightsState::NoRun:
        return tr("Weights: no run");
    case WeightsState::Start:
        return tr("Weights at the start: all zero");
    case WeightsState::Live:
        return tr("Weights, epoch %1 pattern %2").arg(Whole(epoch_), Whole(pattern_));
    case WeightsState::Trained:
        break;
    }
    return tr("Trained weights");
}

QString WeightMap::RangeText(bool exact) const {
    const std::span<const double> values = ShownValues();
    if (values.empty()) return {};
    learning::ValueRange range;
    for (const double value : values) range.Include(value);
    const bool allFinite = std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    if (range.empty) return tr("no finite values");
    const auto number = [&](double value) { return exact ? NumberText(value) : Shown(value, 3); };
    QString text = tr("from %1 to %2").arg(number(range.min), number(range.max));
    if (!allFinite) text += tr(", some not finite");
    return text;
}

// In classroom view the lines above and below the cells round their numbers: their tips give
// them exactly.
QString WeightMap::ExactNumbersAt(const QPoint& position) const {
    if (!classroom_) return {};
    const Layout layout = ComputeLayout();
    if (layout.range.contains(position)) return RangeText(true);
    if (layout.caption.contains(position) && mode_ == Mode::Contributions) {
        return tr("Weight × pixel, sum %1").arg(NumberText(contributionSum_));
    }
    return {};
}

void WeightMap::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceButtons();
}

// Side by side at the foot, each as wide as its caption in the type of the moment.
void WeightMap::PlaceButtons() {
    const QRect buttons = ComputeLayout().buttons;
    const int first = weightsButton_->sizeHint().width();
    weightsButton_->setGeometry(buttons.left(), buttons.top(), first, buttons.height());
    const int second = contributionsButton_->sizeHint().width();
    contributionsButton_->setGeometry(buttons.left() + first + 8, buttons.top(), second, buttons.height());
    limitButton_->setGeometry(buttons.left() + first + 8 + second + 8, buttons.top(), limitButton_->sizeHint().width(),
                              buttons.height());
}

bool WeightMap::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int k = CellAt(help->pos());
        const std::span<const double> values = ShownValues();
        if (k >= 0 && static_cast<std::size_t>(k) < values.size()) {
            const QString kind = mode_ == Mode::Contributions ? tr("weight × pixel")
                                 : mode_ == Mode::Limit       ? tr("limit weight")
                                                               : tr("weight");
            const QString changed = Outlined(k) ? tr(", changed by this step") : QString();
            QToolTip::showText(help->globalPos(),
                               toolTip() + QStringLiteral("\n\n") + tr("Pixel %1 (row %2, column %3): %4 %5%6")
                                               .arg(k)
                                               .arg(k / kPadSide + 1)
                                               .arg(k % kPadSide + 1)
                                               .arg(kind, NumberText(values[k]),
                                                    changed),
                               this);
            return true;
        }
        if (const QString exact = ExactNumbersAt(help->pos()); !exact.isEmpty()) {
            QToolTip::showText(help->globalPos(), exact, this);
            return true;
        }
    }
    return QWidget::event(event);
}

void WeightMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Layout layout = ComputeLayout();
    PaintCaption(painter, layout);
    if (layout.cell == 0) return;
    const double limit = learning::ScaleLimit(ShownValues());
    PaintCells(painter, layout, limit);
    PaintGridLines(painter, layout);
    PaintOutlines(painter, layout);
    PaintScaleBar(painter, layout, limit);
    PaintLabels(painter, layout, limit);
    PaintFocusFrame(painter, *this, layout.grid.adjusted(-2, -2, 2, 2));
}

void WeightMap::PaintCaption(QPainter& painter, const Layout& layout) const {
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(layout.caption, Qt::AlignLeft | Qt::AlignVCenter, Caption());
    painter.setFont(font());
}

// Each cell in the colour of its value, the value written in it when all of them fit; grey
// without a value.
void WeightMap::PaintCells(QPainter& painter, const Layout& layout, double limit) const {
    const std::span<const double> values = ShownValues();
    QFont cellFont = font();
    const double scale = classroom_ ? kClassroomTypeScale : 1.0;
    cellFont.setPixelSize(static_cast<int>(std::clamp(layout.cell / 4.0, kCellTextMin * scale, kCellTextMax * scale)));
    painter.setFont(cellFont);
    const QStringList texts = CellTexts(values, QFontMetrics(cellFont), layout.cell);
    for (int k = 0; k < kPixelCount; ++k) {
        const QRect cell = CellIn(layout, k);
        if (static_cast<std::size_t>(k) >= values.size()) {
            painter.fillRect(cell, QColor::fromRgb(kEmptyCellColour));
            continue;
        }
        const learning::Rgb colour = learning::DivergingColour(values[k], limit);
        painter.fillRect(cell, ToColor(colour));
        if (texts.isEmpty() || texts[k].isEmpty()) continue;
        painter.setPen(learning::IsDark(colour) ? Qt::white : Qt::black);
        painter.drawText(cell, Qt::AlignCenter, texts[k]);
    }
    painter.setFont(font());
}

void WeightMap::PaintGridLines(QPainter& painter, const Layout& layout) {
    painter.setPen(QColor::fromRgb(kLineColour));
    for (int i = 0; i <= kPadSide; ++i) {
        const int x = std::min(layout.grid.left() + i * layout.cell, layout.grid.right());
        const int y = std::min(layout.grid.top() + i * layout.cell, layout.grid.bottom());
        painter.drawLine(x, layout.grid.top(), x, layout.grid.bottom());
        painter.drawLine(layout.grid.left(), y, layout.grid.right(), y);
    }
}

// The scale: +limit at the top, 0 in the middle, -limit at the foot.
void WeightMap::PaintScaleBar(QPainter& painter, const Layout& layout, double limit) {
    const QRect& bar = layout.bar;
    for (int y = bar.top(); y <= bar.bottom(); ++y) {
        const double share = bar.height() > 1 ? static_cast<double>(y - bar.top()) / (bar.height() - 1) : 0.5;
        painter.setPen(ToColor(learning::DivergingColour(limit * (1.0 - 2.0 * share), limit)));
        painter.drawLine(bar.left(), y, bar.right(), y);
    }
    painter.setPen(QColor::fromRgb(kLineColour));
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
}

// The scale's ends and middle beside the bar, and the range of the values below the cells.
void WeightMap::PaintLabels(QPainter& painter, const Layout& layout, double limit) const {
    const QRect& bar = layout.bar;
    const int line = fontMetrics().height();
    const int labelWidth = width() - layout.labelLeft;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(layout.labelLeft, bar.top(), labelWidth, line), Qt::AlignLeft | Qt::AlignTop,
                     Shown(limit, 3));
    painter.drawText(QRect(layout.labelLeft, bar.center().y() - line / 2, labelWidth, line),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("0"));
    painter.drawText(QRect(layout.labelLeft, bar.bottom() + 1 - line, labelWidth, line),
                     Qt::AlignLeft | Qt::AlignBottom, Shown(-limit, 3));
    painter.drawText(layout.range, Qt::AlignLeft | Qt::AlignVCenter, RangeText());
}

// A dark frame with a white line inside it, which shows on every colour of the scale.
void WeightMap::PaintOutlines(QPainter& painter, const Layout& layout) const {
    painter.setBrush(Qt::NoBrush);
    for (const int k : OutlinedCells()) {
        const QRect cell = CellIn(layout, k);
        painter.setPen(QPen(QColor::fromRgb(kOutlineColour), 2));
        painter.drawRect(cell.adjusted(2, 2, -2, -2));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(cell.adjusted(4, 4, -5, -5));
    }
}

void WeightMap::Describe() {
    QString text = Caption();
    const QString range = RangeText();
    if (!range.isEmpty()) text += QStringLiteral(", ") + range;
    const std::vector<int> outlined = OutlinedCells();
    if (!outlined.empty()) {
        QStringList pixels;
        for (const int k : outlined) pixels << QString::number(k);
        text += tr("; changed by this step, outlined: pixels %1").arg(pixels.join(QStringLiteral(", ")));
    }
    description_.Offer(text + QLatin1Char('.'));
}
