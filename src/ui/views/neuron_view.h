#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include "core/lab/neuron_diagram.h"
#include "core/trace/step_explanation.h"

class QPainter;

// The unit itself for one pattern row's step: its 25 inputs where the pad's pixels sit, each with
// its weight before the step, the lit ones joined to the sum that is the output, the target and
// the error beside it, and the change of every weight below. The layout and the texts are the
// core lab's (lab::neuron_diagram); a screen reader reads the step's explanation, the same
// equation in words.
class NeuronView : public QWidget {
    Q_OBJECT

public:
    explicit NeuronView(QWidget* parent = nullptr);

    // Draws a pattern row's step; `explanation` is the step explained in words, the view's
    // accessible description.
    void ShowStep(const step_explanation::PatternStep& step, const QString& explanation);
    // No row to draw (no run yet, or the trace was cleared).
    void ShowNothing();
    // Classroom view: larger type and numbers to classroom view's digits (exact on hover).
    void SetClassroom(bool on);

    // The lines the view writes, top to bottom (the heading, the result's and the change's).
    QStringList Lines() const;
    // Whether a step is drawn.
    bool ShowsStep() const noexcept { return step_.has_value(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    lab::neuron_diagram::Digits Digits() const;
    lab::neuron_diagram::Layout Layout() const;
    void Update(const QString& explanation);
    void PaintInputs(QPainter& painter, const lab::neuron_diagram::Layout& layout,
                     const lab::neuron_diagram::Texts& texts) const;
    void PaintSum(QPainter& painter, const lab::neuron_diagram::Layout& layout,
                  const lab::neuron_diagram::Texts& texts) const;
    void PaintLines(QPainter& painter, const lab::neuron_diagram::Layout& layout,
                    const lab::neuron_diagram::Texts& texts) const;
    // The exact line under a point, for its tip in classroom view; empty elsewhere.
    QString ExactLineAt(QPoint position) const;

    std::optional<step_explanation::PatternStep> step_;
    bool classroom_ = false;
};
