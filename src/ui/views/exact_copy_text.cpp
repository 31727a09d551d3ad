/*
 * Copies a selection by walking the document's blocks and their fragments, taking a fragment's
 * tool tip in place of its text where it has one.
 */
#include "ui/views/exact_copy_text.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>

#include <algorithm>

ExactCopyText::ExactCopyText(QWidget* parent) : QTextEdit(parent) {}

QString ExactCopyText::ExactSelection() const {
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QString text;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        // A newline goes before each block but the first, also when the selection ends right at
        // that block's start.
        if (block.position() > start) text += QLatin1Char('\n');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(fragment.position(), start);
            const int to = std::min(fragment.position() + fragment.length(), end);
            if (from >= to) continue;
            const QString exact = fragment.charFormat().toolTip();
            // A partly selected number is copied whole. Plain text is cut: a fragment at 10 with a
            // selection from 12 to 15 gives mid(2, 3).
            text += exact.isEmpty() ? fragment.text().mid(from - fragment.position(), to - from) : exact;
        }
    }
    // Lines broken by <br> and the non-breaking spaces of the layout, as plain text has them.
    return text.replace(QChar::LineSeparator, QLatin1Char('\n')).replace(QChar::Nbsp, QLatin1Char(' '));
}

QMimeData* ExactCopyText::createMimeDataFromSelection() const {
    auto* mime = new QMimeData;
    mime->setText(ExactSelection());
    return mime;
}
