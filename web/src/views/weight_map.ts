// The unit's weights as a 5×5 picture ("WeightMap1"), cell k where pad pixel k sits, on a
// diverging colour scale (blue negative, white zero, red positive) with its range. After a
// recognition test it can show the contribution w_k × x_k of each pixel of the drawing instead,
// and the limit the runs of the set in use head for. It follows the run unless a trace row is
// selected: then it shows that row's weights, the cells its step changed framed.

import type { MapCells, RowWeights } from "../common/core_module";
import { classroomDigits, type Lab, type RunInUse } from "../common/lab";
import { language, tr } from "../common/language";
import { svgNode } from "../common/svg_node";
import { FrameRedraw, Throttle, ThrottledText } from "../common/timing";
import { classroomTypeScale, replaceChildrenChanged, TextMeasure, viewFontFamily } from "./view_drawing";

type WeightMapMode = "weights" | "contributions" | "limit";

// The nodes of a picture drawn for a following run, which the next rows change in place.
interface FollowedPicture {
  // What else the picture was drawn for: another type, language or scale draws it anew.
  key: string;
  caption: Element;
  groups: Element[];
  cell: number;
  cellFont: number;
  labels: [Element, Element];
  range: Element;
}

interface SelectedStep {
  row: number;
  caption: () => string;
  weights: number[];
  changed: boolean[];
}

export class WeightMapView {
  // Where the desktop's window places the view inside its upper panel.
  static readonly left = 166;
  static readonly top = 22;
  static readonly width = 250;
  static readonly height = 240;
  private static readonly side = 5;
  private static readonly focusMargin = 3;
  private static readonly barGap = 6;
  private static readonly barWidth = 10;
  private static readonly labelGap = 4;
  private static readonly buttonHeight = 20;
  private static readonly emptyCell = "#ebebeb";
  private static readonly lineColour = "#a0a0a0";
  private static readonly outlineColour = "#202020";

  readonly element: HTMLElement;
  private readonly svg: SVGSVGElement;
  private readonly buttons = new Map<WeightMapMode, HTMLInputElement>();
  private readonly buttonRow: HTMLElement;
  private readonly table: HTMLTableElement;
  private readonly description: ThrottledText;
  private readonly redraw = new FrameRedraw(() => this.draw());
  private mode: WeightMapMode = "weights";
  private state: "none" | "start" | "live" | "trained" = "none";
  private trained: number[] = [];
  private selected: SelectedStep | null = null;
  private contributions: { values: number[]; sum: number } | null = null;
  private limit: number[] | null = null;
  private fittedFor = "";
  private bar: { key: string; nodes: SVGElement[] } = { key: "", nodes: [] };
  private followed: FollowedPicture | null = null;
  private latestCells: MapCells | null = null;
  // The cells' tooltips, their table and the description, which a following run refreshes once
  // a second: nobody reads them faster, and rewriting them was most of a row's cost.
  private readonly details = new Throttle(() => this.writeDetails());

  constructor(
    private readonly lab: Lab,
    panel: HTMLElement,
  ) {
    this.element = document.createElement("div");
    this.element.id = "WeightMap1";
    this.element.className = "learning-view";
    this.element.setAttribute("role", "group");
    this.svg = svgNode("svg", {
      width: WeightMapView.width,
      height: WeightMapView.height,
      viewBox: `0 0 ${WeightMapView.width} ${WeightMapView.height}`,
      role: "img",
      "aria-describedby": "WeightMapDescription",
    });
    this.buttonRow = document.createElement("div");
    this.buttonRow.className = "map-modes";
    this.buttonRow.setAttribute("role", "radiogroup");
    for (const mode of ["weights", "contributions", "limit"] as WeightMapMode[]) {
      const label = document.createElement("label");
      const input = document.createElement("input");
      input.type = "radio";
      input.name = "WeightMapMode";
      input.value = mode;
      input.id = `WeightMap${mode[0].toUpperCase()}${mode.slice(1)}`;
      input.checked = mode === "weights";
      input.disabled = mode !== "weights";
      input.addEventListener("change", () => input.checked && this.setMode(mode));
      label.append(input, document.createElement("span"));
      this.buttonRow.append(label);
      this.buttons.set(mode, input);
    }
    this.table = document.createElement("table");
    this.table.id = "WeightMapCells";
    this.table.className = "screen-reader-only";
    const description = document.createElement("p");
    description.id = "WeightMapDescription";
    description.className = "screen-reader-only";
    description.setAttribute("aria-live", "polite");
    this.description = new ThrottledText(description);
    this.element.append(this.svg, this.buttonRow, this.table, description);
    panel.append(this.element);

    lab.on("runstart", () => this.runStarted());
    lab.on("rows", () => this.live());
    lab.on("runend", (run) => this.runEnded(run));
    lab.on("select", (row) => this.select(row));
    lab.on("set", () => this.setInUse());
    lab.on("classroom", () => this.redraw.request());
    language.onChange(() => this.redraw.request());
    document.getElementById("Button2")!.addEventListener("click", () => this.tested());
    this.setInUse();
  }

