#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

// Keeps a view's accessible description from changing more than once a second while a run
// streams changes into it: a screen reader announces every change, and a view repainting 30
// times a second would flood it. The first change of a stream shows at once, later ones wait
// for the end of the second, and the last one always shows (a second at most after the run's
// last record). Changes made by the user show at once.
class DescriptionThrottle : public QObject {
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 1000;

    // The widget's throttle, made on first use; it belongs to the widget.
    static DescriptionThrottle& Of(QWidget& widget);

    // The next description comes from a stream of changes (a run's records).
    void Streaming() { streaming_ = true; }
    // The next description comes from a single change, such as a user's choice.
    void Settled() { streaming_ = false; }
    // The widget's description is now text: set at once or held back, as above.
    void Offer(const QString& text);

private:
    explicit DescriptionThrottle(QWidget& widget);
    void Apply(const QString& text);
    void Tick();

    QWidget& widget_;
    QTimer timer_;
    QString pending_;
    bool hasPending_ = false;
    bool streaming_ = false;
};
