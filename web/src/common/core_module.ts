// The core compiled to WebAssembly (web/module/): every number the page shows is computed and
// written there, by the same code as on the desktop. What the module binds is declared here,
// grouped by the binding file that defines it, and nowhere else.

// The window's run (core_bindings.cpp).
export interface PageRun {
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

// A prediction checked: whether it was right, and what is said of it.
export interface CheckedPrediction {
  right: boolean;
  captions: Caption[];
}

// A training set held by the module: the built-in digits when made with new.
export interface WindowLayout {
  clientWidth: number;
  clientHeight: number;
  mapLeft: number;
}

// A view's place inside its panel, in the window's pixels.
export interface ViewPlace {
  left: number;
  top: number;
  width: number;
  height: number;
}

export interface Pace {
  speed(): number;
  // False when it was so already.
  setSpeed(speed: number): boolean;
  paused(): boolean;
  setPaused(paused: boolean): boolean;
  step(): void;
  stepEpoch(): void;
  runStarted(): void;
  runEnded(): void;
  // Full speed, unpaused, no step under way.
  open(): boolean;
  // Whether the clock should tick, every tickMs(), and how many seconds passed when it does.
  ticking(): boolean;
  tickMs(): number;
  tick(seconds: number): boolean;
  // Rows to show now given those left to the next "TSS Value" row; Infinity at full speed.
  rowsAllowed(rowsToEpochEnd: number): number;
  shown(rows: number, reachedEpochEnd: boolean): void;
}

// The part of the grid in view, in grid rows (the header is row 0).
export interface GridView {
  topRow: number;
  visibleRows: number;
  fixedRows: number;
}

// Which rows the grid and the explanation follow (the core's lab::FollowedRow).
export interface FollowedRow {
  // A new run: both follow it again.
  runStarted(): void;
  explanationFollowsRun(): boolean;
  rowSelected(): void;
  // Back to the run; false when the explanation followed it already.
  followRun(): boolean;
  explainedRow(newest: number, selected: number): number;
  gridFollowsRun(): boolean;
  // The top row that brings the newest row into view; null when it is in view.
  topRowForNewest(newest: number, view: GridView): number | null;
  // The grid scrolled by hand: during a run, it stops following the run until the next one.
  gridScrolled(runInProgress: boolean): void;
}

export interface PatternSet {
  size(): number;
  delete(): void;
}

interface LearningRateReading {
  value?: number;
  message?: string;
}

// A set's pattern as its file holds it (pattern_set_bindings.cpp).
interface PatternEntry {
  // 25 numbers 0 or 1, row by row from the top left.
  pixels: number[];
  target: number;
  // The shortest text that reads back to the target.
  targetText: string;
}

interface PatternFileReading {
  set?: PatternSet;
  // What is wrong, as the core words it: "line 7: expected five pixels 0 or 1, found '01a10'".
  error?: string;
}

// A lesson as the page applies and writes it (lesson_bindings.cpp): its entries by their keys,
// each with the start-up value where a lesson has none.
export interface Lesson {
  title: string;
  // May hold line breaks.
  note: string;
  set: PatternSet;
  // The texts of the two boxes.
  epochs: string;
  rate: string;
  // 0 (full speed) to the slowest of paceSpeeds().
  speed: number;
  // Null: the user's own choice stays.
  language: "ko" | "en" | null;
  classroom: boolean;
  // Open exactly these panels and hide exactly these controls.
  panels: ("rate" | "slider" | "explain" | "unit" | "challenges")[];
  hide: ("train" | "test" | "pad" | "grid" | "curve" | "weights" | "patterns" | "runbar")[];
}

// A lesson read, or the caption saying why it is refused.
export type LessonReading = { lesson: Lesson; failure?: undefined } | { lesson?: undefined; failure: Caption };
// A lesson's text, or the caption saying why it cannot be written (it would not read back).
export type LessonWriting = { text: string; failure?: undefined } | { text?: undefined; failure: Caption };

// The learning views' figures (views_bindings.cpp).
interface RangeOfValues {
  min: number;
  max: number;
}

export interface KeptCurveRun {
  rate: number;
  epochs: number;
  setName: string;
  // The Rate slider's preview rather than a run of the trace.
  preview: boolean;
  serial: number;
  // "#rrggbb": the current run's colour, or the one an earlier run keeps while it is kept.
  colour: string;
  shown: boolean;
  epochCount: number;
  last: number;
  positive: RangeOfValues | null;
  divergedAt: number | null;
}

// A piece of text the core decides: its translation key and the arguments of its %1, %2, …;
// a piece not translated is shown as it is.
export interface Caption {
  key: string;
  args: string[];
  translated: boolean;
}

export interface CurveAxes {
  lo: number;
  hi: number;
  span: number;
}

// A piece of a run's curve within the plot: [column, log position] pairs, and the edge it comes
// in at or leaves at, where its first or last point lies.
export interface CurvePiece {
  points: number[];
  enters: "top" | "bottom" | null;
  leaves: "top" | "bottom" | null;
}

export interface CurvePrediction {
  contraction: number;
  settledTss: number;
  distanceFactor: number;
  slope: number;
}

// The learning curve's last runs, kept in the module.
// The challenges and which of them are met (views_bindings.cpp), as the window keeps them.
export interface Challenges {
  setInUse(set: PatternSet): void;
  // A run of `set` at `rate` for `epochs` ended; its epochs' TSS are the curve's current run.
  runEnded(curve: LearningCurveRuns, set: PatternSet, rate: number, epochs: number): void;
  tested(output: number): void;
  size(): number;
  met(index: number): boolean;
  task(index: number): Caption;
  outcome(index: number): Caption | null;
  tally(): Caption;
}

export interface LearningCurveRuns {
  // The trace was cleared and no run started: the current run set aside, and no run shown.
  showNoRun(): void;
  showsNoRun(): boolean;
  begin(run: PageRun, rate: number, epochs: number, setName: string): void;
  // Reads the run's new rows; true when the curve changed.
  follow(): boolean;
  count(): number;
  run(index: number): KeptCurveRun;
  setShown(index: number, shown: boolean): void;
  // Whether the TSS axis fits all runs shown rather than the newest and those near it.
  setFitAll(fitAll: boolean): void;
  fitsAll(): boolean;
  axes(): CurveAxes;
  // [max, min] log positions per pixel column, NaN for an empty one and off the axis.
  columns(index: number, columns: number, span: number, lo: number, hi: number): number[];
  // The run's curve cut where it leaves the axis.
  curve(index: number, columns: number, span: number, lo: number, hi: number): CurvePiece[];
  // A TSS's log position on the axis, NaN off it.
  position(tss: number, lo: number, hi: number): number;
  sampleAt(index: number, epoch: number): { epoch: number; tss: number } | null;
  exactAt(epoch: number): number | null;
  setFall(fall: { contraction: number; settledTss: number }): void;
  prediction(): CurvePrediction | null;
  // [epoch, log position] pairs of the dashed line.
  predictionPath(epochStep: number, lo: number, hi: number): number[];
  // What the curve says of itself, for a screen reader; marked is the marked epoch.
  description(marked: number | null): Caption[];
  // The Rate slider's preview drawn as the current run, the trace's runs behind it, until
  // endPreview (false when none was drawn) or a run begins.
  showPreview(preview: RatePreview, setName: string): void;
  endPreview(): boolean;
  showsPreview(): boolean;
}

// The Rate slider's preview of the set in use at a rate: each epoch's TSS, the first epoch that
// was no longer finite, and the final weights.
export interface RatePreview {
  rate: number;
  epochs: number;
  epochTss: number[];
  firstNonFinite: number | null;
  weights: number[];
}

// The set's fastest and critical rates on the Rate slider, place from 0 to 1 along the track.
export interface RateSliderMarks {
  marks: { kind: "fastest" | "critical"; place: number; name: Caption }[];
  // Infinite for a set without one.
  criticalRate: number;
}

export type WeightMapMode = "weights" | "contributions" | "limit";

// The weight map's state in the module (the core's, as the window keeps it), fed from the run.
export interface WeightMap {
  // A run starts from all-zero weights; the last test's contributions go.
  runStarted(): void;
  // The Rate slider's preview: its final weights in place of the run's, until endPreview (false
  // when none was shown), a run starts or a row is shown.
  showPreview(preview: RatePreview): void;
  endPreview(): boolean;
  showsPreview(): boolean;
  // The trace was cleared and no run started.
  showNoRun(): void;
  // The weights after the run's newest row.
  showNewestRow(run: PageRun): void;
  showTrainedWeights(run: PageRun): void;
  // The recognition test: the pad's captions with the weights the run trained.
  showContributions(padCaptions: string[], run: PageRun): void;
  // The set's limit weights; empty for none.
  showLimit(limitWeights: number[]): void;
  // Grid row `row` (the run's first row is 1) instead of the run; false for a row not computed.
  showRow(run: PageRun, set: PatternSet, rate: number, row: number): boolean;
  // Back to the run; false when the map followed it already.
  followRun(): boolean;
  // The view shown: the one asked for, or the weights when it has no values.
  setMode(mode: WeightMapMode): WeightMapMode;
  mode(): WeightMapMode;
  hasContributions(): boolean;
  hasLimit(): boolean;
  // Whether the run's next row changes the cells.
  showsRunWeights(): boolean;
  // Where the weights shown stand: before any run, none since the trace was cleared, the run's
  // start, its rows, its end; or a preview's.
  runWeights(): "noRunYet" | "noRun" | "start" | "live" | "trained" | "preview";
  cells(): WeightMapCells;
  // The numbers written in cells of a size (all "" when one does not fit), width measuring them.
  cellTexts(cell: number, width: (text: string) => number): string[];
  lines(classroom: boolean): WeightMapLines;
  details(resultCaption: string): WeightMapDetails;
}

export interface WeightMapCells {
  // The scale's ends, ±limit.
  limit: number;
  // Empty for no values; white writing on a dark colour.
  cells: { colour: string; dark: boolean }[];
  // The pixels the selected row's step changed.
  outlined: number[];
}

// The lines around the cells; the tips give their numbers exactly where classroom view rounds them.
export interface WeightMapLines {
  caption: Caption[];
  captionTip: Caption[];
  range: Caption[];
  rangeTip: Caption[];
  // The scale's top, middle and foot.
  labels: [string, string, string];
}

// What a pointer's tips and a screen reader read; each cell's name is its value in full.
export interface WeightMapDetails {
  tips: Caption[][];
  names: string[];
  descriptions: Caption[][];
  table: Caption[];
  description: Caption[];
}

interface WeightMapButtonTexts {
  caption: Caption[];
  name: Caption[];
  tip: Caption[];
}

export interface WeightMapTexts {
  name: Caption[];
  tip: Caption[];
  modes: Record<WeightMapMode, WeightMapButtonTexts>;
  table: Caption[];
  rows: Caption[][];
  columns: Caption[][];
}

// The unit drawn for one step (explain_bindings.cpp): each input's weight before the step as
// shown and exactly, whether it is lit, and the output's and the lines' captions as shown and
// exactly; plain: the step's explanation for a screen reader.
export interface NeuronDiagram {
  heading: Caption;
  weights: string[];
  exactWeights: string[];
  lit: boolean[];
  sum: string;
  shown: NeuronCaptions;
  exact: NeuronCaptions;
  plain: string[];
}

interface NeuronCaptions {
  output: Caption;
  lines: Caption[];
}

export interface NeuronLayout {
  heading: MapRect;
  cell: number;
  cellTextSize: number;
  cellLineColour: string;
  inputs: MapRect[];
  sum: MapRect;
  output: MapRect;
  lines: MapRect[];
  litColour: string;
  unlitColour: string;
  lineColour: string;
}

interface MapRect {
  left: number;
  top: number;
  width: number;
  height: number;
}

export interface WeightMapLayout {
  caption: MapRect;
  grid: MapRect;
  cell: number;
  bar: MapRect;
  labelLeft: number;
  range: MapRect;
  buttons: MapRect;
  cellTextSize: number;
  emptyCell: string;
  lineColour: string;
  outlineColour: string;
}

interface RateFiguresOfViews {
  limitWeights: number[];
  contraction: number;
  settledTss: number;
}

// The rate analysis (rate_bindings.cpp).
interface RateFigureTexts {
  patterns: string;
  rank: string;
  criticalRate: string;
  fastestRate: string;
  fastestContraction: string;
  rate: string;
  contraction: string;
  decadesPerEpoch: string;
  perPatternBound: string;
  batchBound: string;
  limitTss: string;
  settledTss: string;
  startTss: string;
  limitWeights: string[];
}

export interface RateFigures {
  text: RateFigureTexts;
  value: { rate: number; fastestRate: number; criticalRate: number; startTss: number };
  // False when no pattern has a lit pixel: no rate is critical or fastest.
  hasRates: boolean;
  // What a run at the rate does in the long run (rate 0: nothing moves).
  outcome: "settles" | "staysAtStart" | "diverges";
  exactFit: boolean;
  // The lines of deltapad-trace --analyse.
  report: string;
}

// A step explained (explain_bindings.cpp).
export interface StepExplanation {
  kind: "none" | "pattern" | "tss";
  // The lines in HTML (numbers to the digits asked for) and in plain text (numbers exact).
  html?: string[];
  plain?: string[];
  // A pattern row of a pattern in the set: its pixels (0 dark, 1 lit), number and target.
  pixels?: number[];
  pattern?: string;
  target?: string;
}

// gridCellText from the widths of single characters; null where it must measure whole texts.
export interface CharacterWidths {
  set(characters: string, widths: number[]): void;
  fit(exact: string, room: number, classroom: boolean): { text: string; rounded: boolean } | null;
  delete(): void;
}

export interface DeltapadCore {
  // The window (core_bindings.cpp).
  useDecimalSeparator(separator: string): string;
  epochCount(text: string): number;
  readLearningRate(text: string): LearningRateReading;
  // The most characters an edit box for a number takes, the desktop's bound: a pasted page is
  // cut at once, so that no key, no run's start and no message is slowed or flooded by it.
  readonly numberBoxMaxLength: number;
  // Classroom view's significant digits.
  readonly classroomDigits: number;
  gridRowsFor(epochs: number, set: PatternSet): number;
  recognise(captions: string[], weights: number[]): { output: number; text: string };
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
  // The pixel a key leads to on a 5x5 pad (arrows, Home and End; with Ctrl, the pad's first and
  // last pixel); -1 for a key that does not move.
  padKeyTarget(pixel: number, key: string, control: boolean): number;
  PageRun: new (set: PatternSet, learningRate: number, epochs: number) => PageRun;
  // The pace of a run (the core's lab::Pace) and its speeds' rows per second, slowest last.
  Pace: new () => Pace;
  paceSpeeds(): number[];
  FollowedRow: new () => FollowedRow;
  // The window's size and where the weight map begins, in the window's pixels.
  windowLayout(): WindowLayout;
  weightMapPlace(panelHeight: number): ViewPlace;
  learningCurvePlace(panelWidth: number, panelHeight: number): ViewPlace;
  PatternSet: new () => PatternSet;

