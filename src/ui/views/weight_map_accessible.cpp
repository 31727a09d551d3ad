/*
 * Exposes a weight map to Qt's accessibility as a tree: the widget's interface, one table beneath
 * it, and one interface for each pixel beneath the table. The factory builds the whole tree at
 * once when Qt first asks for a map's interface, since each level registers the level below in its
 * constructor. Parents keep registration ids rather than pointers and delete their children by id
 * when they go. Nothing is cached: texts and rectangles are worked out from the map at each
 * request, through a guarded pointer that turns null once the map is destroyed, so validity is
 * tested before the map is used.
 */
#include "ui/views/weight_map_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <array>

#include "core/lab/weight_map_captions.h"
#include "core/record.h"
#include "ui/common/caption_text.h"
#include "ui/views/weight_map.h"

namespace {

QString CellName(const WeightMap& map, int k) {
    return QString::fromStdString(lab::CellName(map.State(), k));
}

QString CellDescription(const WeightMap& map, int k) {
    return CaptionText(lab::CellDescription(map.State(), k));
}

// Only the top left corner is mapped to the screen; the size is carried over unchanged.
QRect GlobalRect(const WeightMap& map, const QRect& local) {
    return {map.mapToGlobal(local.topLeft()), local.size()};
}

// The table and its cells only read the map; they are gone with it and hidden with it.
QAccessible::State ReadOnlyState(const WeightMap* map) {
    // A null map marks the state invalid, and the visibility test is then skipped so that the null
    // pointer is not followed.
    QAccessible::State state;
    state.invalid = map == nullptr;
    state.readOnly = true;
    state.invisible = map != nullptr && !map->isVisible();
    return state;
}

// The handle belongs to the top-level widget, and it is null as long as that widget has no native
// window.
QWindow* WindowOf(const WeightMap* map) {
    return map ? map->window()->windowHandle() : nullptr;
}

// One of the cells; pixel k sits at row k / kPadSide, column k % kPadSide.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(WeightMap* map, QAccessibleInterface* table, int k) : map_(map), table_(table), k_(k) {}

