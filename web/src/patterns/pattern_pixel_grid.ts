// The editor's 5×5 pixels: toggle buttons, one stop of the tab order; the arrow keys, Home and End
// move between them, Space, Enter, a click or a tap switches one on or off.

import type { DeltapadCore } from "../common/core_module";
import { tr } from "../common/language";
import { pixelMovedTo } from "../common/pixel_pad";

export class PatternPixelGrid {
  static readonly side = 5;
  readonly element: HTMLElement;
  private readonly buttons: HTMLButtonElement[] = [];
  private pixels: number[] = new Array(25).fill(0);

  constructor(
    private readonly core: DeltapadCore,
    private readonly edited: (pixels: number[]) => void,
  ) {
    this.element = document.createElement("div");
    this.element.className = "pattern-pixels";
    this.element.setAttribute("role", "group");
    const side = PatternPixelGrid.side;
    for (let pixel = 0; pixel < side * side; pixel += 1) {
      const button = document.createElement("button");
      button.type = "button";
      button.tabIndex = pixel === 0 ? 0 : -1;
      button.addEventListener("click", () => this.flip(pixel));
      button.addEventListener("keydown", (event) => this.move(event, pixel));
      button.addEventListener("focus", () => this.makeTabStop(pixel));
      this.buttons.push(button);
      this.element.append(button);
    }
  }

  set(pixels: number[]): void {
    this.pixels = pixels.slice();
    this.render();
  }

  translate(description: HTMLElement): void {
    this.element.setAttribute("aria-label", tr("Pixels"));
    this.element.setAttribute("aria-describedby", description.id);
    description.textContent = tr("Arrow keys move between pixels, Space switches a pixel on or off");
    const side = PatternPixelGrid.side;
    this.buttons.forEach((button, pixel) =>
      button.setAttribute("aria-label", tr("Pixel row %1, column %2", Math.floor(pixel / side) + 1, (pixel % side) + 1)),
    );
  }

  private flip(pixel: number): void {
    this.pixels[pixel] = this.pixels[pixel] === 1 ? 0 : 1;
    this.render();
    this.edited(this.pixels.slice());
  }

  private render(): void {
    this.buttons.forEach((button, pixel) => button.setAttribute("aria-pressed", String(this.pixels[pixel] === 1)));
  }

  private move(event: KeyboardEvent, pixel: number): void {
    const target = pixelMovedTo(this.core, event, pixel);
    if (target === undefined) return;
    event.preventDefault();
    this.makeTabStop(target);
    this.buttons[target].focus();
  }

  private makeTabStop(target: number): void {
    this.buttons.forEach((button, pixel) => (button.tabIndex = pixel === target ? 0 : -1));
  }
}

// A small picture of a pattern for the editor's list: dark and lit cells, read out by its
// list entry's text.
export function patternThumbnail(pixels: number[]): HTMLElement {
  const picture = document.createElement("span");
  picture.className = "pattern-thumbnail";
  picture.setAttribute("aria-hidden", "true");
  for (const pixel of pixels) {
    const cell = document.createElement("i");
    if (pixel === 1) cell.className = "lit";
    picture.append(cell);
  }
  return picture;
}