  // Training sets and their files (pattern_set_bindings.cpp).
  parsePatternFile(bytes: Uint8Array): PatternFileReading;
  formatPatternFile(set: PatternSet): string;
  setPatterns(set: PatternSet): PatternEntry[];
  // Null when the patterns break a rule of the set (1 to 100, finite targets).
  setFromPatterns(patterns: { pixels: number[]; target: number }[]): PatternSet | null;
  parseTarget(text: string): number | undefined;
  targetText(target: number): string;
  sameSet(a: PatternSet, b: PatternSet): boolean;
  isBuiltInDigits(set: PatternSet): boolean;
  // 1 MiB: a larger file is refused.
  readonly patternFileMaxBytes: number;

  // Lessons in their two spellings (lesson_bindings.cpp): the link's fragment (the text after
  // '#') and the file.
  readLessonLink(fragment: string): LessonReading;
  readLessonFile(bytes: Uint8Array): LessonReading;
  writeLessonLink(lesson: Lesson): LessonWriting;
  writeLessonFile(lesson: Lesson): LessonWriting;
  // 64 KiB: a larger lesson is refused.
  readonly lessonMaxBytes: number;
  // "deltapad-lesson", without the dot.
  readonly lessonFileExtension: string;

  // The exports (export_bindings.cpp).
  csvHeader(): string;
  // The rows after the header: the run's rows that the grid holds (none when its row count
  // wraps to one row).
  csvRowCount(run: PageRun): number;
  // Rows first … first + count - 1 (from 0) of the run, numbered from 1 as in the grid, as a
  // Blob of the file's bytes (UTF-8).
  csvRows(run: PageRun, first: number, count: number): Blob;
  runSummaryJson(run: PageRun, set: PatternSet, rate: number, epochs: number, stopped: boolean): string;

