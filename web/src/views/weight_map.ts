// The unit's weights as a 5×5 picture ("WeightMap1"), cell k where pad pixel k sits, on a
// diverging colour scale (blue negative, white zero, red positive) with its range. After a
// recognition test it can show the contribution w_k × x_k of each pixel of the drawing instead,
// and the limit the runs of the set in use head for. It follows the run unless a trace row is
// selected: then it shows that row's weights, the cells its step changed framed. What it shows,
// where and in which words is the core's, as in the window (views_bindings.cpp): this view draws
// it, translates it and tells it the lab's changes.

import type { ViewPlace, WeightMap, WeightMapCells, WeightMapDetails, WeightMapLayout, WeightMapLines, WeightMapMode } from "../common/core_module";
import type { Lab, RunInUse } from "../common/lab";
import { captionText, language } from "../common/language";
import { svgNode } from "../common/svg_node";
import { FrameRedraw, Throttle, ThrottledText } from "../common/timing";
import { classroomTypeScale, placeView, replaceChildrenChanged, TextMeasure, viewFontFamily } from "./view_drawing";

// The nodes of a picture drawn for a following run, which the next rows change in place.
interface FollowedPicture {
  // What else the picture was drawn for: another type, language or scale draws it anew.
  key: string;
  caption: Element;
  groups: Element[];
  cell: number;
  cellFont: number;
  // The frames of the cells the step shown changed, and where the cells start.
  outlines: Element;
  outlined: string;
  gridAt: [number, number];
  labels: [Element, Element];
  range: Element;
}

// The window's captions that the map's tips name, in the page's language.
const resultCaption = () => language.caption("결과값");
const testCaption = () => language.caption("인식 테스트");

export class WeightMapView {
  private static readonly windowButtonHeight = 20;
  // The map's type out of classroom view.
  private static readonly normalFont = 11;
  private static readonly modes: WeightMapMode[] = ["weights", "contributions", "limit"];

  readonly element: HTMLElement;
  private readonly svg: SVGSVGElement;
  private readonly buttons = new Map<WeightMapMode, HTMLInputElement>();
  private readonly buttonRow: HTMLElement;
  private readonly table: HTMLTableElement;
  private readonly tableDescription: HTMLElement;
  private readonly description: ThrottledText;
  private readonly redraw = new FrameRedraw(() => this.draw());
  private readonly map: WeightMap;
  // The run has shown rows the map has not read yet: it reads the newest when it draws.
  private newestRowPending = false;
  private fittedFor = "";
  private bar: { key: string; nodes: SVGElement[] } = { key: "", nodes: [] };
  private followed: FollowedPicture | null = null;
  private latestLines: WeightMapLines | null = null;
  // The cells' tooltips, their table and the description, which a following run refreshes once
  // a second: nobody reads them faster, and rewriting them was most of a row's cost.
  private readonly details = new Throttle(() => this.writeDetails());

  private readonly width: number;
  private readonly height: number;

  constructor(
    private readonly lab: Lab,
    panel: HTMLElement,
    place: ViewPlace,
  ) {
    this.map = new lab.core.WeightMap();
    this.element = document.createElement("div");
    this.element.id = "WeightMap1";
    this.element.className = "learning-view";
    placeView(this.element, place);
    ({ width: this.width, height: this.height } = place);
    this.element.setAttribute("role", "group");
    this.svg = svgNode("svg", {
      width: this.width,
      height: this.height,
      viewBox: `0 0 ${this.width} ${this.height}`,
      role: "img",
      "aria-describedby": "WeightMapDescription",
    });
    this.buttonRow = document.createElement("div");
    this.buttonRow.className = "map-modes";
    this.buttonRow.setAttribute("role", "radiogroup");
    for (const mode of WeightMapView.modes) {
      const label = document.createElement("label");
      const input = document.createElement("input");
      input.type = "radio";
      input.name = "WeightMapMode";
      input.value = mode;
      input.id = `WeightMap${mode[0].toUpperCase()}${mode.slice(1)}`;
      input.addEventListener("change", () => input.checked && this.setMode(mode));
      label.append(input, document.createElement("span"));
      this.buttonRow.append(label);
      this.buttons.set(mode, input);
    }
    this.table = document.createElement("table");
    this.table.id = "WeightMapCells";
    this.table.className = "screen-reader-only";
    this.table.setAttribute("aria-describedby", "WeightMapCellsDescription");
    this.tableDescription = document.createElement("p");
    this.tableDescription.id = "WeightMapCellsDescription";
    this.tableDescription.className = "screen-reader-only";
    const description = document.createElement("p");
    description.id = "WeightMapDescription";
    description.className = "screen-reader-only";
    description.setAttribute("aria-live", "polite");
    this.description = new ThrottledText(description);
    this.element.append(this.svg, this.buttonRow, this.table, this.tableDescription, description);
    panel.append(this.element);

    lab.on("runstart", () => this.runStarted());
    lab.on("rows", () => this.rowsShown());
    lab.on("runend", (run) => this.runEnded(run));
    lab.on("select", (row) => this.select(row));
    lab.on("set", () => this.setInUse());
    lab.on("classroom", () => this.redraw.request());
    lab.on("preview", (preview) => {
      if (preview) this.map.showPreview(preview);
      else if (!this.map.endPreview()) return;
      this.viewsChanged();
    });
    language.onChange(() => this.redraw.request());
    // A phone's or an upright tablet's column gives the view buttons touch size.
    new MutationObserver(() => this.redraw.request()).observe(document.body, { attributeFilter: ["data-arrangement"] });
    document.getElementById("Button2")!.addEventListener("click", () => this.tested());
    lab.on("cleared", () => this.traceCleared());
    this.setInUse();
  }

