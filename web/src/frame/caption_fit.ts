// English captions are longer than the Korean ones the window's boxes were made for. A label
// then takes one line in a smaller font while that stays readable, else two lines in the free
// band above and below its place, centred on it; a button widens into the free room to its
// right. The Korean window keeps its layout exactly. Classroom view's larger type is fitted
// again as it is turned on and off.

import type { WindowLayout } from "../common/core_module";
import type { Lab } from "../common/lab";
import { language } from "../common/language";

export class CaptionFit {
  // Never below this size, so that a caption stays readable from the back of a room.
  private static readonly readablePixelSize = 13;
  private static readonly gap = 2;
  private static readonly buttonPadding = 12;

  // The buttons widen up to where the weight map begins.
  constructor(
    private readonly byId: (id: string) => HTMLElement,
    private readonly layout: WindowLayout,
    lab: Lab,
  ) {
    language.onChange(() => this.fit());
    lab.on("classroom", () => this.fit());
    this.fit();
  }

  private fit(): void {
    const ids = ["Label4", "Label5", "Label2", "Label3", "Button1", "Button2"];
    for (const id of ids) this.byId(id).removeAttribute("style");
    if (language.current() === "ko") return;
    const top = (id: string) => this.byId(id).offsetTop;
    const bottom = (id: string) => top(id) + this.byId(id).offsetHeight;
    const besideEdits = this.byId("Edit1").offsetLeft - 4 - this.byId("Label4").offsetLeft;
    const gap = CaptionFit.gap;
    this.fitLabel("Label4", besideEdits, bottom("Button1") + gap, top("Label5") - gap);
    this.fitLabel("Label5", besideEdits, bottom("Label4") + gap, top("Button2") - gap);
    this.fitLabel("Label2", besideEdits, bottom("Button2") + gap, top("Label3") - gap);
    const panelHeight = this.byId("Panel4").clientHeight;
    this.fitLabel("Label3", this.byId("Label6").offsetLeft - 4 - this.byId("Label3").offsetLeft, top("Label3"), panelHeight - gap);
    for (const id of ["Button1", "Button2"]) this.fitButton(this.byId(id), this.layout.mapLeft - 4 - this.byId(id).offsetLeft);
  }

  private fitLabel(id: string, width: number, bandTop: number, bandBottom: number): void {
    const label = this.byId(id);
    const startSize = parseFloat(getComputedStyle(label).fontSize);
    const middle = label.offsetTop + label.offsetHeight / 2;
    label.style.width = `${width}px`;
    label.style.whiteSpace = "nowrap";
    for (let size = startSize; size >= CaptionFit.readablePixelSize; --size) {
      label.style.fontSize = `${size}px`;
      if (label.scrollWidth <= width) return;
    }
    label.style.whiteSpace = "normal";
    label.style.lineHeight = "1.15";
    let size = startSize;
    for (; size > CaptionFit.readablePixelSize; --size) {
      label.style.fontSize = `${size}px`;
      if (label.scrollWidth <= width && label.offsetHeight <= bandBottom - bandTop) break;
    }
    label.style.fontSize = `${size}px`;
    const height = label.offsetHeight;
    const top = Math.min(Math.max(middle - height / 2, bandTop), Math.max(bandTop, bandBottom - height));
    label.style.top = `${Math.round(top)}px`;
  }

  private fitButton(button: HTMLElement, widest: number): void {
    const text = document.createElement("span");
    text.textContent = button.textContent;
    text.style.whiteSpace = "nowrap";
    button.replaceChildren(text);
    const needed = text.offsetWidth + CaptionFit.buttonPadding;
    button.replaceChildren(text.textContent ?? "");
    button.style.width = `${Math.min(Math.max(needed, button.offsetWidth), widest)}px`;
  }
}
