#pragma once

#include <QStringList>

namespace platform {

class StringGrid;

// Assistive tools read a StringGrid as a table (QAccessibleTableInterface): its rows and
// columns as the grid has them, each cell's text, the fixed row as column headers, the current
// cell as the focused cell. Cells are made and formatted only when asked for; the table's
// children are the cells on screen, so that a tool enumerating them cannot walk two billion
// rows, while cellAt reaches every cell.

// Registers the table interface with Qt's accessibility; the grid calls it before its first use.
void InstallStringGridAccessibility();

// Header names read where the fixed row leaves a column's header empty (names[col]).
void SetAccessibleColumnNames(StringGrid& grid, const QStringList& names);
// What a column header reads: the fixed row's text, else the name given above, else "".
QString AccessibleColumnName(const StringGrid& grid, int col);

// Tells assistive tools that the focused grid's current cell is now the focused cell.
void NotifyCurrentCellChanged(StringGrid& grid);

}  // namespace platform
