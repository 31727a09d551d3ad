// File > Open patterns…, Save patterns as… and the example sets: the training set in use read from
// and written to the desktop's pattern file, through the core's reading of it, so that a file is
// taken or refused, with the same message, exactly as on the desktop.

import { downloadBlob } from "../common/export_download";
import type { Lab } from "../common/lab";
import { language, tr } from "../common/language";
import { type MessageBox, pageDialogOpen } from "../common/message_box";

export class PatternFiles {
  private readonly input: HTMLInputElement;

  constructor(
    private readonly lab: Lab,
    private readonly messages: MessageBox,
  ) {
    this.input = document.createElement("input");
    this.input.type = "file";
    this.input.accept = ".txt,text/plain";
    this.input.id = "PatternFileInput";
    this.input.hidden = true;
    this.input.addEventListener("change", () => {
      const file = this.input.files?.[0];
      this.input.value = "";
      if (file) void this.open(file);
    });
    document.body.append(this.input);
  }

  choose(): void {
    this.input.click();
  }

  // Reads no more of the file than tells it is too large: the core refuses what is over the limit.
  async open(file: File): Promise<void> {
    let bytes: Uint8Array;
    try {
      bytes = new Uint8Array(await file.slice(0, this.lab.core.patternFileMaxBytes + 1).arrayBuffer());
    } catch {
      this.messages.show(tr('The patterns of "%1" cannot be read: %2', file.name, tr("Input/output error")));
      return;
    }
    this.use(file.name, bytes);
  }

  openExample(example: { name: string; text: string }): void {
    this.use(example.name, new TextEncoder().encode(example.text));
  }

  // A file that cannot be used changes nothing.
  private use(name: string, bytes: Uint8Array): void {
    const reading = this.lab.core.parsePatternFile(bytes);
    if (!reading.set) {
      this.messages.show(tr('The patterns of "%1" cannot be used: %2', name, reading.error ?? ""));
      return;
    }
    this.lab.useSet(reading.set, name, false);
  }

  // Downloads the set in use as a pattern file named after it; like the desktop's save, the set
  // then goes by that name and is no longer an edited one.
  saveAs(): void {
    const core = this.lab.core;
    const text = core.formatPatternFile(this.lab.set);
    const name = PatternFiles.fileName(this.lab.setName);
    downloadBlob(new Blob([text], { type: "text/plain" }), name);
    if (name === this.lab.setName && !this.lab.setEdited) return;
    const saved = core.parsePatternFile(new TextEncoder().encode(text)).set;
    if (saved) this.lab.useSet(saved, name, false);
  }

  // "look-alikes.txt" stays; "ring" becomes "ring.txt"; the built-in digits are "patterns.txt".
  private static fileName(setName: string): string {
    if (setName === "") return "patterns.txt";
    return /\.txt$/i.test(setName) ? setName : `${setName}.txt`;
  }

  // An example's menu text: "Example: " and its first comment line up to the colon.
  static exampleText(example: { name: string; text: string }): string {
    const title = /^#\s*([^:\n]+)/.exec(example.text)?.[1]?.trim() ?? example.name;
    return `Example: ${title}`;
  }
}

// Files dropped anywhere on the page are opened as pattern files; a hint shows while a file is
// dragged over the page. While a dialog is open or the set's commands are hidden, a drop does
// nothing (nor does the browser open the file in place of the page).
export function acceptDroppedPatternFiles(files: PatternFiles, allowed: () => boolean): void {
  const hint = document.createElement("div");
  hint.id = "PatternDropHint";
  hint.hidden = true;
  const text = document.createElement("p");
  hint.append(text);
  document.body.append(hint);
  const render = () => (text.textContent = tr("Drop a pattern file here to train on its patterns"));
  render();
  language.onChange(render);

  let depth = 0;
  const carriesFiles = (event: DragEvent) => event.dataTransfer?.types.includes("Files") ?? false;
  document.addEventListener("dragenter", (event) => {
    if (!carriesFiles(event) || pageDialogOpen() || !allowed()) return;
    depth += 1;
    hint.hidden = false;
  });
  document.addEventListener("dragleave", (event) => {
    if (!carriesFiles(event)) return;
    depth = Math.max(depth - 1, 0);
    if (depth === 0) hint.hidden = true;
  });
  document.addEventListener("dragover", (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    if (event.dataTransfer) event.dataTransfer.dropEffect = pageDialogOpen() || !allowed() ? "none" : "copy";
  });
  document.addEventListener("drop", (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    depth = 0;
    hint.hidden = true;
    const file = event.dataTransfer?.files[0];
    if (file && !pageDialogOpen() && allowed()) void files.open(file);
  });
}
