/*
 * Edits a working copy of a pattern set in a dialog and gives it back through result_ when OK is
 * accepted. Row i of list_ shows entries_[i], and the methods that add, remove or swap patterns
 * change both. Selecting a row leads to ShowCurrent, which fills the pixel grid and the target
 * box; edits there come back through OnPixelsEdited and OnTargetEdited into the current entry. An
 * entry keeps the typed target text beside the last number read from it, so unfinished text
 * survives a change of row. RefreshControls derives button states and the error message from the
 * entries.
 */
#include "ui/patterns/pattern_editor.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

#include "core/patterns/pattern_file.h"
#include "core/text/number_text.h"
#include "core/text/text_conversion.h"
#include "ui/common/pad_picture.h"
#include "ui/patterns/pixel_grid.h"

namespace {

constexpr int kIconCell = 6;

// The shortest text that reads back to the same target, so an untouched target stays exact.
QString TargetText(double target) {
    return QString::fromStdString(numbers::RoundTripText(target));
}

// The pattern file's rule, a decimal point whatever the locale, so that every target typed here
// saves and reads back as it is; empty when the file would refuse the text.
std::optional<double> ReadTarget(const QString& text) {
    return patterns::ParseTarget(text.toStdString());
}

QString CommaProblem() {
    return PatternEditor::tr("Write the target with a decimal point, as in 2.5");
}

QString NumberProblem() {
    return PatternEditor::tr("Not a number: type a number such as 12.5 or -3");
}

// What the file's rule asks of a refused target. A comma is most likely a decimal comma.
QString TargetProblem(const QString& text) {
    return text.contains(QLatin1Char(',')) ? CommaProblem() : NumberProblem();
}

// The message under the target keeps the room of the longest message at the pixel grid's width,
// shown or not: a message that sized itself would widen the column and pull the grid apart.
void ReserveMessageRoom(QLabel& label, int width) {
    int height = 0;
    // Both messages are measured wrapped at the given width, since a translation can make either
    // one the taller.
    for (const QString& message : {CommaProblem(), NumberProblem()}) {
        const QRect wrapped = label.fontMetrics().boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, message);
        height = std::max(height, wrapped.height());
    }
    // Ignoring the width hint keeps a long message from widening the column.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    policy.setRetainSizeWhenHidden(true);
    label.setSizePolicy(policy);
    label.setFixedHeight(height);
}

QIcon PatternIcon(const patterns::Pixels& pixels) {
    QPixmap picture(PadPictureSize(kIconCell));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    DrawPadPicture(painter, pixels, kIconCell, {Qt::black, Qt::white, Qt::gray});
    // The same picture when selected: a tinted one would blur dark and lit pixels.
    QIcon icon(picture);
    icon.addPixmap(picture, QIcon::Selected);
    return icon;
}

