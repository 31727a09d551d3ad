// The learning curves of the session's last runs ("LearningCurve1"): the exact TSS of every
// finished epoch on a logarithmic axis over the epochs. The current run is drawn strongly, the
// earlier ones in light colours, named in a legend whose entries hide and show them. The TSS
// axis fits the newest run and the runs near it, or all runs ("fit all runs" in the legend); a
// curve that leaves the axis stops at the edge with a small arrow. A red dashed line marks where
// a run diverged, a dashed green line the fall the rate analysis predicts for a converging run,
// an orange line the epoch of the trace row selected.

import type { CurveAxes, CurvePiece, CurvePrediction, KeptCurveRun, LearningCurveRuns, ViewPlace } from "../common/core_module";
import type { Lab, RunInUse } from "../common/lab";
import { captionText, language, tr } from "../common/language";
import { svgNode } from "../common/svg_node";
import { FrameRedraw, ThrottledText } from "../common/timing";
import { classroomTypeScale, placeView, replaceChildrenChanged, TextMeasure, viewFontFamily } from "./view_drawing";

export class LearningCurveView {
  private static readonly normalFont = 11;
  private static readonly padding = 4;
  private static readonly tickGap = 3;
  private static readonly dotSpacing = 6;
  private static readonly legendSpacing = 12;
  private static readonly swatchWidth = 14;
  private static readonly checkSize = 9;
  private static readonly edgeMarkSize = 4;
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
  // The runs drawn; the challenges read the current run's epochs when it ends.
  readonly runs: LearningCurveRuns;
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
    lab.on("cleared", () => {
      this.runs.showNoRun();
      this.markedEpoch = null;
      this.redraw.request();
    });
    lab.on("classroom", () => this.redraw.request());
    lab.on("preview", (preview) => {
      if (preview) this.runs.showPreview(preview, this.lab.setName);
      else if (!this.runs.endPreview()) return;
      this.redraw.request();
    });
    language.onChange(() => this.redraw.request());
    // A phone's or an upright tablet's column gives the legend's entries touch size.
    new MutationObserver(() => this.redraw.request()).observe(document.body, { attributeFilter: ["data-arrangement"] });
    this.draw();
  }

  // The drawing as it is shown, for a picture.
  picture(): SVGSVGElement {
    this.draw();
    return this.svg;
  }

  private fontSize(): number {
    const normal = LearningCurveView.normalFont;
    return this.lab.classroom ? normal * classroomTypeScale : normal;
  }

  private shown(value: number): string {
    return this.lab.core.numberText(value, this.lab.classroom ? this.lab.core.classroomDigits : 0);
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
    if (run.preview) return tr("preview at rate %1, %2 epochs, %3", this.previewRate(run), run.epochs, setName);
    if (run.epochs === 1) return tr("rate %1, 1 epoch, %2", rate, setName);
    return tr("rate %1, %2 epochs, %3", rate, run.epochs, setName);
  }

  // A preview's rate as the slider writes it into the box.
  private previewRate(run: KeptCurveRun): string {
    return this.lab.core.rateSliderText(this.lab.core.rateSliderPosition(run.rate));
  }

  // The legend's entry: the run's number in the session and its rate, "#3 0.05".
  private shortLegendText(run: KeptCurveRun): string {
    if (run.preview) return tr("preview %1", this.previewRate(run));
    return `#${run.serial} ${this.shown(run.rate)}`;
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
    const { padding, tickGap, swatchWidth, legendSpacing } = LearningCurveView;
    const font = this.fontSize();
    const line = Math.ceil(font * 1.25);
    // A legend row: a line, or in the column a touch target's least side.
    const row = document.body.dataset.arrangement === "column" ? Math.max(line, this.lab.core.touchRowPixels) : line;
    const axes = this.runs.axes();
    const belowNote = padding + 2 * line;
    // The legend names the runs once there are earlier ones, and the dashed line while it is
    // drawn: the runs' entries of one width, then "fit all runs" and the line's, each of its own,
    // in rows.
    const hasLegend = runs.length > 1 || prediction !== null || runs.at(-1)?.preview === true;
    const left = padding;
    const right = Math.max(left + 1, this.width - padding);
    let next = { x: left, y: belowNote };
    const place = (textWidth: number): Box => {
      const width = Math.min(right - left, Math.ceil(swatchWidth + 2 * tickGap + textWidth + legendSpacing));
      if (next.x > left && next.x + width > right) next = { x: left, y: next.y + row };
      const entry = { x: next.x, y: next.y, width, height: row };
      next = { x: next.x + width, y: next.y };
      return entry;
    };
    const legendTexts = hasLegend ? runs.map((run) => this.shortLegendText(run)) : [];
    const widest = Math.max(0, ...legendTexts.map((text) => TextMeasure.width(text, font)));
    const legend = legendTexts.map(() => place(widest));
    const fitAll = hasLegend && runs.length > 1 ? place(TextMeasure.width(tr("fit all runs"), font)) : null;
    const predictionText = prediction ? this.predictionLegendText(prediction) : "";
    const predictionEntry = prediction ? place(TextMeasure.width(predictionText, font)) : null;
    const textBottom = Math.max(belowNote, ...[...legend, fitAll, predictionEntry].map((entry) => (entry ? entry.y + entry.height : 0)));
    // The top tick's label stands half a line above the plot: it must clear the note and the legend.
    const top = textBottom + Math.max(tickGap, Math.floor(line / 2));
    const bottom = this.height - padding - line - tickGap;
    const ticks = this.lab.core.logAxisTicks(axes.lo, axes.hi, Math.max(2, Math.floor(Math.max(0, bottom - top) / (line + 4))));
    const labelWidth = Math.ceil(Math.max(0, ...ticks.map((tick) => TextMeasure.width(tick.label, font))));
    const plotLeft = padding + labelWidth + tickGap;
    const plotRight = this.width - padding - 2;
    return {
      font,
      line,
      axes,
      ticks,
      legend,
      legendTexts,
      fitAll,
      prediction: predictionEntry,
      predictionText,
      plot: { x: plotLeft, y: top, width: Math.max(0, plotRight - plotLeft), height: Math.max(0, bottom - top) },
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
    // The title, whether the current run diverged, and its latest TSS. The title takes a smaller
    // type, down to the normal one, where classroom view's would reach "diverged" or the edge.
    const titleY = padding + layout.line / 2;
    let titleRoom = W - 2 * padding;
    if (current && current.divergedAt !== null) {
      const diverged = tr("diverged");
      nodes.push(text(W - padding, titleY, diverged, { "font-weight": "bold", fill: colours.diverged, "text-anchor": "end" }));
      titleRoom -= TextMeasure.width(diverged, layout.font, true) + 2 * padding;
    }
    const title = tr("TSS per epoch (log scale)");
    const titleFont = this.lab.core.viewsFittedType(layout.font, LearningCurveView.normalFont, titleRoom, (type) => TextMeasure.width(title, type, true));
    nodes.push(text(padding, titleY, title, { "font-weight": "bold", "font-size": titleFont }));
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
      const placeholder = this.runs.showsNoRun() ? tr("No run.") : tr("The TSS of each epoch appears here while a run trains.");
      const lines = TextMeasure.wrapped(placeholder, plot.width, layout.font);
      lines.forEach((content, i) => {
        const y = plot.y + plot.height / 2 + (i - (lines.length - 1) / 2) * layout.line;
        nodes.push(text(plot.x + plot.width / 2, y, content, { fill: colours.note, "text-anchor": "middle" }));
      });
    }
    nodes.push(...this.legendNodes(runs, layout));
    replaceChildrenChanged(this.svg, nodes);
    this.svg.setAttribute("aria-label", tr("Learning curve"));
    this.placeLegendButtons(runs, layout);
    this.describe();
  }

  private noteText(current: KeptCurveRun | undefined): string {
    if (this.runs.showsNoRun()) return tr("no run");
    if (!current || current.epochCount === 0) return "";
    // The legend names the preview with its rate: the note stays as short as a run's.
    if (current.preview) return tr("preview, epoch %1: %2", current.epochCount - 1, this.shown(current.last));
    return tr("epoch %1: %2", current.epochCount - 1, this.shown(current.last));
  }

  // Earlier runs first, so that the current one is drawn over them; the diverged marks over all.
  private curves(runs: KeptCurveRun[], layout: CurveLayout, showPrediction: boolean): SVGElement[] {
    const colours = LearningCurveView.colours;
    const plot = layout.plot;
    const nodes: SVGElement[] = [];
    runs.forEach((run, i) => {
      if (!run.shown) return;
      nodes.push(...this.runNodes(i, run.colour, layout));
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

  // The run's curve as the core cuts it at the plot's edges, with an arrow where it goes beyond
  // one.
  private runNodes(run: number, colour: string, layout: CurveLayout): SVGElement[] {
    const { axes, plot } = layout;
    const nodes: SVGElement[] = [];
    const point = (column: number, position: number): [number, number] => [plot.x + Math.round(column) + 0.5, this.rowOf(position, layout) + 0.5];
    for (const piece of this.runs.curve(run, plot.width, axes.span, axes.lo, axes.hi)) {
      const points: [number, number][] = [];
      for (let i = 0; i + 1 < piece.points.length; i += 2) points.push(point(piece.points[i], piece.points[i + 1]));
      nodes.push(svgNode("polyline", { points: points.map(([x, y]) => `${x},${y}`).join(" "), fill: "none", stroke: colour, "stroke-width": 1 }));
      nodes.push(...this.edgeMark(points[0], piece.enters, colour), ...this.edgeMark(points.at(-1), piece.leaves, colour));
    }
    return nodes;
  }

  // A small arrow on the edge, pointing out of the plot, where the curve goes on beyond it.
  private edgeMark(tip: [number, number] | undefined, edge: CurvePiece["enters"], colour: string): SVGElement[] {
    if (!tip || edge === null) return [];
    const size = LearningCurveView.edgeMarkSize;
    const inward = edge === "top" ? size : -size;
    const [x, y] = tip;
    return [svgNode("polygon", { class: "edge-mark", points: `${x},${y} ${x - size},${y + inward} ${x + size},${y + inward}`, fill: colour })];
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

  // The log position of a value on the axis (0 at its foot, 1 at its top); null off the axis.
  private positionOf(value: number, layout: CurveLayout): number | null {
    const position = this.runs.position(value, layout.axes.lo, layout.axes.hi);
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
    if (this.markedEpoch === null || this.markedEpoch >= current.epochCount || current.preview) return [];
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
  // Then the "fit all runs" switch, a box checked while it is on, and the dashed line's entry.
  private legendNodes(runs: KeptCurveRun[], layout: CurveLayout): SVGElement[] {
    const { swatchWidth, swatchHeight, tickGap, checkSize } = LearningCurveView;
    const colours = LearningCurveView.colours;
    const nodes: SVGElement[] = [];
    const label = (entry: Box, text: string, fill = "#000000") =>
      svgNode("text", {
        x: entry.x + swatchWidth + tickGap,
        y: entry.y + entry.height / 2,
        "font-size": layout.font,
        "font-family": viewFontFamily,
        "dominant-baseline": "central",
        fill,
      }, TextMeasure.elided(text, entry.width - swatchWidth - 2 * tickGap, layout.font));
    layout.legend.forEach((entry, i) => {
      const run = runs[i];
      const colour = run.colour;
      nodes.push(svgNode("rect", {
        x: entry.x + 0.5,
        y: Math.round(entry.y + entry.height / 2 - swatchHeight / 2) + 0.5,
        width: swatchWidth - 1,
        height: swatchHeight - 1,
        fill: run.shown ? colour : "none",
        stroke: colour,
      }));
      nodes.push(label(entry, layout.legendTexts[i], run.shown ? "#000000" : colours.note));
    });
    if (layout.fitAll) {
      const entry = layout.fitAll;
      const x = entry.x + Math.floor((swatchWidth - checkSize) / 2) + 0.5;
      const y = Math.round(entry.y + entry.height / 2 - checkSize / 2) + 0.5;
      nodes.push(svgNode("rect", { x, y, width: checkSize - 1, height: checkSize - 1, fill: "none", stroke: "#000000" }));
      if (this.runs.fitsAll()) {
        nodes.push(svgNode("polyline", { class: "check", points: `${x + 2},${y + 4} ${x + 3},${y + 6} ${x + 6},${y + 2}`, fill: "none", stroke: "#000000" }));
      }
      nodes.push(label(entry, tr("fit all runs")));
    }
    if (layout.prediction) {
      const entry = layout.prediction;
      const middle = entry.y + entry.height / 2;
      nodes.push(svgNode("line", { x1: entry.x, y1: middle, x2: entry.x + swatchWidth, y2: middle, stroke: colours.prediction, "stroke-width": 2, "stroke-dasharray": "3 2" }));
      nodes.push(label(entry, layout.predictionText));
    }
    return nodes;
  }

  // A button over each run's legend entry: a click, Enter or Space hides or shows the run; and
  // one over "fit all runs".
  private placeLegendButtons(runs: KeptCurveRun[], layout: CurveLayout): void {
    const buttons: HTMLButtonElement[] = [];
    const button = (entry: Box, className: string, label: string, pressed: boolean, title: string, toggle: () => void) => {
      const shown = document.createElement("button");
      shown.type = "button";
      shown.className = className;
      Object.assign(shown.style, { left: `${entry.x}px`, top: `${entry.y}px`, width: `${entry.width}px`, height: `${entry.height}px` });
      shown.setAttribute("aria-label", label);
      shown.setAttribute("aria-pressed", String(pressed));
      shown.title = title;
      const index = buttons.length;
      shown.addEventListener("click", () => {
        toggle();
        this.draw();
        (this.legendButtons.children[index] as HTMLElement | undefined)?.focus();
      });
      buttons.push(shown);
    };
    layout.legend.forEach((entry, i) => {
      const run = runs[i];
      const text = this.legendText(run, this.lab.core.numberText(run.rate, 0));
      button(entry, "legend-entry", text, run.shown, `#${run.serial} ${text}\n${tr("Click to hide or show this run.")}`, () => this.runs.setShown(i, !run.shown));
    });
    if (layout.fitAll) {
      const fitsAll = this.runs.fitsAll();
      button(layout.fitAll, "legend-switch", tr("fit all runs"), fitsAll,
        tr("Fit the TSS axis to every run shown, or to the newest run and the runs near it. Click to switch."),
        () => this.runs.setFitAll(!fitsAll));
      // The runs' entries take their look from the page's styles; the switch is placed alike.
      Object.assign(buttons[buttons.length - 1].style, { position: "absolute", margin: "0", padding: "0", border: "0", background: "transparent", cursor: "pointer" });
    }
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
    this.description.offer(captionText(captions));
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
  fitAll: Box | null;
  prediction: Box | null;
  predictionText: string;
  plot: Box;
}
