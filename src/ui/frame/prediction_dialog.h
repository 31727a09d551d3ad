#pragma once

#include <QDialog>

#include <optional>

#include "core/lab/prediction.h"

class QDialogButtonBox;
class QLineEdit;
class QRadioButton;

// Predict first's small question before a step, a run or the recognition test: the question
// and the student's answer, a number or a run's verdict with an optional guess of its TSS.
// Cancel answers nothing.
class PredictionDialog : public QDialog {
    Q_OBJECT

public:
    // The output the student expects.
    static std::optional<double> AskOutput(QWidget* parent, const QString& question, bool classroom);
    // Whether the run settles or grows, and the TSS the student expects it to end with.
    static std::optional<lab::prediction::RunPrediction> AskRun(QWidget* parent, const QString& question,
                                                                bool classroom);

private:
    enum class Kind { Output, Run };

    PredictionDialog(QWidget* parent, const QString& question, Kind kind, bool classroom);
    std::optional<double> TypedNumber() const;
    void UpdateOk();

    Kind kind_;
    QLineEdit* number_;
    QRadioButton* settles_ = nullptr;
    QRadioButton* grows_ = nullptr;
    QDialogButtonBox* buttons_;
};