  // The drawing as it is shown, for a picture.
  picture(): SVGSVGElement {
    this.draw();
    return this.svg;
  }

  private runStarted(): void {
    this.state = "start";
    this.trained = [];
    this.selected = null;
    // A test's contributions belong to weights gone.
    this.contributions = null;
    this.setMode("weights");
  }

  private live(): void {
    this.state = "live";
    if (this.mode === "weights" && !this.selected) this.redraw.requestPaced();
  }

  private runEnded(run: RunInUse): void {
    this.state = "trained";
    this.trained = run.run.weights();
    this.redraw.request();
  }

  // The weights after the selected trace row's step, or the run's again.
  private select(row: number | null): void {
    const run = this.lab.runInUse;
    const shown = row === null || row < 1 || !run ? null : this.lab.core.viewsRowWeights(run.run, row - 1);
    if (!run || row === null || !shown) {
      this.selected = null;
      this.redraw.request();
      return;
    }
    const number = (value: number) => this.lab.core.numberText(value, 0);
    this.selected = {
      row,
      caption: shown.tss
        ? () => tr("Row %1: end of epoch %2", row, number(shown.epoch))
        : () => tr("Row %1: epoch %2, pattern %3", row, number(shown.epoch), number(shown.pattern)),
      weights: shown.weights,
      changed: shown.tss ? [] : this.lab.core.viewsStepChanges(run.run, run.set, run.rate, row - 1),
    };
    this.setMode("weights");
  }

  private setInUse(): void {
    this.limit = this.lab.core.viewsAnalyse(this.lab.set, 0).limitWeights;
    this.buttons.get("limit")!.disabled = this.limit === null;
    if (this.limit === null && this.mode === "limit") this.setMode("weights");
    this.redraw.request();
  }

  // The recognition test: weight × pixel of the drawing, with the weights it was tested on.
  private tested(): void {
    const run = this.lab.runInUse;
    if (!run || this.state !== "trained") return;
    this.contributions = this.lab.core.viewsContributions(this.lab.pad.captions(), this.trained);
    this.buttons.get("contributions")!.disabled = false;
    this.redraw.request();
  }

  private setMode(mode: WeightMapMode): void {
    if (mode === "contributions" && !this.contributions) mode = "weights";
    if (mode === "limit" && !this.limit) mode = "weights";
    this.mode = mode;
    this.buttons.get(mode)!.checked = true;
    this.buttons.get("contributions")!.disabled = !this.contributions;
    this.redraw.request();
  }

  // The values the cells show now, pixel k at index k; empty for none.
  private shownValues(): number[] {
    if (this.mode === "contributions") return this.contributions?.values ?? [];
    if (this.mode === "limit") return this.limit ?? [];
    if (this.selected) return this.selected.weights;
    if (this.state === "start") return new Array(25).fill(0);
    if (this.state === "trained") return this.trained;
    const run = this.lab.runInUse;
    if (this.state === "live" && run) return this.latest(run)?.weights ?? [];
    return [];
  }