  // The drawing as it is shown, for a picture.
  picture(): SVGSVGElement {
    this.draw();
    return this.svg;
  }

  private runStarted(): void {
    this.map.runStarted();
    this.newestRowPending = false;
    this.viewsChanged();
  }

  private rowsShown(): void {
    this.newestRowPending = true;
    if (this.map.showsRunWeights()) this.redraw.requestPaced();
  }

  // The run's last rows are read now: the trained weights are its newest row's.
  private runEnded(run: RunInUse): void {
    this.newestRowPending = false;
    this.map.showTrainedWeights(run.run);
    this.redraw.request();
  }

  private traceCleared(): void {
    this.map.showNoRun();
    this.viewsChanged();
  }

  // The weights after the selected trace row's step, or the run's again.
  private select(row: number | null): void {
    const run = this.lab.runInUse;
    if (!run || row === null || !this.map.showRow(run.run, run.set, run.rate, row)) this.map.followRun();
    this.viewsChanged();
  }

  private setInUse(): void {
    this.map.showLimit(this.lab.core.viewsAnalyse(this.lab.set, 0).limitWeights);
    this.viewsChanged();
  }

  // The recognition test: weight × pixel of the drawing, with the weights the run trained.
  private tested(): void {
    const run = this.lab.runInUse;
    if (!run || this.map.runWeights() !== "trained") return;
    this.map.showContributions(this.lab.pad.captions(), run.run);
    this.viewsChanged();
  }

  private setMode(mode: WeightMapMode): void {
    this.map.setMode(mode);
    this.viewsChanged();
  }

  // The buttons offer the views that have values, the one shown checked; the map is drawn again.
  private viewsChanged(): void {
    const shown = this.map.mode();
    for (const [mode, input] of this.buttons) {
      input.disabled = (mode === "contributions" && !this.map.hasContributions()) || (mode === "limit" && !this.map.hasLimit());
      input.checked = mode === shown;
    }
    this.redraw.request();
  }

  // In the column on a phone or an upright tablet, a touch target's height.
  private buttonHeight(): number {
    return document.body.dataset.arrangement === "column" ? this.lab.core.touchTargetPixels : WeightMapView.windowButtonHeight;
  }

  private fontSize(): number {
    return this.lab.classroom ? WeightMapView.normalFont * classroomTypeScale : WeightMapView.normalFont;
  }

  // The type of a line written across the map: classroom view's, or a smaller one down to the
  // normal type where the text would be cut.
  private fittedFont(text: string, bold = false): number {
    const font = this.fontSize();
    if (!this.lab.classroom) return font;
    return this.lab.core.viewsFittedType(font, WeightMapView.normalFont, this.width, (type) => TextMeasure.width(text, type, bold));
  }

  private layout(font: number): WeightMapLayout {
    const classroom = this.lab.classroom;
    const labelWidth = TextMeasure.width(this.lab.core.viewsWeightMapWidestLabel(classroom), font);
    return this.lab.core.viewsWeightMapLayout(this.width, this.height, Math.ceil(font * 1.25),
      this.buttonHeight(), labelWidth, classroom ? classroomTypeScale : 1);
  }

