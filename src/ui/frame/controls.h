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

// A flat button that never stays down; Tag identifies it among its kind. For assistive tools
// it is checkable, checked while its caption is "1", and describes its caption as its value;
// only the caption decides (a click by itself does not check it).
class TSpeedButton : public QToolButton {
public:
    explicit TSpeedButton(QWidget* parent);
    int Tag = 0;
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    // Classroom view: "1" drawn as a black square and "0" as a white one, which read from the
    // back of a room; the caption stays the text a screen reader reads.
    void SetDrawnAsSquare(bool square);

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    bool CaptionIsOn() const { return text() == QLatin1String("1"); }
    void OnToggled(bool checked);
    void PaintSquare(QPainter& painter) const;

    bool square_ = false;
};

// A horizontal bar between two stacked areas, drawn with a grip. Dragging it, or the Up and
// Down keys while it has the focus, report the vertical movement. Its place in the Tab order
// is the window's to give (with a focus policy), like any control's.
class TSplitter : public QWidget {
    Q_OBJECT

public:
    static constexpr int kKeyStep = 10;  // pixels per arrow key press

    explicit TSplitter(QWidget* parent);

signals:
    void Dragged(int dy);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int pressY_ = 0;
};
