// The rate sweep on log-log axes, drawn in SVG: the TSS after the same number of epochs for each
// rate, with the rate in the box, the fastest and the critical rate marked. The TSS axis ends a
// little above the TSS before any learning; rates whose runs diverge are marked along the top
// instead of stretching it. Pointing at the plot, or the arrow keys, Home and End, pick a rate;
// its rate and TSS are then written above the plot and given to screen readers.

import type { DeltapadCore } from "../common/core_module";
import { tr } from "../common/language";
import { svgNode } from "../common/svg_node";

interface SweepMarks {
  rate: number;
  fastest: number;
  // Runs at rates above it diverge.
  critical: number;
  startTss: number;
}

export class RateSweepPlot {
  // The drawing's own units; the SVG scales to the panel's width.
  private static readonly width = 400;
  private static readonly height = 250;
  private static readonly line = 14;
  private static readonly padding = 4;
  private static readonly labelWidth = 40;
  private static readonly tickGap = 4;
  private static readonly tickRoom = 4;
  private static readonly divergedTick = 6;
  private static readonly rateDecadeLow = -3;
  private static readonly rateDecadeHigh = 0;

  readonly element: HTMLElement;
  private readonly svg: SVGSVGElement;
  private readonly description: HTMLElement;
  private rates: number[] = [];
  private tss: number[] = [];
  private epochs = 0;
  private marks: SweepMarks = { rate: 0, fastest: 0, critical: 0, startTss: 0 };
  private note = "";
  private picked: number | null = null;
  private classroom = false;
  private axis = { lo: 0, hi: 1 };

  constructor(private readonly core: DeltapadCore) {
    this.element = document.createElement("div");
    this.element.className = "rate-sweep";
    // A slider over the sweep's points: the arrow keys pick one, its text is the value.
    this.element.setAttribute("role", "slider");
    this.element.tabIndex = 0;
    this.element.setAttribute("aria-orientation", "horizontal");
    this.svg = svgNode("svg");
    this.svg.setAttribute("viewBox", `0 0 ${RateSweepPlot.width} ${RateSweepPlot.height}`);
    this.svg.setAttribute("aria-hidden", "true");
    this.description = document.createElement("p");
    this.description.id = "RateSweepDescription";
    this.description.className = "screen-reader-only";
    this.element.setAttribute("aria-describedby", this.description.id);
    this.element.append(this.svg, this.description);
    this.element.addEventListener("keydown", (event) => this.key(event));
    this.element.addEventListener("pointermove", (event) => this.pickAt(event));
    this.element.addEventListener("pointerdown", (event) => this.pickAt(event));
    this.element.addEventListener("pointerleave", () => this.pick(null));
  }

  // The points computed so far (tss[k] is the TSS at rates[k]).
  setSweep(rates: number[], tss: number[], epochs: number, marks: SweepMarks): void {
    this.rates = rates;
    this.tss = tss.slice(0, rates.length);
    this.epochs = epochs;
    this.marks = marks;
    this.note = "";
    this.axis = this.core.sweepTssAxis(this.tss, this.rates.map((_, k) => !this.diverges(k)), marks.startTss);
    if (this.picked !== null && this.picked >= this.rates.length) this.picked = null;
    this.render();
  }

  setNote(note: string): void {
    this.rates = [];
    this.tss = [];
    this.picked = null;
    this.note = note;
    this.render();
  }

  setClassroom(on: boolean): void {
    this.classroom = on;
  }

  pickedText(exact = false): string {
    if (this.picked === null) return "";
    const digits = this.classroom && !exact ? this.core.classroomDigits : 0;
    const rate = this.core.numberText(this.rates[this.picked], digits);
    const text = tr("rate %1: TSS %2", rate, this.core.numberText(this.tss[this.picked], digits));
    return this.diverges(this.picked) ? tr("%1 (diverges)", text) : text;
  }

  // A point's run diverges: its rate is above the critical rate, or its TSS is no longer finite.
  private diverges(k: number): boolean {
    return !Number.isFinite(this.tss[k]) || this.rates[k] > this.marks.critical;
  }

  private pick(index: number | null): void {
    if (index === this.picked) return;
    this.picked = index;
    this.render();
  }

  private key(event: KeyboardEvent): void {
    const last = this.rates.length - 1;
    if (last < 0) return;
    const current = this.picked;
    const targets: Record<string, number> = {
      ArrowLeft: current === null ? last : Math.max(current - 1, 0),
      ArrowDown: current === null ? last : Math.max(current - 1, 0),
      ArrowRight: current === null ? 0 : Math.min(current + 1, last),
      ArrowUp: current === null ? 0 : Math.min(current + 1, last),
      Home: 0,
      End: last,
    };
    const target = targets[event.key];
    if (target === undefined) return;
    event.preventDefault();
    this.pick(target);
  }

