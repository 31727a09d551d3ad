// File > Edit patterns…: the desktop's pattern editor as a modal dialog. The list shows each
// pattern as a small picture with its target; the selected one is drawn on the pixel grid and its
// target typed in the field, which takes what a pattern file takes (a decimal point whatever the
// language). OK waits while a target is not a number; the set is built and checked by the core.

import type { PatternSet } from "../common/core_module";
import type { Lab } from "../common/lab";
import { language, tr } from "../common/language";
import { PatternPixelGrid, patternThumbnail } from "./pattern_pixel_grid";

interface EditedPattern {
  pixels: number[];
  target: number;
  targetText: string;
  targetValid: boolean;
}

export class PatternEditor {
  private static readonly maxPatterns = 100;
  private static readonly minPatterns = 1;
  private readonly dialog: HTMLDialogElement;
  private readonly list: HTMLElement;
  private readonly count: HTMLElement;
  private readonly grid: PatternPixelGrid;
  private readonly target: HTMLInputElement;
  private readonly targetNote: HTMLElement;
  private readonly buttons: Record<string, HTMLButtonElement> = {};
  private entries: EditedPattern[] = [];
  private current = 0;

  constructor(
    private readonly lab: Lab,
    private readonly padPixels: () => number[],
  ) {
    this.dialog = document.createElement("dialog");
    this.dialog.id = "PatternEditor";
    this.dialog.setAttribute("aria-labelledby", "PatternEditorTitle");
    this.dialog.innerHTML = `
      <h2 id="PatternEditorTitle"></h2>
      <div class="pattern-editor-body">
        <div class="pattern-list-side">
          <span id="PatternCount"></span>
          <div id="PatternList" role="listbox" tabindex="0" aria-labelledby="PatternCount"></div>
        </div>
        <div class="pattern-edit-side">
          <span id="PatternPixelsLabel" class="pattern-field-label"></span>
          <p id="PatternPixelsHint" class="pattern-hint"></p>
          <label id="PatternTargetLabel" for="PatternTarget" class="pattern-field-label"></label>
          <input id="PatternTarget" type="text" autocomplete="off" spellcheck="false" aria-describedby="PatternTargetNote">
          <p id="PatternTargetNote" class="pattern-hint" aria-live="polite"></p>
        </div>
        <div class="pattern-actions"></div>
      </div>
      <div class="pattern-editor-buttons"></div>`;
    this.list = this.dialog.querySelector("#PatternList")!;
    this.count = this.dialog.querySelector("#PatternCount")!;
    this.target = this.dialog.querySelector("#PatternTarget")!;
    this.targetNote = this.dialog.querySelector("#PatternTargetNote")!;
    this.target.maxLength = lab.core.numberBoxMaxLength;
    this.grid = new PatternPixelGrid(lab.core, (pixels) => this.pixelsEdited(pixels));
    this.dialog.querySelector("#PatternPixelsHint")!.before(this.grid.element);
    this.grid.element.setAttribute("aria-labelledby", "PatternPixelsLabel");

    const actions = this.dialog.querySelector(".pattern-actions")!;
    const add = (name: string, parent: Element, action: () => void) => {
      const button = document.createElement("button");
      button.type = "button";
      button.dataset.action = name;
      button.addEventListener("click", action);
      parent.append(button);
      this.buttons[name] = button;
    };
    add("add", actions, () => this.insert(this.entries.length, new Array(25).fill(0), 0));
    add("duplicate", actions, () => {
      const entry = this.entries[this.current];
      this.insert(this.current + 1, entry.pixels, entry.target);
    });
    add("delete", actions, () => this.removeCurrent());
    add("up", actions, () => this.moveCurrent(-1));
    add("down", actions, () => this.moveCurrent(1));
    add("drawing", actions, () => this.insert(this.entries.length, this.padPixels(), 0));
    add("builtin", actions, () => this.load(new lab.core.PatternSet(), true));
    const footer = this.dialog.querySelector(".pattern-editor-buttons")!;
    add("ok", footer, () => this.accept());
    add("cancel", footer, () => this.dialog.close());

    this.list.addEventListener("keydown", (event) => this.listKey(event));
    this.target.addEventListener("input", () => this.targetEdited());
    this.target.addEventListener("keydown", (event) => {
      if (event.key === "Enter") this.accept();
    });
    document.body.append(this.dialog);
    this.translate();
    language.onChange(() => {
      this.translate();
      if (this.dialog.open) this.renderAll();
    });
  }

  show(): void {
    this.load(this.lab.set, false);
    this.dialog.showModal();
    this.list.focus();
  }

  private translate(): void {
    this.dialog.querySelector("#PatternEditorTitle")!.textContent = tr("Edit patterns");
    this.dialog.querySelector("#PatternPixelsLabel")!.textContent = tr("Pi&xels:");
    this.dialog.querySelector("#PatternTargetLabel")!.textContent = tr("&Target:");
    this.grid.translate(this.dialog.querySelector("#PatternPixelsHint")!);
    const texts: Record<string, [string, string?]> = {
      add: ["&Add", "Adds a blank pattern at the end"],
      duplicate: ["&Duplicate", "Adds a copy of the selected pattern after it"],
      delete: ["De&lete", "Removes the selected pattern"],
      up: ["Move &up", "Presents the selected pattern one place earlier"],
      down: ["Move dow&n", "Presents the selected pattern one place later"],
      drawing: ["Add the pad's dra&wing", "Adds the drawing on the window's pad at the end"],
      builtin: ["&Built-in digits", "Replaces every pattern by the eleven built-in ones"],
      ok: ["OK"],
      cancel: ["Cancel"],
    };
    for (const [name, [text, tip]] of Object.entries(texts)) {
      this.buttons[name].textContent = tr(text);
      if (tip) this.buttons[name].title = tr(tip);
    }
  }

