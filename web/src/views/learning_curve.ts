// The learning curves of the session's last runs ("LearningCurve1"): the exact TSS of every
// finished epoch on a logarithmic axis over the epochs. The current run is drawn strongly, the
// earlier ones in light colours, named in a legend whose entries hide and show them; a red
// dashed line marks where a run diverged, a dashed green line the fall the rate analysis
// predicts for a converging run, an orange line the epoch of the trace row selected.

import type { CurveAxes, CurvePrediction, KeptCurveRun, LearningCurveRuns, ViewPlace } from "../common/core_module";
import { classroomDigits, type Lab, type RunInUse } from "../common/lab";
import { language, tr } from "../common/language";
import { svgNode } from "../common/svg_node";
import { FrameRedraw, ThrottledText } from "../common/timing";
import { classroomTypeScale, placeView, replaceChildrenChanged, TextMeasure, viewFontFamily } from "./view_drawing";

export class LearningCurveView {
  private static readonly padding = 4;
  private static readonly tickGap = 3;
  private static readonly dotSpacing = 6;
  private static readonly legendSpacing = 12;
  private static readonly legendMaxColumns = 4;
  private static readonly swatchWidth = 14;
  private static readonly swatchHeight = 5;
  private static readonly predictionStepPixels = 2;
  static readonly colours = {
    diverged: "#c81e1e",
    prediction: "#2e8b3a",
    marker: "#d98b00",
    grid: "#e4e4e4",
    note: "#6e6e6e",
    border: "#a0a0a0",
  };

  readonly element: HTMLElement;
  private readonly svg: SVGSVGElement;
  private readonly legendButtons: HTMLElement;
  private readonly tip: HTMLElement;
  private readonly description: ThrottledText;
  private readonly runs: LearningCurveRuns;
  private readonly redraw = new FrameRedraw(() => this.draw());
  private layout: CurveLayout | null = null;
  private markedEpoch: number | null = null;
  private readonly width: number;
  private readonly height: number;

  constructor(
    private readonly lab: Lab,
    panel: HTMLElement,
    place: ViewPlace,
  ) {
    this.runs = new lab.core.LearningCurveRuns();
    this.element = document.createElement("div");
    this.element.id = "LearningCurve1";
    this.element.className = "learning-view";
    placeView(this.element, place);
    ({ width: this.width, height: this.height } = place);
    this.element.setAttribute("role", "group");
    this.svg = svgNode("svg", {
      width: this.width,
      height: this.height,
      viewBox: `0 0 ${this.width} ${this.height}`,
      role: "img",
      "aria-describedby": "LearningCurveDescription",
    });
    this.legendButtons = document.createElement("div");
    this.legendButtons.className = "curve-legend";
    const description = document.createElement("p");
    description.id = "LearningCurveDescription";
    description.className = "screen-reader-only";
    description.setAttribute("aria-live", "polite");
    this.description = new ThrottledText(description);
    this.tip = document.createElement("div");
    this.tip.className = "view-tip";
    this.tip.setAttribute("role", "tooltip");
    this.tip.hidden = true;
    this.element.append(this.svg, this.legendButtons, description, this.tip);
    panel.append(this.element);

    this.svg.addEventListener("mousemove", (event) => this.hover(event));
    this.svg.addEventListener("mouseleave", () => (this.tip.hidden = true));
    lab.on("runstart", (run) => this.begin(run));
    lab.on("rows", () => this.follow());
    lab.on("runend", () => {
      this.runs.follow();
      this.redraw.request();
    });
    lab.on("select", (row) => this.mark(row));
    lab.on("classroom", () => this.redraw.request());
    language.onChange(() => this.redraw.request());
    this.draw();
  }

  // The drawing as it is shown, for a picture.
  picture(): SVGSVGElement {
    this.draw();
    return this.svg;
  }

  private fontSize(): number {
    return this.lab.classroom ? 11 * classroomTypeScale : 11;
  }

  private shown(value: number): string {
    return this.lab.core.numberText(value, this.lab.classroom ? classroomDigits : 0);
  }