  private draw(): void {
    const run = this.lab.runInUse;
    if (this.newestRowPending && run) this.map.showNewestRow(run.run);
    this.newestRowPending = false;
    const cells = this.map.cells();
    const lines = this.map.lines(this.lab.classroom);
    this.latestLines = lines;
    // A run's newest weights and the Rate slider's previews come one after another: each is
    // written into the picture drawn, its details for a pointer and a screen reader a little later.
    const weights = this.map.runWeights();
    const following = (weights === "live" && this.map.showsRunWeights()) || (weights === "preview" && this.map.mode() === "weights");
    const key = `${this.lab.classroom} ${language.current()} ${cells.limit > 0} ${this.buttonHeight()}`;
    // Only a picture drawn for following is changed in place.
    if (following && this.followed?.key === key && this.patch(this.followed, cells, lines)) {
      this.details.request();
      return;
    }
    this.details.cancel();
    const details = this.map.details(resultCaption());
    this.followed = this.build(cells, lines, details, following ? key : "");
    this.fillTable(details);
    this.description.offer(captionText(details.description));
  }

  private build(cells: WeightMapCells, lines: WeightMapLines, details: WeightMapDetails, key: string): FollowedPicture {
    const font = this.fontSize();
    const layout = this.layout(font);
    const line = layout.caption.height;
    const texts = this.lab.core.viewsWeightMapTexts(resultCaption(), testCaption());
    const text = (x: number, y: number, content: string, attributes: Record<string, string | number> = {}) =>
      svgNode("text", { x, y, "font-size": font, "font-family": viewFontFamily, "dominant-baseline": "central", ...attributes }, content);

    const nodes: SVGElement[] = [svgNode("title", {}, captionText(texts.tip))];
    const captionLine = captionText(lines.caption);
    const caption = text(0, layout.caption.top + line / 2, captionLine, { "font-weight": "bold", class: "map-caption", "font-size": this.fittedFont(captionLine, true) });
    if (lines.captionTip.length > 0) caption.append(svgNode("title", {}, captionText(lines.captionTip)));
    nodes.push(caption);
    nodes.push(...this.cellNodes(cells, details, layout));
    const bar = layout.bar;
    nodes.push(...this.scaleBar(cells.limit, layout));
    nodes.push(text(layout.labelLeft, bar.top + line / 2, lines.labels[0]));
    nodes.push(text(layout.labelLeft, bar.top + bar.height / 2, lines.labels[1]));
    nodes.push(text(layout.labelLeft, bar.top + bar.height - line / 2, lines.labels[2]));
    const rangeLine = captionText(lines.range);
    const range = text(0, layout.range.top + line / 2, rangeLine, { class: "map-range", "font-size": this.fittedFont(rangeLine) });
    if (lines.rangeTip.length > 0) range.append(svgNode("title", {}, captionText(lines.rangeTip)));
    nodes.push(range);
    replaceChildrenChanged(this.svg, nodes);
    const name = captionText(texts.name);
    this.svg.setAttribute("aria-label", name);
    this.buttonRow.style.top = `${layout.buttons.top}px`;
    this.buttonRow.setAttribute("aria-label", name);
    for (const [mode, input] of this.buttons) {
      const button = texts.modes[mode];
      input.nextElementSibling!.textContent = captionText(button.caption);
      input.setAttribute("aria-label", captionText(button.name));
      input.parentElement!.title = captionText(button.tip);
    }
    this.fitButtons(font);
    // The nodes now shown, which replaceChildrenChanged may have kept in place of the new ones.
    const count = nodes.length;
    return {
      key,
      caption: this.svg.children[1],
      groups: Array.from(this.svg.children).slice(2, 27),
      cell: layout.cell,
      cellFont: layout.cellTextSize,
      outlines: this.svg.querySelector(":scope > g.outlines")!,
      outlined: cells.outlined.join(),
      gridAt: [layout.grid.left, layout.grid.top],
      labels: [this.svg.children[count - 4], this.svg.children[count - 2]],
      range: this.svg.children[count - 1],
    };
  }