  private load(set: PatternSet, owned: boolean): void {
    this.entries = this.lab.core.setPatterns(set).map((pattern) => ({ ...pattern, targetValid: true }));
    if (owned) set.delete();
    this.current = 0;
    this.renderAll();
  }

  private insert(at: number, pixels: number[], target: number): void {
    if (this.entries.length >= PatternEditor.maxPatterns) return;
    const entry = { pixels: pixels.slice(), target, targetText: this.lab.core.targetText(target), targetValid: true };
    this.entries.splice(at, 0, entry);
    this.current = at;
    this.renderAll();
  }

  private removeCurrent(): void {
    if (this.entries.length <= PatternEditor.minPatterns) return;
    this.entries.splice(this.current, 1);
    this.current = Math.min(this.current, this.entries.length - 1);
    this.renderAll();
  }

  private moveCurrent(step: number): void {
    const other = this.current + step;
    if (other < 0 || other >= this.entries.length) return;
    [this.entries[this.current], this.entries[other]] = [this.entries[other], this.entries[this.current]];
    this.current = other;
    this.renderAll();
  }

  private select(index: number): void {
    this.current = Math.max(0, Math.min(index, this.entries.length - 1));
    this.renderList();
    this.showCurrent();
  }

  private pixelsEdited(pixels: number[]): void {
    this.entries[this.current].pixels = pixels;
    this.renderList();
  }

  private targetEdited(): void {
    const entry = this.entries[this.current];
    entry.targetText = this.target.value;
    const target = this.lab.core.parseTarget(this.target.value);
    entry.targetValid = target !== undefined;
    if (target !== undefined) entry.target = target;
    this.renderList();
    this.renderControls();
  }

  private accept(): void {
    if (!this.entries.every((entry) => entry.targetValid)) return;
    const set = this.lab.core.setFromPatterns(this.entries);
    if (!set) return;
    this.dialog.close();
    if (this.lab.core.sameSet(set, this.lab.set)) {
      set.delete();
    } else if (this.lab.core.isBuiltInDigits(set)) {
      this.lab.useSet(set, "", false);
    } else {
      this.lab.useSet(set, this.lab.setName, true);
    }
  }

  private listKey(event: KeyboardEvent): void {
    const moves: Record<string, number> = {
      ArrowUp: this.current - 1,
      ArrowDown: this.current + 1,
      Home: 0,
      End: this.entries.length - 1,
      PageUp: this.current - 10,
      PageDown: this.current + 10,
    };
    const to = moves[event.key];
    if (to === undefined) return;
    event.preventDefault();
    this.select(to);
  }

  private renderAll(): void {
    this.renderList();
    this.showCurrent();
  }

  private renderList(): void {
    const options = this.entries.map((entry, index) => {
      const option = document.createElement("div");
      option.id = `PatternOption${index + 1}`;
      option.setAttribute("role", "option");
      option.setAttribute("aria-selected", String(index === this.current));
      const text = document.createElement("span");
      text.textContent = entry.targetValid
        ? tr("Pattern %1: target %2", index, entry.targetText)
        : tr("Pattern %1: target not a number", index);
      option.append(patternThumbnail(entry.pixels), text);
      option.addEventListener("click", () => {
        this.select(index);
        this.list.focus();
      });
      return option;
    });
    this.list.replaceChildren(...options);
    this.list.setAttribute("aria-activedescendant", `PatternOption${this.current + 1}`);
    options[this.current]?.scrollIntoView({ block: "nearest" });
  }

  private showCurrent(): void {
    const entry = this.entries[this.current];
    this.grid.set(entry.pixels);
    this.target.value = entry.targetText;
    this.renderControls();
  }

  private renderControls(): void {
    const count = this.entries.length;
    const room = count < PatternEditor.maxPatterns;
    this.count.textContent = tr("&Patterns: %1 (1 to %2)", count, PatternEditor.maxPatterns);
    this.buttons.add.disabled = !room;
    this.buttons.duplicate.disabled = !room;
    this.buttons.drawing.disabled = !room;
    this.buttons.delete.disabled = count <= PatternEditor.minPatterns;
    this.buttons.up.disabled = this.current === 0;
    this.buttons.down.disabled = this.current >= count - 1;

    const entry = this.entries[this.current];
    // A comma is most likely a decimal comma: the file's rule asks for a point.
    this.targetNote.textContent = entry.targetValid
      ? tr("The output the unit should learn for this pattern")
      : entry.targetText.includes(",")
        ? tr("Write the target with a decimal point, as in 2.5")
        : tr("Not a number: type a number such as 12.5 or -3");
    this.targetNote.classList.toggle("invalid", !entry.targetValid);
    this.target.setAttribute("aria-invalid", String(!entry.targetValid));
    this.buttons.ok.disabled = !this.entries.every((e) => e.targetValid);
    // A button that has just disabled itself (Delete down to one pattern, Move up to the top)
    // would leave the focus nowhere: it goes to the list.
    const focused = document.activeElement;
    if (focused instanceof HTMLButtonElement && focused.disabled && this.dialog.contains(focused)) this.list.focus();
  }
}