QPushButton* Button(const QString& text, const QString& description, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleDescription(description);
    // Buttons in a dialog are auto-default otherwise, and Enter in the target box could then press
    // one of them.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

PatternEditor::PatternEditor(patterns::PatternSet current, patterns::Pixels padDrawing, QWidget* parent)
    : QDialog(parent), result_(std::move(current)), padDrawing_(padDrawing) {
    setWindowTitle(tr("Edit patterns"));
    // The controls come first, because Load fills the list and refreshes the buttons.
    BuildControls();
    Load(result_);
}

void PatternEditor::BuildControls() {
    countLabel_ = new QLabel(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("patternList"));
    list_->setAccessibleName(tr("Patterns"));
    list_->setIconSize(PadPictureSize(kIconCell));
    list_->setUniformItemSizes(true);
    list_->setSpacing(1);
    // The label's text, with its mnemonic, is set in RefreshControls, where the count is known.
    countLabel_->setBuddy(list_);

    pixels_ = new PixelGrid(this);
    auto* pixelsLabel = new QLabel(tr("Pi&xels:"), this);
    pixelsLabel->setBuddy(pixels_);
    target_ = new QLineEdit(this);
    target_->setObjectName(QStringLiteral("target"));
    target_->setMaxLength(numbers::kMaxNumberBoxCharacters);
    target_->setAccessibleName(tr("Target"));
    auto* targetLabel = new QLabel(tr("&Target:"), this);
    targetLabel->setBuddy(target_);
    targetError_ = new QLabel(this);
    targetError_->setObjectName(QStringLiteral("targetError"));
    targetError_->setStyleSheet(QStringLiteral("color: #b2182b;"));
    targetError_->setWordWrap(true);
    // Needs pixels_ to exist already, as its size hint gives the wrapping width.
    ReserveMessageRoom(*targetError_, pixels_->sizeHint().width());

    add_ = Button(tr("&Add"), tr("Adds a blank pattern at the end"), this);
    duplicate_ = Button(tr("&Duplicate"), tr("Adds a copy of the selected pattern after it"), this);
    delete_ = Button(tr("De&lete"), tr("Removes the selected pattern"), this);
    moveUp_ = Button(tr("Move &up"), tr("Presents the selected pattern one place earlier"), this);
    moveDown_ = Button(tr("Move dow&n"), tr("Presents the selected pattern one place later"), this);
    addDrawing_ = Button(tr("Add the pad's dra&wing"), tr("Adds the drawing on the window's pad at the end"), this);
    builtIn_ = Button(tr("&Built-in digits"), tr("Replaces every pattern by the eleven built-in ones"), this);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(countLabel_);
    listColumn->addWidget(list_);
    auto* editColumn = new QVBoxLayout;
    editColumn->addWidget(pixelsLabel);
    editColumn->addWidget(pixels_);
    editColumn->addWidget(targetLabel);
    editColumn->addWidget(target_);
    editColumn->addWidget(targetError_);
    editColumn->addStretch();
    auto* buttonColumn = new QVBoxLayout;
    for (QPushButton* button : {add_, duplicate_, delete_, moveUp_, moveDown_, addDrawing_, builtIn_}) {
        buttonColumn->addWidget(button);
    }
    buttonColumn->addStretch();
    auto* columns = new QHBoxLayout;
    // The stretch gives extra width to the list, while the other two columns keep theirs.
    columns->addLayout(listColumn, 1);
    columns->addLayout(editColumn);
    columns->addLayout(buttonColumn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons_);

    setTabOrder(list_, pixels_);
    setTabOrder(pixels_, target_);
    setTabOrder(target_, add_);

    // The row passed by the signal is ignored; ShowCurrent asks CurrentRow, which also checks it
    // against entries_.
    connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowCurrent(); });
    connect(pixels_, &PixelGrid::PixelsEdited, this, &PatternEditor::OnPixelsEdited);
    // textEdited reports typing but not setText, so showing another row does not write its text
    // back as an edit.
    connect(target_, &QLineEdit::textEdited, this, &PatternEditor::OnTargetEdited);
    connect(add_, &QPushButton::clicked, this, [this] { Insert(static_cast<int>(entries_.size()), {}); });
    connect(duplicate_, &QPushButton::clicked, this, [this] {
        const int row = CurrentRow();
        if (row >= 0) Insert(row + 1, entries_[static_cast<std::size_t>(row)].pattern);
    });
    connect(delete_, &QPushButton::clicked, this, &PatternEditor::RemoveCurrent);
    connect(moveUp_, &QPushButton::clicked, this, [this] { MoveCurrent(-1); });
    connect(moveDown_, &QPushButton::clicked, this, [this] { MoveCurrent(1); });
    connect(addDrawing_, &QPushButton::clicked, this, [this] {
        patterns::Pattern drawing;
        // Pad values are reduced to 0 and 1: a pixel of 0.5 counts as lit and becomes 1. The
        // target stays at the default of a new Pattern.
        for (std::size_t k = 0; k < drawing.pixels.size(); ++k) drawing.pixels[k] = padDrawing_[k] != 0.0 ? 1.0 : 0.0;
        Insert(static_cast<int>(entries_.size()), drawing);
    });
    connect(builtIn_, &QPushButton::clicked, this, [this] { Load(patterns::BuiltInDigits()); });
    connect(buttons_, &QDialogButtonBox::accepted, this, &PatternEditor::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &PatternEditor::reject);
}

// Closes the dialog only with a complete set. One unreadable target, or a list that FromPatterns
// refuses, leaves it open with result_ untouched.
void PatternEditor::accept() {
    std::vector<patterns::Pattern> edited;
    for (const Entry& entry : entries_) {
        if (!entry.targetValid) return;
        edited.push_back(entry.pattern);
    }
    std::optional<patterns::PatternSet> set = patterns::PatternSet::FromPatterns(std::move(edited));
    if (!set) return;
    result_ = std::move(*set);
    QDialog::accept();
}

// Replaces the whole working copy; result_ is not changed here, so Cancel still undoes a load of
// the built-in digits.
void PatternEditor::Load(const patterns::PatternSet& set) {
    // Emptied before the list, so that a selection signal sent by clear() finds no entry and
    // ShowCurrent returns early.
    entries_.clear();
    list_->clear();
    for (const patterns::Pattern& pattern : set.Patterns()) {
        // The entry goes in before its item, as RefreshItem reads the entry of the same row.
        entries_.push_back({pattern, TargetText(pattern.target), true});
        list_->addItem(QString());
        RefreshItem(list_->count() - 1);
    }
    list_->setCurrentRow(0);
    // Called directly as well, because the list sends no signal when row 0 is already current.
    ShowCurrent();
}

// The new entry starts from the pattern's number, not from typed text. Duplicating a pattern whose
// text is refused therefore gives a valid copy with the last target that could be read.
void PatternEditor::Insert(int row, const patterns::Pattern& pattern) {
    if (entries_.size() >= patterns::kMaxPatterns) return;
    // The new entry is built before the vector shifts its elements. Duplicate depends on this,
    // since its pattern refers into entries_ itself.
    entries_.insert(entries_.begin() + row, {pattern, TargetText(pattern.target), true});
    list_->insertItem(row, QString());
    // Items carry their row number in the text, so those from the new row on have to be
    // renumbered.
    for (int i = row; i < list_->count(); ++i) RefreshItem(i);
    list_->setCurrentRow(row);
    ShowCurrent();
}