  private latest(run: RunInUse): RowWeights | null {
    const rows = run.run.rowCount();
    return rows > 0 ? this.lab.core.viewsRowWeights(run.run, rows - 1) : null;
  }

  private fontSize(): number {
    return this.lab.classroom ? 11 * classroomTypeScale : 11;
  }

  // A number beside the cells: rounded to digits, or to four significant digits in classroom view.
  private shown(value: number, digits: number): string {
    return this.lab.core.numberText(value, this.lab.classroom ? classroomDigits : digits);
  }

  private caption(exact = false): string {
    if (this.mode === "contributions") {
      const sum = this.contributions?.sum ?? 0;
      return tr("Weight × pixel, sum %1", exact ? this.lab.core.numberText(sum, 0) : this.shown(sum, 4));
    }
    if (this.mode === "limit") return tr("Limit: least-squares weights X⁺t");
    if (this.selected) return this.selected.caption();
    switch (this.state) {
      case "none":
        return tr("Weights: no run yet");
      case "start":
        return tr("Weights at the start: all zero");
      case "live": {
        const latest = this.lab.runInUse ? this.latest(this.lab.runInUse) : null;
        const whole = (value: number) => String(Math.trunc(value));
        return latest ? tr("Weights, epoch %1 pattern %2", whole(latest.epoch), whole(latest.pattern)) : tr("Weights at the start: all zero");
      }
      case "trained":
        return tr("Trained weights");
    }
  }

  // The range of the values shown, its numbers rounded as the view shows them unless exact.
  private rangeText(cells: MapCells, exact = false): string {
    if (cells.cells.length === 0) return "";
    if (!cells.range) return tr("no finite values");
    const number = (value: number) => (exact ? this.lab.core.numberText(value, 0) : this.shown(value, 3));
    let text = tr("from %1 to %2", number(cells.range.min), number(cells.range.max));
    if (!cells.allFinite) text += tr(", some not finite");
    return text;
  }

  private kind(): string {
    if (this.mode === "contributions") return tr("weight × pixel");
    if (this.mode === "limit") return tr("limit weight");
    return tr("weight");
  }

  private outlined(k: number): boolean {
    return this.mode === "weights" && this.selected !== null && this.selected.changed[k] === true;
  }

  private draw(): void {
    const values = this.shownValues();
    const cells = this.lab.core.viewsMapCells(values);
    this.latestCells = cells;
    const following = this.state === "live" && this.mode === "weights" && !this.selected;
    const key = `${this.lab.classroom} ${language.current()} ${cells.limit > 0}`;
    if (!following || this.followed?.key !== key || !this.patch(this.followed, cells, values)) {
      // Only a picture drawn for following is changed in place.
      this.followed = this.build(cells, values, following ? key : "");
    }
    if (following) {
      this.details.request();
    } else {
      this.details.cancel();
      this.writeDetails();
    }
  }

