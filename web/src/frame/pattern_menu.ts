// The File menu's items for the training set and the exports, as on the desktop: Edit
// patterns…, Open patterns…, Save patterns as…, the example sets, Save trace as CSV… and Save run
// summary…. The exports wait, as there, until no run is going on.

import { examplePatternFiles } from "../common/inlined";
import type { Lab } from "../common/lab";
import type { MessageBox } from "../common/message_box";
import { TraceCsvExport } from "../exports/csv_export";
import { RunSummaryExport } from "../exports/run_summary_export";
import { PatternEditor } from "../patterns/pattern_editor";
import { acceptDroppedPatternFiles, PatternFiles } from "../patterns/pattern_files";
import type { HiddenControls } from "./hidden_controls";
import type { LabMenus } from "./lab_menus";

export function setUpPatternsAndExports(lab: Lab, menus: LabMenus, messages: MessageBox, controls: HiddenControls): void {
  const files = new PatternFiles(lab, messages);
  const padPixels = () => lab.pad.captions().map((caption) => (caption === "1" ? 1 : 0));
  const editor = new PatternEditor(lab, padPixels);
  const csv = new TraceCsvExport(lab, messages);
  const summary = new RunSummaryExport(lab);
  let running = false;
  lab.on("runstart", () => (running = true));
  lab.on("runend", () => (running = false));

  // A lesson may hide the commands that edit, open and save the training set.
  const patternItems = [
    menus.add("file", { text: "&Edit patterns…", key: "D", action: () => editor.show() }),
    menus.add("file", { text: "&Open patterns…", key: "O", action: () => files.choose() }),
    menus.add("file", { text: "Save patterns &as…", key: "A", action: () => files.saveAs() }),
    ...examplePatternFiles.map((example) =>
      menus.add("file", { text: PatternFiles.exampleText(example), action: () => files.openExample(example) }),
    ),
  ];
  for (const item of patternItems) item.dataset.control = "patterns";
  menus.add("file", {
    text: "Save trace as &CSV…",
    key: "C",
    action: () => void csv.save(),
    enabled: () => lab.runInUse !== null && !running && !csv.isSaving(),
  });
  menus.add("file", {
    text: "Save run s&ummary…",
    key: "U",
    action: () => summary.save(),
    enabled: () => !running && summary.available(),
  });
  acceptDroppedPatternFiles(files, () => !controls.hides("patterns"));
  // For scripts and tests: the set in use has changed.
  lab.on("set", () =>
    document.dispatchEvent(
      new CustomEvent("deltapad:set", { detail: { name: lab.setName, edited: lab.setEdited, size: lab.set.size() } }),
    ),
  );
}
