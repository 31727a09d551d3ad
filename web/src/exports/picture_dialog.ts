// File > Save picture…: the learning curve or the weight map as a PNG image or an SVG drawing,
// at screen resolution or twice it for slides, downloaded under the view's name.

import { downloadBlob } from "../common/export_download";
import { language } from "../common/language";
import { svgNamespace, svgNode } from "../common/svg_node";

interface PictureSource {
  // An English source text, shown in the page's language.
  name: string;
  file: string;
  view: () => SVGSVGElement;
}

export class PictureDialog {
  private static readonly slideRatio = 2;
  private readonly dialog: HTMLDialogElement;

  constructor(private readonly sources: PictureSource[]) {
    this.dialog = document.createElement("dialog");
    this.dialog.id = "PictureDialog";
    this.dialog.setAttribute("aria-labelledby", "PictureDialogTitle");
    const form = document.createElement("form");
    form.method = "dialog";
    const title = document.createElement("h2");
    title.id = "PictureDialogTitle";
    title.dataset.text = "Save picture";
    form.append(
      title,
      this.choice("PictureOf", "&Picture of:", sources.map((source) => source.name)),
      this.choice("PictureFormat", "Format", ["PNG image", "SVG drawing"]),
      this.choice("PictureSize", "&Size:", ["Screen resolution", "Twice the resolution, for slides"]),
    );
    const buttons = document.createElement("div");
    buttons.className = "dialog-buttons";
    const save = document.createElement("button");
    save.type = "submit";
    save.value = "save";
    save.dataset.text = "Save";
    const cancel = document.createElement("button");
    cancel.type = "submit";
    cancel.value = "cancel";
    cancel.dataset.text = "Cancel";
    buttons.append(save, cancel);
    form.append(buttons);
    this.dialog.append(form);
    document.body.append(this.dialog);
    this.dialog.addEventListener("close", () => {
      if (this.dialog.returnValue === "save") void this.save();
    });
    language.translate(this.dialog);
    language.onChange(() => language.translate(this.dialog));
  }

  open(): void {
    if (this.dialog.open) return;
    this.dialog.returnValue = "";
    this.dialog.showModal();
    this.dialog.querySelector<HTMLInputElement>("input:checked")?.focus();
  }

  // A group of radio buttons, the first chosen.
  private choice(name: string, legendText: string, options: string[]): HTMLFieldSetElement {
    const fieldset = document.createElement("fieldset");
    const legend = document.createElement("legend");
    legend.dataset.text = legendText;
    fieldset.append(legend);
    options.forEach((option, i) => {
      const label = document.createElement("label");
      const input = document.createElement("input");
      input.type = "radio";
      input.name = name;
      input.value = String(i);
      input.checked = i === 0;
      const text = document.createElement("span");
      text.dataset.text = option;
      label.append(input, text);
      fieldset.append(label);
    });
    return fieldset;
  }

  private chosen(name: string): number {
    return Number(this.dialog.querySelector<HTMLInputElement>(`input[name="${name}"]:checked`)?.value ?? 0);
  }

  private async save(): Promise<void> {
    const source = this.sources[this.chosen("PictureOf")];
    const svg = source.view();
    const text = PictureDialog.svgText(svg);
    if (this.chosen("PictureFormat") === 1) {
      downloadBlob(new Blob([text], { type: "image/svg+xml" }), `${source.file}.svg`);
      return;
    }
    // Screen resolution: as many pixels as the view takes on this screen, the window's scale
    // included. For slides twice as many each way, and never less than twice the view's own
    // size, where the window is shown smaller than it.
    const width = Number(svg.getAttribute("width"));
    const height = Number(svg.getAttribute("height"));
    const shown = svg.getBoundingClientRect().width / width;
    const screenRatio = (shown > 0 ? shown : 1) * devicePixelRatio;
    const ratio = this.chosen("PictureSize") === 1 ? PictureDialog.slideRatio * Math.max(screenRatio, 1) : screenRatio;
    const png = await PictureDialog.pngOf(text, Math.round(width * ratio), Math.round(height * ratio));
    if (png) downloadBlob(png, `${source.file}.png`);
  }

  // The drawing as a file: its styles are attributes already; the panel's face behind it.
  static svgText(svg: SVGSVGElement): string {
    const copy = svg.cloneNode(true) as SVGSVGElement;
    for (const name of ["role", "aria-describedby", "aria-label"]) copy.removeAttribute(name);
    copy.setAttribute("xmlns", svgNamespace);
    copy.prepend(svgNode("rect", { width: "100%", height: "100%", fill: "#f0f0f0" }));
    const title = copy.querySelector(":scope > title");
    if (title) copy.prepend(title);
    return `<?xml version="1.0" encoding="UTF-8"?>\n${new XMLSerializer().serializeToString(copy)}\n`;
  }

  private static pngOf(svgText: string, width: number, height: number): Promise<Blob | null> {
    const url = URL.createObjectURL(new Blob([svgText], { type: "image/svg+xml" }));
    return new Promise((resolve) => {
      const image = new Image();
      image.onload = () => {
        const canvas = document.createElement("canvas");
        canvas.width = width;
        canvas.height = height;
        canvas.getContext("2d")?.drawImage(image, 0, 0, width, height);
        URL.revokeObjectURL(url);
        canvas.toBlob(resolve, "image/png");
      };
      image.onerror = () => {
        URL.revokeObjectURL(url);
        resolve(null);
      };
      image.src = url;
    });
  }
}
