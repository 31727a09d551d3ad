#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

#include "core/lab/prediction.h"
#include "ui/frame/controls.h"

class ExplainStepPanel;
class QAction;
class QDockWidget;
class QLabel;
class QMainWindow;
class QPlainTextEdit;
class RunPace;
class TForm1;

// View > Predict first: while it is on, a step, a run and the recognition test first ask the
// student what will happen; once it has, the Predictions panel sets the answer beside the
// prediction and keeps the tally. A step's row is then explained by the Explain step panel,
// which it opens: the one explanation, which follows the grid and draws the unit.
class PredictionPanel : public QObject {
    Q_OBJECT

public:
    struct Parts {
        TForm1& form;
        RunPace& pace;
        ExplainStepPanel& explanation;
    };

    PredictionPanel(QMainWindow& window, Parts parts);

    QAction* Action() const noexcept { return action_; }
    QDockWidget* Dock() const noexcept { return dock_; }
    const lab::prediction::Tally& Tally() const noexcept { return tally_; }
    QString LogText() const;

    // Ask before the form's buttons and Step (F10) go on; false when the student cancels.
    bool AskBeforeClick(const TButton& button);
    bool AskBeforeStep();
    void SetClassroom(bool on);

private:
    struct PendingStep {
        std::uint64_t row;  // rows shown before it
        bool startsRun;     // the step starts the run it is in
        double predicted;
        QString question;
    };
    struct PendingRun {
        lab::prediction::RunPrediction prediction;
        QString question;
    };
    struct PendingTest {
        double predicted;
        QString question;
    };

    bool AskBeforeRun();
    bool AskBeforeTest();
    void OnRunStarted();
    void OnRunEnded();
    void OnRowDelivered();
    void OnTestDone();
    void Forget();
    void Show(const QString& question, const lab::prediction::Checked& checked);

    Parts parts_;
    QAction* action_;
    QDockWidget* dock_;
    QPlainTextEdit* log_;
    QLabel* tallyLabel_;
    bool classroom_ = false;
    lab::prediction::Tally tally_;
    std::optional<PendingStep> step_;
    std::optional<PendingRun> run_;
    std::optional<PendingTest> test_;
};
