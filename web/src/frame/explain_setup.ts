// The Learning rate, Explain step and Rate slider panels beside the window, and what ties them
// to it: the boxes the rate panels read and write, and the grid, whose current row the user picks
// for the explanation and whose Page keys then step by epochs.

import type { Lab } from "../common/lab";
import { ExplainPanel } from "../views/explain_panel";
import { RatePanel } from "../views/rate_panel";
import { RateSliderPanel } from "../views/rate_slider_panel";
import type { LabMenus } from "./lab_menus";
import type { LabPanels } from "./lab_panels";
import type { TraceGrid } from "./trace_grid";

export function setUpRateAndExplain(
  lab: Lab,
  menus: LabMenus,
  panels: LabPanels,
  grid: TraceGrid,
  Edit1: HTMLInputElement,
  Edit2: HTMLInputElement,
): void {
  const rate = new RatePanel(lab, panels.add("LearningRatePanel", "Learning rate", "R"), Edit1, Edit2);
  const explainPanel = panels.add("ExplainStepPanel", "Explain step", "X");
  const explain = new ExplainPanel(lab, explainPanel);
  new RateSliderPanel(lab, panels.add("RateSliderPanel", "Rate slider", "J"), Edit1, Edit2);
  menus.add("view", {
    text: "Follow the &run",
    key: "W",
    action: () => lab.followRun(),
    enabled: () => lab.selectedRow !== null,
  });
  // As on the desktop, the views follow a chosen row only while its explanation is shown;
  // closing the panel lets them follow the run again.
  grid.onRowChosen((row) => {
    if (explainPanel.shown()) lab.selectRow(row);
  });
  explainPanel.onShownChange((shown) => {
    if (!shown) lab.selectRow(null);
  });
  // While the explanation follows the run, the grid's current cell is on the row it explains.
  const showExplainedRow = () => {
    if (explainPanel.shown() && lab.selectedRow === null && lab.runInUse) grid.showRow(lab.explainedRow());
  };
  lab.on("rows", showExplainedRow);
  lab.on("select", showExplainedRow);
  explainPanel.onShownChange(showExplainedRow);
  grid.useStepKeys({
    rowsPerEpoch: () => (explainPanel.shown() && lab.runInUse ? lab.runInUse.run.rowsPerEpoch() : 0),
    // Grid row i + 1 shows the run's row i.
    lastRow: () => lab.runInUse?.run.rowCount() ?? 0,
    followRun: () => explainPanel.shown() && lab.followRun(),
  });
  // What scripts and tests read of the panels: the analysis report, the sweep so far and the
  // row explained.
  (window as unknown as { deltapadPanels: object }).deltapadPanels = {
    rateReport: () => rate.report(),
    sweepTss: () => rate.sweepTss(),
    explained: () => explain.explained(),
  };
}
