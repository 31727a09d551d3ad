#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <span>
#include <utility>

#include "platform/grid_cells.h"

namespace platform {

// Table model over GridCells. Texts are formatted only when asked for. Writes are many
// (a row per pattern presentation), so changes are gathered into one rectangle and announced
// by a single dataChanged per event-loop turn.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit StringGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const GridCells& Cells() const noexcept { return cells_; }
    // The rule the rows written from now on are kept by (GridCells::SetRowPredictor).
    void SetRowPredictor(RowPredictorPtr predictor) { cells_.SetRowPredictor(std::move(predictor)); }

    // Writes outside the grid are ignored.
    void SetCell(int col, int row, const QString& text);
    void SetNumber(int col, int row, double value);
    void SetNumbers(int row, std::span<const double> values);

    // At least 1. A count of 1 or less drops the fixed row for good.
    void SetRowCount(int count);
    void SetColCount(int count);
    // Every cell empty; the counts stay.
    void Clear();

    int FixedRows() const noexcept { return fixedRows_; }
    // Clamped to 0..RowCount-1, so that at least one row scrolls.
    void SetFixedRows(int count);

    // Sends the pending dataChanged now instead of on the next event-loop turn.
    void FlushChanges();

signals:
    void fixedRowsChanged();

private:
    void MarkDirty(int left, int top, int right, int bottom);

    GridCells cells_;
    int fixedRows_ = 1;
    bool flushQueued_ = false;
    bool dirty_ = false;
    int dirtyLeft_ = 0;
    int dirtyTop_ = 0;
    int dirtyRight_ = 0;
    int dirtyBottom_ = 0;
};

}  // namespace platform
