#pragma once

#include <QString>
#include <QTextEdit>

class QMimeData;

// Rich text whose copies give every number exactly: a fragment that carries its exact text as
// its tool tip (a number rounded for classroom view) is copied as that text.
class ExactCopyText : public QTextEdit {
public:
    explicit ExactCopyText(QWidget* parent = nullptr);

    // The selection as a copy gives it, line breaks as '\n'.
    QString ExactSelection() const;

protected:
    QMimeData* createMimeDataFromSelection() const override;
};
