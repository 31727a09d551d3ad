#pragma once

#include <QAction>
#include <QKeySequence>
#include <QString>

// An action with its shortcut, whose tool tip names the key after what the action does and whose
// status tip says what it does.
inline QAction* MakeShortcutAction(QObject* parent, const QString& text, const QKeySequence& shortcut,
                                   const QString& tip) {
    auto* action = new QAction(text, parent);
    action->setShortcut(shortcut);
    action->setToolTip(QStringLiteral("%1 (%2)").arg(tip, shortcut.toString(QKeySequence::NativeText)));
    action->setStatusTip(tip);
    return action;
}
