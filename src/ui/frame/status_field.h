#pragma once

#include <QLabel>

// A status bar field whose text may change with every row of a run. Its width only ever grows to
// fit a longer text, so a new text repaints the field alone instead of laying out the whole
// window again, which would cost more than the row it reports. In a bar too narrow for every
// field it elides its text rather than overlap its neighbours; screen readers read its name
// (what it is) and its text as its value and description.
class StatusField : public QLabel {
public:
    StatusField(const QString& accessibleName, QWidget* parent);

    void ShowText(const QString& text);
    // The field takes only the room the others leave, down to an ellipsis, its whole text in its
    // tip: for a long note beside the run's own figures.
    void GiveWayToOthers();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FitWidth(const QString& shape);
    int TextWidth(const QString& text) const;
    void TellScreenReaders();

    // The last text measured with its digits replaced by 0: the digits of interface fonts
    // share one width, so a text that differs from it only in its digits fits without measuring.
    QString measuredShape_;
    int neededWidth_ = 0;
    bool givesWay_ = false;
};
