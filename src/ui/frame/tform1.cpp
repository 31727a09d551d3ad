#include "ui/frame/tform1.h"

#include <QCloseEvent>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <exception>
#include <span>
#include <utility>

#include "core/lab/nearest_target_line.h"
#include "core/lab/run_settings.h"
#include "core/lab/window_layout.h"
#include "core/lab/window_placement.h"
#include "core/patterns/digit_set.h"
#include "core/record.h"
#include "core/text/text_conversion.h"
#include "core/trace/trace_rows.h"
#include "platform/qt/application.h"
#include "platform/stepped_run_predictor.h"
#include "ui/common/caption_text.h"
#include "ui/common/number_qstring.h"
#include "ui/frame/window_accessibility.h"
#include "ui/views/classroom_type.h"
#include "ui/views/learning_curve.h"
#include "ui/views/weight_map.h"

TForm1* Form1 = nullptr;

namespace {

using namespace lab::window_layout;
using lab::window_placement::Scaled;

constexpr int kUpperHeight = 304;
constexpr int kSplitterHeight = 7;
constexpr int kSplitterMinSize = 30;  // neither side is dragged smaller than this
constexpr int kBevel = 1;

QFont WindowFont(const char* family, int pixelSize, bool bold) {
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

const QFont& FontA() {
    static const QFont font = WindowFont("굴림", 16, false);
    return font;
}
const QFont& FontB() {
    static const QFont font = WindowFont("굴림", 16, true);
    return font;
}
const QFont& FontC() {
    static const QFont font = WindowFont("돋움", 11, true);
    return font;
}
const QFont& FontD() {
    static const QFont font = WindowFont("굴림", 27, true);
    return font;
}

template <typename Control>
Control* Place(Control* control, const char* name, QRect geometry) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

TLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const QString& caption, const QFont& font) {
    auto* label = Place(new TLabel(parent), name, geometry);
    label->setText(caption);
    label->setFont(font);
    return label;
}

TButton* MakeButton(QWidget* parent, const char* name, QRect geometry, const QString& caption) {
    auto* button = Place(new TButton(parent), name, geometry);
    button->setText(caption);
    button->setFont(FontA());
    return button;
}

TEdit* MakeEdit(QWidget* parent, const char* name, QRect geometry, const char* text) {
    auto* edit = Place(new TEdit(parent), name, geometry);
    edit->setMaxLength(numbers::kMaxNumberBoxCharacters);
    edit->setText(QString::fromLatin1(text));
    return edit;
}

// Translated captions stay readable from the back of a room: never below this size.
constexpr int kReadablePixelSize = 13;

int WrappedHeight(const QFont& font, const QString& caption, int width) {
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, caption).height();
}

bool EveryWordFits(const QFont& font, const QString& caption, int width) {
    const QFontMetrics metrics(font);
    const QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::all_of(words.begin(), words.end(),
                       [&](const QString& word) { return metrics.horizontalAdvance(word) <= width; });
}

// The largest readable size at which the caption wraps within width into bandHeight.
int WrappedPixelSize(QFont font, const QString& caption, int width, int bandHeight) {
    for (int size = font.pixelSize(); size > kReadablePixelSize; --size) {
        font.setPixelSize(size);
        if (EveryWordFits(font, caption, width) && WrappedHeight(font, caption, width) <= bandHeight) return size;
    }
    return kReadablePixelSize;
}

// A translated label longer than the Korean caption its box was made for: on one line in a
// smaller font while that stays readable, else on two lines in the free band above and below
// its box, centred on the box's middle.
void FitLabel(TLabel* label, int width, int bandTop, int bandBottom) {
    const QString caption = label->text();
    QFont font = label->font();
    label->resize(width, label->height());
    for (int size = font.pixelSize(); size >= kReadablePixelSize; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(caption) <= width) {
            label->setFont(font);
            return;
        }
    }
    font.setPixelSize(WrappedPixelSize(label->font(), caption, width, bandBottom - bandTop));
    const int height = WrappedHeight(font, caption, width);
    const int middle = label->geometry().center().y();
    const int top = std::clamp(middle - height / 2, bandTop, std::max(bandTop, bandBottom - height));
    label->setFont(font);
    label->setWordWrap(true);
    label->setGeometry(label->x(), top, width, height);
}