    bool isValid() const override { return !map_.isNull(); }
    // A cell has no QObject behind it, so Qt can find it only by the id it got when it was
    // registered.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return WindowOf(map_); }
    QAccessibleInterface* parent() const override { return table_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text type) const override {
        if (!isValid()) return {};
        if (type == QAccessible::Name) return CellName(*map_, k_);
        if (type == QAccessible::Description) return CellDescription(*map_, k_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return isValid() ? GlobalRect(*map_, map_->CellRect(k_)) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override { return ReadOnlyState(map_); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The caller gets a void pointer and casts it to the table cell interface. With two base
        // classes that part of the object may lie at another address than the object itself, hence
        // the static_cast before the type is lost.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Pixels are numbered row by row: with five to a row, pixel 7 is at column 7 % 5 = 2 and row 7
    // / 5 = 1. CellTableAccessible::cellAt does the reverse and must be changed together with
    // these two.
    int columnIndex() const override { return k_ % kPadSide; }
    int rowIndex() const override { return k_ / kPadSide; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return table_; }

private:
    QPointer<WeightMap> map_;
    // Not owned. The table deletes its cells in its destructor, so this pointer stays good for the
    // life of the cell.
    QAccessibleInterface* table_;
    int k_;
};

// The 5x5 table of cells; nothing in it can be selected.
class CellTableAccessible : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    // The cells are handed this table while it is still being built, which works because their
    // constructor only stores the pointer.
    CellTableAccessible(WeightMap* map, QAccessibleInterface* parent) : map_(map), parent_(parent) {
        for (int k = 0; k < kPixelCount; ++k) {
            cells_[static_cast<std::size_t>(k)] =
                QAccessible::registerAccessibleInterface(new CellAccessible(map, this, k));
        }
    }
    // Registration handed the cells to Qt's cache, so they are removed through it by id and not
    // with a plain delete.
    ~CellTableAccessible() override {
        for (const QAccessible::Id id : cells_) QAccessible::deleteAccessibleInterface(id);
    }
    // A copy would hold the same ids, and its destructor would delete the same cells a second
    // time.
    CellTableAccessible(const CellTableAccessible&) = delete;
    CellTableAccessible& operator=(const CellTableAccessible&) = delete;

    bool isValid() const override { return !map_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return WindowOf(map_); }
    QAccessibleInterface* parent() const override { return parent_; }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < kPixelCount ? Cell(index) : nullptr;
    }
    int childCount() const override { return kPixelCount; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int k = 0; k < kPixelCount; ++k) {
            // Comparing pointers is enough, as each cell is registered once and its id leads back
            // to that same object.
            if (Cell(k) == child) return k;
        }
        return -1;
    }
    // The point is in screen coordinates, so each cell's rectangle is mapped to the screen first.
    // A point over no cell gives null.
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!isValid()) return nullptr;
        for (int k = 0; k < kPixelCount; ++k) {
            if (GlobalRect(*map_, map_->CellRect(k)).contains(x, y)) return Cell(k);
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text type) const override {
        // The table's name does not depend on the map, so it is given even after the map has gone;
        // the description needs the map's state.
        if (type == QAccessible::Name) return CaptionText({lab::CellTableName()});
        if (type == QAccessible::Description && isValid()) {
            return CaptionText({lab::CellTableDescription(map_->State())});
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        // The first and last pixels lie at opposite corners of the grid, so the rectangle uniting
        // them covers every cell.
        return GlobalRect(*map_, map_->CellRect(0).united(map_->CellRect(kPixelCount - 1)));
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override { return ReadOnlyState(map_); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= kPadSide || column >= kPadSide) return nullptr;
        // Row 1, column 2 gives 1 * 5 + 2 = 7. Both indexes are checked beforehand, because a
        // column of 5 in row 0 would otherwise yield pixel 5, the first of the next row.
        return Cell(row * kPadSide + column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return CaptionText({lab::CellTableColumn(column)}); }
    QString rowDescription(int row) const override { return CaptionText({lab::CellTableRow(row)}); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return kPadSide; }
    int rowCount() const override { return kPadSide; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // False tells the caller that the selection was not changed.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The grid keeps its shape and its cells for the table's whole life, so there is nothing to
    // update here.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QAccessibleInterface* Cell(int k) const {
        return QAccessible::accessibleInterface(cells_[static_cast<std::size_t>(k)]);
    }

    QPointer<WeightMap> map_;
    QAccessibleInterface* parent_;
    std::array<QAccessible::Id, kPixelCount> cells_{};
};

// The map as its widget reads, with the table of cells as its first child and the widget's own
// children (the view buttons) after it.
class WeightMapAccessible : public QAccessibleWidget {
public:
    explicit WeightMapAccessible(WeightMap* map)
        : QAccessibleWidget(map),
          table_(QAccessible::registerAccessibleInterface(new CellTableAccessible(map, this))) {}
    // The table holds a bare pointer to this interface as its parent, so it must not outlive it.
    ~WeightMapAccessible() override { QAccessible::deleteAccessibleInterface(table_); }
    WeightMapAccessible(const WeightMapAccessible&) = delete;
    WeightMapAccessible& operator=(const WeightMapAccessible&) = delete;

    int childCount() const override { return 1 + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override {
        // Index 0 is the table and the widget's own children move up by one: index 1 here is the
        // widget's child 0. childCount and indexOfChild follow the same shift, and the three must
        // agree.
        return index == 0 ? Table() : QAccessibleWidget::child(index - 1);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == Table()) return 0;
        const int index = QAccessibleWidget::indexOfChild(child);
        // Not found stays -1; adding one to it would give 0, the table's index.
        return index < 0 ? -1 : index + 1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* table = Table();
        // The table is asked first and takes points between its cells as well. Once the map is
        // gone its rectangle is empty, so it takes none.
        return table->rect().contains(x, y) ? table : QAccessibleWidget::childAt(x, y);
    }

private:
    QAccessibleInterface* Table() const { return QAccessible::accessibleInterface(table_); }

    QAccessible::Id table_;
};

// Qt offers the factory objects of other classes too, and null leaves those to its other
// factories. A map still inside its QWidget constructor is not yet a WeightMap to dynamic_cast, so
// it is declined as well, even when the factory is already installed.
QAccessibleInterface* WeightMapFactory(const QString&, QObject* object) {
    auto* map = dynamic_cast<WeightMap*>(object);
    return map ? new WeightMapAccessible(map) : nullptr;
}

}  // namespace

void InstallWeightMapAccessibility(WeightMap& map) {
    // The static's initialiser runs on the first call only, whichever map that is for; the check
    // of the map's own interface below runs on every call.
    static const bool installed = [] {
        QAccessible::installFactory(WeightMapFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // The map announces its name while it is built, and Qt keeps the interface it makes for
    // that; letting it go makes the next query come to the factory.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&map);
    // An interface of the right class is kept, so a repeated call does not throw away a tree that
    // a tool may already be using.
    if (made && !dynamic_cast<WeightMapAccessible*>(made)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}
