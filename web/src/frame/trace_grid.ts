// The trace grid: 29 columns, a header row and one row per step of a run, drawn a screenful at a
// time. The rows come from the run in the module, so a run of any length costs the page no
// memory of its own; the grid's row count is the run's size as the window sets it, and rows
// past it are not shown. An ARIA grid with the true row and column counts.

import type { FollowedRow } from "../common/core_module";
import { FrameRedraw } from "../common/timing";
import type { GridCells } from "./grid_cells";
import type { GridColumns } from "./grid_columns";

interface GridRows {
  rowCount(): number;
  rowText(index: number): string;
}

// Keys for stepping through a run while its steps are explained: Page Up and Page Down move the
// current cell by one epoch, to the same pattern of the previous or next epoch, and Escape goes
// back to following the run. Where the hooks decline, the grid keeps its own keys.
interface TraceStepKeys {
  // Rows of one epoch of the run (its patterns and its TSS row); 0 pages by screenfuls.
  rowsPerEpoch(): number;
  // The newest row of the run: paging by epochs stops there.
  lastRow(): number;
  // Escape: true when it took the key.
  followRun(): boolean;
}

// What a row element shows; texts compared by identity, as the grid keeps each row's.
interface RowFill {
  row: number;
  fixed: boolean;
  texts: readonly string[];
  // What each cell holds for a screen reader instead of its empty text ("" for its text), and
  // what it draws when its text is too wide for its column (null when it draws its text).
  spoken: readonly string[];
  shown: readonly (string | null)[];
  // The current cell's column when the row is the current one, else -1.
  selectedCol: number;
  // The row's top edge in its box, in pixels.
  top: number;
}

export class TraceGrid {
  static readonly colCount = 29;
  private static readonly firstWeightCol = 4;
  private static readonly emptyTexts: readonly string[] = new Array<string>(TraceGrid.colCount).fill("");
  private static readonly headerTexts: readonly string[] = ["Ep", "Pat", "Output", "Error", ...TraceGrid.emptyTexts.slice(4)];
  private static readonly rowPitch = 25; // a 24-pixel row and its line
  // Browsers cap an element's height; a taller trace scrolls in proportion.
  private static readonly maxScrollHeight = 8_000_000;
  private static readonly cachedRows = 256;
  // The body rows stand in their box by their distance from an anchor row, which moves only
  // when they would stand further than this from it, where pixels are no longer exact.
  private static readonly anchorReach = 40_000;

  private rowCount = 10;
  private fixedRows = 1;
  private headerWritten = true;
  private rows: GridRows | null = null;
  // The run's rows below this index were cleared after they were written and show empty.
  private clearedRows = 0;
  private firstBodyRow = 0; // the top row under the fixed ones, from 0
  private activeRow = 1;
  private activeCol = 0;
  private readonly texts = new Map<number, readonly string[]>();
  // What each row element was last filled with: a paused or stepped run redraws only the rows
  // whose texts or current cell changed, and a row scrolled stays in its element.
  private readonly filled = new WeakMap<HTMLElement, RowFill>();
  private readonly redraw = new FrameRedraw(() => this.render());
  // The scroll position the grid set itself, whose scroll event must not move the rows again:
  // in a trace taller than the browser allows, one pixel stands for many rows.
  private ownScrollTop = -1;

  // The view is the part of the grid in sight: it stays there as the grid scrolls and shows the
  // fixed rows in their box and the body rows in theirs, each box moved as far across as the
  // grid is scrolled and the body rows' box as far up as the rows scrolled by. A box is a layer
  // of its own and each row stands still in it, so that a run adding a row moves the layer and
  // draws one row, not the screenful.
  private readonly view: HTMLElement;
  private readonly fixedBox: HTMLElement;
  private readonly bodyBox: HTMLElement;
  private anchorRow = 0;
  private readonly sizer: HTMLElement;
  private readonly rowListeners: ((row: number) => void)[] = [];
  private stepKeys: TraceStepKeys | null = null;
  private cells: GridCells | null = null;
  private columns: GridColumns | null = null;
  private followingNewest = false;
  // Whether the grid follows the run, and whether one goes on, when the user scrolls by hand.
  private followed: FollowedRow | null = null;
  private runInProgress: () => boolean = () => false;
  private contentHeight = 0;
  private contentWidth = 0;
  // Where the boxes stand, as last set.
  private fixedBoxPlace = "";
  private bodyBoxPlace = "";
  private viewportHeight = 0;