// A translated button caption widens its button into the free room to its right.
void FitButton(TButton* button, int widest) {
    constexpr int kPadding = 12;
    const int needed = QFontMetrics(button->font()).horizontalAdvance(button->text()) + kPadding;
    button->resize(std::clamp(needed, button->width(), widest), button->height());
}

// Qt does not unwind through its signal delivery (the event in flight would leak, the click
// would stop half way), so a handler's error is shown before it can leave the slot.
template <typename Handler>
auto Shielded(Handler handler) {
    return [handler] {
        try {
            handler();
        } catch (...) {
            platform::Application::ShowException(std::current_exception());
        }
    };
}

// The row after row, in 32-bit arithmetic that wraps as two's complement, as the grid's row
// count does.
std::int32_t NextRow(std::int32_t row) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(row) + 1u);
}

}  // namespace

TForm1::TForm1(QWidget* owner) : QWidget(owner), upperHeight_(kUpperHeight) {
    CreateControls();
    handle_ = platform::MessagePort::ForCurrentThread().CreateWindowHandle(*this);
    WriteGridHeader();
    GridRow = 1;
}

TForm1::~TForm1() {
    // Closing the handle first lets a still-running engine's sends return at once, so that
    // deleting it cannot call back into a window being destroyed.
    platform::MessagePort::ForCurrentThread().DestroyWindowHandle(handle_);
    Mlp.reset();
}

void TForm1::CreateControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    unscaledFont_ = WindowFont("MS Sans Serif", 11, false);
    setFont(unscaledFont_);
    move(202, 146);
    resize(kClientWidth, kClientHeight);

    Splitter1 = Place(new TSplitter(this), "Splitter1", {0, kUpperHeight, kClientWidth, kSplitterHeight});
    connect(Splitter1, &TSplitter::Dragged, this, &TForm1::MoveSplitter);
    Panel2 = Place(new TPanel(this), "Panel2", {0, 0, kClientWidth, kUpperHeight});
    Panel4 = Place(new TPanel(Panel2), "Panel4", {1, 1, 794, 302});
    Label2 = MakeLabel(Panel4, "Label2", {8, 240, 48, 16}, tr("결과값"), FontA());
    Label3 = MakeLabel(Panel4, "Label3", {24, 264, 48, 16}, tr("미실시"), FontA());
    Label4 = MakeLabel(Panel4, "Label4", {8, 48, 64, 16}, tr("반복횟수"), FontA());
    Label5 = MakeLabel(Panel4, "Label5", {8, 80, 80, 16}, tr("학습가중치"), FontA());
    for (const int number : {9, 8, 7, 6, 5, 4, 3, 25, 24, 23, 22, 21, 20, 2, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 1}) {
        CreatePadButton(number);
    }
    Label1 = MakeLabel(Panel4, "Label1", {1, 1, 792, 16}, tr("여기에 인식코자 하는 비트맵을 그리세요"), FontB());
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label6 = MakeLabel(Panel4, "Label6", {96, 272, 42, 11}, "Label6", FontC());
    Button1 = MakeButton(Panel4, "Button1", {8, 8, 81, 25}, tr("학습 하기"));
    connect(Button1, &TButton::clicked, this, Shielded([this] {
                if (MayClick(*Button1)) Button1Click(Button1);
            }));
    Button2 = MakeButton(Panel4, "Button2", {8, 168, 89, 25}, tr("인식 테스트"));
    Button2->setEnabled(false);
    connect(Button2, &TButton::clicked, this, Shielded([this] {
                if (MayClick(*Button2)) Button2Click(Button2);
            }));
    Edit1 = MakeEdit(Panel4, "Edit1", {96, 48, 57, 21}, lab::kStartEpochsText.data());
    Edit2 = MakeEdit(Panel4, "Edit2", {96, 80, 57, 21}, lab::kStartRateText.data());
    Panel1 = Place(new TPanel(this), "Panel1", {0, 311, kClientWidth, 221});
    Panel1->SetCaption(QStringLiteral("Panel1"));
    RunGrid = Place(new TStringGrid(Panel1), "RunGrid", {1, 1, 794, 219});
    RunGrid->setAccessibleName(QStringLiteral("RunGrid"));
    RunGrid->SetColCount(kRecordFields);
    RunGrid->SetRowCount(10);

    // Tab order: the buttons, the edit boxes, the pad in pixel order, then the grid.
    QWidget* order[] = {Button1, Button2, Edit1, Edit2, SpeedButton1, SpeedButton2, SpeedButton3,
                        SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton8, SpeedButton9,
                        SpeedButton10, SpeedButton11, SpeedButton12, SpeedButton13, SpeedButton14,
                        SpeedButton15, SpeedButton16, SpeedButton17, SpeedButton18, SpeedButton19,
                        SpeedButton20, SpeedButton21, SpeedButton22, SpeedButton23, SpeedButton24,
                        SpeedButton25, RunGrid};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    Button1->setFocus();
    if (tr("학습 하기") != QStringLiteral("학습 하기")) FitTranslatedCaptions();
    CreateLearningViews();
    InstallWindowAccessibility(*this);
}

