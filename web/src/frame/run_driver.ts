// Runs a training run and sets its pace. At full speed the run goes on in slices of at most a
// few milliseconds, so that the page answers every click and key meanwhile; slowed down it shows
// at most the chosen number of rows per second; paused or stepped it computes only the rows
// asked for. The run computes a row only when it is shown, so a paused run costs no processor
// time and the numbers are the same at every pace. What the pace lets through is the core's
// (lab::Pace), as in the window; this class gives it a clock and the run's rows.

import type { DeltapadCore, Pace, PageRun } from "../common/core_module";
import { NextTurn } from "../common/timing";

export class RunDriver {
  // A slice ends once it has taken this long; a frame of 60 Hz is 16.7 ms.
  private static readonly sliceMilliseconds = 8;
  private static readonly firstChunkRows = 1024;

  private run: PageRun | null = null;
  private chunkRows = RunDriver.firstChunkRows;
  // A run started while a slice is asked for takes that slice rather than asking for another.
  private readonly nextSlice = new NextTurn(() => this.slice());

  private readonly pace: Pace;
  // The speeds after full speed (speed 0): speed s shows at most rowsPerSecond[s - 1] rows a second.
  readonly rowsPerSecond: readonly number[];
  private tick: number | undefined;
  private lastTick = 0;
  private readonly changeListeners: (() => void)[] = [];

  constructor(
    core: DeltapadCore,
    private readonly rowsAdded: () => void,
    private readonly ended: () => void,
  ) {
    this.pace = new core.Pace();
    this.rowsPerSecond = core.paceSpeeds();
  }

  get slowestSpeed(): number {
    return this.rowsPerSecond.length;
  }

  start(run: PageRun): void {
    this.run = run;
    this.chunkRows = RunDriver.firstChunkRows;
    this.pace.runStarted();
    this.notify();
    this.go();
  }

  // The run computes no further row; its end is never reported (a new run takes its place).
  stop(): void {
    if (this.run === null) return;
    this.run = null;
    this.pace.runEnded();
    this.updateTick();
    this.notify();
  }

  // The user ends the run: no further row, and its end is reported with the rows shown so far.
  finish(): void {
    if (this.run !== null) this.end();
  }

  running(): boolean {
    return this.run !== null;
  }

  speed(): number {
    return this.pace.speed();
  }

  paused(): boolean {
    return this.pace.paused();
  }

  onChange(listener: () => void): void {
    this.changeListeners.push(listener);
  }

  setSpeed(speed: number): void {
    if (this.pace.setSpeed(speed)) this.changed();
  }

  setPaused(paused: boolean): void {
    if (this.pace.setPaused(paused)) this.changed();
  }

  // Exactly one more row, then paused.
  step(): void {
    this.stepBy(() => this.pace.step());
  }

  // The rows up to and including the next "TSS Value" row, then paused.
  stepEpoch(): void {
    this.stepBy(() => this.pace.stepEpoch());
  }

  private stepBy(step: () => void): void {
    const wasPaused = this.pace.paused();
    step();
    if (!wasPaused) this.changed();
    this.showAllowed();
  }

  private changed(): void {
    this.go();
    this.notify();
  }

  // Speed, pause or whether a run goes on has changed.
  private notify(): void {
    for (const listener of this.changeListeners) listener();
  }

  // Sets the run going at its pace: slices at full speed, ticks when slowed, nothing when paused.
  private go(): void {
    this.updateTick();
    if (this.run !== null && this.pace.open()) this.nextSlice.request();
  }

  private updateTick(): void {
    if (this.tick !== undefined) {
      clearInterval(this.tick);
      this.tick = undefined;
    }
    if (this.run === null || !this.pace.ticking()) return;
    this.lastTick = performance.now();
    this.tick = setInterval(() => this.paced(), this.pace.tickMs());
    this.showAllowed();
  }

  private paced(): void {
    const now = performance.now();
    const due = this.pace.tick((now - this.lastTick) / 1000);
    this.lastTick = now;
    if (due) this.showAllowed();
  }

  // Computes and shows the rows the pace allows now (none at full speed, which slices).
  private showAllowed(): void {
    const run = this.run;
    if (run === null || this.pace.open()) return;
    const perEpoch = run.rowsPerEpoch();
    const rows = this.pace.rowsAllowed(perEpoch - (run.rowCount() % perEpoch));
    if (rows === 0) return;
    const added = run.advance(rows);
    this.pace.shown(added, added > 0 && run.rowCount() % perEpoch === 0);
    if (added > 0) this.rowsAdded();
    if (run.ended()) this.end();
  }

  private end(): void {
    this.run = null;
    this.pace.runEnded();
    this.updateTick();
    this.ended();
    this.notify();
  }

  private slice(): void {
    const run = this.run;
    if (run === null || !this.pace.open()) return;
    const start = performance.now();
    let added = 0;
    while (!run.ended()) {
      const chunkStart = performance.now();
      added += run.advance(this.chunkRows);
      const now = performance.now();
      // Chunks of about a millisecond keep the slice's end close to its limit.
      this.chunkRows = Math.max(1, Math.min(1 << 20, Math.round(this.chunkRows * (1 / Math.max(now - chunkStart, 0.05)))));
      if (now - start >= RunDriver.sliceMilliseconds - 1) break;
    }
    if (added > 0) this.rowsAdded();
    if (run.ended()) {
      this.end();
    } else {
      this.nextSlice.request();
    }
  }
}
