// What the lab's parts share: the training set in use, the run the window shows, the trace row
// selected, and classroom view. Each part listens for the changes it follows and none calls
// another directly.

import type { DeltapadCore, FollowedRow, PageRun, PatternSet, RatePreview } from "./core_module";
import type { PixelPad } from "./pixel_pad";

export interface RunInUse {
  readonly run: PageRun;
  // The set the run trains, which stays the same when the set in use changes during the run.
  readonly set: PatternSet;
  readonly setName: string;
  readonly rate: number;
  // The epoch count as the run reads it (a negative count runs as the unsigned number).
  readonly epochs: number;
  // Ended by the user's Stop rather than by itself.
  stopped: boolean;
}

interface LabEventMap {
  // A run has started: the grid has been cleared, no row is shown yet, and no row is selected.
  runstart: RunInUse;
  // The run shows more rows (run.rowCount() rows so far).
  rows: RunInUse;
  // The run has ended on its own (its last row shown) or been stopped.
  runend: RunInUse;
  // The trace row (grid row index, the first run row is 1) the user has selected; null when
  // the views follow the run again.
  select: number | null;
  // The set in use has changed (lab.set, lab.setName, lab.setEdited).
  set: void;
  // The trace was cleared and no run started with it (a learning rate that is no number), with
  // no run under way: the views show no run, as the grid does.
  cleared: void;
  classroom: boolean;
  // "인식 테스트" answered the drawing with this output.
  tested: number;
  // The Rate slider's preview to draw in place of the run; null: the views show the trace's runs again.
  preview: RatePreview | null;
}

type LabListener<K extends keyof LabEventMap> = (detail: LabEventMap[K]) => void;

export class Lab {
  set: PatternSet;
  // "" for the built-in digits, else the file's name.
  setName = "";
  setEdited = false;
  runInUse: RunInUse | null = null;
  classroom = false;
  // Which rows the grid and the explanation follow, as the desktop decides it.
  readonly followed: FollowedRow;
  private chosenRow = 0;
  private readonly listeners: { [K in keyof LabEventMap]?: LabListener<K>[] } = {};

  // The window's pad, whose drawing the recognition test, the views and the editor read.
  constructor(
    readonly core: DeltapadCore,
    readonly pad: PixelPad,
  ) {
    this.set = new core.PatternSet();
    this.followed = new core.FollowedRow();
  }

  on<K extends keyof LabEventMap>(type: K, listener: LabListener<K>): void {
    const list = (this.listeners[type] ??= []) as LabListener<K>[];
    list.push(listener);
  }

  emit<K extends keyof LabEventMap>(type: K, detail: LabEventMap[K]): void {
    for (const listener of (this.listeners[type] ?? []) as LabListener<K>[]) listener(detail);
  }

  // Puts a new set in use; the old one stays alive for a run that trains it.
  useSet(set: PatternSet, name: string, edited: boolean): void {
    if (this.set !== this.runInUse?.set) this.set.delete();
    this.set = set;
    this.setName = name;
    this.setEdited = edited;
    this.emit("set", undefined);
  }

  // A new run, which the grid and the explanation follow again.
  startRun(run: RunInUse): void {
    this.runInUse = run;
    this.followed.runStarted();
    this.emit("runstart", run);
  }

  // The trace row selected; null while the views follow the run.
  get selectedRow(): number | null {
    return this.followed.explanationFollowsRun() ? null : this.chosenRow;
  }

  // The row the explanation shows: the selected one, else the run's newest.
  explainedRow(): number {
    return this.followed.explainedRow(this.runInUse?.run.rowCount() ?? 0, this.chosenRow);
  }

  // Null follows the run again.
  selectRow(row: number | null): void {
    if (row === null) {
      this.followRun();
      return;
    }
    if (row === this.selectedRow) return;
    this.chosenRow = row;
    this.followed.rowSelected();
    this.emit("select", row);
  }

  // Back to the run; false when the views followed it already.
  followRun(): boolean {
    if (!this.followed.followRun()) return false;
    this.emit("select", null);
    return true;
  }

  // The Rate slider's preview in the learning views; null returns them to the trace's runs (a run
  // that starts does so by itself).
  showPreview(preview: RatePreview | null): void {
    this.emit("preview", preview);
  }

  setClassroom(on: boolean): void {
    if (on === this.classroom) return;
    this.classroom = on;
    document.body.classList.toggle("classroom", on);
    this.emit("classroom", on);
  }
}
