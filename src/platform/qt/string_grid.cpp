/*
 * Draws a scrollable grid of text cells over a StringGridModel and handles selection, column
 * widths, copying and tips. Columns are laid out as left edges in content pixels, shared by
 * painting, hit tests and the horizontal scroll bar; the vertical scroll bar counts rows, and its
 * value is the top row below the fixed ones. Navigation by key or mouse ends in SetCurrentCell,
 * which moves the selection, scrolls and tells listeners. Model signals lead to handlers that
 * repaint and fit the state to the new shape; column edges must be rebuilt before the scroll bars
 * that read them.
 */
#include "platform/qt/string_grid.h"

#include "platform/qt/string_grid_accessible.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace platform {

namespace {

// Clamps in 64 bits and narrows afterwards, so a value beyond the int range ends at a bound
// instead of wrapping; low must not exceed high.
int ClampToInt(std::int64_t value, int low, int high) {
    return static_cast<int>(std::clamp<std::int64_t>(value, low, high));
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The type height taken here is the measure for later font changes: changeEvent scales the columns
// by the new height over this one. The current cell starts in the first row below the fixed ones.
StringGrid::StringGrid(QWidget* parent)
    : QAbstractScrollArea(parent), model_(new StringGridModel(this)), firstTypeHeight_(QFontMetricsF(font()).height()) {
    InstallStringGridAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    QPalette white = viewport()->palette();
    white.setColor(QPalette::Base, Qt::white);
    viewport()->setPalette(white);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);

    connect(model_, &QAbstractItemModel::dataChanged, this, &StringGrid::OnDataChanged);
    connect(model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { OnRowsInserted(first, last); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &StringGrid::OnShapeChanged);
    connect(model_, &QAbstractItemModel::columnsInserted, this, &StringGrid::OnShapeChanged);
    connect(model_, &QAbstractItemModel::columnsRemoved, this, &StringGrid::OnShapeChanged);
    connect(model_, &QAbstractItemModel::modelReset, this, &StringGrid::OnShapeChanged);
    connect(model_, &StringGridModel::fixedRowsChanged, this, &StringGrid::OnShapeChanged);

    currentRow_ = anchorRow_ = FixedRows();
    selection_ = {0, currentRow_, 0, currentRow_};
    UpdateColumns();
    UpdateScrollBars();
    UpdateAccessibleCell();
}

QString StringGrid::Cell(int col, int row) const {
    return FromUtf8(model_->Cells().Text(col, row));
}

lab::ShownCell StringGrid::ShownCell(int col, int row) const {
    return ShownCell(col, row, viewport()->fontMetrics());
}

lab::ShownCell StringGrid::ShownCell(int col, int row, const QFontMetrics& metrics) const {
    const auto width = [&metrics](std::string_view text) {
        return static_cast<double>(metrics.horizontalAdvance(FromUtf8(text)));
    };
    return lab::FitCellText(model_->Cells().Text(col, row), ColWidth(col) - 2 * kCellPadding, width, ShownDigits());
}

lab::CellDigits StringGrid::ShownDigits() const noexcept {
    return largerTypeThanParent_ ? lab::CellDigits::Classroom : lab::CellDigits::Exact;
}

// The distance between two left edges includes the grid line, which is taken off: with a line of
// 1, edges at 0 and 65 give 64.
int StringGrid::ColWidth(int col) const {
    return static_cast<int>(ColLeft(col + 1) - ColLeft(col)) - kGridLineWidth;
}

// Stores the width as it would be in the type the grid started with, so that it follows later font
// changes: at a scale of 1.5, a width of 96 that passes the clamp is kept as 64.
void StringGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= ColCount()) return;
    firstTypeColWidths_[static_cast<std::size_t>(col)] = lab::column_width::Clamped(width, typeScale_) / typeScale_;
    UpdateColumns();
    UpdateScrollBars();
    viewport()->update();
}

// Gives -1 left of the grid and ColCount() from the last edge on, so callers check or clamp the
// result. With edges 0, 65 and 130, x 64 is column 0, 65 is column 1 and 130 is 2, one past the
// last. A grid line counts with the column before it.
int StringGrid::ColAt(std::int64_t x) const {
    if (x < 0) return -1;
    // colLefts_ is ascending and starts at 0: the column is the last whose left edge is <= x.
    const auto after = std::upper_bound(colLefts_.begin(), colLefts_.end(), x);
    return static_cast<int>(after - colLefts_.begin()) - 1;
}