  private build(cells: MapCells, values: number[], key: string): FollowedPicture {
    const { side, focusMargin, barGap, barWidth, labelGap, buttonHeight } = WeightMapView;
    const W = WeightMapView.width;
    const H = WeightMapView.height;
    const font = this.fontSize();
    const line = Math.ceil(font * 1.25);
    const labelWidth = TextMeasure.width(this.lab.classroom ? "-8.888E-888" : "-8.88E-888", font);
    const gridTop = line + 3;
    const across = W - focusMargin - barGap - barWidth - labelGap - labelWidth;
    const down = H - gridTop - (3 + line + 2 + buttonHeight);
    const cell = Math.max(0, Math.floor(Math.min(across, down) / side));
    const grid = { x: focusMargin, y: gridTop, size: side * cell };
    const bar = { x: grid.x + grid.size + barGap, y: gridTop, height: grid.size };
    const labelLeft = bar.x + barWidth + labelGap;
    const rangeY = grid.y + grid.size + 3;
    const text = (x: number, y: number, content: string, attributes: Record<string, string | number> = {}) =>
      svgNode("text", { x, y, "font-size": font, "font-family": viewFontFamily, "dominant-baseline": "central", ...attributes }, content);

    const nodes: SVGElement[] = [svgNode("title", {}, tr("Weight map"))];
    const caption = text(0, line / 2, this.caption(), { "font-weight": "bold", class: "map-caption" });
    if (this.lab.classroom && this.mode === "contributions") caption.append(svgNode("title", {}, this.caption(true)));
    nodes.push(caption);
    const cellNodes = this.cellNodes(cells, values, grid, cell);
    nodes.push(...cellNodes.nodes);
    nodes.push(...this.scaleBar(cells.limit, bar));
    nodes.push(text(labelLeft, bar.y + line / 2, this.shown(cells.limit, 3)));
    nodes.push(text(labelLeft, bar.y + bar.height / 2, "0"));
    nodes.push(text(labelLeft, bar.y + bar.height - line / 2, this.shown(-cells.limit, 3)));
    const range = text(0, rangeY + line / 2, this.rangeText(cells), { class: "map-range" });
    if (this.lab.classroom) range.append(svgNode("title", {}, this.rangeText(cells, true)));
    nodes.push(range);
    replaceChildrenChanged(this.svg, nodes);
    this.svg.setAttribute("aria-label", tr("Weight map"));
    this.buttonRow.style.top = `${rangeY + line + 2}px`;
    this.buttonRow.setAttribute("aria-label", tr("Weight map"));
    const names: Record<WeightMapMode, string> = { weights: "Weights", contributions: "Contributions", limit: "Limit" };
    for (const [mode, input] of this.buttons) input.nextElementSibling!.textContent = tr(names[mode]);
    this.fitButtons(font);
    // The nodes now shown, which replaceChildrenChanged may have kept in place of the new ones.
    const shown = (node: SVGElement) => this.svg.children[nodes.indexOf(node)];
    const count = nodes.length;
    return {
      key,
      caption: shown(caption),
      groups: Array.from(this.svg.children).slice(2, 27),
      cell,
      cellFont: cellNodes.font,
      labels: [this.svg.children[count - 4], this.svg.children[count - 2]],
      range: this.svg.children[count - 1],
    };
  }

  // A following run's next weights written into the picture drawn: the caption, the cells'
  // colours and numbers, the scale's labels and the range. False where a cell gains or loses its
  // number, which needs the picture built again.
  private patch(picture: FollowedPicture, cells: MapCells, values: number[]): boolean {
    if (cells.cells.length !== 25) return false;
    const texts = this.cellTexts(cells, values, picture.cell, picture.cellFont);
    if (picture.groups.some((group, k) => (group.children[1]?.tagName === "text") !== (texts[k] !== ""))) return false;
    setFirstText(picture.caption, this.caption());
    picture.groups.forEach((group, k) => {
      const shown = cells.cells[k];
      setAttribute(group.children[0], "fill", shown.colour);
      if (texts[k] === "") return;
      setAttribute(group.children[1], "fill", shown.dark ? "#ffffff" : "#000000");
      setFirstText(group.children[1], texts[k]);
    });
    setFirstText(picture.labels[0], this.shown(cells.limit, 3));
    setFirstText(picture.labels[1], this.shown(-cells.limit, 3));
    setFirstText(picture.range, this.rangeText(cells));
    return true;
  }

  // What only a pointer's tooltip or a screen reader shows: the cells' and the range's titles,
  // the table and the description.
  private writeDetails(): void {
    const cells = this.latestCells;
    if (!cells) return;
    const picture = this.followed;
    if (picture) {
      picture.groups.forEach((group, k) => {
        const title = group.lastElementChild;
        if (title?.tagName === "title" && cells.cells[k]) setFirstText(title, this.cellTitle(k, cells.cells[k].exact));
      });
      const rangeTitle = picture.range.firstElementChild;
      if (rangeTitle) setFirstText(rangeTitle, this.rangeText(cells, true));
    }
    this.fillTable(cells);
    this.describe(cells);
  }