  // A following run's next weights written into the picture drawn: the caption, the cells'
  // colours and numbers, the scale's labels and the range. False where a cell gains or loses its
  // number, which needs the picture built again.
  private patch(picture: FollowedPicture, cells: WeightMapCells, lines: WeightMapLines): boolean {
    if (cells.cells.length !== 25) return false;
    const texts = this.cellTexts(picture.cell, picture.cellFont);
    if (picture.groups.some((group, k) => (group.children[1]?.tagName === "text") !== (texts[k] !== ""))) return false;
    const caption = captionText(lines.caption);
    setFirstText(picture.caption, caption);
    setAttribute(picture.caption, "font-size", String(this.fittedFont(caption, true)));
    picture.groups.forEach((group, k) => {
      const shown = cells.cells[k];
      setAttribute(group.children[0], "fill", shown.colour);
      if (texts[k] === "") return;
      setAttribute(group.children[1], "fill", shown.dark ? "#ffffff" : "#000000");
      setFirstText(group.children[1], texts[k]);
    });
    // A run stepped one pattern at a time frames the cells each step changed.
    const outlined = cells.outlined.join();
    if (outlined !== picture.outlined) {
      picture.outlined = outlined;
      picture.outlines.replaceChildren(...outlineNodes(cells.outlined, picture.gridAt, picture.cell));
    }
    setFirstText(picture.labels[0], lines.labels[0]);
    setFirstText(picture.labels[1], lines.labels[2]);
    const range = captionText(lines.range);
    setFirstText(picture.range, range);
    setAttribute(picture.range, "font-size", String(this.fittedFont(range)));
    return true;
  }

  // What only a pointer's tooltip or a screen reader shows: the cells' and the range's titles,
  // the table and the description.
  private writeDetails(): void {
    const details = this.map.details(resultCaption());
    const picture = this.followed;
    if (picture) {
      picture.groups.forEach((group, k) => {
        const title = group.lastElementChild;
        if (title?.tagName === "title" && details.tips[k].length > 0) setFirstText(title, captionText(details.tips[k]));
      });
      const rangeTitle = picture.range.firstElementChild;
      if (rangeTitle && this.latestLines) setFirstText(rangeTitle, captionText(this.latestLines.rangeTip));
    }
    this.fillTable(details);
    this.description.offer(captionText(details.description));
  }

  // The buttons side by side within the map's width: a smaller type where a language's captions
  // would reach the pad.
  private fitButtons(font: number): void {
    // Measuring lays the page out: only when the type or the language changed.
    const key = `${font} ${language.current()}`;
    if (key === this.fittedFor) return;
    this.fittedFor = key;
    const style = this.buttonRow.style;
    const size = this.lab.core.viewsFittedType(font, WeightMapView.normalFont, this.width, (type) => {
      style.fontSize = `${type}px`;
      return this.buttonRow.scrollWidth;
    });
    style.fontSize = `${size}px`;
  }

  // Each cell's number in the type its size takes, "" for none.
  private cellTexts(cell: number, cellFont: number): string[] {
    return this.map.cellTexts(cell, (content) => TextMeasure.width(content, cellFont));
  }

  // Each cell in the colour of its value with its number; grey without a value.
  private cellNodes(cells: WeightMapCells, details: WeightMapDetails, layout: WeightMapLayout): SVGElement[] {
    const { grid, cell } = layout;
    const texts = this.cellTexts(cell, layout.cellTextSize);
    const nodes: SVGElement[] = [];
    for (let k = 0; k < 25; ++k) {
      const x = grid.left + (k % 5) * cell;
      const y = grid.top + Math.floor(k / 5) * cell;
      const shown = cells.cells[k];
      const group = svgNode("g", { class: "map-cell" });
      group.append(svgNode("rect", { x, y, width: cell, height: cell, fill: shown ? shown.colour : layout.emptyCell }));
      if (shown && texts[k] !== "") {
        group.append(svgNode("text", {
          x: x + cell / 2,
          y: y + cell / 2,
          "font-size": layout.cellTextSize,
          "font-family": viewFontFamily,
          "text-anchor": "middle",
          "dominant-baseline": "central",
          fill: shown.dark ? "#ffffff" : "#000000",
        }, texts[k]));
      }
      if (shown) group.append(svgNode("title", {}, captionText(details.tips[k])));
      nodes.push(group);
    }
    for (let i = 0; i <= 5; ++i) {
      const at = Math.min(i * cell, grid.width - 1) + 0.5;
      nodes.push(svgNode("line", { x1: grid.left + at, y1: grid.top, x2: grid.left + at, y2: grid.top + grid.height, stroke: layout.lineColour }));
      nodes.push(svgNode("line", { x1: grid.left, y1: grid.top + at, x2: grid.left + grid.width, y2: grid.top + at, stroke: layout.lineColour }));
    }
    const outlines = svgNode("g", { class: "outlines", stroke: layout.outlineColour });
    outlines.append(...outlineNodes(cells.outlined, [grid.left, grid.top], cell));
    nodes.push(outlines);
    return nodes;
  }