// Keeps the widths already set and gives new columns the default. There is one edge more than
// there are columns, the end of the last. Widths of 64 and 40 at scale 1.5, with a line of 1 and
// neither under the minimum, give edges 0, 97 and 158.
void StringGrid::UpdateColumns() {
    firstTypeColWidths_.resize(static_cast<std::size_t>(ColCount()), kColWidth);
    colLefts_.assign(firstTypeColWidths_.size() + 1, 0);
    for (std::size_t col = 0; col < firstTypeColWidths_.size(); ++col) {
        const auto width = std::max<std::int64_t>(std::lround(firstTypeColWidths_[col] * typeScale_), kMinColWidth);
        colLefts_[col + 1] = colLefts_[col] + width + kGridLineWidth;
    }
}

// With extend the anchor stays, and the selection spans it and the new cell: from anchor column 1,
// row 5, extending to column 3, row 2 selects columns 1 to 3 and rows 2 to 5. The clamps need a
// column and a row below the fixed ones to exist.
void StringGrid::SetCurrentCell(int col, int row, bool extend) {
    col = std::clamp(col, 0, ColCount() - 1);
    row = std::clamp(row, FixedRows(), RowCount() - 1);
    if (!extend) {
        anchorCol_ = col;
        anchorRow_ = row;
    }
    currentCol_ = col;
    currentRow_ = row;
    selection_ = {std::min(anchorCol_, col), std::min(anchorRow_, row), std::max(anchorCol_, col),
                  std::max(anchorRow_, row)};
    EnsureVisible(col, row);
    viewport()->update();
    UpdateAccessibleCell();
    // Emitted last, when selection, scroll position and accessible text are up to date, and also
    // when the cell is the same as before.
    emit CurrentCellChanged(col, row);
}

// Takes in the fixed rows as well but leaves the current cell and the anchor alone, so the next
// extending key selects from the old anchor again.
void StringGrid::SelectAll() {
    selection_ = {0, 0, ColCount() - 1, RowCount() - 1};
    viewport()->update();
}

QString StringGrid::SelectionText() const {
    const CellRange sel = selection_;
    // Built straight into the one string the clipboard takes, from the rows decoded in order;
    // trailing empty rows are left out, so selecting all of a grid of two billion rows with a
    // few written stays small.
    QString text;
    model_->Cells().WriteText(sel.left, sel.top, sel.right, sel.bottom, '\t', [&text](std::string_view chunk) {
        text.append(QString::fromUtf8(chunk.data(), static_cast<qsizetype>(chunk.size())));
    });
    return text;
}

// Counts the rectangle down to the last used row, empty cells within it included: 3 columns
// selected over rows 0 to 999, with row 9 the last used, give 30. A last row above the selection
// means nothing is written there.
std::int64_t StringGrid::SelectedWrittenCells() const {
    const CellRange sel = selection_;
    const int last = model_->Cells().LastUsedRowIn(sel.left, sel.top, sel.right, sel.bottom);
    if (last < sel.top) return 0;
    return (static_cast<std::int64_t>(last) - sel.top + 1) * (static_cast<std::int64_t>(sel.right) - sel.left + 1);
}

// The count comes before the text is built, so a refused copy leaves the clipboard as it was. A
// limit of 0 or less means no limit.
void StringGrid::CopyToClipboard() {
    if (copyCellLimit_ > 0) {
        const std::int64_t cells = SelectedWrittenCells();
        if (cells > copyCellLimit_) {
            emit CopyRefused(cells);
            return;
        }
    }
    QGuiApplication::clipboard()->setText(SelectionText());
}

int StringGrid::TopRow() const {
    return verticalScrollBar()->value();
}

void StringGrid::SetTopRow(int row) {
    verticalScrollBar()->setValue(row);
}

// Counts whole rows, where the last may lack its grid line: a body of 99 pixels with a pitch of 20
// and a line of 1 holds 5. At least 1, so that paging moves even in a tiny viewport.
int StringGrid::VisibleRowCount() const {
    const int bodyHeight = viewport()->height() - FixedRows() * RowPitch();
    return std::max(1, (bodyHeight + kGridLineWidth) / RowPitch());
}