  private begin(run: RunInUse): void {
    this.runs.begin(run.run, run.rate, run.epochs, run.setName);
    this.markedEpoch = null;
    const figures = this.lab.core.viewsAnalyse(run.set, run.rate);
    this.runs.setFall(figures);
    this.redraw.request();
  }

  private follow(): void {
    if (this.runs.follow()) this.redraw.requestPaced();
  }

  // The epoch of the selected trace row (grid row 1 is the run's row 0).
  private mark(row: number | null): void {
    const run = this.lab.runInUse;
    this.markedEpoch = row === null || row < 1 || !run ? null : Math.floor((row - 1) / run.run.rowsPerEpoch());
    this.redraw.request();
  }

  private legendText(run: KeptCurveRun, rate: string): string {
    const setName = run.setName === "" ? tr("built-in digits") : run.setName;
    if (run.epochs === 1) return tr("rate %1, 1 epoch, %2", rate, setName);
    return tr("rate %1, %2 epochs, %3", rate, run.epochs, setName);
  }

  private predictionLegendText(prediction: CurvePrediction): string {
    if (prediction.settledTss === 0) return tr("predicted fall");
    return tr("predicted fall toward TSS %1", this.shown(prediction.settledTss));
  }

  private predictionTip(prediction: CurvePrediction): string {
    const number = (value: number) => this.lab.core.numberText(value, 0);
    return tr(
      "Predicted by the rate analysis: the distance of the TSS to %1, where the run settles, shrinks by a factor of %2 per epoch (contraction %3).",
      number(prediction.settledTss),
      number(prediction.distanceFactor),
      number(prediction.contraction),
    );
  }

  private allRuns(): KeptCurveRun[] {
    return Array.from({ length: this.runs.count() }, (_, i) => this.runs.run(i));
  }

  private computeLayout(runs: KeptCurveRun[], prediction: CurvePrediction | null): CurveLayout {
    const { padding, tickGap, swatchWidth, legendSpacing, legendMaxColumns } = LearningCurveView;
    const font = this.fontSize();
    const line = Math.ceil(font * 1.25);
    const axes = this.runs.axes();
    let top = padding + 2 * line + tickGap;
    // The legend names the runs once there are earlier ones, and the dashed line while it is drawn.
    const texts = runs.length > 1 || prediction ? runs.map((run) => this.legendText(run, this.shown(run.rate))) : [];
    if (prediction) texts.push(this.predictionLegendText(prediction));
    const legend: Box[] = [];
    if (texts.length > 0) {
      const widest = Math.max(...texts.map((text) => TextMeasure.width(text, font)));
      const available = Math.max(1, this.width - 2 * padding);
      const columns = Math.min(Math.max(Math.floor(available / (swatchWidth + 2 * tickGap + widest + legendSpacing)), 1), legendMaxColumns);
      const entryWidth = Math.floor(available / columns);
      texts.forEach((_, i) => {
        legend.push({ x: padding + (i % columns) * entryWidth, y: top + Math.floor(i / columns) * line, width: entryWidth, height: line });
      });
      const last = legend[legend.length - 1];
      // The top tick's label stands half a line above the plot: it must clear the legend.
      top = last.y + last.height + Math.max(tickGap, Math.floor(line / 2));
    }
    const bottom = this.height - padding - line - tickGap;
    const ticks = this.lab.core.logAxisTicks(axes.lo, axes.hi, Math.max(2, Math.floor(Math.max(0, bottom - top) / (line + 4))));
    const labelWidth = Math.ceil(Math.max(0, ...ticks.map((tick) => TextMeasure.width(tick.label, font))));
    const left = padding + labelWidth + tickGap;
    const right = this.width - padding - 2;
    return {
      font,
      line,
      axes,
      ticks,
      legend,
      legendTexts: texts,
      plot: { x: left, y: top, width: Math.max(0, right - left), height: Math.max(0, bottom - top) },
    };
  }

