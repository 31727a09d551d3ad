/*
 * Turns a row of the trace into a heading, a rich text panel, a picture and an accessible
 * description. ShowRow gets the explanation as data and keeps it in shown_ and row_;
 * ShowExplanation formats it twice, exactly for the description and in the view's style for the
 * panel; Show puts both in place and announces a changed description. Because the data is kept,
 * SetClassroom can format it again without the trace. Clear takes the same path through Show with
 * row -1.
 */
#include "ui/views/explain_step_view.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextOption>
#include <QToolTip>
#include <QVBoxLayout>

#include <utility>
#include <variant>

#include "ui/common/number_qstring.h"
#include "ui/common/pad_picture.h"
#include "ui/views/classroom_type.h"
#include "ui/views/exact_copy_text.h"

namespace {

constexpr int kPictureCell = 12;           // pixels of one cell of the picture
constexpr int kClassroomPictureCell = 18;  // and in classroom view
constexpr QRgb kLitColour = 0xff202020;
constexpr QRgb kDarkColour = 0xffffffff;
constexpr QRgb kLineColour = 0xffa0a0a0;

// The explanation's sentences in the interface's language; English where no translation is
// installed.
step_explanation::Phrases TranslatedPhrases() {
    step_explanation::Phrases phrases;
    // The phrase's own text is the key looked up, so each phrase is replaced in place.
    phrases.ForEach([](std::string& phrase) {
        phrase = QCoreApplication::translate("StepExplanation", phrase.c_str()).toStdString();
    });
    return phrases;
}

QString Joined(const std::vector<std::string>& lines, const char* separator) {
    QStringList parts;
    for (const std::string& line : lines) parts.push_back(QString::fromStdString(line));
    return parts.join(QLatin1String(separator));
}

}  // namespace

// The pattern presented, drawn as on the pad: lit pixels dark, others white.
class ExplainStepView::PatternPicture : public QWidget {
public:
    explicit PatternPicture(QWidget* parent) : QWidget(parent) {
        SetCell(kPictureCell);
        setAccessibleName(ExplainStepView::tr("Pattern presented"));
    }

    // The widget's fixed size follows from the cell size, so both change together and the layout
    // makes room for the larger picture.
    void SetCell(int cell) {
        cell_ = cell;
        setFixedSize(PadPictureSize(cell));
        update();
    }

    const DoubleSeq& Pixels() const noexcept { return pixels_; }

    void SetPixels(DoubleSeq pixels, const QString& description) {
        pixels_ = std::move(pixels);
        setAccessibleDescription(description);
        // Without pixels the picture is hidden, and the heading gets its room.
        setVisible(!pixels_.empty());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        DrawPadPicture(painter, pixels_, cell_, {QColor(kLitColour), QColor(kDarkColour), QColor(kLineColour)});
    }

private:
    DoubleSeq pixels_;
    int cell_ = kPictureCell;
};

ExplainStepView::Announcer ExplainStepView::DefaultAnnouncer() {
    // The event stays the caller's: Show keeps it on its stack, so an announcer must use it before
    // returning and not store the pointer.
    return [](QAccessibleEvent* event) { QAccessible::updateAccessibility(event); };
}

