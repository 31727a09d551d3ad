// The core compiled to WebAssembly (web/module/core_bindings.cpp): every number the page shows
// is computed and written there, by the same code as on the desktop. Each feature of the page
// declares what it binds beside its own code (interface DeltapadCore merges them).

interface PageRun {
  // Computes up to maxRows further rows of the run; returns how many.
  advance(maxRows: number): number;
  ended(): boolean;
  // Rows computed so far.
  rowCount(): number;
  // The 29 cells of row index (from 0) as the trace grid shows them, joined by tabs.
  rowText(index: number): string;
  // The weights after the last row; at the end the trained weights.
  weights(): number[];
  // The set's size plus its "TSS Value" row.
  rowsPerEpoch(): number;
  // Frees the run's memory in the module.
  delete(): void;
}

// A training set held by the module: the built-in digits when made with new.
interface PatternSet {
  size(): number;
  delete(): void;
}

interface LearningRateReading {
  value?: number;
  message?: string;
}

interface DeltapadCore {
  useDecimalSeparator(separator: string): string;
  epochCount(text: string): number;
  readLearningRate(text: string): LearningRateReading;
  // The most characters an edit box for a number takes, the desktop's bound: a pasted page is
  // cut at once, so that no key, no run's start and no message is slowed or flooded by it.
  readonly numberBoxMaxLength: number;
  gridRowsFor(epochs: number, set: PatternSet): number;
  recognise(captions: string[], weights: number[]): string;
  // The module's memory in bytes.
  memoryBytes(): number;
  // The grid's number text, or to digits significant digits (classroom view) when digits > 0.
  numberText(value: number, digits: number): string;
  // Where a value lies on a log axis from 10^lo to 10^hi: 0 at the bottom, 1 at the top.
  logPosition(value: number, lo: number, hi: number): number;
  // The labelled decades of such an axis, at most maxTicks of them.
  logAxisTicks(lo: number, hi: number, maxTicks: number): { exponent: number; position: number; label: string }[];
  // "1E5", "1000", "1", "0.01": a decade as the plots label it.
  decadeLabel(exponent: number): string;
  PageRun: new (set: PatternSet, learningRate: number, epochs: number) => PageRun;
  PatternSet: new () => PatternSet;
}

declare function createDeltapadCore(): Promise<DeltapadCore>;
