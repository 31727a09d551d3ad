// What a cell of the trace grid shows of its exact text in its column, as the core decides it for
// the window too: a number too wide rounded to the digits that fit and marked "≈", never cut to
// leading digits that read as a smaller number; classroom view's four digits; other text cut with
// "…". The exact text stays the cell's tip, its accessible name and its copy.

import type { DeltapadCore } from "../common/core_module";
import type { Lab } from "../common/lab";
import type { GridColumns } from "./grid_columns";

export interface ShownText {
  text: string;
  rounded: boolean;
}

export class GridCells {
  // A cell's padding (2 and 1 pixels) and its line.
  private static readonly cellChrome = 4;
  private static readonly cachedTexts = 4096;

  // A text too wide for its column is drawn as fitted; the exact text that the cell holds goes to
  // a line below, out of sight. The drawn text is no part of the cell's accessible name.
  private static readonly style = `#RunGrid .cell[data-shown]::before {
  content: attr(data-shown);
  content: attr(data-shown) / "";
  display: block;
  height: 25px;
}`;

  private readonly measure = document.createElement("canvas").getContext("2d")!;
  private readonly shownTexts = new Map<string, ShownText>();
  private readonly listeners: (() => void)[] = [];

  constructor(
    private readonly core: DeltapadCore,
    private readonly lab: Lab,
    private readonly grid: HTMLElement,
    private readonly columns: GridColumns,
  ) {
    const sheet = new CSSStyleSheet();
    sheet.replaceSync(GridCells.style);
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
    columns.onChange(() => this.restyled());
    lab.on("classroom", () => this.restyled());
    this.restyled();
  }

  shown(exact: string, col: number): ShownText {
    const key = `${col}\t${exact}`;
    let shown = this.shownTexts.get(key);
    if (shown === undefined) {
      shown = this.fit(exact, col);
      if (this.shownTexts.size >= GridCells.cachedTexts) this.shownTexts.clear();
      this.shownTexts.set(key, shown);
    }
    return shown;
  }

  // After the cells' texts must be shown anew: their columns or their type changed.
  onChange(listener: () => void): void {
    this.listeners.push(listener);
  }

  private fit(exact: string, col: number): ShownText {
    if (exact === "") return { text: exact, rounded: false };
    const room = this.columns.width(col) - GridCells.cellChrome;
    const width = (text: string) => this.measure.measureText(text).width;
    // Most cells fit whole: they need not go to the module.
    if (!this.lab.classroom && width(exact) <= room) return { text: exact, rounded: false };
    return this.core.gridCellText(exact, room, width, this.lab.classroom);
  }

  private restyled(): void {
    const cell = this.grid.querySelector<HTMLElement>(".cell");
    if (cell) this.measure.font = getComputedStyle(cell).font;
    this.shownTexts.clear();
    for (const listener of this.listeners) listener();
  }
}
