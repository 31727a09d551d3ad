// File > Save lesson as… asks for the lesson's title and the note the class reads as it opens;
// the page's state is the rest of the lesson.

import { tr } from "../common/language";
import { LessonDialog } from "./lesson_dialog";

export interface LessonText {
  title: string;
  note: string;
}

export class LessonSaveDialog {
  private readonly box = new LessonDialog("LessonSaveDialog", "Save lesson", [
    ["save", "Save"],
    ["cancel", "Cancel"],
  ]);
  private readonly title = document.createElement("input");
  private readonly note = document.createElement("textarea");

  // No length limit here: the core refuses a title or a note too long, and says so.
  constructor() {
    this.title.id = "LessonTitle";
    this.title.type = "text";
    this.title.autocomplete = "off";
    this.note.id = "LessonNote";
    this.note.rows = 6;
    this.box.insert(LessonSaveDialog.field(this.title, "&Title:"), LessonSaveDialog.field(this.note, "&Note:"));
  }

  // The title and note typed, starting from those given; null when cancelled.
  async ask(given: LessonText): Promise<LessonText | null> {
    this.title.value = given.title;
    this.note.value = given.note;
    this.note.placeholder = tr("What the class should try, look at or answer");
    const answer = await this.box.open(this.title);
    return answer === "save" ? { title: this.title.value, note: this.note.value } : null;
  }

  private static field(control: HTMLInputElement | HTMLTextAreaElement, label: string): HTMLElement {
    const text = document.createElement("label");
    text.htmlFor = control.id;
    text.dataset.text = label;
    const field = document.createElement("div");
    field.className = "lesson-field";
    field.append(text, control);
    return field;
  }
}
