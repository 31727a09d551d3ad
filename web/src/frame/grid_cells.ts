// What a cell of the trace grid shows of its exact text in its column, as the core decides it for
// the window too: a number too wide rounded to the digits that fit and marked "≈", never cut to
// leading digits that read as a smaller number; classroom view's four digits; other text cut with
// "…". The exact text stays the cell's tip, its accessible name and its copy.

import type { CharacterWidths, DeltapadCore } from "../common/core_module";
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

  private readonly widths = new TypeWidths();
  private readonly shownTexts = new Map<string, ShownText>();
  private readonly listeners: (() => void)[] = [];
  // The module's fit from the widths of a number's characters, when the type allows it.
  private numberFit: CharacterWidths | null = null;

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
    const width = (text: string) => this.widths.width(text, room);
    // Most cells fit whole: they need not go to the module.
    if (!this.lab.classroom && width(exact) <= room) return { text: exact, rounded: false };
    return this.numberFit?.fit(exact, room, this.lab.classroom) ?? this.core.gridCellText(exact, room, width, this.lab.classroom);
  }

  private restyled(): void {
    const cell = this.grid.querySelector<HTMLElement>(".cell");
    if (cell) this.widths.setFont(getComputedStyle(cell).font);
    this.useNumberWidths(this.widths.numberCharacters());
    this.shownTexts.clear();
    for (const listener of this.listeners) listener();
  }

  private useNumberWidths(table: { characters: string; widths: number[] } | null): void {
    if (table === null) {
      this.numberFit?.delete();
      this.numberFit = null;
      return;
    }
    this.numberFit ??= new this.core.CharacterWidths();
    this.numberFit.set(table.characters, table.widths);
  }
}

// The width of a text in the cells' type, as the canvas measures it, at a fraction of the cost
// for a number: its characters are measured once each and its width summed from theirs, where each
// pair of neighbours in it measures as the sum of its two (the type does not kern them). A sum
// within a hair of the room, and any other text, is measured whole.
class TypeWidths {
  private static readonly numberAlphabet = "0123456789.,+-E≈…";
  private static readonly number = new RegExp(`^[${TypeWidths.numberAlphabet.replace("-", "\\-")}]*$`);
  // Within this of the room, a sum might fall on the other side of it than the measure.
  private static readonly nearRoom = 1e-3;

  private readonly measure = document.createElement("canvas").getContext("2d")!;
  private readonly characters = new Map<string, number>();
  // Whether a pair of characters measures as the sum of its two.
  private readonly pairsAdd = new Map<string, boolean>();

  setFont(font: string): void {
    this.measure.font = font;
    this.characters.clear();
    this.pairsAdd.clear();
  }

  // The characters of a number and their widths, when every pair of them measures as the sum
  // of its two: then the width of any number is the sum of its characters'.
  numberCharacters(): { characters: string; widths: number[] } | null {
    const characters = [...TypeWidths.numberAlphabet];
    const pairs = characters.flatMap((first) => characters.map((second) => first + second));
    if (!pairs.every((pair) => this.pairAdds(pair))) return null;
    return { characters: TypeWidths.numberAlphabet, widths: characters.map((character) => this.character(character)) };
  }

  width(text: string, room: number): number {
    if (TypeWidths.number.test(text) && this.adds(text)) {
      let width = 0;
      for (const character of text) width += this.character(character);
      if (Math.abs(width - room) > TypeWidths.nearRoom) return width;
    }
    return this.measure.measureText(text).width;
  }

  // Each pair of neighbours; the characters of a number are single UTF-16 units.
  private adds(text: string): boolean {
    for (let i = 1; i < text.length; ++i) if (!this.pairAdds(text.slice(i - 1, i + 1))) return false;
    return true;
  }

  private pairAdds(pair: string): boolean {
    let adds = this.pairsAdd.get(pair);
    if (adds === undefined) {
      adds = this.measure.measureText(pair).width === this.character(pair[0]) + this.character(pair[1]);
      this.pairsAdd.set(pair, adds);
    }
    return adds;
  }

  private character(character: string): number {
    let width = this.characters.get(character);
    if (width === undefined) {
      width = this.measure.measureText(character).width;
      this.characters.set(character, width);
    }
    return width;
  }
}
