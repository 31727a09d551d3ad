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
// text with the exact numbers, for screen readers. No number is split across two lines, however
// narrow the panel.
class ExplainStepView : public QWidget {
    Q_OBJECT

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
    // Nothing to explain (the trace was cleared): the text that asks for a row, unannounced.
    void ShowNothing();
    // Classroom view: larger type and picture, numbers to four significant digits with the
    // exact number on hover; the accessible description stays exact.
    void SetClassroom(bool on);

    // The row shown, -1 for none, and its explanation as data (monostate for none): the
    // epoch, the weights after the step and the lit pixels, for the views that follow it.
    int ShownRow() const noexcept { return row_; }
    const step_explanation::Explanation& Shown() const noexcept { return shown_; }
    // The explanation as plain text, as the accessible description holds it.
    QString PlainText() const { return accessibleDescription(); }
    // Any explanation as plain text with exact numbers, in the interface's language.
    QString PlainText(const step_explanation::Explanation& explanation) const;
    // The lit pixels of the pattern pictured, none when no pattern row is shown.
    const DoubleSeq& PicturedPixels() const noexcept;

protected:
    // The explanation's tool tips: the exact text of a rounded number under the mouse.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static Announcer DefaultAnnouncer();
    void ShowExplanation(Announce announce);
    void Show(int row, const QString& heading, const QString& html, const QString& plain, Announce announce);

    class PatternPicture;
    PatternPicture* picture_;
    QLabel* heading_;
    QTextEdit* text_;
    Announcer announcer_;
    const step_explanation::Phrases phrases_;
    int row_ = -1;
    bool classroom_ = false;
    step_explanation::Explanation shown_;
};