bool StringGrid::event(QEvent* event) {
    // Keep Copy and Select All for the grid when a window action has the same shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            // Accepting the override makes Qt send the key as an ordinary press, which
            // keyPressEvent handles, instead of triggering the shortcut.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool StringGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        ShowCellTip(help->pos(), help->globalPos());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// Classroom view gives the grid a type larger than its parent's, and may scale the whole window:
// the columns grow with the grid's type, so that they hold as many characters as before, and the
// rows where the type is taller than they are.
void StringGrid::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() != QEvent::FontChange || firstTypeHeight_ <= 0.0) return;
    const double typeHeight = QFontMetricsF(font()).height();
    // A type 15 pixels high at the start and 24 now gives 1.6. Set before UpdateColumns, which
    // multiplies the stored widths by it.
    typeScale_ = typeHeight / firstTypeHeight_;
    largerTypeThanParent_ = parentWidget() && typeHeight > QFontMetricsF(parentWidget()->font()).height();
    rowHeight_ = std::max(kRowHeight, static_cast<int>(std::ceil(typeHeight)));
    UpdateColumns();
    UpdateScrollBars();
    viewport()->update();
}

// A cell that shows less than its exact text tells the rest in its tip.
void StringGrid::ShowCellTip(const QPoint& pos, const QPoint& globalPos) {
    const int col = ColAt(static_cast<std::int64_t>(pos.x()) + horizontalScrollBar()->value());
    const int fixedRows = FixedRows();
    const int slot = pos.y() / RowPitch();  // rows from the top of the viewport
    // Fixed rows do not scroll, the others count from the top row: with 1 fixed row and top row
    // 40, slot 5 is row 44. In 64 bits, as the top row may be near INT_MAX.
    const std::int64_t row = slot < fixedRows ? slot : static_cast<std::int64_t>(TopRow()) + slot - fixedRows;
    // The bounds come first: the row is narrowed to int and looked up only once it is inside the
    // grid.
    const bool written = col >= 0 && col < ColCount() && row < RowCount() && !model_->Cells().IsEmpty(col, static_cast<int>(row));
    const QString exact = written ? Cell(col, static_cast<int>(row)) : QString();
    if (!written || FromUtf8(ShownCell(col, static_cast<int>(row)).text) == exact) {
        QToolTip::hideText();
        return;
    }
    const QRect cell(static_cast<int>(ColLeft(col) - horizontalScrollBar()->value()), slot * RowPitch(), ColWidth(col),
                     RowHeight());
    QToolTip::showText(globalPos, exact, viewport(), cell);
}

void StringGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, Qt::white);

    const int xOffset = horizontalScrollBar()->value();
    const int firstCol = std::max(ColAt(xOffset), 0);
    const int lastCol = std::min(ColAt(static_cast<std::int64_t>(xOffset) + viewport()->width()), ColCount() - 1);
    const int height = viewport()->height();

    const int fixedRows = FixedRows();
    for (int row = 0; row < fixedRows; ++row) {
        PaintRow(painter, row, row * RowPitch(), firstCol, lastCol, xOffset);
    }
    const int rowCount = RowCount();
    int y = fixedRows * RowPitch();
    // Ends at the bottom of the viewport, so the number of rows painted depends on its height and
    // not on the size of the grid.
    for (int row = TopRow(); row < rowCount && y < height; ++row, y += RowPitch()) {
        if (y + RowPitch() > area.top() && y <= area.bottom()) {
            PaintRow(painter, row, y, firstCol, lastCol, xOffset);
        }
    }
}

// Paints in layers: background, text, grid lines, then the focus frame, which so lies over the
// rest. Selection colours win over those of a fixed row, as seen after SelectAll.
void StringGrid::PaintRow(QPainter& painter, int row, int y, int firstCol, int lastCol, int xOffset) const {
    const GridCells& cells = model_->Cells();
    const QPalette& pal = palette();
    const bool fixed = row < FixedRows();
    const bool rowSelected = row >= selection_.top && row <= selection_.bottom;
    const QColor lineColor = fixed ? pal.color(QPalette::Dark) : QColor(Qt::lightGray);
    const QFontMetrics metrics = painter.fontMetrics();

    for (int col = firstCol; col <= lastCol; ++col) {
        const QRect cell(static_cast<int>(ColLeft(col) - xOffset), y, ColWidth(col), RowHeight());
        const bool selected = rowSelected && col >= selection_.left && col <= selection_.right;
        QColor textColor = pal.color(QPalette::Text);
        if (selected) {
            painter.fillRect(cell, pal.color(QPalette::Highlight));
            textColor = pal.color(QPalette::HighlightedText);
        } else if (fixed) {
            painter.fillRect(cell, pal.color(QPalette::Button));
            textColor = pal.color(QPalette::ButtonText);
        }
        if (!cells.IsEmpty(col, row)) {
            const QRect room = cell.adjusted(kCellPadding, 0, -kCellPadding, 0);
            painter.setPen(textColor);
            painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, FromUtf8(ShownCell(col, row, metrics).text));
        }
        painter.fillRect(cell.right() + 1, y, kGridLineWidth, RowPitch(), lineColor);
        painter.fillRect(cell.left(), cell.bottom() + 1, cell.width(), kGridLineWidth, lineColor);
        if (col == currentCol_ && row == currentRow_ && hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = cell;
            option.backgroundColor = selected ? pal.color(QPalette::Highlight) : QColor(Qt::white);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }
}

void StringGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

// While a run is followed the grid scrolls by a row or two at a time: moving the pixels already
// painted and painting only the rows that come into view keeps that cheap.
void StringGrid::scrollContentsBy(int dx, int dy) {
    const int fixedHeight = FixedRows() * RowPitch();
    const QRect body(0, fixedHeight, viewport()->width(), viewport()->height() - fixedHeight);
    // dx is in pixels, dy in rows. Fixed rows move sideways with their columns, so here the whole
    // viewport shifts.
    if (dy == 0) {
        viewport()->scroll(dx, 0);
    } else if (dx == 0 && std::abs(dy) < VisibleRowCount()) {
        // Shifts just the rows below the fixed ones: going from top row 10 to 12 gives dy -2, two
        // pitches upwards. From a full page on, no whole row would stay in view.
        viewport()->scroll(0, dy * RowPitch(), body);
    } else {
        viewport()->update();
    }
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        CopyToClipboard();
        event->accept();
        return;
    }
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    // Taken before the arrow keys below, which would otherwise extend the selection.
    if (extend && control && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        using lab::column_width::Key;
        SetColWidth(currentCol_, lab::column_width::AfterKey(ColWidth(currentCol_),
                                                             event->key() == Qt::Key_Right ? Key::Wider : Key::Narrower,
                                                             typeScale_));
        EnsureVisible(currentCol_, currentRow_);
        event->accept();
        return;
    }
    // 64-bit so that paging past the last of INT_MAX rows cannot overflow.
    std::int64_t col = currentCol_;
    std::int64_t row = currentRow_;
    switch (event->key()) {
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_Left:
        --col;
        break;
    case Qt::Key_Right:
        ++col;
        break;
    case Qt::Key_PageUp:
        row -= VisibleRowCount();
        break;
    case Qt::Key_PageDown:
        row += VisibleRowCount();
        break;
    case Qt::Key_Home:
        col = 0;
        if (control) {
            row = FixedRows();
        }
        break;
    case Qt::Key_End:
        col = ColCount() - 1;
        if (control) {
            row = RowCount() - 1;
        }
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    SetCurrentCell(ClampToInt(col, 0, ColCount() - 1), ClampToInt(row, FixedRows(), RowCount() - 1),
                   extend);
    event->accept();
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    // A column edge wins over a cell. While resizedCol_ is 0 or more a resize is under way, and
    // moves do not select.
    if (const int edge = HeaderEdgeAt(pos); edge >= 0) {
        resizedCol_ = edge;
        resizeStartX_ = pos.x();
        resizeStartWidth_ = ColWidth(edge);
        event->accept();
        return;
    }
    int col = 0;
    int row = 0;
    if (CellAt(pos, col, row)) {
        SetCurrentCell(col, row, event->modifiers().testFlag(Qt::ShiftModifier));
        dragging_ = true;
    }
    event->accept();
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (resizedCol_ >= 0) {
        // Reckoned from the press and not from the last move, so clamped steps do not add up:
        // pressed at 200 with a width of 64, the mouse at 230 asks for 94.
        SetColWidth(resizedCol_, resizeStartWidth_ + pos.x() - resizeStartX_);
        event->accept();
        return;
    }
    if (event->buttons() == Qt::NoButton) {
        if (HeaderEdgeAt(pos) >= 0) {
            viewport()->setCursor(Qt::SplitHCursor);
        } else {
            viewport()->unsetCursor();
        }
    }
    if (!dragging_ || !event->buttons().testFlag(Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    int col = 0;
    int row = 0;
    DragCellAt(pos, col, row);
    // A drag can send many moves within one cell, and SetCurrentCell would repaint and emit for
    // each.
    if (col != currentCol_ || row != currentRow_) {
        SetCurrentCell(col, row, true);
    }
    event->accept();
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    resizedCol_ = -1;
    event->accept();
}

void StringGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    NotifyCurrentCellChanged(*this);
}

void StringGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// Gives the column whose right edge is within kEdgeGrip of the position, or -1; only the fixed
// rows offer edges. With edges 0, 65 and 130 and a grip of 3, x 63 looks up 66, in column 1, and
// so tests column 0: its edge is 2 away, a hit. At x 100 that edge is 35 away, a miss.
int StringGrid::HeaderEdgeAt(const QPoint& pos) const {
    if (pos.y() < 0 || pos.y() >= FixedRows() * RowPitch()) return -1;
    const std::int64_t x = static_cast<std::int64_t>(pos.x()) + horizontalScrollBar()->value();
    // The line after a column is its right edge: a press just past it still takes that column.
    const int col = ColAt(x + kEdgeGrip) - 1;
    if (col < 0 || col >= ColCount()) return -1;
    return std::abs(ColLeft(col + 1) - x) <= kEdgeGrip ? col : -1;
}

bool StringGrid::CellAt(const QPoint& pos, int& col, int& row) const {
    const std::int64_t x = static_cast<std::int64_t>(pos.x()) + horizontalScrollBar()->value();
    const int fixedHeight = FixedRows() * RowPitch();
    if (x < 0 || pos.y() < fixedHeight) {
        return false;
    }
    const std::int64_t c = ColAt(x);
    const std::int64_t r = TopRow() + static_cast<std::int64_t>(pos.y() - fixedHeight) / RowPitch();
    if (c >= ColCount() || r >= RowCount()) {
        return false;
    }
    col = static_cast<int>(c);
    row = static_cast<int>(r);
    return true;
}

// Unlike CellAt this gives a cell for every position, so a drag may leave the grid: left of it
// means column 0, right of it the last column.
void StringGrid::DragCellAt(const QPoint& pos, int& col, int& row) const {
    const std::int64_t x = static_cast<std::int64_t>(pos.x()) + horizontalScrollBar()->value();
    col = std::clamp(ColAt(x), 0, ColCount() - 1);
    const int fixedHeight = FixedRows() * RowPitch();
    // Above the scrolling rows means one row above the top one, so dragging scrolls up.
    const std::int64_t r = pos.y() < fixedHeight
                               ? static_cast<std::int64_t>(TopRow()) - 1
                               : TopRow() + static_cast<std::int64_t>(pos.y() - fixedHeight) / RowPitch();
    // With top row 40, a mouse above gives 39; SetCurrentCell scrolls there and the next move
    // gives 38, down to the first row below the fixed ones.
    row = ClampToInt(r, FixedRows(), RowCount() - 1);
}

// The accessible description holds the current cell's text, so it is renewed when that cell is in
// the range, whether it shows or not.
void StringGrid::OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    if (AreColsVisible(topLeft.column(), bottomRight.column())) {
        viewport()->update(RowsRect(topLeft.row(), bottomRight.row()));
    }
    if (currentRow_ >= topLeft.row() && currentRow_ <= bottomRight.row() && currentCol_ >= topLeft.column() &&
        currentCol_ <= bottomRight.column()) {
        UpdateAccessibleCell();
    }
}

