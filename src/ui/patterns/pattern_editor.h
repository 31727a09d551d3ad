#pragma once

// The dialog in which the user edits the training set: every pattern as a small picture with
// its target, in order; the selected one is edited in a pixel grid and a target field. OK
// applies the edited set, Cancel keeps the set the dialog was given.

#include <QDialog>
#include <QString>

#include <vector>

#include "core/patterns/pattern_set.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class PixelGrid;

class PatternEditor : public QDialog {
    Q_OBJECT

public:
    PatternEditor(patterns::PatternSet current, patterns::Pixels padDrawing, QWidget* parent = nullptr);

    // The set after OK; until then, and after Cancel, the set the dialog was given.
    patterns::PatternSet Result() const { return result_; }

    void accept() override;

private:
    // A pattern as edited: the target field's text is kept even while it is no number, so a
    // typing error loses nothing.
    struct Entry {
        patterns::Pattern pattern;
        QString targetText;
        bool targetValid = true;
    };

    void BuildControls();
    void Load(const patterns::PatternSet& set);
    void Insert(int row, const patterns::Pattern& pattern);
    void RemoveCurrent();
    void MoveCurrent(int step);
    void ShowCurrent();
    void OnPixelsEdited();
    void OnTargetEdited(const QString& text);
    void RefreshItem(int row);
    void RefreshControls();
    int CurrentRow() const;

    patterns::PatternSet result_;
    const patterns::Pixels padDrawing_;
    std::vector<Entry> entries_;

    QLabel* countLabel_ = nullptr;
    QListWidget* list_ = nullptr;
    PixelGrid* pixels_ = nullptr;
    QLineEdit* target_ = nullptr;
    QLabel* targetError_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* duplicate_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* moveUp_ = nullptr;
    QPushButton* moveDown_ = nullptr;
    QPushButton* addDrawing_ = nullptr;
    QPushButton* builtIn_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};
