// What the lesson dialogs share: a modal dialog with a title and a row of buttons, its texts in
// the page's language.

import { language } from "../common/language";

export class LessonDialog {
  readonly dialog: HTMLDialogElement;
  readonly form: HTMLFormElement;
  readonly title: HTMLElement;
  private readonly buttons: HTMLElement;

  // title is an English source text; buttons are [value, English source] pairs, the first the default.
  constructor(id: string, title: string, buttons: [string, string][]) {
    this.dialog = document.createElement("dialog");
    this.dialog.id = id;
    this.dialog.className = "lesson-dialog";
    this.dialog.setAttribute("aria-labelledby", `${id}Title`);
    this.form = document.createElement("form");
    this.form.method = "dialog";
    this.title = document.createElement("h2");
    this.title.id = `${id}Title`;
    this.title.dataset.text = title;
    this.buttons = document.createElement("div");
    this.buttons.className = "dialog-buttons";
    for (const [value, text] of buttons) {
      const button = document.createElement("button");
      button.type = "submit";
      button.value = value;
      button.dataset.text = text;
      this.buttons.append(button);
    }
    this.form.append(this.title, this.buttons);
    this.dialog.append(this.form);
    document.body.append(this.dialog);
    language.translate(this.dialog);
    language.onChange(() => language.translate(this.dialog));
  }

  // Puts parts of the dialog's own between its title and its buttons.
  insert(...parts: Element[]): void {
    this.buttons.before(...parts);
  }

  // Shows the dialog; resolves with the value of the button that closed it ("" for Escape).
  open(focus?: HTMLElement): Promise<string> {
    this.dialog.returnValue = "";
    language.translate(this.dialog);
    const returnFocus = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    if (!this.dialog.open) this.dialog.showModal();
    (focus ?? this.buttons.querySelector("button"))?.focus();
    return new Promise((resolve) =>
      this.dialog.addEventListener(
        "close",
        () => {
          returnFocus?.focus();
          resolve(this.dialog.returnValue);
        },
        { once: true },
      ),
    );
  }
}
