#pragma once

#include <QObject>

#include <optional>

#include "core/analysis/rate_analysis.h"
#include "core/lab/challenges.h"

class QDockWidget;
class QLabel;
class QListWidget;
class QMainWindow;
class RunFigures;
class TForm1;

// The Challenges panel: short tasks for a class, each ticked by the program when the user meets
// it (the core's lab::challenges decides which are met and says how), kept while the program is
// open. It hears of the set in use and its analysis, of every run's end and of every recognition
// test.
class ChallengesPanel : public QObject {
    Q_OBJECT

public:
    ChallengesPanel(QMainWindow& window, TForm1& form, const RunFigures& figures);

    QDockWidget* Dock() const noexcept { return dock_; }
    QWidget& Content() const noexcept;
    const lab::challenges::Tracker& Tracker() const noexcept { return tracker_; }

    // The analysis of the set in use came; none for a set the analysis cannot take.
    void SetAnalysed(const std::optional<analysis::RateFigures>& figures);

private:
    void OnRunEnded();
    void OnTested(double output);
    void Show();

    TForm1& form_;
    const RunFigures& figures_;
    lab::challenges::Tracker tracker_;
    QDockWidget* dock_;
    QLabel* tally_;
    QListWidget* list_;
};
