#pragma once

#include <QLabel>

// A status bar field whose text may change with every row of a run. Its size is fixed and only
// ever grows to fit a longer text, so a new text repaints the field alone instead of laying out
// the whole window again, which would cost more than the row it reports.
class StatusField : public QLabel {
public:
    StatusField(const QString& accessibleName, QWidget* parent);

    void ShowText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void FitWidth(const QString& shape);

    // The last text measured with its digits replaced by 0: the digits of interface fonts
    // share one width, so a text that differs from it only in its digits fits without measuring.
    QString measuredShape_;
};