void StringGrid::OnRowsInserted(int first, int last) {
    // Rows appended one at a time while a run goes on: repaint only if they show.
    UpdateScrollBars();
    ClampToGrid();
    viewport()->update(RowsRect(first, last));
}

void StringGrid::OnShapeChanged() {
    UpdateColumns();
    UpdateScrollBars();
    ClampToGrid();
    viewport()->update();
}

void StringGrid::UpdateScrollBars() {
    const int fixedRows = FixedRows();
    const int visible = VisibleRowCount();
    QScrollBar* vertical = verticalScrollBar();
    // The value is a row number: 1000 rows with 1 fixed and 20 visible give 1 to 980, and 980
    // shows the last 20. When all rows fit, both ends are equal.
    vertical->setRange(fixedRows, std::max(fixedRows, RowCount() - visible));
    vertical->setPageStep(visible);
    vertical->setSingleStep(1);

    const std::int64_t contentWidth = ColLeft(ColCount());
    const int width = viewport()->width();
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, ClampToInt(contentWidth - width, 0, INT_MAX));
    horizontal->setPageStep(std::max(width, 1));
    horizontal->setSingleStep(kColWidth + kGridLineWidth);
}

// Pulls current cell, anchor and selection back into the grid without emitting CurrentCellChanged.
// A selection of rows 50 to 60 becomes 50 to 54 in a grid of 55 rows; with 40 rows its bottom
// would be 39, above its top, and it shrinks to the current cell.
void StringGrid::ClampToGrid() {
    const int lastCol = ColCount() - 1;
    const int lastRow = RowCount() - 1;
    const int fixedRows = FixedRows();
    const int oldCol = currentCol_;
    const int oldRow = currentRow_;
    currentCol_ = std::clamp(currentCol_, 0, lastCol);
    currentRow_ = std::clamp(currentRow_, fixedRows, lastRow);
    anchorCol_ = std::clamp(anchorCol_, 0, lastCol);
    anchorRow_ = std::clamp(anchorRow_, fixedRows, lastRow);
    selection_.right = std::min(selection_.right, lastCol);
    selection_.bottom = std::min(selection_.bottom, lastRow);
    if (selection_.left > selection_.right || selection_.top > selection_.bottom) {
        anchorCol_ = currentCol_;
        anchorRow_ = currentRow_;
        selection_ = {currentCol_, currentRow_, currentCol_, currentRow_};
    }
    if (currentCol_ != oldCol || currentRow_ != oldRow) {
        UpdateAccessibleCell();
    }
}

