// View > Predict first: while it is on, Train, Step and the recognition test first ask the
// student what will happen; once it has, the Predictions panel sets the answer beside the
// prediction and keeps the tally for as long as the page is open. A step's row is then
// explained by the Explain step panel, which it opens: the one explanation of a row.

import type { Caption, CheckedPrediction } from "../common/core_module";
import type { Lab } from "../common/lab";
import { captionText, language } from "../common/language";
import type { LabMenus } from "./lab_menus";
import type { LabPanel, LabPanels } from "./lab_panels";
import { PredictionDialog } from "./prediction_dialog";
import type { BeforeAction, TForm1 } from "./tform1";

interface Entry {
  question: Caption;
  answer: Caption[];
}

interface PendingStep {
  row: number;
  startsRun: boolean;
  predicted: number;
  question: Caption;
}

interface PendingRun {
  grows: boolean;
  tss: number | null;
  question: Caption;
}

type After = (() => void) | null;

export class PredictFirst {
  private on = false;
  private readonly dialog: PredictionDialog;
  private readonly panel: LabPanel;
  private readonly log: HTMLOListElement;
  private readonly tally: HTMLElement;
  private readonly entries: Entry[] = [];
  private right = 0;
  private made = 0;
  private step: PendingStep | null = null;
  private run: PendingRun | null = null;

  constructor(
    private readonly lab: Lab,
    private readonly form: TForm1,
    private readonly Edit1: HTMLInputElement,
    private readonly Edit2: HTMLInputElement,
    menus: LabMenus,
    panels: LabPanels,
    private readonly explainPanel: LabPanel,
  ) {
    const core = lab.core;
    this.dialog = new PredictionDialog((text) => core.predictionRead(text), core.numberBoxMaxLength);
    menus.add("view", {
      text: "&Predict first",
      checked: () => this.on,
      action: () => this.setOn(!this.on),
    });
    this.panel = panels.add("PredictionsPanel", "Predictions");
    this.log = document.createElement("ol");
    this.log.className = "prediction-log";
    this.tally = document.createElement("p");
    this.tally.className = "prediction-tally";
    this.tally.setAttribute("role", "status");
    this.panel.body.append(this.log, this.tally);
    form.askFirst = (before) => this.ask(before);
    lab.on("runstart", () => {
      if (this.step && !this.step.startsRun) this.step = null;
      if (this.step) this.step.startsRun = false;
    });
    lab.on("rows", () => this.stepShown());
    lab.on("runend", () => this.runEnded());
    lab.on("cleared", () => this.forget());
    language.onChange(() => this.render());
    this.render();
  }

  private setOn(on: boolean): void {
    this.on = on;
    if (on) this.panel.setShown(true);
    this.forget();
  }

  private ask(before: BeforeAction): Promise<After> | null {
    if (!this.on) return null;
    switch (before) {
      case "step": return this.askBeforeStep();
      case "train": return this.askBeforeRun();
      case "test": return this.askBeforeTest();
    }
  }

  // The run is held while the student thinks, so that the row asked about is still the next.
  private askBeforeStep(): Promise<After> | null {
    const driver = this.form.pace();
    const wasPaused = driver.paused();
    driver.setPaused(true);
    const run = this.lab.runInUse;
    const running = driver.running() && run !== null;
    const set = running ? run.set : this.lab.set;
    const epochs = running ? run.epochs : this.lab.core.epochCount(this.Edit1.value);
    const next = this.lab.core.predictionStepQuestion(running, running ? run.run.rowCount() : 0, set, epochs);
    if (next === null) return null;
    return this.dialog.askOutput(captionText([next.question])).then((predicted) => {
      if (predicted === null) {
        driver.setPaused(wasPaused);
        return null;
      }
      this.step = { row: next.row, startsRun: !running, predicted, question: next.question };
      return () => {};
    });
  }

  // A rate that is no number asks nothing: the click says what is wrong with it.
  private askBeforeRun(): Promise<After> | null {
    const rate = this.lab.core.predictionRead(this.Edit2.value);
    if (rate === null) return null;
    const question = this.lab.core.predictionRunQuestion(rate);
    return this.dialog.askRun(captionText([question])).then((predicted) => {
      if (predicted === null) return null;
      this.run = { ...predicted, question };
      return () => {};
    });
  }

  private askBeforeTest(): Promise<After> {
    const question = this.lab.core.predictionTestQuestion();
    return this.dialog.askOutput(captionText([question])).then((predicted) => {
      if (predicted === null) return null;
      return () => {
        const core = this.lab.core;
        this.show(question, [core.predictionCheckTest(predicted, this.lab.pad.captions(), this.form.trainedWeights())]);
      };
    });
  }

  private stepShown(): void {
    const step = this.step;
    const run = this.lab.runInUse;
    if (step === null || step.startsRun || run === null || run.run.rowCount() <= step.row) return;
    this.step = null;
    const checked = this.lab.core.predictionCheckStep(step.predicted, run.run, step.row);
    if (checked === null) return;
    this.show(step.question, [checked]);
    this.lab.followRun();
    this.explainPanel.setShown(true);
  }

  private runEnded(): void {
    this.step = null; // a run that ended early never showed the row
    const pending = this.run;
    const run = this.lab.runInUse;
    this.run = null;
    if (pending === null || run === null) return;
    const core = this.lab.core;
    const checks = [core.predictionCheckRun(run.set, run.rate, pending.grows)];
    const tss = pending.tss === null ? null : core.predictionCheckTss(pending.tss, run.run);
    if (tss !== null) checks.push(tss);
    this.show(pending.question, checks);
  }

  private forget(): void {
    this.step = null;
    this.run = null;
  }

  // Each check counts once; a run with a TSS guess makes two predictions.
  private show(question: Caption, checks: CheckedPrediction[]): void {
    const answer: Caption[] = [];
    for (const check of checks) {
      this.made += 1;
      if (check.right) this.right += 1;
      if (answer.length > 0) answer.push({ key: " ", args: [], translated: false });
      answer.push(...check.captions);
    }
    this.entries.push({ question, answer });
    this.render();
  }

  private render(): void {
    this.log.replaceChildren(
      ...this.entries.map(({ question, answer }) => {
        const item = document.createElement("li");
        const asked = document.createElement("p");
        asked.className = "prediction-question";
        asked.textContent = captionText([question]);
        const answered = document.createElement("p");
        answered.textContent = captionText(answer);
        item.append(asked, answered);
        return item;
      }),
    );
    this.tally.textContent = captionText([this.lab.core.predictionTallyText(this.right, this.made)]);
  }
}