  constructor(private readonly grid: HTMLElement) {
    this.sizer = grid.querySelector(".sizer")!;
    this.view = grid.querySelector(".view")!;
    this.fixedBox = TraceGrid.rowBox();
    this.bodyBox = TraceGrid.rowBox();
    this.view.append(this.fixedBox, this.bodyBox);
    // The view's width follows the grid's own to the fraction of a pixel (100cqw).
    grid.style.containerType = "inline-size";
    grid.setAttribute("aria-colcount", String(TraceGrid.colCount));
    grid.addEventListener("scroll", () => this.scrolled());
    grid.addEventListener("keydown", (event) => this.key(event));
    grid.addEventListener("pointerdown", (event) => this.pick(event));
    grid.addEventListener("wheel", (event) => this.wheel(event), { passive: false });
    new ResizeObserver(() => this.layout()).observe(grid);
    this.layout();
  }

  // Every cell empty, the header's too.
  clear(): void {
    this.headerWritten = false;
    this.clearedRows = this.rows ? this.rows.rowCount() : 0;
    this.changed();
  }

  writeHeader(): void {
    this.headerWritten = true;
    this.changed();
  }

  // A count of 1 or less keeps one row and gives up the fixed header row for good: the header's
  // texts then scroll with the rest.
  setRowCount(count: number): void {
    if (count <= 1) this.fixedRows = 0;
    this.rowCount = Math.max(count, 1);
    this.activeRow = Math.min(Math.max(this.activeRow, this.fixedRows), this.rowCount - 1);
    this.layout();
  }

  // A new run's rows, from row 1 on.
  showRun(rows: GridRows): void {
    this.rows = rows;
    this.clearedRows = 0;
    this.changed();
  }

  // The run has computed more rows: while following, the newest comes into view at the bottom.
  rowsAdded(): void {
    if (this.followingNewest && this.followed?.gridFollowsRun() && this.rows !== null) {
      // Grid row i + 1 shows the run's row i.
      const top = this.followed.topRowForNewest(this.rows.rowCount(), {
        topRow: this.fixedRows + this.firstBodyRow,
        visibleRows: this.visibleBodyRows(),
        fixedRows: this.fixedRows,
      });
      if (top !== null) this.scrollTo(Math.min(top - this.fixedRows, this.lastFirstBodyRow()));
    }
    this.redraw.request();
  }

  // A slowed-down run keeps its newest row in view, as followed decides: until the user scrolls
  // or moves the grid by hand during the run; then it stays where it was put until the next run.
  followNewestRow(on: boolean): void {
    this.followingNewest = on;
  }

  followRunWith(followed: FollowedRow, runInProgress: () => boolean): void {
    this.followed = followed;
    this.runInProgress = runInProgress;
  }

  // What the cells show of their texts, and the columns' widths.
  useCells(cells: GridCells, columns: GridColumns): void {
    this.cells = cells;
    this.columns = columns;
    cells.onChange(() => {
      this.changed();
      this.layout();
    });
    this.layout();
  }

  // The current cell, which a copy takes.
  activeCell(): { row: number; col: number } {
    return { row: this.activeRow, col: this.activeCol };
  }

  // Moves the current cell to a row the program follows, which the user did not choose.
  showRow(row: number): void {
    const target = Math.min(Math.max(row, this.fixedRows), this.rowCount - 1);
    if (target === this.activeRow) return;
    this.activeRow = target;
    this.redraw.request();
  }

  // The texts of one row as shown, "" for every cell that is empty.
  cellTexts(row: number): readonly string[] {
    if (row < 0 || row >= this.rowCount) return TraceGrid.emptyTexts;
    if (row === 0) return this.headerWritten ? TraceGrid.headerTexts : TraceGrid.emptyTexts;
    const index = row - 1;
    if (this.rows === null || index < this.clearedRows || index >= this.rows.rowCount()) return TraceGrid.emptyTexts;
    let cells = this.texts.get(index);
    if (cells === undefined) {
      cells = this.rows.rowText(index).split("\t");
      if (this.texts.size >= TraceGrid.cachedRows) this.texts.clear();
      this.texts.set(index, cells);
    }
    return cells;
  }

  totalRows(): number {
    return this.rowCount;
  }

  // The row the user makes current, by pointer or by key; not when the grid moves it itself.
  onRowChosen(listener: (row: number) => void): void {
    this.rowListeners.push(listener);
  }

  useStepKeys(keys: TraceStepKeys): void {
    this.stepKeys = keys;
  }

  private changed(): void {
    this.texts.clear();
    this.redraw.request();
  }

  private bodyRows(): number {
    return this.rowCount - this.fixedRows;
  }

  private visibleBodyRows(): number {
    const height = this.viewportHeight - this.fixedRows * TraceGrid.rowPitch;
    return Math.max(1, Math.floor(height / TraceGrid.rowPitch));
  }