void StringGrid::EnsureVisible(int col, int row) {
    if (row >= FixedRows()) {
        const int top = TopRow();
        const int visible = VisibleRowCount();
        if (row < top) {
            SetTopRow(row);
        } else if (static_cast<std::int64_t>(row) >= static_cast<std::int64_t>(top) + visible) {
            // Scrolls no further than needed: with top row 10 and 20 visible, row 35 makes the top
            // 16 and lands at the bottom.
            SetTopRow(row - visible + 1);
        }
    }
    QScrollBar* horizontal = horizontalScrollBar();
    const std::int64_t left = ColLeft(col);
    const std::int64_t right = left + ColWidth(col);
    const int width = viewport()->width();
    if (left < horizontal->value()) {
        horizontal->setValue(ClampToInt(left, 0, INT_MAX));
    } else if (right > static_cast<std::int64_t>(horizontal->value()) + width) {
        horizontal->setValue(ClampToInt(right - width, 0, INT_MAX));
    }
}

// Gives the part of the viewport the rows cover, empty when none of it shows. With 1 fixed row,
// top row 40 and a pitch of 20, row 42 starts at (1 + 42 - 40) * 20 = 60. Rows scrolled past the
// top would reach into the fixed ones, hence the lower bound.
QRect StringGrid::RowsRect(int first, int last) const {
    const int fixedRows = FixedRows();
    const auto yOf = [&](std::int64_t row) -> std::int64_t {
        return row < fixedRows ? row * RowPitch() : (fixedRows + row - TopRow()) * RowPitch();
    };
    // A range across the fixed rows covers everything from the first row down.
    const std::int64_t top = std::max<std::int64_t>(yOf(first), first < fixedRows ? 0 : fixedRows * RowPitch());
    const std::int64_t bottom = std::min<std::int64_t>(
        first < fixedRows && last >= fixedRows ? viewport()->height() : yOf(last) + RowPitch(), viewport()->height());
    if (bottom <= top) return {};
    return {0, static_cast<int>(top), viewport()->width(), static_cast<int>(bottom - top)};
}

// Columns that show in part count too, as both ends come from the pixels at the viewport's edges.
bool StringGrid::AreColsVisible(int first, int last) const {
    const std::int64_t x = horizontalScrollBar()->value();
    const int firstShown = ColAt(x);
    const int lastShown = ColAt(x + viewport()->width());
    return last >= firstShown && first <= lastShown;
}

void StringGrid::UpdateAccessibleCell() {
    // The cell's text goes in last: QString::arg replaces the lowest marker left, so a text
    // containing %1 put in earlier would be taken for one.
    const QString description = tr("row %1, column %2: %3")
                                    .arg(currentRow_)
                                    .arg(currentCol_)
                                    .arg(Cell(currentCol_, currentRow_));
    // An unchanged description raises no event here, so assistive programs are not told the same
    // thing twice.
    if (description == accessibleDescription()) {
        return;
    }
    setAccessibleDescription(description);
    QAccessibleEvent accessibleEvent(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&accessibleEvent);
    NotifyCurrentCellChanged(*this);
}

}  // namespace platform
