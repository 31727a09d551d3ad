// The trace grid's cells, columns and copy, set up from main.ts.

import type { Lab } from "../common/lab";
import type { MessageBox } from "../common/message_box";
import { GridCells } from "./grid_cells";
import { GridColumns } from "./grid_columns";
import { GridCopy } from "./grid_copy";
import { TraceGrid } from "./trace_grid";

export function setUpGridCells(lab: Lab, grid: TraceGrid, element: HTMLElement, messages: MessageBox): void {
  const columns = new GridColumns(element, TraceGrid.colCount, lab.core);
  grid.useCells(new GridCells(lab.core, lab, element, columns), columns);
  columns.useCurrentColumn(() => grid.activeCell().col);
  new GridCopy(
    element,
    {
      // The header row and the run's rows shown so far.
      writtenRows: () => Math.min(grid.totalRows(), 1 + (lab.runInUse?.run.rowCount() ?? 0)),
      cellTexts: (row) => grid.cellTexts(row),
      activeCell: () => grid.activeCell(),
    },
    messages,
  );
}