  private rowOf(position: number, layout: CurveLayout): number {
    return layout.plot.y + Math.round((1 - position) * (layout.plot.height - 1));
  }

  private columnOf(epoch: number, layout: CurveLayout): number {
    return Math.floor((Math.min(epoch, layout.axes.span - 1) * layout.plot.width) / layout.axes.span);
  }

  private draw(): void {
    const runs = this.allRuns();
    const prediction = this.runs.prediction();
    const current = runs.at(-1);
    const showPrediction = prediction !== null && current?.shown === true;
    const layout = this.computeLayout(runs, prediction);
    this.layout = layout;
    const { padding, tickGap } = LearningCurveView;
    const colours = LearningCurveView.colours;
    const W = this.width;
    const H = this.height;
    const text = (x: number, y: number, content: string, attributes: Record<string, string | number> = {}) =>
      svgNode("text", { x, y, "font-size": layout.font, "font-family": viewFontFamily, "dominant-baseline": "central", ...attributes }, content);

    const nodes: SVGElement[] = [
      svgNode("title", {}, tr("Learning curve")),
      svgNode("rect", { x: 0.5, y: 0.5, width: W - 1, height: H - 1, fill: "#ffffff", stroke: colours.border }),
    ];
    // The title, whether the current run diverged, and its latest TSS.
    const titleY = padding + layout.line / 2;
    nodes.push(text(padding, titleY, tr("TSS per epoch (log scale)"), { "font-weight": "bold" }));
    if (current && current.divergedAt !== null) {
      nodes.push(text(W - padding, titleY, tr("diverged"), { "font-weight": "bold", fill: colours.diverged, "text-anchor": "end" }));
    }
    const note = text(padding, titleY + layout.line, this.noteText(current), { fill: colours.note, class: "curve-note" });
    // Classroom view rounds the note's number: its title gives it exactly, as the grid writes it.
    if (this.lab.classroom && current && current.epochCount > 0) {
      note.append(svgNode("title", {}, tr("epoch %1: %2", current.epochCount - 1, this.lab.core.numberText(current.last, 0))));
    }
    nodes.push(note);

    const plot = layout.plot;
    const anyShown = runs.some((run) => run.shown && run.epochCount > 0);
    if (anyShown) {
      for (const tick of layout.ticks) {
        const y = this.rowOf(tick.position, layout) + 0.5;
        nodes.push(svgNode("line", { x1: plot.x, y1: y, x2: plot.x + plot.width, y2: y, stroke: colours.grid }));
        nodes.push(text(plot.x - tickGap, y, tick.label, { "text-anchor": "end" }));
      }
      const epochY = plot.y + plot.height + tickGap + layout.line / 2;
      nodes.push(text(plot.x, epochY, "0"));
      nodes.push(text(plot.x + plot.width / 2, epochY, tr("epoch"), { "text-anchor": "middle" }));
      if (layout.axes.span > 1) nodes.push(text(plot.x + plot.width, epochY, String(layout.axes.span - 1), { "text-anchor": "end" }));
      nodes.push(svgNode("rect", { x: plot.x + 0.5, y: plot.y + 0.5, width: Math.max(0, plot.width - 1), height: Math.max(0, plot.height - 1), fill: "none", stroke: colours.border }));
      nodes.push(...this.curves(runs, layout, showPrediction));
    } else {
      const placeholder = tr("The TSS of each epoch appears here while a run trains.");
      const lines = TextMeasure.wrapped(placeholder, plot.width, layout.font);
      lines.forEach((content, i) => {
        const y = plot.y + plot.height / 2 + (i - (lines.length - 1) / 2) * layout.line;
        nodes.push(text(plot.x + plot.width / 2, y, content, { fill: colours.note, "text-anchor": "middle" }));
      });
    }
    nodes.push(...this.legendNodes(runs, layout, prediction));
    replaceChildrenChanged(this.svg, nodes);
    this.svg.setAttribute("aria-label", tr("Learning curve"));
    this.placeLegendButtons(runs, layout);
    this.describe();
  }

