// The lesson's title and note as it opens, shown as plain text, titled "Lesson" when it has no
// title, until the user closes it.

import { LessonDialog } from "./lesson_dialog";

export class LessonNoteDialog {
  private readonly box = new LessonDialog("LessonNoteDialog", "Lesson", [["ok", "OK"]]);
  private readonly note = document.createElement("p");

  constructor() {
    this.note.id = "LessonNoteText";
    this.note.className = "lesson-note";
    this.box.dialog.setAttribute("aria-describedby", this.note.id);
    this.box.insert(this.note);
  }

  show(title: string, note: string): void {
    // The title is the lesson's own text, not translated; "Lesson" is.
    if (title === "") {
      this.box.title.dataset.text = "Lesson";
    } else {
      delete this.box.title.dataset.text;
      this.box.title.textContent = title;
    }
    this.note.textContent = note;
    this.note.hidden = note === "";
    void this.box.open();
  }
}
