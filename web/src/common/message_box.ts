// The error display: a modal box with the message and one button. It does not stop the page, so
// a run in progress goes on behind it.
export class MessageBox {
  private readonly dialog: HTMLDialogElement;
  private readonly text: HTMLElement;
  private returnFocus: HTMLElement | null = null;

  constructor(dialog: HTMLDialogElement) {
    this.dialog = dialog;
    this.text = dialog.querySelector(".message")!;
    dialog.addEventListener("close", () => this.returnFocus?.focus());
  }

  show(message: string): void {
    this.returnFocus = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    this.text.textContent = message;
    if (!this.dialog.open) this.dialog.showModal();
  }

  isOpen(): boolean {
    return this.dialog.open;
  }
}

// True while a dialog of the page is open: it has the user until it closes, and nothing of the
// page behind it may act on a key or a drop meanwhile.
export function pageDialogOpen(): boolean {
  return document.querySelector("dialog[open]") !== null;
}