  // The buttons side by side within the map's width: a smaller type where a language's captions
  // would reach the pad.
  private fitButtons(font: number): void {
    // Measuring lays the page out: only when the type or the language changed.
    const key = `${font} ${language.current()}`;
    if (key === this.fittedFor) return;
    this.fittedFor = key;
    let size = font;
    this.buttonRow.style.fontSize = `${size}px`;
    while (this.buttonRow.scrollWidth > WeightMapView.width && size > 11) {
      size -= 0.5;
      this.buttonRow.style.fontSize = `${size}px`;
    }
  }

  // Each cell's number in the type its size takes, "" for none: the values are written in the
  // cells when all of them fit (a few numbers among blank cells would look like the only ones
  // that matter), and white says zero already.
  private cellTexts(cells: MapCells, values: number[], cell: number, cellFont: number): string[] {
    const texts = cells.cells.map((shown, k) => (values[k] === 0 ? "" : shown.two));
    const fit = texts.every((content) => TextMeasure.width(content, cellFont) <= cell - 4);
    return fit ? texts : texts.map(() => "");
  }

  private cellTitle(k: number, exact: string): string {
    const changed = this.outlined(k) ? tr(", changed by this step") : "";
    return tr("Pixel %1 (row %2, column %3): %4 %5%6", k, Math.floor(k / 5) + 1, (k % 5) + 1, this.kind(), exact, changed);
  }

  // Each cell in the colour of its value with its number; grey without a value.
  private cellNodes(cells: MapCells, values: number[], grid: { x: number; y: number; size: number }, cell: number): { nodes: SVGElement[]; font: number } {
    const scale = this.lab.classroom ? classroomTypeScale : 1;
    const cellFont = Math.floor(Math.min(Math.max(cell / 4, 7 * scale), 12 * scale));
    const texts = this.cellTexts(cells, values, cell, cellFont);
    const nodes: SVGElement[] = [];
    for (let k = 0; k < 25; ++k) {
      const x = grid.x + (k % 5) * cell;
      const y = grid.y + Math.floor(k / 5) * cell;
      const shown = cells.cells[k];
      const group = svgNode("g", { class: "map-cell" });
      group.append(svgNode("rect", { x, y, width: cell, height: cell, fill: shown ? shown.colour : WeightMapView.emptyCell }));
      if (shown && texts[k] !== "") {
        group.append(svgNode("text", {
          x: x + cell / 2,
          y: y + cell / 2,
          "font-size": cellFont,
          "font-family": viewFontFamily,
          "text-anchor": "middle",
          "dominant-baseline": "central",
          fill: shown.dark ? "#ffffff" : "#000000",
        }, texts[k]));
      }
      if (shown) group.append(svgNode("title", {}, this.cellTitle(k, shown.exact)));
      nodes.push(group);
    }
    for (let i = 0; i <= 5; ++i) {
      const at = Math.min(i * cell, grid.size - 1) + 0.5;
      nodes.push(svgNode("line", { x1: grid.x + at, y1: grid.y, x2: grid.x + at, y2: grid.y + grid.size, stroke: WeightMapView.lineColour }));
      nodes.push(svgNode("line", { x1: grid.x, y1: grid.y + at, x2: grid.x + grid.size, y2: grid.y + at, stroke: WeightMapView.lineColour }));
    }
    // A dark frame with a white line inside it, which shows on every colour of the scale.
    for (let k = 0; k < 25; ++k) {
      if (!this.outlined(k)) continue;
      const x = grid.x + (k % 5) * cell;
      const y = grid.y + Math.floor(k / 5) * cell;
      nodes.push(svgNode("rect", { class: "changed-cell", x: x + 3, y: y + 3, width: cell - 6, height: cell - 6, fill: "none", stroke: WeightMapView.outlineColour, "stroke-width": 2 }));
      nodes.push(svgNode("rect", { x: x + 4.5, y: y + 4.5, width: cell - 9, height: cell - 9, fill: "none", stroke: "#ffffff" }));
    }
    return { nodes, font: cellFont };
  }

