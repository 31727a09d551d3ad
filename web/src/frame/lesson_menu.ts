// Lessons in the page: the one a link carries after "#" (read as the page opens and whenever the
// fragment changes), and the File menu's Open lesson…, Save lesson as…, Copy lesson link and
// Lesson QR code. The core reads and writes both spellings; a lesson it refuses changes nothing
// and its message says why. The title and note of the lesson last opened or saved go with the
// link and the file until others are typed.

import type { DeltapadCore, LessonReading, LessonWriting } from "../common/core_module";
import { downloadBlob } from "../common/export_download";
import { captionText, tr } from "../common/language";
import type { MessageBox } from "../common/message_box";
import { LessonLinkDialog } from "../lessons/lesson_link_dialog";
import { LessonNoteDialog } from "../lessons/lesson_note_dialog";
import { LessonQrDialog } from "../lessons/lesson_qr_dialog";
import { LessonSaveDialog, type LessonText } from "../lessons/lesson_save_dialog";
import type { LabMenus } from "./lab_menus";
import type { LessonActions } from "./lesson_actions";

export class LessonMenu {
  private readonly input: HTMLInputElement;
  private readonly noteDialog = new LessonNoteDialog();
  private readonly saveDialog = new LessonSaveDialog();
  private readonly linkDialog = new LessonLinkDialog();
  private readonly qrDialog = new LessonQrDialog();
  private text: LessonText = { title: "", note: "" };

  constructor(
    private readonly core: DeltapadCore,
    private readonly actions: LessonActions,
    private readonly messages: MessageBox,
    menus: LabMenus,
  ) {
    this.input = document.createElement("input");
    this.input.type = "file";
    this.input.accept = `.${core.lessonFileExtension},text/plain`;
    this.input.id = "LessonFileInput";
    this.input.hidden = true;
    this.input.addEventListener("change", () => {
      const file = this.input.files?.[0];
      this.input.value = "";
      if (file) void this.openFile(file);
    });
    document.body.append(this.input);
    menus.add("file", { text: "Open &lesson…", action: () => this.input.click() });
    menus.add("file", { text: "Save lesso&n as…", action: () => void this.saveAs() });
    menus.add("file", { text: "Copy lesson link", action: () => void this.copyLink() });
    menus.add("file", { text: "Lesson QR code…", action: () => this.showQrCode() });
    addEventListener("hashchange", () => this.openLink());
    this.openLink();
  }

  // A fragment that is no lesson's (none, or another page's anchor) is left alone.
  private openLink(): void {
    const fragment = location.hash.slice(1);
    if (!fragment.startsWith("lesson")) return;
    const reading = this.core.readLessonLink(fragment);
    this.use(reading, "lesson", (why) => tr("The lesson of this link cannot be used: %1", why));
  }

  // Reads no more of the file than tells it is too large: the core refuses what is over the limit.
  private async openFile(file: File): Promise<void> {
    let bytes: Uint8Array;
    try {
      bytes = new Uint8Array(await file.slice(0, this.core.lessonMaxBytes + 1).arrayBuffer());
    } catch {
      this.messages.show(tr('The lesson "%1" cannot be read: %2', file.name, tr("Input/output error")));
      return;
    }
    const reading = this.core.readLessonFile(bytes);
    this.use(reading, file.name, (why) => tr('The lesson "%1" cannot be used: %2', file.name, why));
  }

  private use(reading: LessonReading, setName: string, refused: (why: string) => string): void {
    if (reading.failure) {
      this.messages.show(refused(captionText([reading.failure])));
      return;
    }
    const lesson = reading.lesson;
    this.actions.apply(lesson, lesson.title || setName);
    this.text = { title: lesson.title, note: lesson.note };
    if (lesson.title !== "" || lesson.note !== "") this.noteDialog.show(lesson.title, lesson.note);
  }

  private async saveAs(): Promise<void> {
    const text = await this.saveDialog.ask(this.text);
    if (text === null) return;
    this.text = text;
    const file = this.written(this.core.writeLessonFile(this.actions.take(text.title, text.note)));
    if (file !== null) downloadBlob(new Blob([file], { type: "text/plain" }), this.fileName(text.title));
  }

  // The page's address without its fragment, and the lesson's; null when it cannot be written.
  private link(): string | null {
    const fragment = this.written(this.core.writeLessonLink(this.actions.take(this.text.title, this.text.note)));
    return fragment === null ? null : `${location.href.split("#")[0]}#${fragment}`;
  }

  // A lesson that would not read back, as a box's text the lesson refuses, is not written.
  private written(writing: LessonWriting): string | null {
    if (writing.failure) {
      this.messages.show(tr("The lesson cannot be saved: %1", captionText([writing.failure])));
      return null;
    }
    return writing.text;
  }

  private async copyLink(): Promise<void> {
    const link = this.link();
    if (link === null) return;
    let copied = true;
    try {
      await navigator.clipboard.writeText(link);
    } catch {
      copied = false;
    }
    this.linkDialog.show(link, copied);
  }

  private showQrCode(): void {
    const link = this.link();
    if (link !== null && !this.qrDialog.show(link)) {
      const tooLong = "This lesson's link is too long for a QR code (%1 characters): hand out its link or its file instead.";
      this.messages.show(tr(tooLong, link.length));
    }
  }

  // The title as a file name, without the characters file systems refuse; "lesson" for none.
  private fileName(title: string): string {
    const name = title.replace(/[\\/:*?"<>|\p{Cc}]+/gu, " ").trim().slice(0, 100) || "lesson";
    return `${name}.${this.core.lessonFileExtension}`;
  }
}
