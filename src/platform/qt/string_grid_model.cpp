/*
 * Serves the cell store to Qt views and turns writes into model signals. A write reaches the store
 * at once, so data() already returns the new text, while its cells join a pending rectangle that a
 * queued FlushChanges announces later. Changes of the row or column count are announced
 * immediately instead, so the pending rectangle may reach past the grid by the time it is sent and
 * is cut to fit then.
 */
#include "platform/qt/string_grid_model.h"

#include <QByteArray>
#include <QMetaObject>

#include <algorithm>
#include <string>
#include <string_view>

namespace platform {

StringGridModel::StringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

int StringGridModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and a table's cells have no children.
    return parent.isValid() ? 0 : cells_.RowCount();
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cells_.ColCount();
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    // The store takes the column first, Qt's index calls the row first.
    if (!index.isValid() || index.model() != this || !cells_.Contains(index.column(), index.row())) {
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
        return {};
    }
    const std::string text = cells_.Text(index.column(), index.row());
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void StringGridModel::SetCell(int col, int row, const QString& text) {
    if (!cells_.Contains(col, row)) {
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    cells_.SetText(col, row, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    MarkDirty(col, row, col, row);
}

void StringGridModel::SetNumber(int col, int row, double value) {
    if (!cells_.Contains(col, row)) {
        return;
    }
    cells_.SetNumber(col, row, value);
    MarkDirty(col, row, col, row);
}

void StringGridModel::SetNumbers(int row, std::span<const double> values) {
    if (values.empty() || !cells_.Contains(0, row)) {
        return;
    }
    cells_.SetNumbers(row, values);
    // Ends at the last value or the last column, whichever comes first: 5 values in 3 columns give
    // 3 - 1 = 2.
    const int last = static_cast<int>(std::min<std::size_t>(values.size(), cells_.ColCount())) - 1;
    MarkDirty(0, row, last, row);
}

void StringGridModel::SetRowCount(int count) {
    if (count <= 1) {
        // Before shrinking, so that the fixed rows never reach the row count.
        SetFixedRows(0);
    }
    const int newCount = std::max(count, 1);
    const int oldCount = cells_.RowCount();
    if (newCount > oldCount) {
        // Qt must hear of the rows before the store changes, and the range is inclusive: growing
        // from 3 to 5 rows announces 3 to 4.
        beginInsertRows(QModelIndex(), oldCount, newCount - 1);
        cells_.SetRowCount(newCount);
        endInsertRows();
    } else if (newCount < oldCount) {
        beginRemoveRows(QModelIndex(), newCount, oldCount - 1);
        cells_.SetRowCount(newCount);
        endRemoveRows();
    }
}

void StringGridModel::SetColCount(int count) {
    const int newCount = std::max(count, 1);
    const int oldCount = cells_.ColCount();
    if (newCount > oldCount) {
        beginInsertColumns(QModelIndex(), oldCount, newCount - 1);
        cells_.SetColCount(newCount);
        endInsertColumns();
    } else if (newCount < oldCount) {
        beginRemoveColumns(QModelIndex(), newCount, oldCount - 1);
        cells_.SetColCount(newCount);
        endRemoveColumns();
    }
}

void StringGridModel::Clear() {
    // Read before the store is cleared, because the announced rectangle ends at this row.
    const int lastUsed = cells_.LastUsedRow();
    cells_.Clear();
    if (lastUsed >= 0) {
        MarkDirty(0, 0, cells_.ColCount() - 1, lastUsed);
    }
}

void StringGridModel::SetFixedRows(int count) {
    // The upper bound must not be negative, hence the minimum of one row in SetRowCount. With 10
    // rows, a request for 12 gives 9.
    count = std::clamp(count, 0, cells_.RowCount() - 1);
    if (count != fixedRows_) {
        fixedRows_ = count;
        emit fixedRowsChanged();
    }
}

void StringGridModel::MarkDirty(int left, int top, int right, int bottom) {
    // Grows to the bounding box: writes at column 1, row 2 and column 4, row 7 announce columns 1
    // to 4 of rows 2 to 7.
    if (dirty_) {
        dirtyLeft_ = std::min(dirtyLeft_, left);
        dirtyTop_ = std::min(dirtyTop_, top);
        dirtyRight_ = std::max(dirtyRight_, right);
        dirtyBottom_ = std::max(dirtyBottom_, bottom);
    } else {
        dirty_ = true;
        dirtyLeft_ = left;
        dirtyTop_ = top;
        dirtyRight_ = right;
        dirtyBottom_ = bottom;
    }
    if (!flushQueued_) {
        // Kept apart from dirty_, since a direct FlushChanges empties the rectangle while the
        // queued call is still on its way.
        flushQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                flushQueued_ = false;
                FlushChanges();
            },
            Qt::QueuedConnection);
    }
}

void StringGridModel::FlushChanges() {
    if (!dirty_) {
        return;
    }
    // Cleared before the signal, so that a write made by a slot starts a new rectangle.
    dirty_ = false;
    // Rows or columns may have been removed since the cells were written.
    const int right = std::min(dirtyRight_, cells_.ColCount() - 1);
    const int bottom = std::min(dirtyBottom_, cells_.RowCount() - 1);
    if (dirtyLeft_ > right || dirtyTop_ > bottom) {
        return;
    }
    emit dataChanged(index(dirtyTop_, dirtyLeft_), index(bottom, right),
                     {Qt::DisplayRole, Qt::AccessibleTextRole});
}

}  // namespace platform