// The labels left of the edit boxes may take the width up to the boxes and the height between
// the controls above and below them; the buttons the width up to the weight map; the heading
// the height of Latin descenders. The Korean window keeps its layout exactly.
void TForm1::FitTranslatedCaptions() {
    constexpr int kGap = 2;
    const int besideEdits = Edit1->x() - 4 - Label4->x();
    FitLabel(Label4, besideEdits, Button1->geometry().bottom() + kGap, Label5->y() - kGap);
    FitLabel(Label5, besideEdits, Label4->geometry().bottom() + kGap, Button2->y() - kGap);
    FitLabel(Label2, besideEdits, Button2->geometry().bottom() + kGap, Label3->y() - kGap);
    FitLabel(Label3, Label6->x() - 4 - Label3->x(), Label3->y(), Panel4->height() - kGap);
    for (TButton* button : {Button1, Button2}) FitButton(button, kMapLeft - 4 - button->x());
    Label1->resize(Label1->width(), QFontMetrics(Label1->font()).height());
}

void TForm1::CreateLearningViews() {
    // Below the weight map, in Label6's line: the result's digits read from the back of a room
    // (28 pixels high and more once classroom view scales the form to a projector's screen).
    constexpr QRect kReadoutPlace{96, 262, 150, 40};
    constexpr QRect kNearestTargetPlace{246, 262, 170, 40};
    ResultReadout = MakeLabel(Panel4, "ResultReadout", kReadoutPlace, QString(), WindowFont("굴림", 26, true));
    ResultReadout->setAccessibleName(tr("Result"));
    ResultReadout->hide();
    NearestTarget = MakeLabel(Panel4, "NearestTarget", kNearestTargetPlace, QString(), WindowFont("굴림", 16, true));
    NearestTarget->setWordWrap(true);
    NearestTarget->hide();
    WeightMap1 = new WeightMap(Panel4);
    LearningCurve1 = new LearningCurve(Panel4);
    ArrangeLearningViews();
    // After the grid, so that the order of the window's own controls stays as it is.
    setTabOrder(RunGrid, WeightMap1);
    setTabOrder(WeightMap1, WeightMap1->WeightsButton());
    setTabOrder(WeightMap1->WeightsButton(), WeightMap1->ContributionsButton());
    setTabOrder(WeightMap1->ContributionsButton(), WeightMap1->LimitButton());
    setTabOrder(WeightMap1->LimitButton(), LearningCurve1);
}

void TForm1::ArrangeLearningViews() {
    if (!WeightMap1 || !LearningCurve1) return;  // a resize while the controls are being made
    const auto place = [this](QWidget* view, ViewPlace at) {
        view->setGeometry(ScaledRect(QRect(at.left, at.top, at.width, at.height)));
    };
    const int panelWidth = Unscaled(Panel4->width());
    const int panelHeight = Unscaled(Panel4->height());
    place(WeightMap1, WeightMapPlace(panelHeight));
    place(LearningCurve1, LearningCurvePlace(panelWidth, panelHeight));
}

