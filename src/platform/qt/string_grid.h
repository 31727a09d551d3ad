#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

#include "core/lab/cell_text.h"
#include "core/lab/column_width.h"
#include "platform/qt/string_grid_model.h"

class QFontMetrics;
class QKeyEvent;
class QModelIndex;
class QMouseEvent;
class QPainter;

namespace platform {

// A rectangle of cells, bounds included.
struct CellRange {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const CellRange&) const = default;
};

// String grid view of our own: QTableView's header keeps a record per row and int pixel
// positions, which breaks past about a hundred million rows. Here rows have one height, the
// vertical scroll bar counts rows (its value is the top row), and only the visible cells are
// painted, so any row count up to INT_MAX works. A cell shows its text as the core's cell text
// fits it into the column (a number rounded, never cut); its tip, its copy and its accessible
// text are the exact text. Dragging a column's right edge in the header row widens it, and so do
// Ctrl+Shift+Right and Ctrl+Shift+Left for the current column, within the core's limits.
class StringGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    // A row's height in the grid's first type; rows grow where a larger type needs more.
    static constexpr int kRowHeight = 24;
    // A column's width in the grid's first type; the columns grow and shrink with its type.
    static constexpr int kColWidth = lab::column_width::kFirst;
    static constexpr int kMinColWidth = lab::column_width::kMin;
    static constexpr int kGridLineWidth = 1;

    explicit StringGrid(QWidget* parent = nullptr);

    StringGridModel* Model() const noexcept { return model_; }

    int RowCount() const { return model_->Cells().RowCount(); }
    void SetRowCount(int count) { model_->SetRowCount(count); }
    int ColCount() const { return model_->Cells().ColCount(); }
    void SetColCount(int count) { model_->SetColCount(count); }
    int RowHeight() const noexcept { return rowHeight_; }
    // A row and the line below it.
    int RowPitch() const noexcept { return rowHeight_ + kGridLineWidth; }
    int ColWidth(int col) const;
    // Within lab::column_width's limits; the width is kept in proportion to the type from then on.
    void SetColWidth(int col, int width);
    // x in the grid's content (scrolled away part included) of a column's left edge; of
    // ColCount() the content's width.
    std::int64_t ColLeft(int col) const { return colLefts_[static_cast<std::size_t>(col)]; }
    // The column at x in the content, ColCount() past the last, -1 before the first.
    int ColAt(std::int64_t x) const;
    int FixedRows() const { return model_->FixedRows(); }
    void SetFixedRows(int count) { model_->SetFixedRows(count); }

    void SetCell(int col, int row, const QString& text) { model_->SetCell(col, row, text); }
    // The cell's exact text.
    QString Cell(int col, int row) const;
    // What the cell shows of it in its column, with the grid's type and digits.
    lab::ShownCell ShownCell(int col, int row) const;
    // Numbers show classroom view's digits while the grid's type is larger than its parent's,
    // as only classroom view makes it.
    lab::CellDigits ShownDigits() const noexcept;
    void SetNumber(int col, int row, double value) { model_->SetNumber(col, row, value); }
    void SetNumbers(int row, std::span<const double> values) { model_->SetNumbers(row, values); }
    void Clear() { model_->Clear(); }

    // The current cell is always a scrolling cell (row >= FixedRows()).
    int Col() const noexcept { return currentCol_; }
    int Row() const noexcept { return currentRow_; }
    // Moves the current cell (clamped to the grid) and scrolls it into view; with extend the
    // selection spans from the anchor to it, otherwise it is the selection and the anchor.
    void SetCurrentCell(int col, int row, bool extend = false);
    CellRange Selection() const noexcept { return selection_; }
    void SelectAll();
    // The selection as tab-separated lines, each ending in "\n".
    QString SelectionText() const;
    // Cells of the selection down to its last written row: what a copy of it takes.
    std::int64_t SelectedWrittenCells() const;
    // A copy of more cells than this is refused with CopyRefused, so that copying never freezes
    // the window; 0, the default, sets no limit.
    void SetCopyCellLimit(std::int64_t cells) noexcept { copyCellLimit_ = cells; }
    void CopyToClipboard();

    // First scrolling row shown (the vertical scroll bar's value).
    int TopRow() const;
    void SetTopRow(int row);
    // Scrolling rows that fit wholly below the fixed rows; at least 1.
    int VisibleRowCount() const;

signals:
    // The user or the program moved the current cell.
    void CurrentCellChanged(int col, int row);
    // A copy was not made: the selection has more written cells than the copy limit.
    void CopyRefused(qint64 cells);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Room between a cell's text and its sides.
    static constexpr int kCellPadding = 2;
    // How near a column's right edge in the header a press takes hold of it.
    static constexpr int kEdgeGrip = 3;

    void OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void OnRowsInserted(int first, int last);
    void OnShapeChanged();
    // Column widths for ColCount() columns in the current type, and where each column starts.
    void UpdateColumns();
    lab::ShownCell ShownCell(int col, int row, const QFontMetrics& metrics) const;
    void UpdateScrollBars();
    void ClampToGrid();
    void EnsureVisible(int col, int row);
    // The band of the viewport that rows first..last take, clipped to it (empty when none shows).
    QRect RowsRect(int first, int last) const;
    bool AreColsVisible(int first, int last) const;
    // The column whose right edge in the header row is within grip of a viewport point, or -1.
    int HeaderEdgeAt(const QPoint& pos) const;
    void ShowCellTip(const QPoint& pos, const QPoint& globalPos);
    // Cell under a viewport point, or false for the fixed rows and the area past the cells.
    bool CellAt(const QPoint& pos, int& col, int& row) const;
    // Like CellAt but clamped into the scrolling cells, a row past the edges when dragging.
    void DragCellAt(const QPoint& pos, int& col, int& row) const;
    void PaintRow(QPainter& painter, int row, int y, int firstCol, int lastCol, int xOffset) const;
    void UpdateAccessibleCell();

    StringGridModel* model_;
    int currentCol_ = 0;
    int currentRow_ = 0;
    int anchorCol_ = 0;
    int anchorRow_ = 0;
    CellRange selection_;
    bool dragging_ = false;
    std::int64_t copyCellLimit_ = 0;
    // Column widths in the grid's first type, and its type's size to that one's.
    std::vector<double> firstTypeColWidths_;
    double firstTypeHeight_ = 0.0;
    double typeScale_ = 1.0;
    bool largerTypeThanParent_ = false;
    std::vector<std::int64_t> colLefts_;
    int rowHeight_ = kRowHeight;
    // The column whose edge is dragged, where the drag began and its width then.
    int resizedCol_ = -1;
    int resizeStartX_ = 0;
    int resizeStartWidth_ = 0;
};

}  // namespace platform
