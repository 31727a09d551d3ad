// The window: the train button starts a run of the set in use with the epoch count and the
// learning rate of the two boxes, the grid shows its rows as they come, and once the run has
// ended the test button shows the trained unit's output for the pattern on the pad.

import type { PageRun } from "../common/core_module";
import type { Lab, RunInUse } from "../common/lab";
import { language } from "../common/language";
import type { MessageBox } from "../common/message_box";
import type { PixelPad } from "../common/pixel_pad";
import type { RunCommands } from "./run_controls";
import { RunDriver } from "./run_driver";
import type { TraceGrid } from "./trace_grid";

// What asks before an action goes on (Predict first): null when it asks nothing; else the
// answer, what to do once the action is done or null to leave it undone.
export type BeforeAction = "train" | "step" | "test";
export type AskFirst = (before: BeforeAction) => Promise<(() => void) | null> | null;

export class TForm1 {
  askFirst: AskFirst | null = null;
  private TrainedWeights: number[] = [];
  private Mlp: PageRun | null = null;
  private readonly driver: RunDriver;

  constructor(
    private readonly lab: Lab,
    Button1: HTMLButtonElement,
    private readonly Button2: HTMLButtonElement,
    private readonly Edit1: HTMLInputElement,
    private readonly Edit2: HTMLInputElement,
    private readonly Label3: HTMLElement,
    private readonly Label6: HTMLElement,
    private readonly RunGrid: TraceGrid,
    private readonly pad: PixelPad,
    private readonly messageBox: MessageBox,
  ) {
    this.driver = new RunDriver(
      lab.core,
      () => this.RowsShown(),
      () => this.OnStudyEnd(),
    );
    Edit1.maxLength = lab.core.numberBoxMaxLength;
    Edit2.maxLength = lab.core.numberBoxMaxLength;
    RunGrid.followRunWith(lab.followed, () => this.driver.running());
    Button1.addEventListener("click", () => this.asked("train", () => this.Button1Click()));
    Button2.addEventListener("click", () => this.asked("test", () => this.Button2Click()));
  }

  running(): boolean {
    return this.driver.running();
  }

  pace(): RunDriver {
    return this.driver;
  }

  trainedWeights(): number[] {
    return this.TrainedWeights;
  }

  // The run controls' commands; a step with no run under way starts one held first.
  commands(): RunCommands {
    const heldRun = () => {
      if (!this.driver.running()) {
        this.driver.setPaused(true);
        this.Button1Click();
      }
      return this.driver.running();
    };
    return {
      train: () => this.asked("train", () => this.Button1Click()),
      stop: () => {
        if (this.lab.runInUse && this.driver.running()) this.lab.runInUse.stopped = true;
        this.driver.finish();
      },
      // The step asks its own question; the run it starts asks none.
      step: () =>
        this.asked("step", () => {
          if (heldRun()) this.driver.step();
        }),
      stepEpoch: () => {
        if (heldRun()) this.driver.stepEpoch();
      },
    };
  }

  private asked(before: BeforeAction, action: () => void): void {
    const asking = this.askFirst?.(before);
    if (!asking) {
      action();
      return;
    }
    void asking.then((after) => {
      if (after === null) return;
      action();
      after();
    });
  }

  private Button1Click(): void {
    this.RunGrid.clear();
    this.RunGrid.writeHeader();
    this.Button2.disabled = true;
    const core = this.lab.core;
    const epochs = core.epochCount(this.Edit1.value);
    const rate = core.readLearningRate(this.Edit2.value);
    if (rate.value === undefined) {
      // As a conversion error ends the click: the grid stays cleared, a run goes on.
      if (!this.driver.running()) this.lab.emit("cleared", undefined);
      this.messageBox.show(rate.message ?? "");
      return;
    }
    const set = this.lab.set;
    this.RunGrid.setRowCount(core.gridRowsFor(epochs, set));
    // The run in progress, if any, stops here, before its end is reported.
    this.driver.stop();
    this.releaseRun();
    this.Mlp = new core.PageRun(set, rate.value, epochs);
    const run: RunInUse = { run: this.Mlp, set, setName: this.lab.setName, rate: rate.value, epochs, stopped: false };
    this.RunGrid.showRun(this.Mlp);
    this.lab.startRun(run);
    this.driver.start(this.Mlp);
    this.Label3.textContent = language.caption("미실시");
  }

  // The old run's memory in the module, and its set's unless that is still in use.
  private releaseRun(): void {
    const old = this.lab.runInUse;
    if (old === null) return;
    old.run.delete();
    if (old.set !== this.lab.set) old.set.delete();
    this.lab.runInUse = null;
    this.Mlp = null;
  }

  private RowsShown(): void {
    this.RunGrid.rowsAdded();
    if (this.lab.runInUse) this.lab.emit("rows", this.lab.runInUse);
  }

  private OnStudyEnd(): void {
    if (this.Mlp === null) return;
    this.Button2.disabled = false;
    this.TrainedWeights = this.Mlp.weights();
    if (this.lab.runInUse) this.lab.emit("runend", this.lab.runInUse);
    // For scripts that wait for a run: the end as it happens, with no polling.
    document.dispatchEvent(new CustomEvent("deltapad:runend"));
  }

  private Button2Click(): void {
    const { output, text } = this.lab.core.recognise(this.pad.captions(), this.TrainedWeights);
    this.Label6.textContent = text;
    this.lab.emit("tested", output);
  }
}
