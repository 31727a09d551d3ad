#pragma once

#include <QObject>
#include <QString>

#include "core/patterns/pattern_set.h"

class QAction;
class QLabel;
class QWidget;
class TForm1;

// The training set of the window's runs, as the user chooses it: edited in the pattern editor,
// opened from or saved to a pattern file. A status field says which set is in use.
class PatternSetActions : public QObject {
    Q_OBJECT

public:
    // dialogParent carries the dialogs and messages.
    PatternSetActions(TForm1& form, QWidget* dialogParent);

    QAction* EditAction() const noexcept { return edit_; }
    QAction* OpenAction() const noexcept { return open_; }
    QAction* SaveAsAction() const noexcept { return saveAs_; }
    // "built-in digits, 11 patterns", "two-lookalikes.txt, 2 patterns, edited".
    QLabel* StatusField() const noexcept { return status_; }
    QString Description() const;
    // "built-in digits", "two-lookalikes.txt, edited": the set's name for a legend.
    QString SetName() const;

    // Makes the file's set the one in use; a bad file changes nothing and is reported in one
    // message naming the file. True when the set was taken.
    bool Open(const QString& path);
    // Makes a lesson's set the one in use, named after the lesson's file unless it is the
    // built-in digits.
    void Take(const patterns::PatternSet& set, const QString& lessonName);
    // Writes the set in use; false (with a message) when it could not be written.
    bool SaveAs(const QString& path);
    void Edit();

signals:
    // The set in use is another one now.
    void SetChanged();

private:
    void ChooseAndOpen();
    void ChooseAndSave();
    void Use(const QString& name, bool edited);
    void ShowDescription();
    void Complain(const QString& message);
    QString BaseName() const;

    TForm1& form_;
    QWidget* dialogParent_;
    QAction* edit_;
    QAction* open_;
    QAction* saveAs_;
    QLabel* status_;
    // Empty for the built-in digits.
    QString name_;
    bool edited_ = false;
};