TSpeedButton* TForm1::CreatePadButton(int number) {
    const int k = number - 1;
    const QByteArray name = "SpeedButton" + QByteArray::number(number);
    auto* button = Place(new TSpeedButton(Panel4), name.constData(),
                         {427 + 20 * (k % kPadSide), 88 + 25 * (k / kPadSide), 20, 25});
    button->Tag = k;
    button->SetCaption(QStringLiteral("0"));
    button->setFont(FontD());
    button->setAccessibleName(tr("Pixel %1, row %2, column %3").arg(k).arg(k / 5 + 1).arg(k % 5 + 1));
    connect(button, &TSpeedButton::clicked, this, Shielded([this, button] { SpeedButton9Click(button); }));

    TSpeedButton** const fields[] = {
        &SpeedButton1,  &SpeedButton2,  &SpeedButton3,  &SpeedButton4,  &SpeedButton5,
        &SpeedButton6,  &SpeedButton7,  &SpeedButton8,  &SpeedButton9,  &SpeedButton10,
        &SpeedButton11, &SpeedButton12, &SpeedButton13, &SpeedButton14, &SpeedButton15,
        &SpeedButton16, &SpeedButton17, &SpeedButton18, &SpeedButton19, &SpeedButton20,
        &SpeedButton21, &SpeedButton22, &SpeedButton23, &SpeedButton24, &SpeedButton25};
    *fields[k] = button;
    return button;
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ArrangeControls();
}

// Panel2 and the splitter keep to the top, Panel1 takes the rest; the client-aligned children
// follow their panels.
void TForm1::ArrangeControls() {
    const int w = width();
    const int upperHeight = Scaled(upperHeight_, scale_);
    const int splitterHeight = Scaled(kSplitterHeight, scale_);
    const int lowerHeight = std::max(0, height() - upperHeight - splitterHeight);
    Panel2->setGeometry(0, 0, w, upperHeight);
    Splitter1->setGeometry(0, upperHeight, w, splitterHeight);
    Panel1->setGeometry(0, upperHeight + splitterHeight, w, lowerHeight);
    Panel4->setGeometry(kBevel, kBevel, std::max(0, w - 2 * kBevel), std::max(0, upperHeight - 2 * kBevel));
    Label1->setGeometry(kBevel, kBevel, std::max(0, Panel4->width() - 2 * kBevel), Label1->height());
    RunGrid->setGeometry(kBevel, kBevel, std::max(0, w - 2 * kBevel), std::max(0, lowerHeight - 2 * kBevel));
    ArrangeLearningViews();
}

void TForm1::MoveSplitter(int dy) {
    const int maxHeight = std::max(kSplitterMinSize, Unscaled(height()) - kSplitterHeight - kSplitterMinSize);
    upperHeight_ = std::clamp(upperHeight_ + Unscaled(dy), kSplitterMinSize, maxHeight);
    ArrangeControls();
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose(this);
    event->accept();
}

void TForm1::WriteGridHeader() {
    RunGrid->SetCell(0, 0, QStringLiteral("Ep"));
    RunGrid->SetCell(1, 0, QStringLiteral("Pat"));
    RunGrid->SetCell(2, 0, QStringLiteral("Output"));
    RunGrid->SetCell(3, 0, QStringLiteral("Error"));
}

void TForm1::WndProc(platform::TMessage& message) {
    switch (message.Msg) {
    case WM_STUDY_DATA_GET:
        OnStudyDataGet(message);
        break;
    case WM_STUDY_END:
        OnStudyEnd(message);
        break;
    case WM_TSS:
        OnTss(message);
        break;
    default:
        break;
    }
}

void TForm1::Button1Click(QObject*) {
    RunGrid->Clear();
    WriteGridHeader();
    Button2->setEnabled(false);
    const std::int32_t epochs = lab::EpochCount(Edit1->text().toStdString());
    const double learningRate = ReadLearningRate();

    // The run trains on the set as it is now; editing it later does not touch this run.
    PatternSeq inputs = TrainingSet.Inputs();
    DoubleSeq targets = TrainingSet.Targets();

    RunGrid->SetRowCount(trace::GridRowsFor(epochs, inputs.size()));
    if (Mlp) {
        Mlp.reset();  // waits for its thread, handling the rows it still sends
        // Its end notice is already queued; it must not end the run that starts now.
        platform::MessagePort::ForCurrentThread().DiscardPosted(handle_, WM_STUDY_END);
        // Nor may the row it delivered while stopping stay in the new run's trace.
        RunGrid->Clear();
        WriteGridHeader();
    }
    // Rows as the same run stepped beside the grid has them take next to nothing.
    RunGrid->Model()->SetRowPredictor(
        std::make_shared<platform::SteppedRunPredictor>(inputs, targets, learningRate, epochs));
    traceBudget_ = platform::MemoryBudget::AtRunStart();
    memoryExhausted_ = false;
    runContext_ = step_explanation::RunContext{inputs, targets, learningRate, 1};
    Mlp = std::make_unique<ThreadMLP>(handle_);
    Mlp->SetLearningRate(learningRate);
    Mlp->SetIterations(epochs);
    Mlp->SetPatterns(std::move(inputs));
    Mlp->SetTargets(std::move(targets));
    Mlp->Resume();
    Label3->SetCaption(tr("미실시"));
    // The result of the last run's weights.
    NearestTarget->clear();
    ResultReadout->clear();
    ResultReadout->setToolTip(QString());
    ResultReadout->setAccessibleDescription(QString());
    GridRow = 1;
    epochEnd_.reset();
    LearningCurve1->BeginRun(learningRate, epochs);
    LearningCurve1->SetPatternsPerEpoch(static_cast<int>(runContext_.patterns.size()));
    WeightMap1->Clear();
    runInProgress_ = true;
    runEpochs_ = epochs;
    rowsShown_ = 0;
    lastEpoch_ = -1.0;
    emit RunStarted();
}

