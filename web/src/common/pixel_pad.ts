// The 5×5 pad: 25 flat buttons whose captions "0" and "1" are the pixels. A click, a touch, or
// Space or Enter on the focused pixel flips it; the arrow keys move between pixels, so the pad
// is one stop of the tab order. aria-pressed lets a screen reader tell a lit pixel; a pixel's
// name is its row, its column and the caption it shows ("3행 2열, 1").

import type { DeltapadCore } from "./core_module";
import { language } from "./language";

export class PixelPad {
  private readonly buttons: HTMLButtonElement[];

  constructor(
    buttons: HTMLButtonElement[],
    private readonly core: DeltapadCore,
  ) {
    this.buttons = buttons;
    buttons.forEach((button, pixel) => {
      button.addEventListener("click", () => this.SpeedButton9Click(button));
      button.addEventListener("keydown", (event) => this.move(event, pixel));
      // The pixel that has the focus, however it got there, is the pad's stop in the tab order.
      button.addEventListener("focus", () => this.makeTabStop(pixel));
    });
  }

  // The pixels' captions in pixel order (row by row from the top left).
  captions(): string[] {
    return this.buttons.map((button) => button.textContent ?? "");
  }

  // "1" becomes "0" and "0" becomes "1"; any other caption stays.
  private SpeedButton9Click(button: HTMLButtonElement): void {
    const caption = button.textContent;
    if (caption === "1") {
      button.textContent = "0";
    } else if (caption === "0") {
      button.textContent = "1";
    }
    button.setAttribute("aria-pressed", button.textContent === "1" ? "true" : "false");
    PixelPad.name(button);
  }

  // The row and column stay in data-args for the page's language; the caption follows them.
  private static name(button: HTMLButtonElement): void {
    const [row, column] = (button.dataset.args ?? "").split(",");
    button.dataset.args = [row, column, button.textContent ?? ""].join(",");
    button.setAttribute("aria-label", language.text(button.dataset.label ?? "", row, column, button.textContent ?? ""));
  }

  private move(event: KeyboardEvent, pixel: number): void {
    const target = pixelMovedTo(this.core, event, pixel);
    if (target === undefined) return;
    event.preventDefault();
    this.focusPixel(target);
  }

  private focusPixel(target: number): void {
    this.makeTabStop(target);
    this.buttons[target].focus();
  }

  private makeTabStop(target: number): void {
    this.buttons.forEach((button, pixel) => (button.tabIndex = pixel === target ? 0 : -1));
  }
}

// The pixel of a 5×5 pad a key moves to from pixel, as the core decides it for both editions;
// undefined for a key that does not move.
export function pixelMovedTo(core: DeltapadCore, event: KeyboardEvent, pixel: number): number | undefined {
  const target = core.padKeyTarget(pixel, event.key, event.ctrlKey);
  return target < 0 ? undefined : target;
}