  // The point whose rate is nearest the pointer, across the plot's width.
  private pickAt(event: PointerEvent): void {
    if (this.rates.length === 0) return;
    const box = this.svg.getBoundingClientRect();
    if (box.width === 0) return;
    const x = ((event.clientX - box.left) / box.width) * RateSweepPlot.width;
    const plot = this.plotRect();
    if (x < plot.left - RateSweepPlot.padding || x > plot.right + RateSweepPlot.padding) {
      this.pick(null);
      return;
    }
    let best = 0;
    for (let k = 1; k < this.rates.length; ++k) {
      if (Math.abs(this.columnOf(this.rates[k], plot) - x) < Math.abs(this.columnOf(this.rates[best], plot) - x)) best = k;
    }
    this.pick(best);
  }

  private plotRect(): { left: number; right: number; top: number; bottom: number } {
    const p = RateSweepPlot.padding;
    const line = RateSweepPlot.line;
    return {
      left: p + RateSweepPlot.labelWidth + RateSweepPlot.tickGap,
      right: RateSweepPlot.width - p - 8,
      top: p + 2 * line + RateSweepPlot.tickGap,
      bottom: RateSweepPlot.height - p - 2 * line - RateSweepPlot.tickGap,
    };
  }

  private columnOf(rate: number, plot: { left: number; right: number }): number {
    const position = this.core.logPosition(rate, RateSweepPlot.rateDecadeLow, RateSweepPlot.rateDecadeHigh);
    return plot.left + position * (plot.right - plot.left);
  }

  private rowOf(tss: number, plot: { top: number; bottom: number }): number {
    const position = this.core.logPosition(tss, this.axis.lo, this.axis.hi);
    return plot.bottom - position * (plot.bottom - plot.top);
  }

  private render(): void {
    const plot = this.plotRect();
    const parts: SVGElement[] = [svgNode("rect", { x: 0.5, y: 0.5, width: RateSweepPlot.width - 1, height: RateSweepPlot.height - 1, class: "face" })];
    const title = this.text(tr("TSS after %1 epochs by rate (log-log)", this.core.numberText(this.epochs, 0)), RateSweepPlot.padding, RateSweepPlot.padding + 11, "title");
    parts.push(title);
    if (this.rates.length === 0) {
      parts.push(this.text(this.note, RateSweepPlot.width / 2, (plot.top + plot.bottom) / 2, "note", "middle"));
    } else {
      parts.push(this.text(this.picked !== null ? this.pickedText() : tr("Point at the curve for exact numbers."), RateSweepPlot.padding, RateSweepPlot.padding + 11 + RateSweepPlot.line, "note"));
      parts.push(...this.valueAxis(plot), ...this.rateAxis(plot));
      parts.push(svgNode("rect", { x: plot.left, y: plot.top, width: plot.right - plot.left, height: plot.bottom - plot.top, class: "border" }));
      parts.push(...this.curve(plot), ...this.diverged(plot));
      parts.push(...this.mark(plot, this.marks.critical, "critical", tr("critical"), 0));
      parts.push(...this.mark(plot, this.marks.fastest, "fastest", tr("fastest"), 1));
      parts.push(...this.mark(plot, this.marks.rate, "rate", tr("rate"), 2));
      parts.push(...this.pickedPoint(plot));
    }
    this.svg.replaceChildren(...parts);
    this.describe();
  }

  private valueAxis(plot: { left: number; top: number; bottom: number; right: number }): SVGElement[] {
    const maxTicks = Math.max(2, Math.floor((plot.bottom - plot.top) / (RateSweepPlot.line + RateSweepPlot.tickRoom)));
    const parts: SVGElement[] = [];
    for (const tick of this.core.logAxisTicks(this.axis.lo, this.axis.hi, maxTicks)) {
      const y = plot.bottom - tick.position * (plot.bottom - plot.top);
      parts.push(svgNode("line", { x1: plot.left, y1: y, x2: plot.right, y2: y, class: "grid" }));
      parts.push(this.text(tick.label, plot.left - RateSweepPlot.tickGap, y + 4, "label", "end"));
    }
    return parts;
  }

  private rateAxis(plot: { left: number; top: number; bottom: number; right: number }): SVGElement[] {
    const parts: SVGElement[] = [];
    const labelY = plot.bottom + RateSweepPlot.tickGap + 11;
    for (let exponent = RateSweepPlot.rateDecadeLow; exponent <= RateSweepPlot.rateDecadeHigh; ++exponent) {
      const x = this.columnOf(10 ** exponent, plot);
      parts.push(svgNode("line", { x1: x, y1: plot.top, x2: x, y2: plot.bottom, class: "grid" }));
      parts.push(this.text(this.core.decadeLabel(exponent), x, labelY, "label", "middle"));
    }
    parts.push(this.text(tr("learning rate"), (plot.left + plot.right) / 2, labelY + RateSweepPlot.line, "label", "middle"));
    return parts;
  }