  private noteText(current: KeptCurveRun | undefined): string {
    if (!current || current.epochCount === 0) return "";
    return tr("epoch %1: %2", current.epochCount - 1, this.shown(current.last));
  }

  // Earlier runs first, so that the current one is drawn over them; the diverged marks over all.
  private curves(runs: KeptCurveRun[], layout: CurveLayout, showPrediction: boolean): SVGElement[] {
    const colours = LearningCurveView.colours;
    const plot = layout.plot;
    const nodes: SVGElement[] = [];
    runs.forEach((run, i) => {
      if (!run.shown) return;
      const colour = run.colour;
      nodes.push(svgNode("polyline", { points: this.runPath(i, layout), fill: "none", stroke: colour, "stroke-width": 1 }));
    });
    const current = runs.at(-1);
    if (current?.shown) {
      if (showPrediction) nodes.push(...this.predictionNodes(layout));
      nodes.push(...this.dots(runs.length - 1, current, layout));
      nodes.push(...this.marker(current, layout));
    }
    for (const run of runs) {
      if (!run.shown || run.divergedAt === null || run.epochCount === 0) continue;
      const x = plot.x + this.columnOf(run.divergedAt, layout) + 0.5;
      nodes.push(svgNode("line", { class: "diverged-mark", x1: x, y1: plot.y, x2: x, y2: plot.y + plot.height, stroke: colours.diverged, "stroke-dasharray": "4 2" }));
    }
    return nodes;
  }

  // One vertical stroke per pixel column from its smallest to its largest TSS, entered at the end
  // nearer to where the previous column left off.
  private runPath(run: number, layout: CurveLayout): string {
    const { axes, plot } = layout;
    const positions = this.runs.columns(run, plot.width, axes.span, axes.lo, axes.hi);
    const points: [number, number][] = [];
    for (let c = 0; c < positions.length / 2; ++c) {
      if (Number.isNaN(positions[2 * c])) continue;
      const x = plot.x + c + 0.5;
      const high = this.rowOf(positions[2 * c], layout) + 0.5;
      const low = this.rowOf(positions[2 * c + 1], layout) + 0.5;
      const previous = points.at(-1);
      const highFirst = !previous || Math.abs(previous[1] - high) <= Math.abs(previous[1] - low);
      points.push([x, highFirst ? high : low]);
      if (high !== low) points.push([x, highFirst ? low : high]);
    }
    return points.map(([x, y]) => `${x},${y}`).join(" ");
  }

  // A dot for every epoch of the current run while they are few enough to tell apart, and for
  // the latest.
  private dots(run: number, current: KeptCurveRun, layout: CurveLayout): SVGElement[] {
    const { axes, plot } = layout;
    const colour = current.colour;
    const dot = (x: number, y: number) => svgNode("circle", { cx: x, cy: y, r: 2, fill: colour });
    const nodes: SVGElement[] = [];
    if (current.epochCount === 0) return nodes;
    const positions = this.runs.columns(run, plot.width, axes.span, axes.lo, axes.hi);
    if (axes.span * LearningCurveView.dotSpacing <= plot.width) {
      for (let c = 0; c < positions.length / 2; ++c) {
        if (!Number.isNaN(positions[2 * c])) nodes.push(dot(plot.x + c + 0.5, this.rowOf(positions[2 * c], layout) + 0.5));
      }
    }
    const last = this.positionOf(current.last, layout);
    if (Number.isFinite(current.last) && last !== null) {
      nodes.push(dot(plot.x + this.columnOf(current.epochCount - 1, layout) + 0.5, this.rowOf(last, layout) + 0.5));
    }
    return nodes;
  }

  // The log position of a value on the axis (0 at its foot, 1 at its top); null for NaN.
  private positionOf(value: number, layout: CurveLayout): number | null {
    const position = this.lab.core.logPosition(value, layout.axes.lo, layout.axes.hi);
    return Number.isNaN(position) ? null : position;
  }