  // The learning views (views_bindings.cpp).
  LearningCurveRuns: new () => LearningCurveRuns;
  Challenges: new () => Challenges;
  WeightMap: new () => WeightMap;
  // The map's texts that do not change with what it shows, the window's captions above the
  // result and of the test button in their places.
  viewsWeightMapTexts(resultCaption: string, testCaption: string): WeightMapTexts;
  // Where the map draws its parts, for the page's measures of its type, buttons and widest label.
  viewsWeightMapLayout(width: number, height: number, line: number, buttonHeight: number, labelWidth: number, typeScale: number): WeightMapLayout;
  viewsWeightMapWidestLabel(classroom: boolean): string;
  // The largest type from size down to floor at which a text widthAt(type) wide fits room: the
  // map's caption, range line and buttons, and the plots' titles, in classroom view's larger type.
  viewsFittedType(size: number, floor: number, room: number, widthAt: (type: number) => number): number;
  viewsNearestTarget(set: PatternSet, captions: string[], weights: number[]): Caption | null;
  viewsScaleColour(value: number, limit: number): string;
  viewsAnalyse(set: PatternSet, rate: number): RateFiguresOfViews;
  // The set at a rate for the epochs of the box (at most 10000), straight on the delta rule.
  ratePreview(set: PatternSet, rate: number, epochs: number): RatePreview;

