// File > Copy lesson link: the link, selected, and whether the clipboard took it. A page opened
// from a file, or a browser that asks first, may refuse the clipboard: the link is then there to
// be copied by hand.

import { LessonDialog } from "./lesson_dialog";

export class LessonLinkDialog {
  private readonly box = new LessonDialog("LessonLinkDialog", "Lesson link", [["ok", "OK"]]);
  private readonly state = document.createElement("p");
  private readonly link = document.createElement("textarea");

  constructor() {
    this.state.id = "LessonLinkState";
    this.link.id = "LessonLinkText";
    this.link.readOnly = true;
    this.link.rows = 4;
    this.link.spellcheck = false;
    this.link.dataset.label = "Lesson link";
    this.box.dialog.setAttribute("aria-describedby", this.state.id);
    this.box.insert(this.state, this.link);
  }

  show(link: string, copied: boolean): void {
    this.state.dataset.text = copied
      ? "The link is copied to the clipboard."
      : "The browser did not let the page copy the link: it is selected below, to be copied with Ctrl+C.";
    this.link.value = link;
    void this.box.open(this.link);
    this.link.select();
  }
}