// A rate that is no number ends the click with the conversion's error, the trace cleared.
double TForm1::ReadLearningRate() {
    try {
        return numbers::TextToFloat(Edit2->text().toStdString());
    } catch (...) {
        emit TraceCleared();
        throw;
    }
}

bool TForm1::MayClick(const TButton& button) const {
    return !AskBeforeClick || AskBeforeClick(button);
}

void TForm1::StopRun() {
    if (runInProgress_ && Mlp) Mlp->Terminate();
}

void TForm1::FormClose(QObject*) {
    Mlp.reset();
    runInProgress_ = false;
}

void TForm1::OnStudyDataGet(platform::TMessage& message) {
    const auto* record = &platform::RecordOf(message);
    RunGrid->SetNumbers(GridRow, std::span<const double>(*record));
    GridRow = NextRow(GridRow);
    ++rowsShown_;
    lastEpoch_ = (*record)[0];
    // The curve takes an epoch's last record with the epoch's "TSS Value" row, so that its point
    // never appears before the grid shows the row.
    if ((*record)[record_field::kPattern] + 1.0 == static_cast<double>(runContext_.patterns.size())) {
        epochEnd_ = *record;
    } else {
        LearningCurve1->AddRecord(*record);
    }
    WeightMap1->ShowRecord(*record);
    GuardTraceMemory();
}

void TForm1::OnTss(platform::TMessage& message) {
    const auto tss = static_cast<std::int32_t>(message.LParam);
    RunGrid->SetCell(0, GridRow, QStringLiteral("TSS Value"));
    RunGrid->SetNumber(kTssValueCell, GridRow, static_cast<double>(tss));
    if (epochEnd_) LearningCurve1->AddRecord(*std::exchange(epochEnd_, std::nullopt));
    GridRow = NextRow(GridRow);
    ++rowsShown_;
    GuardTraceMemory();
}

// A trace that outgrows its budget ends the run as Stop does, keeping every row so far.
void TForm1::GuardTraceMemory() {
    if (memoryExhausted_ || !traceBudget_.Exceeded(RunGrid->Model()->Cells().AllocatedBytes())) return;
    memoryExhausted_ = true;
    StopRun();
    emit TraceMemoryExhausted(traceBudget_.LimitBytes());
}

void TForm1::OnStudyEnd(platform::TMessage&) {
    if (!Mlp) return;
    Button2->setEnabled(true);
    Mlp->GetWeights(TrainedWeights);
    Mlp->Terminate();
    WeightMap1->ShowTrainedWeights(TrainedWeights);
    runInProgress_ = false;
    emit RunEnded();
}

void TForm1::SpeedButton9Click(QObject* Sender) {
    auto& button = dynamic_cast<TSpeedButton&>(*Sender);
    if (button.Caption() == QLatin1String("1")) {
        button.SetCaption(QStringLiteral("0"));
    } else if (button.Caption() == QLatin1String("0")) {
        button.SetCaption(QStringLiteral("1"));
    }
}