  private predictionNodes(layout: CurveLayout): SVGElement[] {
    const { axes, plot } = layout;
    const step = (LearningCurveView.predictionStepPixels * axes.span) / Math.max(1, plot.width);
    const path = this.runs.predictionPath(step, axes.lo, axes.hi);
    const points: string[] = [];
    for (let i = 0; i + 1 < path.length; i += 2) {
      const x = plot.x + (path[i] * plot.width) / axes.span;
      const y = plot.y + (1 - path[i + 1]) * (plot.height - 1);
      points.unshift(`${x},${y}`);
    }
    const clip = svgNode("clipPath", { id: "LearningCurvePlotClip" });
    clip.append(svgNode("rect", { x: plot.x, y: plot.y, width: plot.width, height: plot.height }));
    const line = svgNode("polyline", {
      class: "predicted-fall",
      points: points.join(" "),
      fill: "none",
      stroke: LearningCurveView.colours.prediction,
      "stroke-dasharray": "4 2",
      "clip-path": "url(#LearningCurvePlotClip)",
    });
    return [clip, line];
  }

  private marker(current: KeptCurveRun, layout: CurveLayout): SVGElement[] {
    if (this.markedEpoch === null || this.markedEpoch >= current.epochCount) return [];
    const plot = layout.plot;
    const colour = LearningCurveView.colours.marker;
    const x = plot.x + this.columnOf(this.markedEpoch, layout) + 0.5;
    const nodes: SVGElement[] = [svgNode("line", { class: "epoch-marker", x1: x, y1: plot.y, x2: x, y2: plot.y + plot.height, stroke: colour })];
    // The dot only where the history still holds the epoch's own TSS.
    const tss = this.runs.exactAt(this.markedEpoch);
    const position = tss === null || !Number.isFinite(tss) ? null : this.positionOf(tss, layout);
    if (position !== null) nodes.push(svgNode("circle", { cx: x, cy: this.rowOf(position, layout) + 0.5, r: 3, fill: colour }));
    return nodes;
  }

  // A line of the run's colour and its label; a hidden run's swatch is hollow and its label grey.
  private legendNodes(runs: KeptCurveRun[], layout: CurveLayout, prediction: CurvePrediction | null): SVGElement[] {
    const { swatchWidth, swatchHeight, tickGap } = LearningCurveView;
    const colours = LearningCurveView.colours;
    const nodes: SVGElement[] = [];
    layout.legend.forEach((entry, i) => {
      const textWidth = entry.width - swatchWidth - 2 * tickGap;
      const label = TextMeasure.elided(layout.legendTexts[i], textWidth, layout.font);
      const middle = entry.y + entry.height / 2;
      const textAttributes = { x: entry.x + swatchWidth + tickGap, y: middle, "font-size": layout.font, "font-family": viewFontFamily, "dominant-baseline": "central" };
      if (i >= runs.length) {
        if (!prediction) return;
        nodes.push(svgNode("line", { x1: entry.x, y1: middle, x2: entry.x + swatchWidth, y2: middle, stroke: colours.prediction, "stroke-width": 2, "stroke-dasharray": "3 2" }));
        nodes.push(svgNode("text", textAttributes, label));
        return;
      }
      const run = runs[i];
      const colour = run.colour;
      nodes.push(svgNode("rect", {
        x: entry.x + 0.5,
        y: Math.round(middle - swatchHeight / 2) + 0.5,
        width: swatchWidth - 1,
        height: swatchHeight - 1,
        fill: run.shown ? colour : "none",
        stroke: colour,
      }));
      nodes.push(svgNode("text", { ...textAttributes, fill: run.shown ? "#000000" : colours.note }, label));
    });
    return nodes;
  }

