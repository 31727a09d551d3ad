#include "platform/qt/string_grid_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QScrollBar>
#include <QVariant>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/qt/string_grid.h"

namespace platform {

namespace {

// Cell interfaces kept for reuse before the ones off screen are let go: reading a grid of
// millions of rows cell by cell must not keep an interface per cell read.
constexpr qsizetype kMaxCachedCells = 4096;
const char* const kColumnNamesProperty = "accessibleColumnNames";

int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// Which rows are on screen: the fixed rows, then the scrolling rows from the top row on,
// partly shown ones included. Child slot s is row s below FixedRows, else TopRow + s - fixed.
class ShownRows {
public:
    explicit ShownRows(const StringGrid& grid)
        : fixed_(grid.FixedRows()), top_(grid.TopRow()) {
        const int pitch = grid.RowPitch();
        const int bodyHeight = std::max(0, grid.viewport()->height() - fixed_ * pitch);
        const std::int64_t fits = (bodyHeight + pitch - 1) / pitch;
        scrolling_ = static_cast<int>(std::clamp<std::int64_t>(fits, 0, std::max(0, grid.RowCount() - top_)));
    }
    int Count() const { return fixed_ + scrolling_; }
    int RowAt(int slot) const { return slot < fixed_ ? slot : top_ + (slot - fixed_); }
    // The slot of a row, or -1 if it is not on screen.
    int SlotOf(int row) const {
        if (row < fixed_) return row;
        if (row >= top_ && row - top_ < scrolling_) return fixed_ + (row - top_);
        return -1;
    }
    bool IsShown(int row) const { return SlotOf(row) >= 0; }

private:
    int fixed_;
    int top_;
    int scrolling_ = 0;
};

bool Contains(const CellRange& range, int col, int row) {
    return col >= range.left && col <= range.right && row >= range.top && row <= range.bottom;
}

class StringGridAccessible;

class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(StringGrid* grid, int row, int col) : grid_(grid), row_(row), col_(col) {}

    bool isValid() const override { return grid_ && row_ < grid_->RowCount() && col_ < grid_->ColCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text type) const override {
        if (!isValid() || type != QAccessible::Name) return {};
        return IsHeader() ? AccessibleColumnName(*grid_, col_) : grid_->Cell(col_, row_);
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) return {};
        const int slot = ShownRows(*grid_).SlotOf(row_);
        if (slot < 0) return {};
        const std::int64_t x = grid_->ColLeft(col_) - grid_->horizontalScrollBar()->value();
        const QPoint topLeft(ClampToInt(x), slot * grid_->RowPitch());
        return {grid_->viewport()->mapToGlobal(topLeft), QSize(grid_->ColWidth(col_), grid_->RowHeight())};
    }

    QAccessible::Role role() const override { return IsHeader() ? QAccessible::ColumnHeader : QAccessible::Cell; }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.readOnly = true;
        if (IsHeader()) return state;
        state.selectable = true;
        state.focusable = true;
        state.multiSelectable = true;
        state.selected = isSelected();
        state.focused = grid_->hasFocus() && grid_->Row() == row_ && grid_->Col() == col_;
        if (!ShownRows(*grid_).IsShown(row_)) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return isValid() && !IsHeader() && Contains(grid_->Selection(), col_, row_); }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    bool IsHeader() const { return row_ < grid_->FixedRows(); }

    QPointer<StringGrid> grid_;
    int row_;
    int col_;
};

class StringGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit StringGridAccessible(StringGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {
        // A new shape makes cells of rows that are gone invalid; a run's rows arrive as data
        // changes and send nothing, so that a run does not flood the tools.
        const StringGridModel* model = grid->Model();
        const auto reset = [this] { AnnounceReset(); };
        connections_ = {
            QObject::connect(model, &QAbstractItemModel::modelReset, grid, reset),
            QObject::connect(model, &QAbstractItemModel::rowsInserted, grid, reset),
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, grid, reset),
            QObject::connect(model, &QAbstractItemModel::columnsInserted, grid, reset),
            QObject::connect(model, &QAbstractItemModel::columnsRemoved, grid, reset),
            QObject::connect(model, &StringGridModel::fixedRowsChanged, grid, reset),
        };
    }

    ~StringGridAccessible() override {
        for (const QMetaObject::Connection& connection : connections_) QObject::disconnect(connection);
        ReleaseCells([](int, int) { return true; });
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The children are the cells on screen, row by row.
    int childCount() const override {
        return ClampToInt(static_cast<std::int64_t>(ShownRows(Grid()).Count()) * Grid().ColCount());
    }
    QAccessibleInterface* child(int index) const override {
        const int cols = Grid().ColCount();
        if (index < 0 || index >= childCount() || cols <= 0) return nullptr;
        return Cell(ShownRows(Grid()).RowAt(index / cols), index % cols);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || child->parent() != this) return -1;
        const auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        if (!cell) return -1;
        const int slot = ShownRows(Grid()).SlotOf(cell->rowIndex());
        return slot < 0 ? -1 : ClampToInt(static_cast<std::int64_t>(slot) * Grid().ColCount() + cell->columnIndex());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint pos = Grid().viewport()->mapFromGlobal(QPoint(x, y));
        if (pos.x() < 0 || pos.y() < 0) return nullptr;
        const int col = Grid().ColAt(static_cast<std::int64_t>(pos.x()) + Grid().horizontalScrollBar()->value());
        const ShownRows shown(Grid());
        const int slot = pos.y() / Grid().RowPitch();
        if (col >= Grid().ColCount() || slot >= shown.Count()) return nullptr;
        return Cell(shown.RowAt(slot), col);
    }
    QAccessibleInterface* focusChild() const override {
        return Grid().hasFocus() ? Cell(Grid().Row(), Grid().Col()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= Grid().RowCount() || column >= Grid().ColCount()) return nullptr;
        return Cell(row, column);
    }
    int selectedCellCount() const override {
        const CellRange sel = Grid().Selection();
        return ClampToInt(static_cast<std::int64_t>(sel.right - sel.left + 1) * (sel.bottom - sel.top + 1));
    }
    // Selections can span every row: the lists hold what is selected on screen.
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        const CellRange sel = Grid().Selection();
        for (const int row : ShownSelectedRows()) {
            for (int col = sel.left; col <= sel.right; ++col) cells.append(Cell(row, col));
        }
        return cells;
    }
    QString columnDescription(int column) const override { return AccessibleColumnName(Grid(), column); }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override {
        const CellRange sel = Grid().Selection();
        return WholeRowsSelected() ? sel.bottom - sel.top + 1 : 0;
    }
    int columnCount() const override { return Grid().ColCount(); }
    int rowCount() const override { return Grid().RowCount(); }
    QList<int> selectedColumns() const override {
        QList<int> columns;
        const CellRange sel = Grid().Selection();
        if (sel.top <= Grid().FixedRows() && sel.bottom == Grid().RowCount() - 1) {
            for (int col = sel.left; col <= sel.right; ++col) columns.append(col);
        }
        return columns;
    }
    QList<int> selectedRows() const override {
        return WholeRowsSelected() ? ShownSelectedRows() : QList<int>();
    }
    bool isColumnSelected(int column) const override { return selectedColumns().contains(column); }
    bool isRowSelected(int row) const override {
        const CellRange sel = Grid().Selection();
        return WholeRowsSelected() && row >= sel.top && row <= sel.bottom;
    }
    // The selection follows the keyboard and the mouse only.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent*) override { ReleaseOutOfRangeCells(); }

