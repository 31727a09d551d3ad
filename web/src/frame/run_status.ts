// The status line below the window: what the run is doing, its epoch (counted from 1, while the
// grid's Ep counts from 0), the rows shown, the rows shown per second, the set in use, and a
// note on a run above its set's critical rate, in the desktop's words. A screen reader hears the
// run's state as it changes, at most once a second, and reads each field as its name and value.

import type { Caption } from "../common/core_module";
import type { Lab, RunInUse } from "../common/lab";
import { captionText, language, tr } from "../common/language";
import { FrameRedraw, type ThrottledText } from "../common/timing";
import type { RunDriver } from "./run_driver";

export class RunStatus {
  // The rows per second are measured over the last second, every quarter of one.
  private static readonly periodMilliseconds = 250;
  private static readonly windowMilliseconds = 1000;

  private readonly state: HTMLElement;
  private readonly epoch: HTMLElement;
  private readonly row: HTMLElement;
  private readonly rate: HTMLElement;
  private readonly set: HTMLElement;
  private readonly note: HTMLElement;
  private aboveCritical: { note: Caption; tip: Caption } | null = null;
  private stopped = false;
  private endedOnce = false;
  private counts: { ms: number; rows: number }[] = [];
  private rowsPerSecond = 0;
  private clock: number | undefined;
  // Rows come faster than a screen shows them: the line follows once a frame.
  private readonly redraw = new FrameRedraw(() => this.update());

  constructor(
    line: HTMLElement,
    private readonly lab: Lab,
    private readonly driver: RunDriver,
    private readonly announcer: ThrottledText,
  ) {
    const field = (label: string, element = document.createElement("span")) => {
      element.dataset.field = label;
      element.setAttribute("role", "note");
      line.append(element);
      return element;
    };
    this.state = field("Run state");
    this.epoch = field("Epoch");
    this.row = field("Row");
    this.rate = field("Rows per second");
    this.set = field("Training set");
    this.note = field("Note", document.createElement("div"));
    this.note.className = "status-note";
    lab.on("runstart", (run) => {
      this.stopped = false;
      this.rowsPerSecond = 0;
      this.counts = [];
      this.aboveCritical = this.criticalRateNote(run);
      this.changed();
    });
    // While rows come on their own, the clock brings the line up to date four times a second:
    // a line redrawn with every row would make the browser lay the page out with every row.
    lab.on("rows", () => {
      if (this.clock === undefined) this.redraw.request();
    });
    lab.on("runend", (run) => {
      this.endedOnce = true;
      this.stopped = run.stopped;
      this.changed();
    });
    lab.on("set", () => this.update());
    driver.onChange(() => this.changed());
    language.onChange(() => {
      // What was said in the other language is not said again.
      announcer.clear();
      this.update();
    });
    this.update();
  }

  stateText(): string {
    if (this.driver.running()) return this.driver.paused() ? tr("paused") : tr("running");
    if (this.stopped) return tr("stopped");
    return this.endedOnce ? tr("ended") : tr("no run");
  }

  // A change of state: the line at once, the clock only while rows are coming, and a word for
  // a screen reader.
  private changed(): void {
    const measuring = this.driver.running() && !this.driver.paused();
    if (measuring && this.clock === undefined) {
      this.counts = [{ ms: performance.now(), rows: this.rowsShown() }];
      this.clock = setInterval(() => this.measure(), RunStatus.periodMilliseconds);
    } else if (!measuring && this.clock !== undefined) {
      clearInterval(this.clock);
      this.clock = undefined;
    }
    this.update();
    this.announcer.offer(this.stateText());
  }

  private rowsShown(): number {
    return this.lab.runInUse?.run.rowCount() ?? 0;
  }

  private measure(): void {
    const latest = { ms: performance.now(), rows: this.rowsShown() };
    while (this.counts.length > 1 && latest.ms - this.counts[1].ms >= RunStatus.windowMilliseconds) this.counts.shift();
    const start = this.counts[0];
    if (start && latest.ms > start.ms) this.rowsPerSecond = ((latest.rows - start.rows) * 1000) / (latest.ms - start.ms);
    this.counts.push(latest);
    this.update();
  }

  private update(): void {
    const run = this.lab.runInUse;
    const idle = run === null || (!this.driver.running() && !this.endedOnce);
    setText(this.state, this.stateText());
    setText(this.epoch, idle || run === null ? "" : this.epochText(run));
    setText(this.row, idle ? "" : tr("row %1", this.rowsShown()));
    setText(this.rate, this.driver.running() ? tr("%1 rows/s", Math.round(this.rowsPerSecond)) : "");
    setText(this.set, this.setText());
    const above = this.aboveCritical;
    setText(this.note, above ? captionText([above.note]) : "");
    this.note.title = above ? captionText([above.tip]) : "";
  }

  // A run above the critical rate of its set diverges: the core's analysis of the set gives the
  // rate, the core's note says so, as on the desktop's status bar.
  private criticalRateNote(run: RunInUse): { note: Caption; tip: Caption } | null {
    const figures = this.lab.core.rateFigures(run.set, run.rate, 0);
    return this.lab.core.criticalRateNote(run.rate, figures.hasRates ? figures.value.criticalRate : null);
  }

  private epochText(run: RunInUse): string {
    const shown = run.run.rowCount();
    const epoch = shown === 0 ? 0 : Math.floor((shown - 1) / run.run.rowsPerEpoch()) + 1;
    const limit = run.epochs >>> 0;
    if (run.epochs < 0) return tr("epoch %1 of %2 (the negative count %3 runs as %2)", epoch, limit, run.epochs);
    return tr("epoch %1 of %2", epoch, limit);
  }

  private setText(): string {
    const count = this.lab.set.size();
    const patterns = count === 1 ? tr("1 pattern") : tr("%1 patterns", count);
    const name = this.lab.setName === "" ? tr("built-in digits") : this.lab.setName;
    return this.lab.setEdited ? tr("%1, %2, edited", name, patterns) : tr("%1, %2", name, patterns);
  }
}

// A field rewritten with its own text would still be laid out again, once a row of a slow run.
// An empty field takes no room; a screen reader hears a field's name with its value.
function setText(element: HTMLElement, text: string): void {
  const label = `${tr(element.dataset.field ?? "")}: ${text}`;
  if (element.textContent === text && element.getAttribute("aria-label") === label) return;
  // The same text node, changed: the browser lays out the one text, not a new one.
  const node = element.firstChild;
  if (node?.nodeType === Node.TEXT_NODE && node.nextSibling === null) {
    (node as Text).data = text;
  } else {
    element.textContent = text;
  }
  element.hidden = text === "";
  element.setAttribute("aria-label", label);
}
