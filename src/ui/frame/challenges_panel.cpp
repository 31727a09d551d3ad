#include "ui/frame/challenges_panel.h"

#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QVBoxLayout>

#include <cstdint>
#include <limits>

#include "ui/common/caption_text.h"
#include "ui/frame/run_figures.h"
#include "ui/frame/tform1.h"
#include "ui/views/learning_curve.h"

namespace {

// Between one task and the next, which may both wrap into several lines.
constexpr int kItemSpacing = 6;

}  // namespace

ChallengesPanel::ChallengesPanel(QMainWindow& window, TForm1& form, const RunFigures& figures)
    : QObject(&window), form_(form), figures_(figures), dock_(new QDockWidget(tr("Challenges"), &window)), tally_(new QLabel),
      list_(new QListWidget) {
    dock_->setObjectName(QStringLiteral("ChallengesDock"));
    list_->setObjectName(QStringLiteral("ChallengeList"));
    list_->setAccessibleName(tr("Challenges"));
    list_->setWordWrap(true);
    list_->setSpacing(kItemSpacing);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    tally_->setObjectName(QStringLiteral("ChallengeTally"));
    tally_->setTextFormat(Qt::PlainText);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(tally_);
    layout->addWidget(list_, 1);
    dock_->setWidget(content);
    connect(&form_, &TForm1::RunEnded, this, &ChallengesPanel::OnRunEnded);
    connect(&form_, &TForm1::Tested, this, &ChallengesPanel::OnTested);
    Show();
}

QWidget& ChallengesPanel::Content() const noexcept {
    return *dock_->widget();
}

void ChallengesPanel::SetAnalysed(const std::optional<analysis::RateFigures>& figures) {
    if (!figures) return;
    tracker_.SetAnalysed(figures->patterns, figures->exactFit);
    Show();
}

// The run's figures are usually here by its end; they are computed at once where not.
void ChallengesPanel::OnRunEnded() {
    // A negative epoch count runs for the unsigned number of the same bits.
    const auto epochs = static_cast<std::uint32_t>(form_.RunEpochs());
    const std::optional<analysis::RateFigures> figures = figures_.OfLatestRun();
    const double critical = figures ? figures->criticalRate : std::numeric_limits<double>::infinity();
    tracker_.RunEnded(form_.RunContext().rate, epochs, form_.LearningCurve1->History(), critical);
    Show();
}

void ChallengesPanel::OnTested(double output) {
    tracker_.Tested(output);
    Show();
}

// Each challenge's task, with how it was met below it once it is; ticked when met.
void ChallengesPanel::Show() {
    tally_->setText(CaptionText({tracker_.Tally()}));
    list_->clear();
    for (std::size_t i = 0; i < tracker_.Size(); ++i) {
        QString text = CaptionText({tracker_.Task(i)});
        if (const auto outcome = tracker_.Outcome(i)) text += QStringLiteral("\n") + CaptionText({*outcome});
        auto* item = new QListWidgetItem(text, list_);
        item->setFlags(Qt::ItemIsEnabled);
        item->setCheckState(tracker_.Met(i) ? Qt::Checked : Qt::Unchecked);
    }
}