private:
    StringGrid& Grid() const { return *static_cast<StringGrid*>(widget()); }

    static quint64 Key(int row, int col) {
        return (static_cast<quint64>(static_cast<quint32>(row)) << 32) | static_cast<quint32>(col);
    }

    QAccessibleInterface* Cell(int row, int col) const {
        const quint64 key = Key(row, col);
        if (const auto found = cells_.constFind(key); found != cells_.cend()) {
            return QAccessible::accessibleInterface(found.value());
        }
        if (cells_.size() >= kMaxCachedCells) {
            const ShownRows shown(Grid());
            const int currentRow = Grid().Row();
            ReleaseCells([&](int r, int) { return !shown.IsShown(r) && r != currentRow; });
        }
        auto* cell = new CellAccessible(&Grid(), row, col);
        cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    template <typename Predicate>
    void ReleaseCells(Predicate release) const {
        for (auto it = cells_.begin(); it != cells_.end();) {
            const int row = static_cast<int>(static_cast<quint32>(it.key() >> 32));
            const int col = static_cast<int>(static_cast<quint32>(it.key()));
            if (release(row, col)) {
                QAccessible::deleteAccessibleInterface(it.value());
                it = cells_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void ReleaseOutOfRangeCells() const {
        const int rows = Grid().RowCount();
        const int cols = Grid().ColCount();
        ReleaseCells([rows, cols](int row, int col) { return row >= rows || col >= cols; });
    }

    void AnnounceReset() {
        ReleaseOutOfRangeCells();
        QAccessibleTableModelChangeEvent event(widget(), QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&event);
    }

    bool WholeRowsSelected() const {
        const CellRange sel = Grid().Selection();
        return sel.left == 0 && sel.right == Grid().ColCount() - 1;
    }

    QList<int> ShownSelectedRows() const {
        QList<int> rows;
        const CellRange sel = Grid().Selection();
        const ShownRows shown(Grid());
        for (int slot = 0; slot < shown.Count(); ++slot) {
            const int row = shown.RowAt(slot);
            if (row >= sel.top && row <= sel.bottom) rows.append(row);
        }
        return rows;
    }

    mutable QHash<quint64, QAccessible::Id> cells_;
    std::vector<QMetaObject::Connection> connections_;
};

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const {
    if (!isValid() || grid_->FixedRows() == 0) return {};
    QAccessibleInterface* table = parent();
    QAccessibleInterface* header = table && table->tableInterface() ? table->tableInterface()->cellAt(0, col_) : nullptr;
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

QAccessibleInterface* StringGridFactory(const QString&, QObject* object) {
    auto* grid = qobject_cast<StringGrid*>(object);
    return grid ? new StringGridAccessible(grid) : nullptr;
}

}  // namespace

void InstallStringGridAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(StringGridFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void SetAccessibleColumnNames(StringGrid& grid, const QStringList& names) {
    grid.setProperty(kColumnNamesProperty, names);
}

QString AccessibleColumnName(const StringGrid& grid, int col) {
    if (grid.FixedRows() > 0) {
        const QString text = grid.Cell(col, 0);
        if (!text.isEmpty()) return text;
    }
    const QStringList names = grid.property(kColumnNamesProperty).toStringList();
    return col >= 0 && col < names.size() ? names[col] : QString();
}

void NotifyCurrentCellChanged(StringGrid& grid) {
    if (!grid.hasFocus()) return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
    QAccessibleInterface* cell = table ? table->focusChild() : nullptr;
    const int index = cell ? table->indexOfChild(cell) : -1;
    if (index < 0) return;
    QAccessibleEvent event(&grid, QAccessible::Focus);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

}  // namespace platform
