// "Explain step": how the selected row of the trace follows from the step before — the pattern
// presented as a small 5×5 picture, its output written out over the lit pixels, its error and
// the change of each weight; for a "TSS Value" row the epoch's sum of squared errors. With no
// row selected it follows the run's newest row. A screen reader hears the explanation in plain
// text when the user selects a row, not while a run streams its rows.

import type { StepExplanation } from "../common/core_module";
import type { Lab } from "../common/lab";
import { language, tr } from "../common/language";
import { FrameRedraw } from "../common/timing";
import type { LabPanel } from "../frame/lab_panels";

export class ExplainPanel {
  private readonly picture: HTMLElement;
  private readonly heading: HTMLElement;
  private readonly follow: HTMLButtonElement;
  private readonly text: HTMLElement;
  private readonly announcer: HTMLElement;
  private readonly englishPhrases: string[];
  private readonly newestRow = new FrameRedraw(() => {
    if (this.lab.selectedRow === null) this.show(false);
  });
  // The row explained and its plain text, for scripts and tests; -1 for none.
  private shownRow = -1;
  private plain = "";

  constructor(
    private readonly lab: Lab,
    private readonly panel: LabPanel,
  ) {
    this.englishPhrases = lab.core.explainPhrases();
    this.picture = document.createElement("div");
    this.picture.className = "explain-picture";
    this.picture.setAttribute("role", "img");
    this.heading = document.createElement("p");
    this.heading.className = "explain-heading";
    this.follow = document.createElement("button");
    this.follow.type = "button";
    this.follow.className = "explain-follow";
    this.follow.addEventListener("click", () => lab.followRun());
    const top = document.createElement("div");
    top.className = "explain-top";
    top.append(this.picture, this.heading);
    this.text = document.createElement("div");
    this.text.className = "explain-text";
    this.announcer = document.createElement("div");
    this.announcer.className = "screen-reader-only";
    this.announcer.setAttribute("role", "status");
    panel.body.append(top, this.follow, this.text, this.announcer);

    lab.on("select", () => this.show(true));
    // A new run drops the selection unannounced: its rows are yet to come.
    lab.on("runstart", () => this.show(false));
    lab.on("rows", () => this.followRun());
    lab.on("runend", () => {
      if (lab.selectedRow === null) this.show(false);
    });
    lab.on("classroom", () => this.show(false));
    language.onChange(() => this.show(false));
    panel.onShownChange(() => this.show(false));
    this.show(false);
  }

  explained(): { row: number; plain: string } {
    return { row: this.shownRow, plain: this.plain };
  }

  // The newest row of a run the panel follows, once a frame however fast the rows come.
  private followRun(): void {
    if (this.lab.selectedRow !== null || !this.panel.shown()) return;
    this.newestRow.request();
  }

  private show(announce: boolean): void {
    this.follow.textContent = tr("Follow the &run");
    this.follow.title = tr("Show the run's newest step again in place of the selected row (Escape in the grid)");
    this.follow.disabled = this.lab.selectedRow === null;
    if (!this.panel.shown()) return;
    const run = this.lab.runInUse;
    const row = this.lab.explainedRow();
    const explanation =
      run === null || row < 1
        ? null
        : this.lab.core.explainRow(run.run, run.set, run.rate, row, this.englishPhrases.map((phrase) => tr(phrase)), this.lab.classroom ? this.lab.core.classroomDigits : 0);
    if (explanation === null || explanation.kind === "none") {
      this.showNothing(announce);
    } else {
      this.showExplanation(row, explanation, announce);
    }
  }

  private showNothing(announce: boolean): void {
    const prompt = tr("Select a pattern row or a TSS Value row of the trace to see how its numbers follow from the step before.");
    this.shownRow = -1;
    this.picture.hidden = true;
    this.heading.textContent = tr("No row selected");
    const paragraph = document.createElement("p");
    paragraph.textContent = prompt;
    this.text.replaceChildren(paragraph);
    this.setPlain(prompt, announce);
  }

  private showExplanation(row: number, explanation: StepExplanation, announce: boolean): void {
    const html = explanation.html ?? [];
    const plain = explanation.plain ?? [];
    const rowText = this.lab.core.numberText(row, 0);
    this.shownRow = row;
    // The lines' HTML is the core's: its own number text, <sub> and nowrap spans.
    this.heading.innerHTML = tr("Row %1: %2", rowText, html[0] ?? "");
    this.text.replaceChildren(
      ...html.map((line) => {
        const paragraph = document.createElement("p");
        paragraph.innerHTML = line;
        return paragraph;
      }),
    );
    this.showPicture(explanation, plain[1] ?? "");
    this.setPlain(tr("Row %1.\n%2", rowText, plain.join("\n")), announce);
  }

  // The pattern as on the pad, lit pixels dark; its lit pixels' line is its text alternative.
  private showPicture(explanation: StepExplanation, litPixels: string): void {
    const pixels = explanation.pixels;
    this.picture.hidden = pixels === undefined;
    if (pixels === undefined) return;
    this.picture.replaceChildren(
      ...pixels.map((pixel) => {
        const cell = document.createElement("span");
        cell.className = pixel !== 0 ? "lit" : "";
        return cell;
      }),
    );
    this.picture.setAttribute("aria-label", `${tr("Pattern presented")}: ${litPixels}`);
  }

  private setPlain(text: string, announce: boolean): void {
    const changed = text !== this.plain;
    this.plain = text;
    if (announce && changed) this.announcer.textContent = text;
  }
}
