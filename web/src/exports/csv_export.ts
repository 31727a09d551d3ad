// File > Save trace as CSV…: every row of the run in use that the grid holds, as the desktop's
// CSV, written by the core a slice of rows at a time between the page's events, with progress
// and Cancel. The rows come as Blobs of the file's bytes and go out in parts of about a
// megabyte, to a file the user picks where the browser lets a page write one, else into a
// download, so that the page never holds the whole trace. The save ends by finishing, by
// Cancel, or with a message saying why it did not.

import type { PageRun } from "../common/core_module";
import { downloadBlob } from "../common/export_download";
import type { Lab } from "../common/lab";
import { language, tr } from "../common/language";
import type { MessageBox } from "../common/message_box";

interface CsvSink {
  // The file's name, as the messages give it.
  name: string;
  write(part: Blob): Promise<void>;
  close(): Promise<void>;
  abort(): Promise<void>;
}

export class TraceCsvExport {
  // About this long a slice of work, then the page's events get their turn.
  private static readonly sliceMilliseconds = 8;
  private static readonly partBytes = 1 << 20;
  private readonly dialog: HTMLDialogElement;
  private readonly text: HTMLElement;
  private readonly bar: HTMLProgressElement;
  // Why the save stops before its end, once it must.
  private stop: "cancel" | "replaced" | null = null;
  private readonly turn = new MessageChannel();
  private saving = false;

  constructor(
    private readonly lab: Lab,
    private readonly messages: MessageBox,
  ) {
    this.dialog = document.createElement("dialog");
    this.dialog.id = "TraceCsvProgress";
    this.dialog.setAttribute("aria-labelledby", "TraceCsvTitle");
    this.dialog.innerHTML = `
      <h2 id="TraceCsvTitle"></h2>
      <p id="TraceCsvText"></p>
      <progress id="TraceCsvBar" max="1" value="0"></progress>
      <button type="button" id="TraceCsvCancel"></button>`;
    this.text = this.dialog.querySelector("#TraceCsvText")!;
    this.bar = this.dialog.querySelector("#TraceCsvBar")!;
    const cancel = this.dialog.querySelector<HTMLButtonElement>("#TraceCsvCancel")!;
    cancel.addEventListener("click", () => (this.stop ??= "cancel"));
    this.dialog.addEventListener("cancel", (event) => {
      event.preventDefault();
      this.stop ??= "cancel";
    });
    document.body.append(this.dialog);
    const translate = () => {
      this.dialog.querySelector("#TraceCsvTitle")!.textContent = tr("Save trace as CSV");
      this.bar.setAttribute("aria-label", tr("Saving the trace as CSV"));
      cancel.textContent = tr("Cancel");
    };
    translate();
    language.onChange(translate);
    // A new run replaces the rows being written (the dialog leaves no way to start one; this
    // keeps the save from reading a run that is gone).
    lab.on("runstart", () => (this.stop ??= "replaced"));
  }

  isSaving(): boolean {
    return this.saving;
  }

  async save(): Promise<void> {
    const inUse = this.lab.runInUse;
    if (!inUse || this.saving) return;
    const suggested = `${tr("trace")}.csv`;
    const sink = await TraceCsvExport.openSink(suggested);
    if (!sink) return;
    const name = sink.name;
    this.saving = true;
    this.stop = this.lab.runInUse === inUse ? null : "replaced";
    this.text.textContent = tr('Saving the trace to "%1"…', name);
    this.bar.value = 0;
    this.dialog.showModal();
    let failure: string | null = null;
    try {
      if (this.stop === null && (await this.write(inUse.run, sink))) {
        await sink.close();
      } else {
        await sink.abort();
        if (this.stop === "replaced") failure = tr("a new run took the place of its rows");
      }
    } catch {
      failure = tr("Input/output error");
      await sink.abort().catch(() => undefined);
    } finally {
      this.dialog.close();
      this.saving = false;
    }
    if (failure !== null) this.messages.show(tr('The trace was not saved to "%1": %2', name, failure));
  }

  // True when every row was written.
  private async write(run: PageRun, sink: CsvSink): Promise<boolean> {
    const core = this.lab.core;
    const total = core.csvRowCount(run);
    let part = [new Blob([core.csvHeader()])];
    let partLength = part[0].size;
    let rowsPerCall = 64;
    let done = 0;
    while (done < total) {
      const sliceEnd = performance.now() + TraceCsvExport.sliceMilliseconds;
      while (done < total && performance.now() < sliceEnd && partLength < TraceCsvExport.partBytes) {
        const count = Math.min(rowsPerCall, total - done);
        const started = performance.now();
        const rows = core.csvRows(run, done, count);
        part.push(rows);
        partLength += rows.size;
        done += count;
        // Calls of about a millisecond: few enough crossings into the module, short enough slices.
        if (performance.now() - started < 0.5) rowsPerCall = Math.min(rowsPerCall * 2, 65536);
      }
      if (partLength >= TraceCsvExport.partBytes) {
        await sink.write(new Blob(part));
        part = [];
        partLength = 0;
      }
      this.bar.value = done / total;
      await this.nextTurn();
      if (this.stop !== null) return false;
    }
    await sink.write(new Blob(part));
    return true;
  }

  // The page's next turn, after the events waiting: a message, which unlike a zero timeout is
  // not held back 4 ms when it repeats.
  private nextTurn(): Promise<void> {
    return new Promise((resolve) => {
      this.turn.port1.onmessage = () => resolve();
      this.turn.port2.postMessage(null);
    });
  }

  // A file the user picks where the browser offers that (none when the user declines), else a
  // download of the parts gathered as a Blob.
  private static async openSink(name: string): Promise<CsvSink | null> {
    const picker = (window as unknown as { showSaveFilePicker?: SaveFilePicker }).showSaveFilePicker;
    if (!picker) return TraceCsvExport.downloadSink(name);
    let stream: WritableFileStream;
    let picked: string | undefined;
    try {
      const handle = await picker({ suggestedName: name, types: [{ description: "CSV", accept: { "text/csv": [".csv"] } }] });
      picked = handle.name;
      stream = await handle.createWritable();
    } catch {
      return null;
    }
    return {
      name: picked || name,
      write: (part) => stream.write(part),
      close: () => stream.close(),
      abort: () => stream.abort(),
    };
  }

  private static downloadSink(name: string): CsvSink {
    let parts: Blob[] = [];
    return {
      name,
      write: async (part) => {
        parts.push(part);
      },
      close: async () => downloadBlob(new Blob(parts, { type: "text/csv" }), name),
      abort: async () => {
        parts = [];
      },
    };
  }
}

type SaveFilePicker = (options: object) => Promise<{ name?: string; createWritable(): Promise<WritableFileStream> }>;

interface WritableFileStream {
  write(data: Blob): Promise<void>;
  close(): Promise<void>;
  abort(): Promise<void>;
}
