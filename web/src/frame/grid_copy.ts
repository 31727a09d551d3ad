// Ctrl+A and Ctrl+C in the trace grid, as in the window's: Ctrl+A selects every cell, Ctrl+C
// copies the selection (all the rows the grid holds, or the current cell) as tab-separated lines,
// each cell's exact text; the rest of the page is neither selected nor copied. A selection of
// more cells than the window copies at once is pointed to the CSV save, as there.

import { tr } from "../common/language";
import type { MessageBox } from "../common/message_box";

export interface CopiedGrid {
  // Rows the grid holds written, the header row included; rows past them are empty.
  writtenRows(): number;
  cellTexts(row: number): readonly string[];
  activeCell(): { row: number; col: number };
}

export class GridCopy {
  // The window's limit: about a tenth of a second of copying.
  private static readonly cellLimit = 500000;
  private static readonly movingKeys = new Set(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "PageUp", "PageDown", "Home", "End"]);

  private readonly sheet = new CSSStyleSheet();

  constructor(
    private readonly grid: HTMLElement,
    private readonly rows: CopiedGrid,
    private readonly messages: MessageBox,
  ) {
    this.sheet.replaceSync(`#RunGrid.all-selected .cell { background: var(--selected); color: #ffffff; }`);
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, this.sheet];
    grid.addEventListener("keydown", (event) => this.key(event));
    // As in the window, moving the current cell makes it the selection again.
    grid.addEventListener("pointerdown", () => this.selectAll(false));
  }

  // The selection as the clipboard takes it, each line ending in "\n".
  selectionText(): string {
    if (!this.allSelected()) {
      const { row, col } = this.rows.activeCell();
      const text = this.rows.cellTexts(row)[col] ?? "";
      return text === "" ? "" : `${text}\n`;
    }
    const lines: string[] = [];
    for (let row = 0; row < this.rows.writtenRows(); ++row) lines.push(`${this.rows.cellTexts(row).join("\t")}\n`);
    // Trailing empty rows are left out, as the window leaves them.
    while (lines.length > 0 && /^\t*\n$/.test(lines[lines.length - 1])) lines.pop();
    return lines.join("");
  }

  private allSelected(): boolean {
    return this.grid.classList.contains("all-selected");
  }

  private selectAll(on: boolean): void {
    if (this.allSelected() !== on) this.grid.classList.toggle("all-selected", on);
  }

  private key(event: KeyboardEvent): void {
    const command = (event.ctrlKey || event.metaKey) && !event.altKey ? event.key.toLowerCase() : "";
    if (command === "a") {
      event.preventDefault();
      this.selectAll(true);
    } else if (command === "c") {
      event.preventDefault();
      this.copy();
    } else if (GridCopy.movingKeys.has(event.key)) {
      this.selectAll(false);
    }
  }

  private copy(): void {
    const cells = this.allSelected() ? this.rows.writtenRows() * this.rows.cellTexts(0).length : 1;
    if (cells > GridCopy.cellLimit) {
      this.messages.show(
        tr(
          "The selection holds %L1 cells, more than can be copied without keeping the window waiting. " +
            "Save the whole trace with File > Save trace as CSV… (Ctrl+S), or select fewer rows.",
          cells.toLocaleString(),
        ),
      );
      return;
    }
    const text = this.selectionText();
    // The copy event of the key's own command carries the text, with no selection on the page.
    const write = (event: ClipboardEvent) => {
      event.clipboardData?.setData("text/plain", text);
      event.preventDefault();
    };
    document.addEventListener("copy", write, { capture: true });
    const copied = document.execCommand("copy");
    document.removeEventListener("copy", write, { capture: true });
    if (!copied) void navigator.clipboard?.writeText(text);
  }
}
