// Predict first's small question before a step, a run or the recognition test: the question
// and the student's answer, a number, or a run's verdict with an optional guess of its TSS.
// Cancel (or Escape) answers nothing.

import { language } from "../common/language";

export interface RunPrediction {
  grows: boolean;
  tss: number | null;
}

type Kind = "output" | "run";

export class PredictionDialog {
  private readonly dialog: HTMLDialogElement;
  private readonly question: HTMLElement;
  private readonly verdict: HTMLFieldSetElement;
  private readonly numberLabel: HTMLElement;
  private readonly number: HTMLInputElement;
  private readonly ok: HTMLButtonElement;
  private kind: Kind = "output";
  private answered: ((accepted: boolean) => void) | null = null;

  // read: a typed number as the edit boxes read it, null for text that is none.
  constructor(
    private readonly read: (text: string) => number | null,
    maxLength: number,
  ) {
    this.dialog = document.createElement("dialog");
    this.dialog.id = "PredictionDialog";
    this.dialog.setAttribute("aria-labelledby", "PredictionDialogTitle");
    this.dialog.setAttribute("aria-describedby", "PredictionQuestion");
    const form = document.createElement("form");
    form.method = "dialog";
    const title = document.createElement("h2");
    title.id = "PredictionDialogTitle";
    title.dataset.text = "Predict first";
    this.question = document.createElement("p");
    this.question.id = "PredictionQuestion";
    this.verdict = document.createElement("fieldset");
    this.verdict.className = "prediction-verdict";
    const legend = document.createElement("legend");
    legend.className = "screen-reader-only";
    legend.dataset.text = "Predict first";
    this.verdict.append(legend, this.radio("PredictionSettles", "It &settles"), this.radio("PredictionGrows", "It &grows without bound"));
    const label = document.createElement("label");
    label.className = "prediction-number";
    this.numberLabel = document.createElement("span");
    this.number = document.createElement("input");
    this.number.id = "PredictionNumber";
    this.number.type = "text";
    this.number.inputMode = "decimal";
    this.number.autocomplete = "off";
    this.number.maxLength = maxLength;
    label.append(this.numberLabel, this.number);
    const buttons = document.createElement("div");
    buttons.className = "dialog-buttons";
    this.ok = this.button("ok", "OK");
    buttons.append(this.ok, this.button("cancel", "Cancel"));
    form.append(title, this.question, this.verdict, label, buttons);
    this.dialog.append(form);
    document.body.append(this.dialog);
    form.addEventListener("input", () => this.update());
    this.dialog.addEventListener("close", () => {
      const answered = this.answered;
      this.answered = null;
      answered?.(this.dialog.returnValue === "ok");
    });
    language.translate(this.dialog);
    language.onChange(() => this.translate());
  }

  // The output the student expects; null when cancelled.
  async askOutput(question: string): Promise<number | null> {
    if (!(await this.ask("output", question))) return null;
    return this.read(this.number.value);
  }

  // Whether the run settles or grows, and the TSS the student expects it to end with.
  async askRun(question: string): Promise<RunPrediction | null> {
    if (!(await this.ask("run", question))) return null;
    return { grows: this.checked("PredictionGrows"), tss: this.read(this.number.value) };
  }

  private ask(kind: Kind, question: string): Promise<boolean> {
    this.kind = kind;
    this.question.textContent = question;
    this.verdict.hidden = kind !== "run";
    for (const input of this.verdict.querySelectorAll("input")) input.checked = false;
    this.number.value = "";
    this.dialog.returnValue = "";
    this.translate();
    this.dialog.showModal();
    (kind === "run" ? this.verdict.querySelector("input")! : this.number).focus();
    return new Promise((resolve) => (this.answered = resolve));
  }

  // OK waits for an answer: a number, or a verdict with an empty or readable TSS.
  private update(): void {
    const numberRead = this.read(this.number.value) !== null;
    this.ok.disabled =
      this.kind === "output"
        ? !numberRead
        : !(this.checked("PredictionSettles") || this.checked("PredictionGrows")) ||
          !(numberRead || this.number.value.trim() === "");
  }

  private translate(): void {
    this.numberLabel.dataset.text = this.kind === "run" ? "&TSS after the run (optional):" : "&Your prediction:";
    language.translate(this.dialog);
    this.update();
  }

  private checked(id: string): boolean {
    return this.dialog.querySelector<HTMLInputElement>(`#${id}`)!.checked;
  }

  private radio(id: string, text: string): HTMLLabelElement {
    const label = document.createElement("label");
    const input = document.createElement("input");
    input.type = "radio";
    input.name = "PredictionVerdict";
    input.id = id;
    const span = document.createElement("span");
    span.dataset.text = text;
    label.append(input, span);
    return label;
  }

  private button(value: string, text: string): HTMLButtonElement {
    const button = document.createElement("button");
    button.type = "submit";
    button.value = value;
    button.dataset.text = text;
    return button;
  }
}