  private lastFirstBodyRow(): number {
    return Math.max(0, this.bodyRows() - this.visibleBodyRows());
  }

  private scrollRange(): number {
    return Math.max(0, this.contentHeight - this.viewportHeight);
  }

  private layout(): void {
    const height = Math.min(TraceGrid.maxScrollHeight, this.rowCount * TraceGrid.rowPitch);
    this.sizer.style.height = `${height}px`;
    if (this.columns) this.sizer.style.width = `${this.columns.totalWidth()}px`;
    // Read here, when the grid's size or row count changes, so that a row added to a slow run
    // does not make the browser lay the page out before its frame.
    this.contentHeight = height;
    this.viewportHeight = this.grid.clientHeight;
    // No taller than the rows, or it would make room to scroll where there is nothing.
    this.view.style.height = `${Math.min(this.viewportHeight, height)}px`;
    this.contentWidth = this.columns?.totalWidth() ?? this.grid.clientWidth;
    this.view.style.width = this.viewWidth();
    this.view.style.setProperty("--row-width", `${this.contentWidth}px`);
    this.grid.setAttribute("aria-rowcount", String(this.rowCount));
    this.firstBodyRow = Math.min(this.firstBodyRow, this.lastFirstBodyRow());
    this.scrollTo(this.firstBodyRow);
    this.render();
  }

  private scrolled(): void {
    this.placeBoxes();
    if (Math.abs(this.grid.scrollTop - this.ownScrollTop) < 1) return;
    this.ownScrollTop = -1;
    this.scrolledByHand();
    const range = this.scrollRange();
    const first = range > 0 ? Math.round((this.grid.scrollTop / range) * this.lastFirstBodyRow()) : 0;
    if (first === this.firstBodyRow) return;
    this.firstBodyRow = first;
    this.render();
  }

  // In a trace taller than the browser allows, a pixel of scrolling is many rows: the wheel then
  // moves by rows, as it does in a shorter one.
  private wheel(event: WheelEvent): void {
    const capped = this.rowCount * TraceGrid.rowPitch > TraceGrid.maxScrollHeight;
    if (!capped || event.deltaY === 0 || event.ctrlKey) return;
    event.preventDefault();
    this.scrolledByHand();
    const pixelsPerUnit = [1, TraceGrid.rowPitch, this.viewportHeight][event.deltaMode] ?? 1;
    const rows = Math.trunc((event.deltaY * pixelsPerUnit) / TraceGrid.rowPitch) || Math.sign(event.deltaY);
    const first = Math.min(Math.max(this.firstBodyRow + rows, 0), this.lastFirstBodyRow());
    this.scrollTo(first);
    this.render();
  }

  // The grid's own width and a little more, so that the grid, not the view, cuts the cells at
  // its edge, as it did when the view was as wide as the rows; no wider than the rows, or it
  // would make room to scroll where there is nothing.
  private viewWidth(): string {
    return `min(100cqw + 2px, ${this.contentWidth}px)`;
  }

  // The view keeps to the grid's left edge as far as the rows reach; its boxes move the other
  // way, and the body rows' box up by the rows above the first one shown.
  private placeBoxes(): void {
    const left = `max(${-this.grid.scrollLeft}px, ${this.viewWidth()} - ${this.contentWidth}px)`;
    const up = (this.firstBodyRow - this.anchorRow) * TraceGrid.rowPitch;
    const fixedPlace = `translate(${left}, 0)`;
    const bodyPlace = `translate(${left}, ${-up}px)`;
    if (fixedPlace !== this.fixedBoxPlace) this.fixedBox.style.transform = this.fixedBoxPlace = fixedPlace;
    if (bodyPlace !== this.bodyBoxPlace) this.bodyBox.style.transform = this.bodyBoxPlace = bodyPlace;
  }

  // As the desktop's grid, whose own scrolling to the current cell counts as the user's.
  private scrolledByHand(): void {
    this.followed?.gridScrolled(this.runInProgress());
  }

  private scrollTo(firstBodyRow: number): void {
    this.firstBodyRow = firstBodyRow;
    const last = this.lastFirstBodyRow();
    const top = last > 0 ? Math.round((firstBodyRow / last) * this.scrollRange()) : 0;
    if (Math.abs(this.grid.scrollTop - top) >= 1) this.grid.scrollTop = top;
    this.ownScrollTop = this.grid.scrollTop;
  }

  // The fixed rows on screen, and the body rows from firstBodyRow.
  private fixedRowsShown(): number[] {
    return Array.from({ length: this.fixedRows }, (_, row) => row);
  }

