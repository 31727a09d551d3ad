// Runs a training run and sets its pace. At full speed the run goes on in slices of at most a
// few milliseconds, so that the page answers every click and key meanwhile; slowed down it shows
// at most the chosen number of rows per second; paused or stepped it computes only the rows
// asked for. The run computes a row only when it is shown, so a paused run costs no processor
// time and the numbers are the same at every pace.

import type { PageRun } from "../common/core_module";
import { NextTurn } from "../common/timing";

export class RunDriver {
  // The speeds after full speed (speed 0): speed s shows at most rowsPerSecond[s - 1] rows a second.
  static readonly rowsPerSecond = [5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1];
  static readonly slowestSpeed = RunDriver.rowsPerSecond.length;
  // A slice ends once it has taken this long; a frame of 60 Hz is 16.7 ms.
  private static readonly sliceMilliseconds = 8;
  private static readonly firstChunkRows = 1024;
  // Finer ticks than a screen refresh cost time for nothing: fast speeds show several rows a tick.
  private static readonly shortestTickMilliseconds = 16;

  private run: PageRun | null = null;
  private chunkRows = RunDriver.firstChunkRows;
  // A run started while a slice is asked for takes that slice rather than asking for another.
  private readonly nextSlice = new NextTurn(() => this.slice());

  private speedIndex = 0;
  private isPaused = false;
  // Rows a paced run may show now, refilled by the tick.
  private allowance = 1;
  private tick: number | undefined;
  private lastTick = 0;
  private readonly changeListeners: (() => void)[] = [];

  constructor(
    private readonly rowsAdded: () => void,
    private readonly ended: () => void,
  ) {}

  start(run: PageRun): void {
    this.run = run;
    this.chunkRows = RunDriver.firstChunkRows;
    this.allowance = 1;
    this.notify();
    this.go();
  }

  // The run computes no further row; its end is never reported (a new run takes its place).
  stop(): void {
    if (this.run === null) return;
    this.run = null;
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
    return this.speedIndex;
  }

  paused(): boolean {
    return this.isPaused;
  }

  onChange(listener: () => void): void {
    this.changeListeners.push(listener);
  }

  setSpeed(speed: number): void {
    const clamped = Math.min(Math.max(speed, 0), RunDriver.slowestSpeed);
    if (clamped === this.speedIndex) return;
    this.speedIndex = clamped;
    this.allowance = 1; // a new speed shows its first row at once
    this.changed();
  }

  setPaused(paused: boolean): void {
    if (paused === this.isPaused) return;
    this.isPaused = paused;
    this.allowance = 1;
    this.changed();
  }

  // Exactly one more row, then paused.
  step(): void {
    this.setPaused(true);
    this.show(1);
  }

  // The rows up to and including the next "TSS Value" row, then paused.
  stepEpoch(): void {
    this.setPaused(true);
    const run = this.run;
    if (run === null) return;
    const perEpoch = run.rowsPerEpoch();
    this.show(perEpoch - (run.rowCount() % perEpoch));
  }

  private changed(): void {
    this.go();
    this.notify();
  }

  // Speed, pause or whether a run goes on has changed.
  private notify(): void {
    for (const listener of this.changeListeners) listener();
  }

  private rowsPerSecond(): number {
    return this.speedIndex === 0 ? 0 : RunDriver.rowsPerSecond[this.speedIndex - 1];
  }

  // Sets the run going at its pace: slices at full speed, ticks when slowed, nothing when paused.
  private go(): void {
    this.updateTick();
    if (this.run !== null && !this.isPaused && this.speedIndex === 0) this.nextSlice.request();
  }

  private updateTick(): void {
    const rate = this.rowsPerSecond();
    const wanted = this.run !== null && !this.isPaused && rate > 0;
    if (this.tick !== undefined) {
      clearInterval(this.tick);
      this.tick = undefined;
    }
    if (!wanted) return;
    this.lastTick = performance.now();
    this.tick = setInterval(() => this.paced(), Math.max(RunDriver.shortestTickMilliseconds, 1000 / rate));
    if (this.allowance >= 1) this.paced();
  }

  private paced(): void {
    const rate = this.rowsPerSecond();
    const now = performance.now();
    // At most two ticks' worth, so that a late tick does not turn into a burst.
    const most = Math.max(1, (2 * rate * Math.max(RunDriver.shortestTickMilliseconds, 1000 / rate)) / 1000);
    this.allowance = Math.min(most, this.allowance + ((now - this.lastTick) / 1000) * rate);
    this.lastTick = now;
    const rows = Math.floor(this.allowance);
    if (rows >= 1) this.allowance -= this.show(rows);
  }

  // Computes and shows up to rows further rows; returns how many.
  private show(rows: number): number {
    const run = this.run;
    if (run === null) return 0;
    const added = run.advance(rows);
    if (added > 0) this.rowsAdded();
    if (run.ended()) this.end();
    return added;
  }

  private end(): void {
    this.run = null;
    this.updateTick();
    this.ended();
    this.notify();
  }

  private slice(): void {
    const run = this.run;
    if (run === null || this.isPaused || this.speedIndex !== 0) return;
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
