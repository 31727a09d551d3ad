// The core compiled to WebAssembly (web/module/core_bindings.cpp): every number the page shows
// is computed and written there, by the same code as on the desktop.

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
  // Frees the run's memory in the module.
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
  gridRowsFor(epochs: number): number;
  recognise(captions: string[], weights: number[]): string;
  PageRun: new (learningRate: number, epochs: number) => PageRun;
}

declare function createDeltapadCore(): Promise<DeltapadCore>;