ExplainStepView::ExplainStepView(QWidget* parent, Announcer announcer)
    : QWidget(parent),
      picture_(new PatternPicture(this)),
      heading_(new QLabel(this)),
      text_(new ExactCopyText(this)),
      announcer_(std::move(announcer)),
      phrases_(TranslatedPhrases()) {
    setObjectName(QStringLiteral("ExplainStep"));
    setAccessibleName(tr("Explain step"));
    setToolTip(tr("How the selected row of the trace follows from the step before: the pattern presented, "
                  "its output written out over the lit pixels, its error and the change of each weight."));

    heading_->setObjectName(QStringLiteral("ExplainStepHeading"));
    heading_->setWordWrap(true);
    heading_->setTextFormat(Qt::RichText);
    text_->setObjectName(QStringLiteral("ExplainStepText"));
    text_->setAccessibleName(tr("Explanation"));
    // Has to come before the interaction flags are set: it resets them to selection by mouse
    // alone, which would take the keyboard away again.
    text_->setReadOnly(true);
    // Lines break between words only: a number too wide for the panel stays whole, rather than
    // breaking at its point or its bracket.
    text_->setWordWrapMode(QTextOption::WordWrap);
    // In a scroll area the tool tip events reach the viewport, not the text widget itself, and
    // their positions are in the viewport's coordinates, as cursorForPosition expects.
    text_->viewport()->installEventFilter(this);
    // Read-only, yet in the Tab order, so that a screen reader can read it line by line.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setFocusPolicy(Qt::StrongFocus);
    text_->setTabChangesFocus(true);
    setFocusProxy(text_);

    auto* top = new QHBoxLayout;
    top->addWidget(picture_, 0, Qt::AlignTop);
    top->addWidget(heading_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(text_, 1);
    // Gives the heading, the text and the description their first contents; nobody has to be told
    // of these.
    Clear(Announce::No);
}

const DoubleSeq& ExplainStepView::PicturedPixels() const noexcept {
    return picture_->Pixels();
}

void ExplainStepView::ShowRow(const step_explanation::RowReader& rows, int row,
                              const step_explanation::RunContext& run, Announce announce) {
    step_explanation::Explanation explanation = step_explanation::Explain(rows, row, run);
    // A row that has no explanation shows the same invitation as no selection at all.
    if (std::holds_alternative<std::monostate>(explanation)) {
        Clear(announce);
        return;
    }
    // Both are set before ShowExplanation, which reads them instead of taking arguments;
    // SetClassroom relies on the same two members later.
    row_ = row;
    shown_ = std::move(explanation);
    ShowExplanation(announce);
}

// The explanation of shown_: the description in plain text with exact numbers, the panel in
// Html with its numbers as the view shows them.
void ExplainStepView::ShowExplanation(Announce announce) {
    // Classroom view limits the digits of the panel only. The plain lines below are made without a
    // style, so what a screen reader reads does not change with the view.
    const step_explanation::NumberStyle numbers{classroom_ ? lab::kClassroomDigits : step_explanation::NumberStyle::kExact};
    const std::vector<std::string> plain =
        step_explanation::Lines(shown_, step_explanation::Notation::Plain, phrases_);
    std::vector<std::string> rich = step_explanation::Lines(shown_, step_explanation::Notation::Html, phrases_, numbers);
    const QString heading = tr("Row %1: %2").arg(row_).arg(QString::fromStdString(rich.front()));

    const auto* step = std::get_if<step_explanation::PatternStep>(&shown_);
    // Only a pattern step that has an index gets a picture. plain[1], the second line, is read in
    // that case alone and describes the picture; for other rows the pixels are empty, which hides
    // it.
    const bool pictured = step != nullptr && step->index.has_value();
    picture_->SetPixels(pictured ? step->pixels : DoubleSeq{},
                        pictured ? QString::fromStdString(plain[1]) : QString());
    Show(row_, heading, Joined(rich, "<br>"), Joined(plain, "\n"), announce);
    // The heading shows no tips of its own numbers: in classroom view it has the exact line.
    heading_->setToolTip(classroom_ ? tr("Row %1: %2").arg(row_).arg(QString::fromStdString(plain.front())) : QString());
}

QString ExplainStepView::PlainText(const step_explanation::Explanation& explanation) const {
    return Joined(step_explanation::Lines(explanation, step_explanation::Notation::Plain, phrases_), "\n");
}

// Resets picture, data and text together. The row of -1 passed to Show is what makes SetClassroom
// leave the text alone afterwards.
void ExplainStepView::Clear(Announce announce) {
    picture_->SetPixels({}, QString());
    shown_ = std::monostate{};
    const QString nothingShown =
        tr("Select a pattern row or a TSS Value row of the trace to see how its numbers follow from the step before.");
    // The panel takes Html, so the sentence is escaped for it and passed unescaped as the
    // description.
    Show(-1, tr("No row selected"), nothingShown.toHtmlEscaped(), nothingShown, announce);
    heading_->setToolTip(QString());
}

bool ExplainStepView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The cursor stands between two characters: the number may be on either side.
        QTextCursor cursor = text_->cursorForPosition(help->pos());
        QString exact = cursor.charFormat().toolTip();
        // charFormat describes the character before the cursor, so moving one character on gives
        // the one after it. At the end of the text the move fails and no tip is shown.
        if (exact.isEmpty() && cursor.movePosition(QTextCursor::NextCharacter)) exact = cursor.charFormat().toolTip();
        if (!exact.isEmpty()) {
            QToolTip::showText(help->globalPos(), exact, text_->viewport());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ExplainStepView::ShowNothing() {
    Clear(Announce::No);
}

void ExplainStepView::SetClassroom(bool on) {
    if (on == classroom_) return;
    classroom_ = on;
    // The heading and the text have no font of their own and follow this widget's.
    SetClassroomType(*this, on);
    picture_->SetCell(on ? kClassroomPictureCell : kPictureCell);
    // With no row shown there are no numbers to write again. With one, the exact description comes
    // out unchanged, so there is nothing to announce.
    if (row_ >= 0) ShowExplanation(Announce::No);
}

void ExplainStepView::Show(int row, const QString& heading, const QString& html, const QString& plain,
                           Announce announce) {
    row_ = row;
    heading_->setText(heading);
    text_->setHtml(html);
    // The panel names the row in its heading, a separate label; the description has to carry it
    // itself, as in "Row 12." followed by the explanation.
    const QString description = row < 0 ? plain : tr("Row %1.\n%2").arg(row).arg(plain);
    // An unchanged description is neither set nor announced, while the visible text above has been
    // renewed already, as a switch of classroom view needs.
    if (description == accessibleDescription()) return;
    setAccessibleDescription(description);
    if (announce == Announce::Yes) {
        // Sent after the new description is in place, so that a reader that asks for it on this
        // event gets the new text.
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        announcer_(&event);
    }
}