  // The runs that settle, a line broken where runs diverge; a TSS above the axis is drawn on it.
  private curve(plot: { left: number; top: number; bottom: number; right: number }): SVGElement[] {
    const lines: SVGElement[] = [];
    let points: string[] = [];
    const flush = () => {
      if (points.length > 0) lines.push(svgNode("polyline", { points: points.join(" "), class: "curve" }));
      points = [];
    };
    this.rates.forEach((rate, k) => {
      if (this.diverges(k)) {
        flush();
        return;
      }
      points.push(`${this.columnOf(rate, plot).toFixed(2)},${this.rowOf(this.tss[k], plot).toFixed(2)}`);
    });
    flush();
    return lines;
  }

  // A red tick down from the top edge for each diverging run, and the word under the ticks.
  private diverged(plot: { left: number; top: number; bottom: number; right: number }): SVGElement[] {
    const parts: SVGElement[] = [];
    let first: number | null = null;
    let last = 0;
    this.rates.forEach((rate, k) => {
      if (!this.diverges(k)) return;
      const x = this.columnOf(rate, plot);
      parts.push(svgNode("line", { x1: x, y1: plot.top, x2: x, y2: plot.top + RateSweepPlot.divergedTick, class: "diverged" }));
      first ??= x;
      last = x;
    });
    if (first === null) return parts;
    const centre = Math.min(Math.max((first + last) / 2, plot.left + 30), plot.right - 30);
    parts.push(this.text(tr("diverges"), centre, plot.top + RateSweepPlot.divergedTick + 2 + 3 * RateSweepPlot.line + 11, "diverged-label", "middle"));
    return parts;
  }

  private mark(plot: { left: number; top: number; bottom: number; right: number }, rate: number, kind: string, label: string, row: number): SVGElement[] {
    // A rate outside the swept ones (or none, NaN) has no place on the axis.
    if (!(rate >= 10 ** RateSweepPlot.rateDecadeLow && rate <= 10 ** RateSweepPlot.rateDecadeHigh)) return [];
    const x = this.columnOf(rate, plot);
    const y = plot.top + RateSweepPlot.divergedTick + 2 + row * RateSweepPlot.line + 11;
    // Labels go right of their line unless that leaves the plot.
    const right = x + 3 + 50 <= plot.right;
    return [
      svgNode("line", { x1: x, y1: plot.top, x2: x, y2: plot.bottom, class: `mark ${kind}` }),
      this.text(label, right ? x + 3 : x - 3, y, `mark-label ${kind}`, right ? "start" : "end"),
    ];
  }

  private pickedPoint(plot: { left: number; top: number; bottom: number; right: number }): SVGElement[] {
    if (this.picked === null) return [];
    const k = this.picked;
    const y = this.diverges(k) ? plot.top : this.rowOf(this.tss[k], plot);
    return [svgNode("circle", { cx: this.columnOf(this.rates[k], plot), cy: y, r: 3.5, class: this.diverges(k) ? "picked diverged" : "picked" })];
  }

  // The slider's value and the plot's text alternative, with exact numbers.
  private describe(): void {
    const count = this.rates.length;
    this.element.setAttribute("aria-label", tr("Rate sweep"));
    this.element.setAttribute("aria-valuemin", "0");
    this.element.setAttribute("aria-valuemax", String(Math.max(0, count - 1)));
    this.element.setAttribute("aria-valuenow", String(this.picked ?? 0));
    this.element.setAttribute("aria-valuetext", this.picked !== null ? this.pickedText(true) : tr("Point at the curve for exact numbers."));
    if (count === 0) {
      this.description.textContent = this.note;
      return;
    }
    const num = (value: number) => this.core.numberText(value, 0);
    let text = tr("TSS after %1 epochs for %2 rates from %3 to %4", num(this.epochs), num(count), num(this.rates[0]), num(this.rates[count - 1]));
    let lowest: number | null = null;
    for (let k = 0; k < count; ++k) {
      if (!this.diverges(k) && (lowest === null || this.tss[k] < this.tss[lowest])) lowest = k;
    }
    if (lowest !== null) text += tr("; lowest TSS %1 at rate %2", num(this.tss[lowest]), num(this.rates[lowest]));
    const diverged = this.rates.filter((_, k) => this.diverges(k)).length;
    text += tr("; %1 of the runs diverged", num(diverged));
    if (this.picked !== null) text += tr("; picked %1", this.pickedText(true));
    this.description.textContent = `${text}.`;
  }

  private text(content: string, x: number, y: number, className: string, anchor = "start"): SVGElement {
    return svgNode("text", { x, y, class: className, "text-anchor": anchor }, content);
  }
}