  // The scale: +limit at the top, 0 in the middle, -limit at the foot; a colour stop for each
  // pixel row, so that the bar shows the scale's own colours at any zoom.
  private scaleBar(limit: number, layout: WeightMapLayout): SVGElement[] {
    const bar = layout.bar;
    // A colour of the scale depends on a value's share of the limit alone: the stops stay while
    // the limit stays positive (with none, every value is white) and the bar keeps its size.
    const key = `${limit > 0} ${bar.left} ${bar.top} ${bar.height}`;
    if (key === this.bar.key) return this.bar.nodes;
    const gradient = svgNode("linearGradient", { id: "WeightMapScale", x1: 0, y1: 0, x2: 0, y2: 1 });
    for (let y = 0; y < bar.height; ++y) {
      const share = bar.height > 1 ? y / (bar.height - 1) : 0.5;
      gradient.append(svgNode("stop", { offset: share, "stop-color": this.lab.core.viewsScaleColour(limit * (1 - 2 * share), limit) }));
    }
    const nodes: SVGElement[] = [
      gradient,
      svgNode("rect", { x: bar.left, y: bar.top, width: bar.width, height: bar.height, fill: "url(#WeightMapScale)" }),
      svgNode("rect", { x: bar.left + 0.5, y: bar.top + 0.5, width: bar.width - 1, height: Math.max(0, bar.height - 1), fill: "none", stroke: layout.lineColour }),
    ];
    this.bar = { key, nodes };
    return nodes;
  }

  // The cells as a 5×5 table placed like the pad, each number written in full as the grid writes
  // numbers, with which pixel and which value it is.
  private fillTable(details: WeightMapDetails): void {
    const texts = this.lab.core.viewsWeightMapTexts(resultCaption(), testCaption());
    const caption = document.createElement("caption");
    caption.textContent = captionText(texts.table);
    const head = document.createElement("tr");
    head.append(document.createElement("td"));
    for (let column = 0; column < 5; ++column) {
      const th = document.createElement("th");
      th.scope = "col";
      th.textContent = captionText(texts.columns[column]);
      head.append(th);
    }
    const rows: HTMLTableRowElement[] = [head];
    for (let row = 0; row < 5; ++row) {
      const tableRow = document.createElement("tr");
      const th = document.createElement("th");
      th.scope = "row";
      th.textContent = captionText(texts.rows[row]);
      tableRow.append(th);
      for (let column = 0; column < 5; ++column) {
        const k = row * 5 + column;
        const td = document.createElement("td");
        const value = document.createElement("span");
        value.className = "cell-value";
        value.textContent = details.names[k];
        const detail = document.createElement("span");
        detail.textContent = ` (${captionText(details.descriptions[k])})`;
        td.append(value, detail);
        tableRow.append(td);
      }
      rows.push(tableRow);
    }
    replaceChildrenChanged(this.table, [caption, ...rows]);
    const tableDescription = captionText(details.table);
    if (this.tableDescription.textContent !== tableDescription) this.tableDescription.textContent = tableDescription;
  }
}

// A dark frame with a white line inside it for each cell k of `outlined`, which shows on every
// colour of the scale; the frame's colour is its group's.
function outlineNodes(outlined: readonly number[], [left, top]: [number, number], cell: number): SVGElement[] {
  return outlined.flatMap((k) => {
    const x = left + (k % 5) * cell;
    const y = top + Math.floor(k / 5) * cell;
    return [
      svgNode("rect", { class: "changed-cell", x: x + 3, y: y + 3, width: cell - 6, height: cell - 6, fill: "none", "stroke-width": 2 }),
      svgNode("rect", { x: x + 4.5, y: y + 4.5, width: cell - 9, height: cell - 9, fill: "none", stroke: "#ffffff" }),
    ];
  });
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