  // The scale: +limit at the top, 0 in the middle, -limit at the foot; a colour stop for each
  // pixel row, so that the bar shows the scale's own colours at any zoom.
  private scaleBar(limit: number, bar: { x: number; y: number; height: number }): SVGElement[] {
    // A colour of the scale depends on a value's share of the limit alone: the stops stay while
    // the limit stays positive (with none, every value is white) and the bar keeps its size.
    const key = `${limit > 0} ${bar.x} ${bar.y} ${bar.height}`;
    if (key === this.bar.key) return this.bar.nodes;
    const gradient = svgNode("linearGradient", { id: "WeightMapScale", x1: 0, y1: 0, x2: 0, y2: 1 });
    for (let y = 0; y < bar.height; ++y) {
      const share = bar.height > 1 ? y / (bar.height - 1) : 0.5;
      gradient.append(svgNode("stop", { offset: share, "stop-color": this.lab.core.viewsScaleColour(limit * (1 - 2 * share), limit) }));
    }
    const nodes: SVGElement[] = [
      gradient,
      svgNode("rect", { x: bar.x, y: bar.y, width: WeightMapView.barWidth, height: bar.height, fill: "url(#WeightMapScale)" }),
      svgNode("rect", { x: bar.x + 0.5, y: bar.y + 0.5, width: WeightMapView.barWidth - 1, height: Math.max(0, bar.height - 1), fill: "none", stroke: WeightMapView.lineColour }),
    ];
    this.bar = { key, nodes };
    return nodes;
  }

  // The cells as a 5×5 table placed like the pad, each number written in full as the grid writes
  // numbers, with which pixel and which value it is.
  private fillTable(cells: MapCells): void {
    const caption = document.createElement("caption");
    caption.textContent = tr("Weight map cells");
    const head = document.createElement("tr");
    head.append(document.createElement("td"));
    for (let column = 1; column <= 5; ++column) {
      const th = document.createElement("th");
      th.scope = "col";
      th.textContent = tr("Column %1", column);
      head.append(th);
    }
    const rows: HTMLTableRowElement[] = [head];
    const kind = this.kind();
    for (let row = 0; row < 5; ++row) {
      const tr_ = document.createElement("tr");
      const th = document.createElement("th");
      th.scope = "row";
      th.textContent = tr("Row %1", row + 1);
      tr_.append(th);
      for (let column = 0; column < 5; ++column) {
        const k = row * 5 + column;
        const td = document.createElement("td");
        const value = document.createElement("span");
        value.className = "cell-value";
        value.textContent = cells.cells[k]?.exact ?? "";
        const where = tr("Pixel %1, row %2, column %3", k, row + 1, column + 1);
        const what = cells.cells[k]
          ? `, ${this.selected && this.mode === "weights" ? tr("weight at trace row %1", this.selected.row) : kind}${this.outlined(k) ? tr(", changed by its step") : ""}`
          : tr(", no value");
        const detail = document.createElement("span");
        detail.textContent = ` (${where}${what})`;
        td.append(value, detail);
        tr_.append(td);
      }
      rows.push(tr_);
    }
    replaceChildrenChanged(this.table, [caption, ...rows]);
  }

  private describe(cells: MapCells): void {
    let text = this.caption(true);
    const range = this.rangeText(cells, true);
    if (range !== "") text += `, ${range}`;
    const outlined = Array.from({ length: 25 }, (_, k) => k).filter((k) => this.outlined(k));
    if (outlined.length > 0) text += tr("; changed by this step, outlined: pixels %1", outlined.join(", "));
    this.description.offer(`${text}.`);
  }
}

// The text of a node whose first child is its text, kept where it is already the same.
function setFirstText(node: Element, text: string): void {
  const first = node.firstChild;
  if (first?.nodeType === Node.TEXT_NODE) {
    if (first.nodeValue !== text) first.nodeValue = text;
  } else {
    node.insertBefore(document.createTextNode(text), first);
  }
}

function setAttribute(node: Element, name: string, value: string): void {
  if (node.getAttribute(name) !== value) node.setAttribute(name, value);
}
