// The trace grid's column widths: the core's first width and a line each in the grid's own type, growing with
// its type (classroom view, the column arrangement) so that a column holds as many characters,
// and widened or narrowed by dragging a column's edge in the header row, or the current column
// by Ctrl+Shift+Right and Ctrl+Shift+Left, within the core's limits (lab::column_width). The
// widths are a style sheet of their own, so that a change restyles the cells without refilling
// them.

import type { DeltapadCore } from "../common/core_module";

export class GridColumns {
  // The grid's first type, in which the core's widths are given.
  private static readonly typePixels = 12;
  private static readonly line = 1;
  // How near a column's edge in the header a press takes hold of it.
  private static readonly grip = 4;

  // Each column's pitch in the grid's own type.
  private readonly pitches: number[];
  private typeScale = 1;
  private lefts: number[] = [];
  private readonly sheet = new CSSStyleSheet();
  private readonly listeners: (() => void)[] = [];
  private drag: { col: number; startX: number; startPitch: number; zoom: number } | null = null;
  private currentCol: () => number = () => 0;

  constructor(
    private readonly grid: HTMLElement,
    colCount: number,
    private readonly core: Pick<DeltapadCore, "gridColumnFirst" | "gridColumnMin" | "gridColumnClamped" | "gridColumnAfterKey">,
  ) {
    this.pitches = new Array<number>(colCount).fill(core.gridColumnFirst + GridColumns.line);
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, this.sheet];
    // Before the grid's own handler, which would make the press a choice of a row.
    grid.addEventListener("pointerdown", (event) => this.press(event), { capture: true });
    grid.addEventListener("pointermove", (event) => this.move(event));
    grid.addEventListener("pointerup", () => (this.drag = null));
    grid.addEventListener("pointercancel", () => (this.drag = null));
    // Before the grid's own handler, which would move the current cell.
    grid.addEventListener("keydown", (event) => this.key(event), { capture: true });
    // Classroom view and the column arrangement change the cells' type through the body's
    // class and data.
    new MutationObserver(() => this.typeChanged()).observe(document.body, {
      attributes: true,
      attributeFilter: ["class", "data-arrangement"],
    });
    this.typeScale = this.readTypeScale();
    this.update();
  }

  // Left edge of a column in the grid's content; of the column count, the content's width.
  left(col: number): number {
    return this.lefts[col];
  }

  // A column's width with its line, in CSS pixels.
  width(col: number): number {
    return this.lefts[col + 1] - this.lefts[col];
  }

  totalWidth(): number {
    return this.lefts[this.pitches.length];
  }

  // Sets a column's width with its line, in CSS pixels in the current type.
  setWidth(col: number, width: number): void {
    if (col < 0 || col >= this.pitches.length) return;
    const line = GridColumns.line;
    this.pitches[col] = (this.core.gridColumnClamped(width - line, this.typeScale) + line) / this.typeScale;
    this.update();
  }

  // The column the keys widen and narrow: the grid's current cell's.
  useCurrentColumn(col: () => number): void {
    this.currentCol = col;
  }

  // After the widths or the cells' type changed.
  onChange(listener: () => void): void {
    this.listeners.push(listener);
  }

  private update(): void {
    this.lefts = [0];
    for (const pitch of this.pitches) {
      this.lefts.push(this.lefts[this.lefts.length - 1] + Math.max(Math.round(pitch * this.typeScale), this.core.gridColumnMin + GridColumns.line));
    }
    const widths = this.pitches.map((_, col) => `#RunGrid [role="row"] > .cell:nth-child(${col + 1}) { width: ${this.width(col)}px; }`);
    // A strip at each header cell's right edge shows where a column is widened.
    const handle = `#RunGrid .fixed .cell { position: relative; }
#RunGrid .fixed .cell::after { content: ""; position: absolute; top: 0; right: 0; bottom: 0; width: ${GridColumns.grip}px; cursor: col-resize; }`;
    this.sheet.replaceSync([...widths, handle].join("\n"));
    for (const listener of this.listeners) listener();
  }

  private readTypeScale(): number {
    const cell = this.grid.querySelector<HTMLElement>(".cell");
    const pixels = cell ? parseFloat(getComputedStyle(cell).fontSize) : NaN;
    return Number.isFinite(pixels) && pixels > 0 ? pixels / GridColumns.typePixels : 1;
  }

  private typeChanged(): void {
    const scale = this.readTypeScale();
    if (scale === this.typeScale) return;
    this.typeScale = scale;
    this.update();
  }

  private key(event: KeyboardEvent): void {
    const arrow = event.key === "ArrowRight" || event.key === "ArrowLeft";
    if (!arrow || !event.ctrlKey || !event.shiftKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    const col = this.currentCol();
    const line = GridColumns.line;
    this.setWidth(col, this.core.gridColumnAfterKey(this.width(col) - line, event.key === "ArrowRight", this.typeScale) + line);
    const right = this.left(col) + this.width(col);
    if (right > this.grid.scrollLeft + this.grid.clientWidth) this.grid.scrollLeft = right - this.grid.clientWidth;
    if (this.left(col) < this.grid.scrollLeft) this.grid.scrollLeft = this.left(col);
  }

  // The column whose edge in the header row is under the pointer, or -1.
  private edgeAt(event: PointerEvent): number {
    const cell = (event.target as HTMLElement).closest<HTMLElement>(".cell");
    const row = cell?.parentElement;
    if (!cell || !row?.classList.contains("fixed")) return -1;
    const col = Array.prototype.indexOf.call(row.children, cell) as number;
    const box = cell.getBoundingClientRect();
    if (event.clientX >= box.right - GridColumns.grip) return col;
    return event.clientX <= box.left + GridColumns.grip ? col - 1 : -1;
  }

  private press(event: PointerEvent): void {
    const col = event.button === 0 ? this.edgeAt(event) : -1;
    if (col < 0) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    this.grid.focus();
    this.grid.setPointerCapture(event.pointerId);
    // The window may be scaled as a whole: the drag is measured in the grid's own pixels.
    const zoom = this.grid.getBoundingClientRect().width / (this.grid.offsetWidth || 1) || 1;
    this.drag = { col, startX: event.clientX, startPitch: this.width(col), zoom };
  }

  private move(event: PointerEvent): void {
    if (this.drag === null) {
      this.grid.style.cursor = this.edgeAt(event) >= 0 ? "col-resize" : "";
      return;
    }
    const { col, startX, startPitch, zoom } = this.drag;
    this.setWidth(col, Math.round(startPitch + (event.clientX - startX) / zoom));
  }
}