  // The rate analysis and sweep (rate_bindings.cpp).
  // digits > 0: numbers to that many significant digits, else the grid's number text.
  rateFigures(set: PatternSet, rate: number, digits: number): RateFigures;
  criticalRateNote(rate: number, critical: number | null): { note: Caption; tip: Caption } | null;
  sweepRates(): number[];

  // Predict first (prediction_bindings.cpp): the question before a step (the run's row it asks
  // about, from 0; null when the step asks nothing), a run and the recognition test, and each
  // answer checked.
  predictionStepQuestion(running: boolean, rowsShown: number, set: PatternSet, epochs: number): { row: number; question: Caption } | null;
  predictionCheckStep(predicted: number, run: PageRun, row: number): CheckedPrediction | null;
  predictionRunQuestion(rate: number): Caption;
  predictionCheckRun(set: PatternSet, rate: number, grows: boolean): CheckedPrediction;
  predictionCheckTss(guessed: number, run: PageRun): CheckedPrediction | null;
  predictionTestQuestion(): Caption;
  predictionCheckTest(predicted: number, captions: string[], weights: number[]): CheckedPrediction;
  // A typed number as the edit boxes read it; null for text that is no finite number.
  predictionRead(text: string): number | null;
  predictionTallyText(right: number, made: number): Caption;
  // The epochs a sweep runs for the window's epoch count (capped at 1000).
  sweepEpochs(epochCount: number): number;
  sweepTss(set: PatternSet, rate: number, epochs: number): number;
  sweepTssAxis(tss: number[], settles: boolean[], startTss: number): { lo: number; hi: number };
  // The Rate slider: its positions 0 to lastPosition, each a rate on a log scale from 0.001 to 1,
  // the text a position writes into the box, the position of a rate, the set's marks and a rate
  // as the slider reads it out ("0.17, settles").
  rateSliderScale(): { lastPosition: number; pageStep: number };
  rateSliderRate(position: number): number;
  rateSliderPosition(rate: number): number;
  rateSliderText(position: number): string;
  rateSliderMarks(set: PatternSet): RateSliderMarks;
  rateSliderValue(rate: number, criticalRate: number): Caption;