void PatternEditor::RemoveCurrent() {
    const int row = CurrentRow();
    if (entries_.size() <= patterns::kMinPatterns || row < 0) return;
    entries_.erase(entries_.begin() + row);
    // takeItem hands the item over to the caller, who has to delete it.
    delete list_->takeItem(row);
    for (int i = row; i < list_->count(); ++i) RefreshItem(i);
    // The selection stays at the same place, now the following pattern. After removing row 4 of 5,
    // min(4, 3) selects the new last row 3.
    list_->setCurrentRow(std::min(row, list_->count() - 1));
    // The list may have signalled a row change while it was one item longer than entries_; this
    // call shows the entry that is finally current.
    ShowCurrent();
}

void PatternEditor::MoveCurrent(int step) {
    const int row = CurrentRow();
    const int other = row + step;
    // Checks both ends: step -1 on row 0 gives -1, and step 1 on the last row gives the count.
    if (row < 0 || other < 0 || other >= list_->count()) return;
    // The entries trade places and the list items are only redrawn. Typed text and validity travel
    // with the pattern, and the selection follows it to its new row.
    std::swap(entries_[static_cast<std::size_t>(row)], entries_[static_cast<std::size_t>(other)]);
    RefreshItem(row);
    RefreshItem(other);
    list_->setCurrentRow(other);
    ShowCurrent();
}

void PatternEditor::ShowCurrent() {
    const int row = CurrentRow();
    if (row < 0) return;
    const Entry& entry = entries_[static_cast<std::size_t>(row)];
    pixels_->SetPixels(entry.pattern.pixels);
    // Shows the text as typed, even when it is not a readable number, so the user can go on
    // correcting it.
    target_->setText(entry.targetText);
    RefreshControls();
}

void PatternEditor::OnPixelsEdited() {
    const int row = CurrentRow();
    if (row < 0) return;
    entries_[static_cast<std::size_t>(row)].pattern.pixels = pixels_->Pixels();
    // Pixels affect neither the count nor the validity of a target, so the item's picture is all
    // that needs refreshing.
    RefreshItem(row);
}

void PatternEditor::OnTargetEdited(const QString& text) {
    const int row = CurrentRow();
    if (row < 0) return;
    Entry& entry = entries_[static_cast<std::size_t>(row)];
    entry.targetText = text;
    const std::optional<double> target = ReadTarget(text);
    entry.targetValid = target.has_value();
    // Refused text leaves the previous number in place. The entry is marked invalid meanwhile,
    // which keeps accept from using that number.
    if (target) entry.pattern.target = *target;
    RefreshItem(row);
    RefreshControls();
}

void PatternEditor::RefreshItem(int row) {
    const Entry& entry = entries_[static_cast<std::size_t>(row)];
    QListWidgetItem* item = list_->item(row);
    item->setIcon(PatternIcon(entry.pattern.pixels));
    // Numbered from 0, as the trace grid numbers the patterns.
    item->setText(entry.targetValid ? tr("Pattern %1: target %2").arg(row).arg(entry.targetText)
                                    : tr("Pattern %1: target not a number").arg(row));
}

// Has to follow a change of the entries, the selection or a target's validity. The limits tested
// here match the checks in Insert, RemoveCurrent and MoveCurrent.
void PatternEditor::RefreshControls() {
    const int row = CurrentRow();
    const int count = static_cast<int>(entries_.size());
    const bool room = entries_.size() < patterns::kMaxPatterns;
    countLabel_->setText(tr("&Patterns: %1 (1 to %2)").arg(count).arg(patterns::kMaxPatterns));
    add_->setEnabled(room);
    duplicate_->setEnabled(room && row >= 0);
    addDrawing_->setEnabled(room);
    delete_->setEnabled(entries_.size() > patterns::kMinPatterns && row >= 0);
    moveUp_->setEnabled(row > 0);
    // With 3 patterns, row 0 can move down only, row 1 both ways and row 2 up only.
    moveDown_->setEnabled(row >= 0 && row < count - 1);

    // Without a current row there is no target to complain about, and the entry must not be
    // indexed.
    const bool currentValid = row < 0 || entries_[static_cast<std::size_t>(row)].targetValid;
    targetError_->setText(currentValid ? QString() : TargetProblem(entries_[static_cast<std::size_t>(row)].targetText));
    targetError_->setVisible(!currentValid);
    // Reads the message back from the label, so it has to come after the label's text is set. A
    // screen reader then gets the error along with the box.
    target_->setAccessibleDescription(currentValid ? tr("The output the unit should learn for this pattern")
                                                   : targetError_->text());
    // Looks at the whole list, not just the current row: a bad target left on another row also
    // disables OK, and its list item shows which one it is.
    const bool allValid = std::all_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.targetValid; });
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(allValid);
}

// Gives -1 for no selection and also for a row beyond entries_, which can occur while list and
// entries are being changed one after the other. Callers test for -1 before they index.
int PatternEditor::CurrentRow() const {
    const int row = list_->currentRow();
    return row >= 0 && row < static_cast<int>(entries_.size()) ? row : -1;
}
