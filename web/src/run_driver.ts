// Runs a training run in slices of at most a few milliseconds, so that the page answers every
// click and key while the run goes on at full speed.
class RunDriver {
  // A slice ends once it has taken this long; a frame of 60 Hz is 16.7 ms.
  private static readonly sliceMilliseconds = 8;
  private static readonly firstChunkRows = 1024;

  private run: PageRun | null = null;
  private chunkRows = RunDriver.firstChunkRows;
  private readonly channel = new MessageChannel();
  // A slice is asked for; a run started meanwhile takes it rather than asking for another.
  private slicePending = false;

  constructor(
    private readonly rowsAdded: () => void,
    private readonly ended: () => void,
  ) {
    this.channel.port1.onmessage = () => {
      this.slicePending = false;
      this.slice();
    };
  }

  start(run: PageRun): void {
    this.run = run;
    this.chunkRows = RunDriver.firstChunkRows;
    this.schedule();
  }

  // The run computes no further row; its end is never reported.
  stop(): void {
    this.run = null;
  }

  running(): boolean {
    return this.run !== null;
  }

  private schedule(): void {
    if (this.slicePending) return;
    this.slicePending = true;
    // A message, unlike a zero timeout, is not throttled to 4 ms when it repeats.
    this.channel.port2.postMessage(null);
  }

  private slice(): void {
    const run = this.run;
    if (run === null) return;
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
      this.run = null;
      this.ended();
    } else {
      this.schedule();
    }
  }
}