  private bodyRowsShown(): number[] {
    const first = this.fixedRows + this.firstBodyRow;
    const end = Math.min(this.rowCount, first + this.visibleBodyRows() + 1);
    return Array.from({ length: Math.max(0, end - first) }, (_, i) => first + i);
  }

  private render(): void {
    if (Math.abs(this.firstBodyRow - this.anchorRow) > TraceGrid.anchorReach) this.anchorRow = this.firstBodyRow;
    this.placeBoxes();
    for (const [element, row] of this.rowElements(this.fixedBox, this.fixedRowsShown())) this.fillRow(element, row, row * TraceGrid.rowPitch);
    for (const [element, row] of this.rowElements(this.bodyBox, this.bodyRowsShown())) {
      this.fillRow(element, row, (row - this.anchorRow) * TraceGrid.rowPitch);
    }
    const active = this.view.querySelector<HTMLElement>("[aria-selected='true']");
    setAttribute(this.grid, "aria-activedescendant", active ? active.id : null);
  }

  // An element for each row shown, in its box in the rows' order: a row still on screen keeps
  // its element, so that scrolling by a row, as a slow run does for each row it adds, refills
  // and moves only the element of the row that came into view.
  private rowElements(box: HTMLElement, shown: number[]): [HTMLElement, number][] {
    const current = Array.from(box.children) as HTMLElement[];
    const byRow = new Map(current.map((element) => [this.filled.get(element)?.row, element]));
    const kept = new Set<HTMLElement>();
    const elements: (HTMLElement | null)[] = shown.map((row) => {
      const element = byRow.get(row);
      if (element === undefined) return null;
      kept.add(element);
      return element;
    });
    const spare = current.filter((element) => !kept.has(element));
    for (const element of spare) element.remove();
    // The kept elements are in the rows' order already: the others go in between.
    for (let i = elements.length - 1; i >= 0; --i) {
      if (elements[i] !== null) continue;
      const element = spare.pop() ?? this.newRow();
      box.insertBefore(element, elements[i + 1] ?? null);
      elements[i] = element;
    }
    return elements.map((element, i) => [element!, shown[i]]);
  }

  private static rowBox(): HTMLElement {
    const box = document.createElement("div");
    box.className = "rows";
    box.setAttribute("role", "rowgroup");
    return box;
  }

  private newRow(): HTMLElement {
    const element = document.createElement("div");
    element.setAttribute("role", "row");
    for (let col = 0; col < TraceGrid.colCount; ++col) {
      const cell = document.createElement("div");
      cell.className = "cell";
      element.appendChild(cell);
    }
    return element;
  }

  // Writes what the row shows now where it differs from what its element last showed, which its
  // fill remembers rather than reading the element back.
  private fillRow(element: HTMLElement, row: number, top: number): void {
    const fixed = row < this.fixedRows;
    const texts = this.cellTexts(row);
    const selectedCol = !fixed && row === this.activeRow ? this.activeCol : -1;
    const last = this.filled.get(element);
    if (last?.top !== top) element.style.top = `${top}px`;
    if (last && last.row === row && last.fixed === fixed && last.texts === texts && last.selectedCol === selectedCol) {
      last.top = top;
      return;
    }
    // The weights' columns have no header text; a screen reader names them w0 … w24.
    const spoken = texts.map((text, col) => (fixed && text === "" && col >= TraceGrid.firstWeightCol ? `w${col - TraceGrid.firstWeightCol}` : ""));
    // The cell holds its exact text, which a screen reader reads and its tip shows; a text too
    // wide for the column is drawn as the cells fit it.
    const shown = texts.map((text, col) => {
      const fitted = this.cells && spoken[col] === "" ? this.cells.shown(text, col).text : text;
      return fitted !== text ? fitted : null;
    });
    const fill: RowFill = { row, fixed, texts, spoken, shown, selectedCol, top };
    this.filled.set(element, fill);
    if (last?.row !== row) element.setAttribute("aria-rowindex", String(row + 1));
    if (last?.fixed !== fixed) element.classList.toggle("fixed", fixed);
    for (let col = 0; col < TraceGrid.colCount; ++col) this.fillCell(element.children[col] as HTMLElement, col, fill, last);
  }

