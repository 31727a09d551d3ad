#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "core/trace/step_explanation.h"

class QAccessibleEvent;
class QLabel;
class QTextEdit;

// Explains one row of the trace: the pattern presented as a small 5x5 picture with its index
// and target, and the arithmetic of the step written out (or, for a "TSS Value" row, the
// epoch's sum of squared errors). The explanation is also its accessible description, plain
// text with the numbers, for screen readers.
class ExplainStepView : public QWidget {
public:
    // Whether a screen reader is told that the explanation changed: yes when the user moved
    // the selection, no while a run streams its rows.
    enum class Announce { No, Yes };

    // Where announcements go: to the screen reader unless a caller listens itself.
    using Announcer = std::function<void(QAccessibleEvent*)>;

    explicit ExplainStepView(QWidget* parent = nullptr, Announcer announcer = DefaultAnnouncer());

    // Explains row `row` of the trace that `rows` reads, as a row of the run `run`.
    void ShowRow(const step_explanation::RowReader& rows, int row, const step_explanation::RunContext& run,
                 Announce announce);
    // Back to the state before any row was shown.
    void Clear(Announce announce);

    // The row shown, -1 for none, and its explanation as data (monostate for none): the
    // epoch, the weights after the step and the lit pixels, for the views that follow it.
    int ShownRow() const noexcept { return row_; }
    const step_explanation::Explanation& Shown() const noexcept { return shown_; }
    // The explanation as plain text, as the accessible description holds it.
    QString PlainText() const { return accessibleDescription(); }
    // The lit pixels of the pattern pictured, none when no pattern row is shown.
    const DoubleSeq& PicturedPixels() const noexcept;

private:
    static Announcer DefaultAnnouncer();
    void Show(int row, const QString& heading, const QString& html, const QString& plain, Announce announce);

    class PatternPicture;
    PatternPicture* picture_;
    QLabel* heading_;
    QTextEdit* text_;
    Announcer announcer_;
    const step_explanation::Phrases phrases_;
    int row_ = -1;
    step_explanation::Explanation shown_;
};
