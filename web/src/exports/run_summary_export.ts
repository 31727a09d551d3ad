// File > Save run summary…: the desktop's JSON document of the run in use once it has ended or
// been stopped, written whole by the core, downloaded as run.json (its name in the page's
// language, as the desktop suggests it).

import { downloadBlob } from "../common/export_download";
import type { Lab, RunInUse } from "../common/lab";
import { tr } from "../common/language";

export class RunSummaryExport {
  private ended = false;

  constructor(private readonly lab: Lab) {
    lab.on("runstart", () => (this.ended = false));
    lab.on("runend", () => (this.ended = true));
  }

  // As on the desktop: once a run has ended, and not while one goes on.
  available(): boolean {
    return this.ended && this.lab.runInUse !== null;
  }

  save(): void {
    const inUse = this.lab.runInUse;
    if (!inUse || !this.ended) return;
    // The lab marks a run the user stopped; a run without the mark ended on its own.
    const stopped = (inUse as RunInUse & { stopped?: boolean }).stopped === true;
    const json = this.lab.core.runSummaryJson(inUse.run, inUse.set, inUse.rate, inUse.epochs, stopped);
    downloadBlob(new Blob([json], { type: "application/json" }), `${tr("run")}.json`);
  }
}
