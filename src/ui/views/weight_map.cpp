/*
 * Paints one value per pixel of the pad as a coloured grid, with a caption, a scale bar and the
 * range of the values, and lets three radio buttons choose which values are drawn. What is shown
 * lives in state_; a preview first puts a copy of it into traceState_, and ending the preview
 * moves that copy back. Changes to the shown step or mode therefore have to end the preview before
 * they write to state_. Most changes pass through SetMode, which brings the buttons into line and
 * notifies the throttle that renews the description. The geometry is worked out afresh from size
 * and font whenever it is needed.
 */
#include "ui/views/weight_map.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QRadioButton>
#include <QToolTip>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/lab/fitted_type.h"
#include "core/learning/colour_scale.h"
#include "core/record.h"
#include "ui/common/caption_text.h"
#include "ui/common/description_throttle.h"
#include "ui/common/focus_frame.h"
#include "ui/views/classroom_type.h"

namespace {

namespace layout = lab::weight_map_layout;

QColor ToColor(const learning::Rgb& rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

// The value is read as 0xRRGGBB and the alpha byte is filled in to make a complete opaque QRgb:
// 0x102030 becomes 0xff102030.
QColor ToColor(std::uint32_t rgb) {
    return QColor::fromRgb(0xff000000U | rgb);
}

QRect ToRect(const layout::Rect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

QString Text(const lab::Caption& caption) {
    return CaptionText({caption});
}

// The window's own captions, in the language it shows them in.
std::string ResultCaption() {
    // The context and the source text together are the key of the translation, so both must match
    // the catalogue exactly. Without an entry Qt returns the source text itself.
    return QCoreApplication::translate("TForm1", "결과값").toStdString();
}

std::string TestCaption() {
    return QCoreApplication::translate("TForm1", "인식 테스트").toStdString();
}

}  // namespace

// The buttons are created before the body runs, because the tab order and ShowViews need them.
// ShowViews may check a button, and its toggled signal then already runs SetMode from within the
// constructor.
WeightMap::WeightMap(QWidget* parent)
    : QWidget(parent),
      weightsButton_(MakeButton(Mode::Weights, "WeightMapWeights")),
      contributionsButton_(MakeButton(Mode::Contributions, "WeightMapContributions")),
      limitButton_(MakeButton(Mode::Limit, "WeightMapLimit")),
      throttle_(this, [this] { Describe(); }),
      description_(DescriptionThrottle::Of(*this)) {
    setObjectName(QStringLiteral("WeightMap"));
    setAccessibleName(Text(lab::WeightMapName()));
    setToolTip(Text(lab::WeightMapTip(ResultCaption())));
    setFocusPolicy(Qt::TabFocus);
    // Each call places the second widget directly after the first, so the chain has to be built
    // from front to back: map, weights, contributions, limit.
    setTabOrder(this, weightsButton_);
    setTabOrder(weightsButton_, contributionsButton_);
    setTabOrder(contributionsButton_, limitButton_);
    ShowViews();
    Describe();
}

QRadioButton* WeightMap::MakeButton(Mode mode, const char* objectName) {
    const lab::ModeButtonCaptions captions = lab::ModeButton(mode, TestCaption());
    auto* button = new QRadioButton(Text(captions.caption), this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAccessibleName(Text(captions.name));
    button->setToolTip(Text(captions.tip));
    button->setFocusPolicy(Qt::StrongFocus);
    // Radio buttons with the same parent exclude each other, so one click emits toggled twice,
    // once for the button that goes off. Only the one that goes on may set the mode.
    connect(button, &QRadioButton::toggled, this, [this, mode](bool checked) {
        if (checked) SetMode(mode);
    });
    return button;
}

void WeightMap::Clear() {
    // Must come before RunStarted: it replaces state_ with the saved copy, and a change made
    // earlier would be lost.
    EndPreview();
    state_.RunStarted();
    SetMode(Mode::Weights);
}

void WeightMap::ShowNoRun() {
    EndPreview();
    state_.ShowNoRun();
    SetMode(Mode::Weights);
}

void WeightMap::SetClassroom(bool on) {
    if (on == classroom_) return;
    classroom_ = on;
    // The type is set before the buttons are placed, since their widths are measured in it.
    SetClassroomType(*this, on);
    PlaceButtons();
    throttle_.Changed();
}

lab::MapNumbers WeightMap::Numbers() const {
    return classroom_ ? lab::MapNumbers::Classroom : lab::MapNumbers::Rounded;
}

void WeightMap::ShowRecord(const StudyDataRecord& record) {
    description_.Streaming();
    // The record is one flat row of numbers in which the weights run from kFirstWeight to the end.
    // The span only looks into it and copies nothing here.
    TraceState().ShowRunStep(std::span<const double>(record).subspan(record_field::kFirstWeight),
                             record[record_field::kEpoch], record[record_field::kPattern]);
    // Under a preview, or while something other than the run's weights is drawn, the step is
    // stored but nothing visible changes, so no refresh is asked for.
    if (!ShowsPreview() && state_.ShowsRunWeights()) throttle_.Changed();
}

void WeightMap::ShowTrainedWeights(std::span<const double> weights) {
    TraceState().ShowTrainedWeights(weights);
    throttle_.Changed();
}

// A test and the limit belong to the set and the weights whatever is drawn: the preview offers them too.
void WeightMap::ShowContributions(std::span<const double> inputs, std::span<const double> weights) {
    // The saved state needs the values as well; otherwise EndPreview would bring back a state
    // without this test.
    if (traceState_) traceState_->ShowContributions(inputs, weights);
    state_.ShowContributions(inputs, weights);
    ShowViews();
    throttle_.Changed();
}

void WeightMap::ShowLimit(std::span<const double> limitWeights) {
    if (traceState_) traceState_->ShowLimit(limitWeights);
    state_.ShowLimit(limitWeights);
    // Values for a view can appear or go with this call, so the buttons are enabled anew.
    ShowViews();
    throttle_.Changed();
}

void WeightMap::ShowPreview(const lab::RatePreview& preview) {
    // Saved only for the first of several previews. A second one would otherwise store the preview
    // before it as the state to return to.
    if (!traceState_) traceState_ = state_;
    // The number of epochs is the number of TSS entries: a preview with 12 entries is shown as
    // epoch 12.
    state_.ShowPreview(preview.weights, preview.rate, static_cast<double>(preview.epochTss.size()));
    SetMode(Mode::Weights);
}

void WeightMap::EndPreview() {
    if (!traceState_) return;
    state_ = std::move(*traceState_);
    // An optional that was moved from still holds a value, so without the reset the map would go
    // on counting as previewing.
    traceState_.reset();
    // The restored mode can differ from that of the preview; setting it again brings the buttons
    // and the description back into line.
    SetMode(state_.ShownMode());
}

// The preview ends first, so that the step is written to the restored state and not to one about
// to be replaced.
void WeightMap::ShowStep(int row, const step_explanation::PatternStep& step) {
    EndPreview();
    state_.ShowStep(row, step);
    SetMode(Mode::Weights);
}

void WeightMap::ShowEpochEnd(int row, double epoch, std::span<const double> weights) {
    EndPreview();
    state_.ShowEpochEnd(row, epoch, weights);
    SetMode(Mode::Weights);
}

void WeightMap::FollowRun() {
    // FollowRun stands on the left and is therefore always carried out, even under a preview; only
    // the refresh is left out then.
    if (!TraceState().FollowRun() || ShowsPreview()) return;
    description_.Settled();
    throttle_.Changed();
}

std::optional<int> WeightMap::SelectedRow() const {
    if (!state_.Selected()) return std::nullopt;
    return state_.Selected()->row;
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

// Reached both from the buttons and from the methods that change what is shown. ShowViews asks the
// state for the mode shown instead of using the argument.
void WeightMap::SetMode(Mode mode) {
    description_.Settled();
    state_.SetMode(mode);
    ShowViews();
    throttle_.Changed();
}

// The buttons offer the views that have values, the one shown checked.
void WeightMap::ShowViews() {
    contributionsButton_->setEnabled(HasContributions());
    limitButton_->setEnabled(HasLimit());
    QRadioButton* button = ButtonOf(ShownMode());
    // Checking a button emits toggled, which runs SetMode and this method once more. That inner
    // pass finds the button checked, and the recursion ends there.
    if (!button->isChecked()) button->setChecked(true);
}

// Painting, tool tips and button placement all call this, so they agree on the geometry without a
// stored copy that could go stale. The result depends on the buttons' size hints, and so on the
// fonts they have at that moment.
WeightMap::Layout WeightMap::ComputeLayout() const {
    const QFontMetrics metrics(font());
    const int buttonHeight = std::max({weightsButton_->sizeHint().height(), contributionsButton_->sizeHint().height(),
                                       limitButton_->sizeHint().height()});
    const int labelWidth = metrics.horizontalAdvance(QString::fromLatin1(layout::WidestLabel(classroom_)));
    return layout::MapLayout(width(), height(),
                             {static_cast<double>(metrics.height()), static_cast<double>(buttonHeight),
                              static_cast<double>(labelWidth)});
}

QRect WeightMap::CellRect(int k) const {
    return ToRect(layout::CellRect(ComputeLayout(), k));
}

QString WeightMap::Caption() const {
    return Text(lab::MapCaption(state_, Numbers()));
}

// In classroom view the lines above and below the cells round their numbers: their tips give
// them exactly.
QString WeightMap::ExactNumbersAt(const QPoint& position) const {
    const Layout layout = ComputeLayout();
    if (ToRect(layout.range).contains(position)) return CaptionText(lab::RangeTip(state_, classroom_));
    if (ToRect(layout.caption).contains(position)) return CaptionText(lab::CaptionTip(state_, classroom_));
    return {};
}

// No layout manager looks after the buttons, so they have to be placed by hand at every new size.
void WeightMap::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceButtons();
}

// Side by side at the foot, each as wide as its caption in the type of the moment; in classroom
// view a smaller type where a language's captions would not fit the map's width.
void WeightMap::PlaceButtons() {
    const std::initializer_list<QRadioButton*> row = {weightsButton_, contributionsButton_, limitButton_};
    QFont type = font();
    // Measures the row by really giving the buttons the type, so each call leaves that size set.
    // The total starts at minus one spacing because every button adds one: three buttons 60 wide
    // make 180 plus two spacings.
    const auto rowWidth = [&](double size) {
        SetTypeSize(type, size);
        int total = -layout::kButtonSpacing;
        for (QRadioButton* button : row) {
            button->setFont(type);
            total += button->sizeHint().width() + layout::kButtonSpacing;
        }
        return static_cast<double>(total);
    };
    // An empty font drops a size set by an earlier call, and the buttons take the map's type
    // again.
    for (QRadioButton* button : row) button->setFont(QFont());
    // The size tried last need not be the one chosen, so the outer call to rowWidth applies the
    // result.
    if (classroom_) rowWidth(lab::FittedType(TypeSize(type), NormalTypeSize(), width(), rowWidth));
    // Computed only now, because the height of the button row follows from the fonts just set.
    const QRect buttons = ToRect(ComputeLayout().buttons);
    int left = buttons.left();
    for (QRadioButton* button : row) {
        const int width = button->sizeHint().width();
        button->setGeometry(left, buttons.top(), width, buttons.height());
        left += width + layout::kButtonSpacing;
    }
}

// Takes the classroom enlargement out again: with a scale of 1.5, a type of 18 gives 12. The
// fitting gets this size along with the enlarged one.
double WeightMap::NormalTypeSize() const {
    return TypeSize(font()) / (classroom_ ? kClassroomTypeScale : 1.0);
}

// The font is a copy that the measuring function changes for each size it tries; the outer
// SetTypeSize then leaves the chosen one in it. Outside classroom view the type comes back
// unchanged.
QFont WeightMap::FittedFont(QFont type, const QString& text, int room) const {
    if (!classroom_) return type;
    SetTypeSize(type, lab::FittedType(TypeSize(type), NormalTypeSize(), room, [&type, &text](double size) {
        SetTypeSize(type, size);
        return QFontMetricsF(type).horizontalAdvance(text);
    }));
    return type;
}

bool WeightMap::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int k = layout::CellAt(ComputeLayout(), help->pos().x(), help->pos().y());
        // An empty text means that there is nothing to say at this place. The cells are asked
        // first, then the rounded lines, and at last QWidget shows the map's general tip.
        if (const QString tip = CaptionText(lab::CellTip(state_, k, ResultCaption())); !tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, this);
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
    // With a cell size of 0 there is no grid to draw, and the caption stands alone.
    if (layout.cell == 0) return;
    // Read once and passed on, so that the cells, the bar and its labels use the same scale.
    const double limit = state_.ScaleLimit();
    PaintCells(painter, layout, limit);
    // The order matters from here: the lines go over the cell colours, and the outlines over the
    // lines.
    PaintGridLines(painter, layout);
    PaintOutlines(painter, layout);
    PaintScaleBar(painter, layout, limit);
    PaintLabels(painter, layout, limit);
    PaintFocusFrame(painter, *this, ToRect(layout.grid).adjusted(-2, -2, 2, 2));
}

void WeightMap::PaintCaption(QPainter& painter, const Layout& layout) const {
    QFont bold = font();
    bold.setBold(true);
    const QString caption = Caption();
    // Measured in bold, as it is drawn, because bold text usually takes more width.
    painter.setFont(FittedFont(bold, caption, layout.caption.width));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(ToRect(layout.caption), Qt::AlignLeft | Qt::AlignVCenter, caption);
    painter.setFont(font());
}

// Each cell in the colour of its value, the value written in it when all of them fit; grey
// without a value.
void WeightMap::PaintCells(QPainter& painter, const Layout& layout, double limit) const {
    const std::span<const double> values = ShownValues();
    QFont cellFont = font();
    cellFont.setPixelSize(layout::CellTextSize(layout.cell, classroom_ ? kClassroomTypeScale : 1.0));
    painter.setFont(cellFont);
    const QFontMetrics metrics(cellFont);
    // The widths are measured in the cell font, which must have its pixel size by now. The texts
    // are indexed like the values, and an empty one leaves its cell with the colour alone.
    const std::vector<std::string> texts = layout::CellTexts(values, layout.cell, [&](const std::string& text) {
        return static_cast<double>(metrics.horizontalAdvance(QString::fromStdString(text)));
    });
    for (int k = 0; k < kPixelCount; ++k) {
        const QRect cell = ToRect(layout::CellRect(layout, k));
        // There may be fewer values than pixels, even none. This test keeps the indexing below
        // within the values.
        if (static_cast<std::size_t>(k) >= values.size()) {
            painter.fillRect(cell, ToColor(layout::kEmptyCellColour));
            continue;
        }
        const learning::Rgb colour = learning::DivergingColour(values[k], limit);
        painter.fillRect(cell, ToColor(colour));
        if (texts[k].empty()) continue;
        painter.setPen(learning::IsDark(colour) ? Qt::white : Qt::black);
        painter.drawText(cell, Qt::AlignCenter, QString::fromStdString(texts[k]));
    }
    painter.setFont(font());
}

void WeightMap::PaintGridLines(QPainter& painter, const Layout& layout) {
    const QRect grid = ToRect(layout.grid);
    painter.setPen(ToColor(layout::kLineColour));
    for (int i = 0; i <= kPadSide; ++i) {
        // QRect::right() is the last pixel inside, so the closing line would fall one past it:
        // with a grid from 10 and 80 wide it would be at 90 and is held at 89.
        const int x = std::min(grid.left() + i * layout.cell, grid.right());
        const int y = std::min(grid.top() + i * layout.cell, grid.bottom());
        painter.drawLine(x, grid.top(), x, grid.bottom());
        painter.drawLine(grid.left(), y, grid.right(), y);
    }
}

// The scale: +limit at the top, 0 in the middle, -limit at the foot.
void WeightMap::PaintScaleBar(QPainter& painter, const Layout& layout, double limit) {
    const QRect bar = ToRect(layout.bar);
    for (int y = bar.top(); y <= bar.bottom(); ++y) {
        // The share runs from 0 in the top row to 1 in the last. In a bar 101 high, row 25 has
        // share 0.25 and the value 0.5·limit. A bar of a single row would divide by zero, so it
        // takes the middle, value 0.
        const double share = bar.height() > 1 ? static_cast<double>(y - bar.top()) / (bar.height() - 1) : 0.5;
        painter.setPen(ToColor(learning::DivergingColour(limit * (1.0 - 2.0 * share), limit)));
        painter.drawLine(bar.left(), y, bar.right(), y);
    }
    painter.setPen(ToColor(layout::kLineColour));
    // With a pen one pixel wide drawRect reaches one pixel beyond the rectangle at the right and
    // the foot, hence the -1.
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
}

// The scale's ends and middle beside the bar, and the range of the values below the cells.
void WeightMap::PaintLabels(QPainter& painter, const Layout& layout, double limit) const {
    const QRect bar = ToRect(layout.bar);
    const lab::ScaleLabels labels = lab::MapScaleLabels(limit, Numbers());
    const int line = fontMetrics().height();
    const int labelWidth = width() - layout.labelLeft;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(layout.labelLeft, bar.top(), labelWidth, line), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromStdString(labels.top));
    painter.drawText(QRect(layout.labelLeft, bar.center().y() - line / 2, labelWidth, line),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(labels.middle));
    painter.drawText(QRect(layout.labelLeft, bar.bottom() + 1 - line, labelWidth, line),
                     Qt::AlignLeft | Qt::AlignBottom, QString::fromStdString(labels.foot));
    const QString range = CaptionText(lab::MapRange(state_, Numbers()));
    painter.setFont(FittedFont(font(), range, layout.range.width));
    painter.drawText(ToRect(layout.range), Qt::AlignLeft | Qt::AlignVCenter, range);
    painter.setFont(font());
}

// A dark frame with a white line inside it, which shows on every colour of the scale.
void WeightMap::PaintOutlines(QPainter& painter, const Layout& layout) const {
    painter.setBrush(Qt::NoBrush);
    for (const int k : OutlinedCells()) {
        const QRect cell = ToRect(layout::CellRect(layout, k));
        painter.setPen(QPen(ToColor(layout::kOutlineColour), 2));
        painter.drawRect(cell.adjusted(2, 2, -2, -2));
        painter.setPen(QPen(Qt::white, 1));
        // The right and lower sides go in by 5 instead of 4 to make up for the extra pixel of
        // drawRect. In a cell 40 wide the white lines lie at 4 and 35, with four pixels outside
        // each.
        painter.drawRect(cell.adjusted(4, 4, -5, -5));
    }
}

// Called by the throttle and once directly by the constructor. The text is built from state_
// alone, so classroom view does not change it.
void WeightMap::Describe() {
    description_.Offer(CaptionText(lab::MapDescription(state_)));
}