  // The page's arrangement on the screen (layout_bindings.cpp): the window scaled whole, or its
  // controls in one column on a phone or an upright tablet.
  pageArrangement(screenWidth: number, screenHeight: number): "window" | "column";
  // The panels' width beside the window in the room the menus and the status line leave.
  pagePanelWidth(screenWidth: number, roomWidth: number, roomHeight: number): number;
  // The largest scale at which the window's client area fits the room.
  pageFittingScale(roomWidth: number, roomHeight: number): number;
  // The column's touch targets and its smallest type, in CSS pixels.
  readonly touchTargetPixels: number;
  readonly touchTextPixels: number;
  // Targets in rows too tight for touchTargetPixels: the learning curve's legend entries.
  readonly touchRowPixels: number;

  // The trace grid's cells (grid_bindings.cpp): what a cell shows of its exact text in a room of
  // `room` pixels, as width(text) measures a text in the cells' type; with classroom, numbers to
  // classroom view's digits. rounded: a number rounded to fit, its text marked "≈".
  gridCellText(exact: string, room: number, width: (text: string) => number, classroom: boolean): { text: string; rounded: boolean };
  CharacterWidths: new () => CharacterWidths;
  // A column's width without its line, in pixels of the grid's type (typeScale times its first):
  // within the limits, and after Ctrl+Shift+Right (wider) or Ctrl+Shift+Left.
  // A column's width without its line in the grid's first type, and the narrowest in any type.
  readonly gridColumnFirst: number;
  readonly gridColumnMin: number;
  gridColumnClamped(width: number, typeScale: number): number;
  gridColumnAfterKey(width: number, wider: boolean, typeScale: number): number;

  // A step explained (explain_bindings.cpp).
  // The explanation's sentences in English, in the order explainRow takes their translations.
  explainPhrases(): string[];
  // Grid row `row` (the run's first row is 1) of a run that trains `set` at `rate`.
  explainRow(run: PageRun, set: PatternSet, rate: number, row: number, phrases: string[], digits: number): StepExplanation;
  // The unit drawn for grid row `row`: the step of a pattern row, the epoch's last for a TSS
  // row; null for other rows. Numbers to classroom view's digits where `classroom`.
  neuronDiagram(run: PageRun, set: PatternSet, rate: number, row: number, phrases: string[], classroom: boolean): NeuronDiagram | null;
  neuronLayout(width: number, height: number, line: number, typeScale: number): NeuronLayout;
  neuronNothingToDraw(): Caption;
}

// The module's factory, which the module's own script in the page defines before this script runs.
declare const createDeltapadCore: () => Promise<DeltapadCore>;

// The core, once its WebAssembly is compiled.
export function loadCore(): Promise<DeltapadCore> {
  return createDeltapadCore();
}
