// File > Save trace as CSV…: every row of the run in use as the desktop's CSV, written by the
// core a slice of rows at a time between the page's events, with progress and Cancel. The text
// goes out in parts of about a megabyte, to a file the user picks where the browser lets a page
// write one, else into a download, so that no string ever holds the whole trace.
interface DeltapadCore {
  csvHeader(): string;
  // Rows first … first + count - 1 (from 0) of the run, numbered from 1 as in the grid.
  csvRows(run: PageRun, first: number, count: number): string;
}

interface CsvSink {
  write(part: string): Promise<void>;
  close(): Promise<void>;
  abort(): Promise<void>;
}

class TraceCsvExport {
  // About this long a slice of work, then the page's events get their turn.
  private static readonly sliceMilliseconds = 8;
  private static readonly partBytes = 1 << 20;
  private readonly dialog: HTMLDialogElement;
  private readonly text: HTMLElement;
  private readonly bar: HTMLProgressElement;
  private cancelled = false;
  private saving = false;

  constructor(private readonly lab: Lab) {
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
    cancel.addEventListener("click", () => (this.cancelled = true));
    this.dialog.addEventListener("cancel", (event) => {
      event.preventDefault();
      this.cancelled = true;
    });
    document.body.append(this.dialog);
    const translate = () => {
      this.dialog.querySelector("#TraceCsvTitle")!.textContent = tr("Save trace as CSV");
      this.bar.setAttribute("aria-label", tr("Saving the trace as CSV"));
      cancel.textContent = tr("Cancel");
    };
    translate();
    language.onChange(translate);
    // A new run replaces the rows being written.
    lab.on("runstart", () => (this.cancelled = true));
  }

  isSaving(): boolean {
    return this.saving;
  }

  async save(): Promise<void> {
    const inUse = this.lab.runInUse;
    if (!inUse || this.saving) return;
    const name = `${tr("trace")}.csv`;
    const sink = await TraceCsvExport.openSink(name);
    if (!sink) return;
    this.saving = true;
    this.cancelled = false;
    this.text.textContent = tr('Saving the trace to "%1"…', name);
    this.bar.value = 0;
    this.dialog.showModal();
    try {
      if (await this.write(inUse.run, sink)) await sink.close();
      else await sink.abort();
    } finally {
      this.dialog.close();
      this.saving = false;
    }
  }

  // True when every row was written.
  private async write(run: PageRun, sink: CsvSink): Promise<boolean> {
    const core = this.lab.core;
    const total = run.rowCount();
    let part = [core.csvHeader()];
    let partLength = part[0].length;
    let rowsPerCall = 64;
    let done = 0;
    while (done < total) {
      const sliceEnd = performance.now() + TraceCsvExport.sliceMilliseconds;
      while (done < total && performance.now() < sliceEnd && partLength < TraceCsvExport.partBytes) {
        const count = Math.min(rowsPerCall, total - done);
        const started = performance.now();
        const rows = core.csvRows(run, done, count);
        part.push(rows);
        partLength += rows.length;
        done += count;
        // Calls of about a millisecond: few enough crossings into the module, short enough slices.
        if (performance.now() - started < 0.5) rowsPerCall = Math.min(rowsPerCall * 2, 65536);
      }
      if (partLength >= TraceCsvExport.partBytes) {
        await sink.write(part.join(""));
        part = [];
        partLength = 0;
      }
      this.bar.value = done / total;
      await new Promise((resolve) => setTimeout(resolve, 0));
      if (this.cancelled) return false;
    }
    await sink.write(part.join(""));
    return true;
  }

  // A file the user picks where the browser offers that (none when the user declines), else a
  // download of the parts gathered as a Blob.
  private static async openSink(name: string): Promise<CsvSink | null> {
    const picker = (window as unknown as { showSaveFilePicker?: SaveFilePicker }).showSaveFilePicker;
    if (!picker) return TraceCsvExport.downloadSink(name);
    let stream: WritableFileStream;
    try {
      const handle = await picker({ suggestedName: name, types: [{ description: "CSV", accept: { "text/csv": [".csv"] } }] });
      stream = await handle.createWritable();
    } catch {
      return null;
    }
    return {
      write: (part) => stream.write(part),
      close: () => stream.close(),
      abort: () => stream.abort(),
    };
  }

  private static downloadSink(name: string): CsvSink {
    let parts: Blob[] = [];
    return {
      write: async (part) => {
        parts.push(new Blob([part]));
      },
      close: async () => downloadBlob(new Blob(parts, { type: "text/csv" }), name),
      abort: async () => {
        parts = [];
      },
    };
  }
}

type SaveFilePicker = (options: object) => Promise<{ createWritable(): Promise<WritableFileStream> }>;

interface WritableFileStream {
  write(data: string): Promise<void>;
  close(): Promise<void>;
  abort(): Promise<void>;
}
