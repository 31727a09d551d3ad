// "Learning rate": the exact figures of the set in use at the rate in the window's box, each
// with a line a student can read, above the rate sweep. The figures come at once; the sweep's
// 241 runs a few at a time between the page's events. A hidden panel computes nothing and
// catches up when shown; new inputs drop a sweep still under way.

import type { PatternSet, RateFigures } from "../common/core_module";
import type { Lab } from "../common/lab";
import { language, tr } from "../common/language";
import { NextTurn } from "../common/timing";
import type { LabPanel } from "../frame/lab_panels";
import { RateSweepPlot } from "./rate_sweep_plot";

// The set in use and the rate and epoch count of the window's boxes, as a run would read them.
interface RateProblem {
  // Compared by identity only: a set replaced in the lab is deleted.
  set: PatternSet;
  rate: number;
  epochCount: number;
}

export class RatePanel {
  private static readonly sliceMilliseconds = 8;

  private readonly figuresBox: HTMLElement;
  private readonly plot: RateSweepPlot;
  private problem: RateProblem | null = null;
  // Generations of the problem: the latest asked for and the one the panel shows or computes.
  private requested = 0;
  private computed = 0;
  private exactFigures: RateFigures | null = null;
  private rates: number[] = [];
  private epochs = 0;
  private tss: number[] = [];
  private readonly nextSlice = new NextTurn(() => this.slice());

  constructor(
    private readonly lab: Lab,
    private readonly panel: LabPanel,
    private readonly Edit1: HTMLInputElement,
    private readonly Edit2: HTMLInputElement,
  ) {
    this.figuresBox = document.createElement("div");
    this.figuresBox.className = "rate-figures";
    this.plot = new RateSweepPlot(lab.core);
    panel.body.append(this.figuresBox, this.plot.element);
    Edit1.addEventListener("input", () => this.readProblem());
    Edit2.addEventListener("input", () => this.readProblem());
    lab.on("set", () => this.readProblem());
    lab.on("classroom", () => this.showFigures());
    language.onChange(() => this.showFigures());
    panel.onShownChange(() => this.startIfStale());
    this.readProblem();
  }

  // The figures as shown, for scripts and tests: the lines and the analysis report.
  report(): string {
    return this.exactFigures?.report ?? "";
  }

  sweepTss(): number[] {
    return this.tss;
  }

  // The set, the rate or the epoch count changed. A rate that is no number yet keeps the rate
  // the figures were made for, but the set and the epoch count are followed whatever the boxes
  // hold: the figures and the sweep are always of the set in use.
  private readProblem(): void {
    const core = this.lab.core;
    const rate = core.readLearningRate(this.Edit2.value).value ?? this.problem?.rate;
    if (rate === undefined) return;
    const problem = { set: this.lab.set, rate, epochCount: core.epochCount(this.Edit1.value) };
    const old = this.problem;
    if (old !== null && old.set === problem.set && Object.is(old.rate, rate) && old.epochCount === problem.epochCount) return;
    this.problem = problem;
    ++this.requested;
    this.startIfStale();
  }

  private startIfStale(): void {
    if (!this.panel.shown() || this.problem === null) return;
    if (this.computed !== this.requested) {
      this.computed = this.requested;
      const core = this.lab.core;
      this.exactFigures = core.rateFigures(this.problem.set, this.problem.rate, 0);
      this.rates = core.sweepRates();
      this.epochs = core.sweepEpochs(this.problem.epochCount);
      this.tss = [];
      this.showFigures();
    }
    this.scheduleSlice();
  }

  private scheduleSlice(): void {
    if (this.tss.length >= this.rates.length) return;
    this.panel.body.setAttribute("aria-busy", "true");
    this.nextSlice.request();
  }