  private fillCell(cell: HTMLElement, col: number, fill: RowFill, last: RowFill | undefined): void {
    if (last?.fixed !== fill.fixed) cell.setAttribute("role", fill.fixed ? "columnheader" : "gridcell");
    if (!last) cell.setAttribute("aria-colindex", String(col + 1));
    if (last?.row !== fill.row) cell.id = `RunGrid-${fill.row}-${col}`;
    const text = fill.texts[col];
    const spoken = fill.spoken[col];
    if (!last || last.spoken[col] !== spoken) {
      this.writeCellText(cell, text, spoken);
    } else if (spoken === "" && last.texts[col] !== text) {
      (cell.firstChild as Text).data = text;
    }
    const shown = fill.shown[col];
    if (last?.shown[col] !== shown) {
      setAttribute(cell, "data-shown", shown);
      setAttribute(cell, "title", shown === null ? null : text);
    } else if (shown !== null && last.texts[col] !== text) {
      cell.title = text;
    }
    if ((col === fill.selectedCol) !== (col === last?.selectedCol)) setAttribute(cell, "aria-selected", col === fill.selectedCol ? "true" : null);
  }

  // The cell's text, in a text node of its own that later texts replace; or a screen reader's
  // name for it.
  private writeCellText(cell: HTMLElement, text: string, spoken: string): void {
    if (spoken === "") {
      cell.replaceChildren(document.createTextNode(text));
      return;
    }
    const name = document.createElement("span");
    name.className = "screen-reader-only";
    name.textContent = spoken;
    cell.replaceChildren(name);
  }

  private key(event: KeyboardEvent): void {
    if (event.key === "Escape" && !event.shiftKey && this.stepKeys?.followRun()) {
      event.preventDefault();
      return;
    }
    const firstRow = this.fixedRows;
    const epochRows = this.stepKeys?.rowsPerEpoch() ?? 0;
    if (epochRows > 0 && (event.key === "PageUp" || event.key === "PageDown")) {
      event.preventDefault();
      const last = Math.max(firstRow, Math.min(this.stepKeys!.lastRow(), this.rowCount - 1));
      const target = this.activeRow + (event.key === "PageUp" ? -epochRows : epochRows);
      this.select(Math.min(Math.max(target, firstRow), last), this.activeCol);
      return;
    }
    const page = this.visibleBodyRows();
    const lastRow = this.rowCount - 1;
    const lastCol = TraceGrid.colCount - 1;
    const moves: Record<string, [number, number]> = {
      ArrowUp: [this.activeRow - 1, this.activeCol],
      ArrowDown: [this.activeRow + 1, this.activeCol],
      ArrowLeft: [this.activeRow, this.activeCol - 1],
      ArrowRight: [this.activeRow, this.activeCol + 1],
      PageUp: [this.activeRow - page, this.activeCol],
      PageDown: [this.activeRow + page, this.activeCol],
      Home: event.ctrlKey ? [firstRow, this.activeCol] : [this.activeRow, 0],
      End: event.ctrlKey ? [lastRow, this.activeCol] : [this.activeRow, lastCol],
    };
    const target = moves[event.key];
    if (target === undefined) return;
    event.preventDefault();
    this.select(target[0], target[1]);
  }

  private pick(event: PointerEvent): void {
    const cell = (event.target as HTMLElement).closest<HTMLElement>(".cell");
    if (!cell || !cell.id.startsWith("RunGrid-")) return;
    const [, row, col] = cell.id.split("-").map(Number);
    this.select(row, col);
  }

  private select(row: number, col: number): void {
    if (this.rowCount <= this.fixedRows) return;
    this.activeRow = Math.min(Math.max(row, this.fixedRows), this.rowCount - 1);
    this.activeCol = Math.min(Math.max(col, 0), TraceGrid.colCount - 1);
    const bodyRow = this.activeRow - this.fixedRows;
    const visible = this.visibleBodyRows();
    if (bodyRow < this.firstBodyRow || bodyRow >= this.firstBodyRow + visible) {
      this.scrollTo(bodyRow < this.firstBodyRow ? bodyRow : bodyRow - visible + 1);
      this.scrolledByHand();
    }
    this.scrollColumnIntoView(this.activeCol);
    this.render();
    for (const listener of this.rowListeners) listener(this.activeRow);
  }

  private scrollColumnIntoView(col: number): void {
    if (!this.columns) return;
    const left = this.columns.left(col);
    const right = left + this.columns.width(col);
    if (left < this.grid.scrollLeft) {
      this.grid.scrollLeft = left;
    } else if (right > this.grid.scrollLeft + this.grid.clientWidth) {
      this.grid.scrollLeft = right - this.grid.clientWidth;
    }
  }
}

// An attribute set only when it changes, so that the browser does not restyle for nothing.
function setAttribute(element: HTMLElement, name: string, value: string | null): void {
  if (element.getAttribute(name) === value) return;
  if (value === null) {
    element.removeAttribute(name);
  } else {
    element.setAttribute(name, value);
  }
}
