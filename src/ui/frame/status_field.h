#pragma once

#include <QLabel>

// A status bar field whose text may change with every row of a run. Its size is fixed and only
// ever grows to fit a longer text, so a new text repaints the field alone instead of laying out
// the whole window again, which would cost more than the row it reports. Given less room than
// its text by the bar, it elides the text rather than overlap its neighbours; screen readers
// read its name (what it is) and its text as its value and description.
class StatusField : public QLabel {
public:
    StatusField(const QString& accessibleName, QWidget* parent);

    void ShowText(const QString& text);
    // The width its text needs; a field whose text may shrink (a note) is measured each time.
    int NeededWidth() const noexcept { return neededWidth_; }
    void MeasureEachText() { measuresEach_ = true; }
    // The most the bar can give it: less than its text, it ends its text with an ellipsis.
    void SetRoom(int width);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FitWidth(const QString& shape);
    void ApplyWidth();
    int TextWidth(const QString& text) const;
    void TellScreenReaders();

    // The last text measured with its digits replaced by 0: the digits of interface fonts
    // share one width, so a text that differs from it only in its digits fits without measuring.
    QString measuredShape_;
    int neededWidth_ = 0;
    int room_ = QWIDGETSIZE_MAX;
    bool measuresEach_ = false;
};