  // Runs of the sweep for a few milliseconds; a hidden panel stops until it is shown again.
  // Every point is of the problem's set: should the set in use ever differ from it, the sweep
  // starts over for the set in use rather than going on with another set's points.
  private slice(): void {
    if (!this.panel.shown() || this.problem === null) return;
    const set = this.problem.set;
    if (set !== this.lab.set) {
      this.readProblem();
      return;
    }
    const start = performance.now();
    const core = this.lab.core;
    while (this.tss.length < this.rates.length && performance.now() - start < RatePanel.sliceMilliseconds) {
      this.tss.push(core.sweepTss(set, this.rates[this.tss.length], this.epochs));
    }
    this.showSweep();
    if (this.tss.length < this.rates.length) {
      this.scheduleSlice();
    } else {
      this.panel.body.removeAttribute("aria-busy");
      this.panel.body.dispatchEvent(new CustomEvent("deltapad:sweepend", { bubbles: true }));
    }
  }

  private showSweep(): void {
    const figures = this.exactFigures;
    if (figures === null) return;
    this.plot.setSweep(this.rates.slice(0, this.tss.length), this.tss, this.epochs, {
      rate: figures.value.rate,
      fastest: figures.value.fastestRate,
      critical: figures.value.criticalRate,
      startTss: figures.value.startTss,
    });
  }

  private showFigures(): void {
    this.plot.setClassroom(this.lab.classroom);
    const exact = this.exactFigures;
    if (exact === null || this.problem === null) {
      this.figuresBox.replaceChildren(RatePanel.line(tr("The figures of the training set appear here.")));
      this.plot.setNote(tr("The rate sweep appears here."));
      return;
    }
    const classroom = this.lab.classroom;
    const shown = classroom ? this.lab.core.rateFigures(this.problem.set, this.problem.rate, this.lab.core.classroomDigits) : exact;
    this.figuresBox.replaceChildren(...RatePanel.figureLines(shown).map((text) => RatePanel.line(text)));
    // In classroom view the exact lines are a hover away.
    this.figuresBox.title = classroom ? RatePanel.figureLines(exact).join("\n") : "";
    this.showSweep();
  }

  private static line(text: string): HTMLElement {
    const paragraph = document.createElement("p");
    paragraph.textContent = text;
    return paragraph;
  }

  // One line per figure, as the desktop's view writes them.
  static figureLines(f: RateFigures): string[] {
    const t = f.text;
    const rates = f.hasRates
      ? [
          tr("Critical rate %1: above it the weights grow without bound for this set in this order; below it they settle.", t.criticalRate),
          RatePanel.contractionLine(f),
          tr("Fastest rate %1: each epoch there multiplies the distance to the limit by %2, the smallest factor any rate reaches.", t.fastestRate, t.fastestContraction),
        ]
      : [tr("No pattern has a lit pixel: every rate leaves the weights at 0, so nothing can be learnt; there is no critical or fastest rate.")];
    return [
      ...rates,
      tr("Per-pattern bound 2/max‖x‖² = %1: below it every single step shrinks the error of its own pattern; the critical rate can lie above it.", t.perPatternBound),
      tr("Batch bound 2/λmax(XᵀX) = %1: the limit for learning with the summed step of all patterns at once (batch learning).", t.batchBound),
      RatePanel.limitLine(f),
    ];
  }

  private static contractionLine(f: RateFigures): string {
    const t = f.text;
    const head = tr("At the rate in the box (%1) each epoch multiplies the distance to the limit by %2", t.rate, t.contraction);
    if (f.outcome === "staysAtStart") return head + tr(": at rate 0 no weight moves, so this run neither settles nor diverges; its TSS stays at %1, where it starts.", t.startTss);
    if (f.outcome === "diverges") return head + tr(": 1 or more, so this run does not settle; it diverges.");
    if (f.exactFit) return head + tr(": the TSS falls by about %1 decades per epoch (2·log10 of it).", t.decadesPerEpoch);
    return head + tr(": the TSS settles at %1, its distance to it falling by about %2 decades per epoch (log10 of it).", t.settledTss, t.decadesPerEpoch);
  }

  private static limitLine(f: RateFigures): string {
    const t = f.text;
    const head = tr("Limit: %1 of the %2 patterns are independent; a converging run heads for the least-squares weights X⁺t (see Limit in the weight map)", t.rank, t.patterns);
    if (f.exactFit) return head + tr(", which meet every target: TSS 0.");
    return head + tr(", TSS %1: the targets cannot all be met, so a run at a fixed rate ends circling near them instead of settling.", t.limitTss);
  }
}
