#pragma once

// The window's controls: thin Qt counterparts of the panel, splitter, label, button, edit box,
// speed button and string grid of the window layout.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "platform/qt/string_grid.h"

using TButton = QPushButton;
using TEdit = QLineEdit;
using TStringGrid = platform::StringGrid;

// A raised panel with an optional centred caption (drawn behind its children).
class TPanel : public QFrame {
public:
    explicit TPanel(QWidget* parent);
    void SetCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

// A label that sizes itself to its caption.
class TLabel : public QLabel {
public:
    explicit TLabel(QWidget* parent);
    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
};

// A flat button that never stays down; Tag identifies it among its kind.
class TSpeedButton : public QToolButton {
public:
    explicit TSpeedButton(QWidget* parent);
    int Tag = 0;
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A horizontal bar between two stacked areas; dragging it reports the vertical movement.
class TSplitter : public QWidget {
    Q_OBJECT

public:
    explicit TSplitter(QWidget* parent);

signals:
    void Dragged(int dy);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int pressY_ = 0;
};