  // A button over each run's legend entry: a click, Enter or Space hides or shows the run.
  private placeLegendButtons(runs: KeptCurveRun[], layout: CurveLayout): void {
    const buttons: HTMLButtonElement[] = [];
    layout.legend.slice(0, runs.length).forEach((entry, i) => {
      const run = runs[i];
      const button = document.createElement("button");
      button.type = "button";
      button.className = "legend-entry";
      button.style.left = `${entry.x}px`;
      button.style.top = `${entry.y}px`;
      button.style.width = `${entry.width}px`;
      button.style.height = `${entry.height}px`;
      const text = this.legendText(run, this.lab.core.numberText(run.rate, 0));
      button.setAttribute("aria-label", text);
      button.setAttribute("aria-pressed", String(run.shown));
      button.title = `${text}\n${tr("Click to hide or show this run.")}`;
      button.addEventListener("click", () => {
        this.runs.setShown(i, !run.shown);
        this.draw();
        (this.legendButtons.children[i] as HTMLElement | undefined)?.focus();
      });
      buttons.push(button);
    });
    const focused = Array.from(this.legendButtons.children).indexOf(document.activeElement as Element);
    this.legendButtons.replaceChildren(...buttons);
    if (focused >= 0) buttons[focused]?.focus();
  }

  // Under the mouse: the epoch and exact TSS of the nearest kept point of each run shown.
  private hover(event: MouseEvent): void {
    const layout = this.layout;
    const box = this.svg.getBoundingClientRect();
    if (!layout || box.width === 0) return;
    const scale = box.width / this.width;
    const x = (event.clientX - box.left) / scale;
    const y = (event.clientY - box.top) / scale;
    const plot = layout.plot;
    const lines: string[] = [];
    if (x >= plot.x && x < plot.x + plot.width && y >= plot.y && y < plot.y + plot.height) {
      const epoch = Math.round(((x - plot.x) * layout.axes.span) / plot.width);
      const runs = this.allRuns();
      runs.forEach((run, i) => {
        const sample = run.shown ? this.runs.sampleAt(i, epoch) : null;
        if (!sample) return;
        const line = tr("epoch %1: TSS %2", sample.epoch, this.lab.core.numberText(sample.tss, 0));
        lines.push(runs.length > 1 ? `${this.legendText(run, this.lab.core.numberText(run.rate, 0))} — ${line}` : line);
      });
    } else if (y < LearningCurveView.padding + 2 * layout.line + LearningCurveView.tickGap) {
      lines.push(...this.exactNoteLines());
    }
    this.tip.hidden = lines.length === 0;
    if (lines.length === 0) return;
    this.tip.textContent = lines.join("\n");
    // Beside the mouse and within the view's right and lower edges, which the window's own end.
    const host = this.element.getBoundingClientRect();
    const mouseX = (event.clientX - host.left) / scale;
    const mouseY = (event.clientY - host.top) / scale;
    const left = Math.min(mouseX + 12, this.width - this.tip.offsetWidth);
    const top = mouseY < this.height / 2 ? mouseY + 16 : mouseY - 8 - this.tip.offsetHeight;
    this.tip.style.left = `${left}px`;
    this.tip.style.top = `${top}px`;
  }

  // The note line with its exact numbers, and the dashed line's figures: the heading's tip.
  private exactNoteLines(): string[] {
    const lines: string[] = [];
    const current = this.runs.count() > 0 ? this.runs.run(this.runs.count() - 1) : undefined;
    if (current && current.epochCount > 0) {
      lines.push(tr("epoch %1: %2", current.epochCount - 1, this.lab.core.numberText(current.last, 0)));
    }
    const prediction = this.runs.prediction();
    if (prediction) lines.push(this.predictionTip(prediction));
    return lines;
  }

  // The description, as the core words it for both editions: the latest epoch and its exact
  // TSS, the lowest, divergence, the predicted fall, the epoch selected and how many runs are
  // shown.
  private describe(): void {
    const captions = this.runs.description(this.markedEpoch);
    this.description.offer(captions.map(({ key, args, translated }) => (translated ? tr(key, ...args) : key)).join(""));
  }
}

interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}

interface CurveLayout {
  font: number;
  line: number;
  axes: CurveAxes;
  ticks: { exponent: number; position: number; label: string }[];
  legend: Box[];
  legendTexts: string[];
  plot: Box;
}