void TForm1::Button2Click(QObject*) {
    DoubleSeq inputs(kPixelCount, 0.0);
    // The pad buttons are found by kind and Tag wherever they sit in the window.
    const QList<QObject*> components = findChildren<QObject*>();
    for (QObject* component : components) {
        if (auto* button = dynamic_cast<TSpeedButton*>(component)) {
            inputs[button->Tag] = numbers::TextToFloat(button->Caption().toStdString());
        }
    }
    const double output = ComputeOutput(inputs, TrainedWeights);
    Label6->SetCaption(NumberText(output));
    ShowResultReadout(output);
    ShowNearestTarget(std::ranges::all_of(inputs, [](double input) { return input == 0.0; }), output);
    WeightMap1->ShowContributions(inputs, TrainedWeights);
    emit Tested(output);
}

void TForm1::ShowNearestTarget(bool padBlank, double output) {
    const std::optional<lab::Caption> line = lab::NearestTargetLine(TrainingSet, padBlank, output);
    NearestTarget->setText(line ? CaptionText({*line}) : QString());
}

void TForm1::ShowResultReadout(double output) {
    const QString exact = NumberText(output);
    ResultReadout->setText(ShownNumber(output, true));
    ResultReadout->setToolTip(exact);
    ResultReadout->setAccessibleDescription(exact);
}

void TForm1::SetClassroom(bool on) {
    classroom_ = on;
    for (auto* button : findChildren<TSpeedButton*>()) button->SetDrawnAsSquare(on);
    SetClassroomType(*RunGrid, on);
    Label6->setVisible(!on);
    ResultReadout->setVisible(on);
    NearestTarget->setVisible(on);
}

void TForm1::SetScale(double scale) {
    if (scale == scale_) return;
    if (scale_ == 1.0) KeepUnscaledControls();
    scale_ = scale;
    for (const UnscaledControl& control : unscaled_) {
        control.control->setGeometry(ScaledRect(control.place));
        if (control.font) control.control->setFont(ScaledFont(*control.font));
    }
    // The edit boxes and the grid take the form's type; the grid's classroom type follows it.
    setFont(ScaledFont(unscaledFont_));
    SetClassroomType(*RunGrid, classroom_);
    ArrangeControls();
    if (scale_ == 1.0) unscaled_.clear();
}

// The controls of the upper panel with their places and own types at scale 1; the learning
// views are placed by their layout.
void TForm1::KeepUnscaledControls() {
    unscaled_.clear();
    for (QWidget* control : Panel4->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (control == WeightMap1 || control == LearningCurve1) continue;
        std::optional<QFont> font;
        if (control->testAttribute(Qt::WA_SetFont)) font = control->font();
        unscaled_.push_back({control, control->geometry(), font});
    }
}

// Edges scaled each on its own, so that neighbouring controls (the pad's pixels) keep touching.
QRect TForm1::ScaledRect(QRect rect) const {
    const int left = Scaled(rect.x(), scale_);
    const int top = Scaled(rect.y(), scale_);
    return {left, top, Scaled(rect.x() + rect.width(), scale_) - left, Scaled(rect.y() + rect.height(), scale_) - top};
}

QFont TForm1::ScaledFont(QFont font) const {
    if (font.pixelSize() > 0) {
        font.setPixelSize(Scaled(font.pixelSize(), scale_));
    } else {
        font.setPointSizeF(font.pointSizeF() * scale_);
    }
    return font;
}

int TForm1::Unscaled(int length) const {
    return static_cast<int>(length / scale_);
}

std::array<TSpeedButton*, patterns::kPixels> TForm1::PadButtons() const {
    std::array<TSpeedButton*, patterns::kPixels> buttons{};
    for (auto* button : findChildren<TSpeedButton*>()) {
        if (button->Tag >= 0 && button->Tag < static_cast<int>(patterns::kPixels)) {
            buttons[static_cast<std::size_t>(button->Tag)] = button;
        }
    }
    return buttons;
}

patterns::Pixels TForm1::PadPixels() const {
    patterns::Pixels pixels{};
    for (auto* button : findChildren<TSpeedButton*>()) {
        if (button->Tag >= 0 && button->Tag < static_cast<int>(patterns::kPixels) && button->Caption() == QLatin1String("1")) {
            pixels[static_cast<std::size_t>(button->Tag)] = 1.0;
        }
    }
    return pixels;
}

double TForm1::ComputeOutput(DoubleSeq inputs, DoubleSeq weights) {
    // The same output rule as in training, applied to the window's own copy of the weights.
    return ThreadMLP::ComputeOutput(inputs, weights);
}
