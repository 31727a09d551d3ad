#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/patterns/pattern_set.h"
#include "core/trace/step_explanation.h"
#include "engine/thread_mlp.h"
#include "platform/memory_budget.h"
#include "platform/message_port.h"
#include "ui/frame/controls.h"

class LearningCurve;
class WeightMap;

// The main window: trains the unit on the built-in digits, shows the trace of the run and
// tests the trained unit on the pattern drawn on the pad.
class TForm1 : public QWidget, public platform::MessageTarget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    // Routes the engine's notifications; the window handles no other message.
    void WndProc(platform::TMessage& message) override;
    platform::HWND Handle() const noexcept { return handle_; }

    TPanel* Panel2;
    TPanel* Panel4;
    TButton* Button1;
    TButton* Button2;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TEdit* Edit1;
    TLabel* Label5;
    TEdit* Edit2;
    TPanel* Panel1;
    TStringGrid* RunGrid;
    TSplitter* Splitter1;
    TSpeedButton* SpeedButton9;
    TSpeedButton* SpeedButton8;
    TSpeedButton* SpeedButton7;
    TSpeedButton* SpeedButton6;
    TSpeedButton* SpeedButton5;
    TSpeedButton* SpeedButton4;
    TSpeedButton* SpeedButton3;
    TSpeedButton* SpeedButton25;
    TSpeedButton* SpeedButton24;
    TSpeedButton* SpeedButton23;
    TSpeedButton* SpeedButton22;
    TSpeedButton* SpeedButton21;
    TSpeedButton* SpeedButton20;
    TSpeedButton* SpeedButton2;
    TSpeedButton* SpeedButton19;
    TSpeedButton* SpeedButton18;
    TSpeedButton* SpeedButton17;
    TSpeedButton* SpeedButton16;
    TSpeedButton* SpeedButton15;
    TSpeedButton* SpeedButton14;
    TSpeedButton* SpeedButton13;
    TSpeedButton* SpeedButton12;
    TSpeedButton* SpeedButton11;
    TSpeedButton* SpeedButton10;
    TSpeedButton* SpeedButton1;
    TLabel* Label1;
    TLabel* Label6;
    // The learning views in the free parts of Panel4: the weights between the left controls
    // and the pad, the learning curve right of the pad.
    WeightMap* WeightMap1 = nullptr;
    LearningCurve* LearningCurve1 = nullptr;
    // Classroom view's readout in large type below the weight map: the result to four digits
    // (exact on hover) in place of Label6, and the training set's target nearest to it.
    TLabel* ResultReadout = nullptr;
    TLabel* NearestTarget = nullptr;

    void SpeedButton9Click(QObject* Sender);
    void FormClose(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void OnStudyDataGet(platform::TMessage& message);
    void OnStudyEnd(platform::TMessage& message);
    void OnTss(platform::TMessage& message);
    double ComputeOutput(DoubleSeq inputs, DoubleSeq weights);

    // Asked before "학습 하기" or "인식 테스트" carries out a click; false leaves the click undone.
    std::function<bool(const TButton& button)> AskBeforeClick;

    DoubleSeq TrainedWeights;
    std::unique_ptr<ThreadMLP> Mlp;
    std::int32_t GridRow = 1;
    // The newest row of the trace (0 before the first), wrapping as GridRow does.
    int NewestRow() const noexcept { return static_cast<int>(static_cast<std::uint32_t>(GridRow) - 1u); }
    // What the next run trains on: the built-in digits unless the user chose another set.
    patterns::PatternSet TrainingSet = patterns::BuiltInDigits();

    // Ends the current run now: the engine stops after the row it is sending, and its end
    // notification follows as for a run that reached its limit.
    void StopRun();
    // Classroom view: the pad's pixels as black and white squares, the trace in larger type and
    // the result's readout with its nearest target in place of Label6.
    void SetClassroom(bool on);
    // Scales the form as one piece: every control's place and type, the learning views' places
    // and the panels' heights; scale 1 gives the form back exactly as it was made.
    void SetScale(double scale);
    double Scale() const noexcept { return scale_; }
    // The drawing on the pad, pixel k from the button with Tag k.
    patterns::Pixels PadPixels() const;
    // The pad's buttons, the one of pixel k at k.
    std::array<TSpeedButton*, patterns::kPixels> PadButtons() const;
    // What the window knows of the current or last run, for its progress display.
    bool RunInProgress() const noexcept { return runInProgress_; }
    // The epoch count as the run read it (a negative count runs for its unsigned value).
    std::int32_t RunEpochs() const noexcept { return runEpochs_; }
    // Rows shown since the run started, and the epoch of the last pattern row (-1 before one).
    std::uint64_t RowsShown() const noexcept { return rowsShown_; }
    double LastEpoch() const noexcept { return lastEpoch_; }
    // The training set, rate and first grid row of the run the grid shows.
    const step_explanation::RunContext& RunContext() const noexcept { return runContext_; }

signals:
    void RunStarted();
    void RunEnded();
    // "학습 하기" cleared the trace but started no run: the rate is no number.
    void TraceCleared();
    // "인식 테스트" answered the drawing with this output.
    void Tested(double output);
    // The trace reached its memory budget (in bytes) and the run is being stopped.
    void TraceMemoryExhausted(quint64 limitBytes);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void FitTranslatedCaptions();
    TSpeedButton* CreatePadButton(int number);
    void ArrangeControls();
    void CreateLearningViews();
    void ArrangeLearningViews();
    void MoveSplitter(int dy);
    void WriteGridHeader();
    void GuardTraceMemory();
    double ReadLearningRate();
    bool MayClick(const TButton& button) const;
    void ShowNearestTarget(bool padBlank, double output);
    void ShowResultReadout(double output);
    void KeepUnscaledControls();
    QRect ScaledRect(QRect rect) const;
    QFont ScaledFont(QFont font) const;
    int Unscaled(int length) const;

    platform::HWND handle_;
    bool runInProgress_ = false;
    std::int32_t runEpochs_ = 0;
    std::uint64_t rowsShown_ = 0;
    double lastEpoch_ = -1.0;
    step_explanation::RunContext runContext_;
    platform::MemoryBudget traceBudget_{std::numeric_limits<std::uint64_t>::max()};
    bool memoryExhausted_ = false;
    // The last record of an epoch, held for the learning curve until its "TSS Value" row.
    std::optional<StudyDataRecord> epochEnd_;
    int upperHeight_;  // height of Panel2 at scale 1, changed only by dragging the splitter
    bool classroom_ = false;
    double scale_ = 1.0;
    // The controls as they were made, while the form is scaled.
    struct UnscaledControl {
        QWidget* control;
        QRect place;
        std::optional<QFont> font;
    };
    std::vector<UnscaledControl> unscaled_;
    QFont unscaledFont_;
};

// The one main window of the program.
extern TForm1* Form1;
