/*
 * Asks one question in a modal dialog and hands the answer back as a value. The static functions
 * AskOutput and AskRun each build a dialog on the stack, run it and read its widgets once it is
 * accepted; any other ending gives no value. The kind passed to the constructor decides whether
 * the two verdict buttons exist, and UpdateOk uses it to decide when the answer is complete. Since
 * every change of the input runs UpdateOk, the readers can rely on OK having been enabled only for
 * a complete answer.
 */
#include "ui/frame/prediction_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/text/text_conversion.h"
#include "ui/views/classroom_type.h"

namespace prediction = lab::prediction;

PredictionDialog::PredictionDialog(QWidget* parent, const QString& question, Kind kind, bool classroom)
    : QDialog(parent), kind_(kind), number_(new QLineEdit(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setObjectName(QStringLiteral("PredictionDialog"));
    setWindowTitle(tr("Predict first"));
    auto* questionLabel = new QLabel(question, this);
    questionLabel->setObjectName(QStringLiteral("PredictionQuestion"));
    // Plain text keeps Qt from reading characters such as < in the question as markup.
    questionLabel->setTextFormat(Qt::PlainText);
    questionLabel->setWordWrap(true);
    number_->setObjectName(QStringLiteral("PredictionNumber"));
    number_->setMaxLength(numbers::kMaxNumberBoxCharacters);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(questionLabel);
    auto* form = new QFormLayout;
    if (kind == Kind::Run) {
        settles_ = new QRadioButton(tr("It &settles"), this);
        settles_->setObjectName(QStringLiteral("PredictionSettles"));
        grows_ = new QRadioButton(tr("It &grows without bound"), this);
        grows_->setObjectName(QStringLiteral("PredictionGrows"));
        layout->addWidget(settles_);
        layout->addWidget(grows_);
        form->addRow(tr("&TSS after the run (optional):"), number_);
        connect(settles_, &QRadioButton::toggled, this, &PredictionDialog::UpdateOk);
        connect(grows_, &QRadioButton::toggled, this, &PredictionDialog::UpdateOk);
    } else {
        form->addRow(tr("&Your prediction:"), number_);
    }
    layout->addLayout(form);
    layout->addWidget(buttons_);
    connect(number_, &QLineEdit::textChanged, this, &PredictionDialog::UpdateOk);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (classroom) SetClassroomType(*this, true);
    // The signals report only changes, so the state of OK for the untouched dialog has to be set
    // once here.
    UpdateOk();
}

std::optional<double> PredictionDialog::AskOutput(QWidget* parent, const QString& question, bool classroom) {
    PredictionDialog dialog(parent, question, Kind::Output, classroom);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.TypedNumber();
}

std::optional<prediction::RunPrediction> PredictionDialog::AskRun(QWidget* parent, const QString& question,
                                                                  bool classroom) {
    PredictionDialog dialog(parent, question, Kind::Run, classroom);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // OK is enabled only after one of the two buttons is chosen, so an unchecked grows_ means that
    // settles_ is checked. The TSS stays without a value when its box was left blank.
    return prediction::RunPrediction{
        dialog.grows_->isChecked() ? prediction::RunGuess::Grows : prediction::RunGuess::Settles,
        dialog.TypedNumber()};
}

std::optional<double> PredictionDialog::TypedNumber() const {
    return prediction::ReadPredictedNumber(number_->text().toStdString());
}

// OK waits for an answer: a number, or a verdict with an empty or readable TSS.
void PredictionDialog::UpdateOk() {
    const bool numberRead = TypedNumber().has_value();
    // The kind is tested first because the two buttons are null in an Output dialog.
    const bool verdictChosen = kind_ == Kind::Run && (settles_->isChecked() || grows_->isChecked());
    // For a run, Settles with a blank box is enough, but Settles with text that cannot be read as
    // a number keeps OK disabled, so a mistyped TSS is not silently dropped as if none had been
    // given.
    const bool answered = kind_ == Kind::Output ? numberRead
                                                : verdictChosen && (numberRead || number_->text().trimmed().isEmpty());
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(answered);
}
